#ifndef CYCLEBALLDIALOG_H
#define CYCLEBALLDIALOG_H

#include <QDialog>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;

// The choice of a federation or a league of the results service: a text while the list
// is read, then one button per choice in columns, and Abort. Each choice is "label|value";
// the value of the button clicked is the dialog's result.
class CycleballDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CycleballDialog(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setChoices(const QStringList &choices);
    QString value() const { return m_value; }
    // Rows per column for n choices: at most about ten rows, the columns filled top down.
    static int rowsFor(int n);

public slots:
    void setValue();

private:
    QLabel *m_label = nullptr;
    QGridLayout *m_grid = nullptr;
    QString m_value;
};

#endif // CYCLEBALLDIALOG_H
