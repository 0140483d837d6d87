#ifndef INTERNETOVERVIEWDIALOG_H
#define INTERNETOVERVIEWDIALOG_H

#include <QDialog>

class QLabel;

// Shows the internet connection overview: which of the three connection tests passed,
// the default route, and a hint where the fault probably lies.
class InternetOverviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InternetOverviewDialog(QWidget *parent = nullptr);

    // Runs the tests (blocking, up to three time-outs) and shows the report; true when
    // the maker's web host answered.
    bool runTests(int timeoutMs);
    QString report() const { return html; }

private:
    QLabel *view;
    QString html;
};

#endif // INTERNETOVERVIEWDIALOG_H
