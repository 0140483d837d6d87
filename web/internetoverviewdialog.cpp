/*
 * Shows the overview report in a rich-text label. runTests() runs the tests with a fresh
 * IfManager, scanned once first so that the default route can name its interface. It shows the
 * report only if the dialog was not cancelled meanwhile.
 */
#include "internetoverviewdialog.h"

#include "ifmanager.h"
#include "webwait.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

InternetOverviewDialog::InternetOverviewDialog(QWidget *parent)
    : QDialog(parent), view(new QLabel(this))
{
    setWindowTitle(IfManager::tr("Internet Verbindungsübersicht"));
    view->setTextFormat(Qt::RichText);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view->setMinimumWidth(360);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
}

bool InternetOverviewDialog::runTests(int timeoutMs)
{
    // The dialog may be closed for good while the tests run.
    WebWait hold(this);
    IfManager monitor;
    monitor.rescan();
    QString report;
    const bool reached = monitor.internetOverview(report, timeoutMs);
    // A cancelled dialog keeps its earlier report and view untouched, and the result is false.
    if (hold.isCancelled())
        return false;
    html = report;
    view->setText(html);
    adjustSize();
    return reached;
}
