/*
 * Builds a dialog that asks several web calendars for competitions in a date range and shows each
 * calendar's list on its own tab. search() abandons the readers' earlier lookups, checks the
 * connection or reports that web access is off, then calls request() on every reader and records
 * its lookup number in `asked`. Each reader's competitionsReceived reaches updateFromHttp, which
 * drops lists that don't match that record or come from a reader already in `delivered`, and lays
 * the rest out in a two-column grid. After each nested wait, WebWait::isCancelled() is checked and
 * the search stops if the dialog was closed meanwhile.
 */
#include "httpcompetitionwidget.h"

#include "competitionbutton.h"
#include "clock.h"
#include "httpcompetitionreader.h"
#include "httpengine.h"
#include "httphongkongreader.h"
#include "httpmurteskreader.h"
#include "httppankracreader.h"
#include "httpswissreader.h"
#include "httptolmerreader.h"
#include "invalidreply.h"
#include "pagescraping.h"
#include "prompter.h"
#include "webaddresses.h"
#include "webwait.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTcpSocket>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The connection test's limit in milliseconds, shared by every dialog; setProbeTimeout() changes
// it for later tests.
int probeTimeoutMs = 5000;

} // namespace

void HttpCompetitionWidget::setProbeTimeout(int ms)
{
    probeTimeoutMs = ms;
}

HttpCompetitionWidget::HttpCompetitionWidget(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addStretch(10);
    rangeLabel = new QLabel(this);
    top->addWidget(rangeLabel);
    top->addStretch(10);
    layout->addLayout(top);

    tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(10);
    kindBox = new QComboBox(this);
    // The item data (0, 1, 2) is the document kind that go() passes on, so the kind doesn't depend
    // on the item's position.
    kindBox->addItem(QIcon(), tr("Ausschreibungen"), 0);
    kindBox->addItem(QIcon(), tr("Startlist"), 1);
    kindBox->addItem(QIcon(), tr("Ergebnisse"), 2);
    bottom->addWidget(kindBox);
    bottom->addSpacing(20);
    dateEdit = new QDateEdit(this);
    dateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dateEdit->setCalendarPopup(true);
    auto *calendar = new QCalendarWidget(dateEdit);
    calendar->setFirstDayOfWeek(Qt::Monday);
    dateEdit->setCalendarWidget(calendar);
    dateEdit->setDate(Clock::instance()->today());
    dateEdit->setMinimumWidth(dateEdit->sizeHint().width() + 20);
    bottom->addWidget(dateEdit);
    bottom->addSpacing(20);
    auto *goButton = new QToolButton(this);
    goButton->setText(QStringLiteral("go"));
    connect(goButton, &QToolButton::clicked, this, &HttpCompetitionWidget::go);
    bottom->addWidget(goButton);
    bottom->addStretch(10);
    layout->addLayout(bottom);

    // The order of the readers is the order of the requests, and so of the tabs of
    // calendars that answer at once.
    readers << new HttpMurteskReader << new HttpSwissReader << new HttpTolmerReader << new HttpPankracReader
            << new HttpHongKongReader;
    // All readers feed the same slot, which tells them apart by sender().
    for (HttpCompetitionReader *reader : qAsConst(readers))
        connect(reader, &HttpCompetitionReader::competitionsReceived, this, &HttpCompetitionWidget::updateFromHttp);
}

HttpCompetitionWidget::~HttpCompetitionWidget()
{
    // The readers go first: none of them may deliver into a half-destroyed dialog. One
    // that shows its notice goes once the notice has ended.
    for (HttpCompetitionReader *reader : qAsConst(readers)) {
        disconnect(reader, nullptr, this, nullptr);
        WebWait::release(reader);
    }
    readers.clear();
}

// removeTab() leaves the page alive, so each page is deleted here along with its grid and cells.
void HttpCompetitionWidget::clearTabs()
{
    while (tabs->count() > 0) {
        QWidget *page = tabs->widget(0);
        tabs->removeTab(0);
        delete page;
    }
}

