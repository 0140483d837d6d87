#ifndef PELTOTITLE_H
#define PELTOTITLE_H

#include <QLabel>

// The dark green title bar with large white bold text at the top of the main windows and
// of the document print dialog.
class PeltoTitle : public QLabel
{
    Q_OBJECT

public:
    explicit PeltoTitle(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    PeltoTitle(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    static QColor titleColor() { return QColor(1, 80, 5); }

public slots:
    virtual void setText(const QString &text);

private:
    void applyStyle();
};

#endif // PELTOTITLE_H