void HttpCompetitionWidget::search(const QDate &from, const QDate &to, int kind)
{
    // The connection test and the questions let everything else happen meanwhile, the
    // closing of the window that owns this dialog included.
    WebWait hold(this);
    // Whatever the last search still waits for is given up before anything else can
    // arrive: the connection test below lets replies through.
    for (HttpCompetitionReader *reader : qAsConst(readers))
        reader->abandon();
    // Until request() is called again, no reader counts as asked, so nothing that arrives during
    // the checks below reaches a tab.
    asked.clear();
    delivered.clear();
    clearTabs();
    this->kind = kind;

    show();
    raise();
    activateWindow();
    repaint();

    // The readers are still asked afterwards: with web access off they can only show what their
    // cache holds.
    if (HttpEngine::webAccessOff()) {
        // No connection test, and one word for all calendars, which show what they have
        // read before.
        Prompter::instance()->message(this, QMessageBox::Information, QStringLiteral("CompetitionReader"),
                                      InvalidReply::accessOffText());
        if (hold.isCancelled())
            return;
    } else {
        const bool reachable = internetReachable();
        if (hold.isCancelled())
            return;
        if (!reachable) {
            const QMessageBox::StandardButton answer = Prompter::instance()->message(
                this, QMessageBox::Question, QStringLiteral("CompetitionReader"),
                tr("Es scheint Probleme mit der Internetverbindung zu geben.<p>Wolle Sie es trotzdem probieren?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (hold.isCancelled() || answer != QMessageBox::Yes)
                return;
        }
    }

    // The loop runs over a copy, so a change to `readers` during a request's nested events can't
    // disturb it.
    const QList<HttpCompetitionReader *> calendars = readers;
    for (HttpCompetitionReader *reader : calendars) {
        // 0 while the reader is asked: a reader answering from its cache delivers now.
        asked.insert(reader, 0);
        reader->request(from, to);
        if (hold.isCancelled())
            return;
        // From here on, a list from this reader counts only if it carries this lookup number; one
        // delivered inside request() was already accepted under the 0.
        asked.insert(reader, reader->lookupNumber());
    }

    if (kind == 0)
        setWindowTitle(tr("Ausschreibungen"));
    else if (kind == 1)
        setWindowTitle(tr("Startlist"));
    else
        setWindowTitle(tr("Ergebnisse"));
    rangeLabel->setText(QStringLiteral("<h2>") + from.toString(Qt::TextDate) + QStringLiteral(" - ")
                        + to.toString(Qt::TextDate) + QStringLiteral("</h2>"));
    // The date box moves to the middle of the range, e.g. 10.05 to 14.05 gives 4 / 2 = 2 days, so
    // 12.05, which go() turns back into the same range.
    dateEdit->setDate(from.addDays(from.daysTo(to) / 2));
    // The box shows the kind on screen, also when a caller chose it.
    const int shown = kindBox->findData(kind);
    if (shown >= 0)
        kindBox->setCurrentIndex(shown);
}

// Returns true only if a TCP connection to the maker's web host opens within the probe timeout;
// the port is 80 unless WebAddresses gives another.
bool HttpCompetitionWidget::internetReachable()
{
    quint16 port = 80;
    const QString host = WebAddresses::host(WebAddresses::MakerWebHost, &port, 80);
    WebWait wait(this);
    QTcpSocket socket;
    connect(&socket, &QTcpSocket::connected, [&wait] { wait.answer(); });
    // A refused or unknown host needs no further waiting.
    connect(&socket, &QAbstractSocket::errorOccurred, [&wait] { wait.answer(); });
    socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    // connectToHost may already have connected or failed by the time it returns, and only then is
    // the wait skipped; a socket still connecting when the wait ends counts as unreachable.
    if (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::UnconnectedState)
        wait.wait(probeTimeoutMs);
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    // abort() drops the connection at once, with nothing sent.
    socket.abort();
    return connected;
}

void HttpCompetitionWidget::go()
{
    const int index = kindBox->currentIndex();
    // The index is -1 only when the box is empty.
    if (index < 0)
        return;
    const int chosenKind = kindBox->itemData(index).toInt();
    const QDate d = dateEdit->date();
    // Searches five days centred on the chosen date.
    search(d.addDays(-2), d.addDays(2), chosenKind);
}

void HttpCompetitionWidget::updateFromHttp(QList<HttpCompetition> &result)
{
    auto *reader = qobject_cast<HttpCompetitionReader *>(sender());
    if (reader) {
        // A list of an earlier search, or a second one of the same search, is not shown.
        const auto known = asked.constFind(reader);
        // The list is dropped if the reader wasn't asked in this search, if its recorded lookup
        // number is neither 0 nor its current one, or if it has already delivered.
        if (known == asked.constEnd() || (known.value() != 0 && known.value() != reader->lookupNumber())
            || delivered.contains(reader))
            return;
        delivered.append(reader);
    }

    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    int n = 0;
    for (const HttpCompetition &c : qAsConst(result)) {
        // Start lists and results are shown only for competitions that have a link of that kind;
        // announcements are shown even without one.
        const QString link = kind == 1 ? c.startListUrl : kind == 2 ? c.resultsUrl : c.invitationUrl;
        if (link.isEmpty() && kind != 0)
            continue;
        // The n-th cell goes to row n / 2, column n % 2: the fifth cell (n = 4) goes to row 2,
        // column 0.
        const int column = n % 2;
        grid->addWidget(competitionCell(c, link, page), n / 2, column);
        if (column == 0)
            grid->setColumnMinimumWidth(0, 20);
        ++n;
    }
    // The stretch takes the first row below the cells, so the cells stay at the top: 5 cells fill
    // rows 0 to 2, so row 3 stretches.
    grid->setRowStretch(n == 0 ? 1 : (n + 1) / 2, 10);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    if (reader)
        tabs->addTab(scroll, QIcon(reader->flag), reader->name());
    else
        tabs->addTab(scroll, QStringLiteral("???"));
}

QWidget *HttpCompetitionWidget::competitionCell(const HttpCompetition &c, const QString &link, QWidget *parent)
{
    // Names and places come from outside pages: they are shown as text, never as markup.
    const QString title = link.isEmpty()
                              ? QStringLiteral("%1").arg(c.name.toHtmlEscaped())
                              : QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), c.name.toHtmlEscaped());
    const QString text = QStringLiteral("<b>") + title + QStringLiteral("</b><br>") + c.place.toHtmlEscaped()
                         + QStringLiteral("<br>") + c.date.toString(Qt::TextDate);

    auto *cell = new QWidget(parent);
    auto *row = new QHBoxLayout(cell);
    // Only announcements get an OK button, since only they can be picked as a competition.
    if (kind == 0) {
        auto *button = new CompetitionButton(c, cell);
        button->setText(QStringLiteral("OK"));
        connect(button, &QToolButton::clicked, this, &HttpCompetitionWidget::clicked);
        row->addWidget(button);
    }
    auto *label = new QLabel(text, cell);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label doesn't open links itself: each one goes through openLink(), which decides what is
    // opened.
    label->setOpenExternalLinks(false);
    connect(label, &QLabel::linkActivated, this, &HttpCompetitionWidget::openLink);
    row->addWidget(label, 1);
    return cell;
}

void HttpCompetitionWidget::openLink(const QString &link)
{
    const QString address = webLink(QUrl(link));
    // Only a non-empty address returned by webLink() is opened.
    if (!address.isEmpty())
        Prompter::instance()->openUrl(QUrl(address));
}

void HttpCompetitionWidget::clicked()
{
    // The dialog closes even when the sender is not a competition button; then nothing is emitted.
    if (auto *button = qobject_cast<CompetitionButton *>(sender())) {
        Competition wettkampf;
        wettkampf.date = button->competition.date;
        wettkampf.place = button->competition.place;
        wettkampf.name = button->competition.name;
        emit WettkampfSelected(wettkampf);
    }
    close();
}
