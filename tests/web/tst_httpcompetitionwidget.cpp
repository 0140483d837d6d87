/*
 * Tests a dialog that searches several competition calendars over HTTP for a date range and a kind
 * (announcements, start lists or results) and builds one scrollable tab per calendar, holding text
 * labels and, for announcements, choice buttons. Each case runs against local http and https
 * servers serving fixture pages, while a scripted prompter records every question asked and every
 * URL opened. initTestCase starts the servers once, and init puts the engine, probe timeout, host
 * override, server answers and prompter back to the same state before every case. The helpers look
 * tabs up by their text, so no case depends on the order in which tabs were added.
 */
#include "calendarfixtures.h"
#include "competitionbutton.h"
#include "httpcompetitionwidget.h"
#include "tumotest.h"
#include "webdialogs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QScrollArea>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sorted so the result can be compared with allCalendars whatever order the readers finished and
// added their tabs in.
QStringList tabNames(const HttpCompetitionWidget &dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.tabs->count(); ++i)
        names << dialog.tabs->tabText(i);
    names.sort();
    return names;
}

// Every tab holds a QScrollArea, and the competitions sit on the area's inner widget, which is
// what is returned; nullptr when no tab carries that text.
QWidget *tabPage(const HttpCompetitionWidget &dialog, const QString &name)
{
    for (int i = 0; i < dialog.tabs->count(); ++i) {
        if (dialog.tabs->tabText(i) == name)
            return qobject_cast<QScrollArea *>(dialog.tabs->widget(i))->widget();
    }
    return nullptr;
}

// Collects the text of every QLabel below the page; a null page gives an empty list, so a missing
// tab shows up as a failed comparison.
QStringList labelTexts(QWidget *page)
{
    QStringList texts;
    if (page) {
        for (QLabel *label : page->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts;
}

// Kept in alphabetical order to match tabNames; the readers themselves run in a different order
// (see theDialogStartsEmpty).
const QStringList allCalendars = {"Hongkong", "Murtesk", "Pankrac Prag", "Swiss Cycling", "Tolmer"};

// A local port whose connections never complete: the one place in its queue of
// connections waiting to be accepted is taken, so the kernel drops every further request
// to connect (which the connecting side sends again and again).
struct FullPort
{
    // -1 until open creates the socket; the destructor closes it only when it is 0 or more.
    int listener = -1;
    // Stays 0 until open reads back the port the kernel picked.
    quint16 port = 0;
    // The one connection that fills the queue; it is never accepted and stays open for the
    // object's lifetime.
    QTcpSocket first;

    // Binds to loopback with sin_port left 0 by the zeroed address, so the kernel picks a free
    // port, listens with a queue length of 0, reads the port back and connects first. Returns
    // false if any step fails or first is not connected within 5 s.
    bool open()
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // In/out size for getsockname, which writes the bound address, including the chosen port,
        // back into address.
        socklen_t length = sizeof address;
        // Short-circuit order matters: the socket is checked before any call uses it, and a failed
        // bind stops listen and getsockname.
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(listener, 0) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        port = ntohs(address.sin_port);
        // The kernel completes this handshake without an accept call, so the connection takes the
        // single waiting place.
        first.connectToHost(QHostAddress::LocalHost, port);
        return first.waitForConnected(5000);
    }
    ~FullPort()
    {
        // Aborted before the listener closes, so the connection is dropped at once instead of
        // closing gracefully.
        first.abort();
        if (listener >= 0)
            ::close(listener);
    }
};

} // namespace

class TestHttpCompetitionWidget : public QObject
{
    Q_OBJECT

private:
    // Installed as the target of WebPrompts for the whole run and removed again in
    // cleanupTestCase.
    WebDialogs dialogs;
    // Local http and https servers; they start listening once, and init clears and refills their
    // answers before each case.
    CalendarSites sites;

    ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

private slots:
    // If either server fails to listen, the failure message joins both servers' error texts.
    void initTestCase()
    {
        WebPrompts::install(&dialogs);
        QVERIFY2(sites.listen(), qPrintable(sites.http.errorText() + sites.https.errorText()));
    }

    // Order matters: a fresh engine and the default probe timeout undo a case that raised it, the
    // host override points the connection test back at the local http server, and the sites are
    // reset before all fixture pages are served again.
    void init()
    {
        CalendarSites::freshEngine();
        HttpCompetitionWidget::setProbeTimeout(5000);
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(sites.http.port()));
        sites.reset();
        sites.serveAll();
        prompter()->reset();
    }

    void cleanupTestCase()
    {
        // The engine singleton is deleted here, after the last case, because every case uses it.
        delete HttpEngine::instance();
        WebPrompts::install(nullptr);
    }

    void theDialogStartsEmpty()
    {
        // Fixes the current time, so the date field's starting value, 12 March 2016, is known.
        FakeClock clock(QDateTime(QDate(2016, 3, 12), QTime(9, 0)));
        HttpCompetitionWidget dialog;
        QCOMPARE(dialog.windowTitle(), QString());
        QCOMPARE(dialog.kind, 0);
        QCOMPARE(dialog.tabs->count(), 0);
        QCOMPARE(dialog.kindBox->count(), 3);
        QCOMPARE(dialog.kindBox->itemText(0), QStringLiteral("Ausschreibungen"));
        QCOMPARE(dialog.kindBox->itemText(1), QStringLiteral("Startlist"));
        QCOMPARE(dialog.kindBox->itemText(2), QStringLiteral("Ergebnisse"));
        // The stored value of each kind equals its index; search and go rely on these values (see
        // kindBox->currentData later).
        QCOMPARE(dialog.kindBox->itemData(2).toInt(), 2);
        QCOMPARE(dialog.dateEdit->date(), QDate(2016, 3, 12));
        QCOMPARE(dialog.dateEdit->displayFormat(), QStringLiteral("dd.MM.yyyy"));
        QVERIFY(dialog.dateEdit->calendarPopup());
        QCOMPARE(dialog.dateEdit->calendarWidget()->firstDayOfWeek(), Qt::Monday);
        QStringList names;
        for (HttpCompetitionReader *reader : dialog.readers)
            names << reader->name();
        QCOMPARE(names, QStringList({"Murtesk", "Swiss Cycling", "Tolmer", "Pankrac Prag", "Hongkong"}));
    }

    void aSearchListsEveryCalendarOnATabOfItsOwn()
    {
        HttpCompetitionWidget dialog;
        // Kind 0 is announcements, the only kind that gets choice buttons.
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ausschreibungen"));
        QCOMPARE(dialog.rangeLabel->text(), QStringLiteral("<h2>") + QDate(2016, 3, 10).toString(Qt::TextDate)
                                                + QStringLiteral(" - ") + QDate(2016, 3, 14).toString(Qt::TextDate)
                                                + QStringLiteral("</h2>"));
        // The date field moves to the middle of the range: 10 March plus half of 4 days gives 12
        // March.
        QCOMPARE(dialog.dateEdit->date(), QDate(2016, 3, 12));
        // Tabs arrive asynchronously as each reader finishes, so the count is polled for up to 15
        // s.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        QCOMPARE(tabNames(dialog), allCalendars);
        // With the host override reachable, the connection test passes without any question.
        QVERIFY(prompter()->asked.isEmpty());

        QWidget *swiss = tabPage(dialog, QStringLiteral("Swiss Cycling"));
        QCOMPARE(swiss->findChildren<CompetitionButton *>().size(), 2);
        QCOMPARE(tabPage(dialog, QStringLiteral("Hongkong"))->findChildren<CompetitionButton *>().size(), 5);
        QCOMPARE(tabPage(dialog, QStringLiteral("Tolmer"))->findChildren<CompetitionButton *>().size(), 3);
        QCOMPARE(tabPage(dialog, QStringLiteral("Murtesk"))->findChildren<CompetitionButton *>().size(), 3);
        QCOMPARE(tabPage(dialog, QStringLiteral("Pankrac Prag"))->findChildren<CompetitionButton *>().size(), 3);

        // Every competition shows its name (a link to the announcement when there is one),
        // its place and its date.
        const QStringList swissTexts = labelTexts(swiss);
        QVERIFY(swissTexts.contains(QStringLiteral("<b><a href=\"%1/?section=Event&amp;id=17\"> Swiss Cup</a></b><br>"
                                                   "Weinfelden<br>%2")
                                        .arg(sites.https.baseAddress(), QDate(2016, 3, 12).toString(Qt::TextDate))));
        // A competition without an announcement is plain bold text and still has its button.
        const QStringList hongKong = labelTexts(tabPage(dialog, QStringLiteral("Hongkong")));
        // This competition has no announcement, so its name is plain bold text with no link.
        QVERIFY(hongKong.contains(QStringLiteral("<b>Final</b><br>Final<br>") + QDate(2016, 3, 13).toString(Qt::TextDate)));
    }

    // Hongkong has 5 competitions, so the grid shows how cells are placed.
    void cellsFillTwoColumnsThenDownward()
    {
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        QWidget *page = tabPage(dialog, QStringLiteral("Hongkong"));
        auto *grid = qobject_cast<QGridLayout *>(page->layout());
        QVERIFY(grid);
        QList<QPair<int, int>> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells << qMakePair(row, column);
        }
        // Cell i goes to row i/2, column i%2: i=4 gives row 2, column 0.
        QCOMPARE(cells, (QList<QPair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}));
        // The first row after the last filled one (rows 0 to 2) gets the stretch, which keeps the
        // cells packed at the top.
        QCOMPARE(grid->rowStretch(3), 10);
    }

    void namesAndPlacesFromPagesAreShownAsText()
    {
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        const QStringList texts = labelTexts(tabPage(dialog, QStringLiteral("Hongkong")));
        // Markup characters in a page's name arrive escaped (&gt;, &lt;, &amp;) inside the label's
        // own bold tags, and no raw tag from the page gets through.
        QVERIFY(texts.join('\n').contains(QStringLiteral("<b>b&gt;Harbour&lt;/b&gt; Trophy</b>")));
        QVERIFY(!texts.join('\n').contains(QStringLiteral("<b>Harbour")));
        const QStringList swiss = labelTexts(tabPage(dialog, QStringLiteral("Swiss Cycling")));
        QVERIFY(swiss.join('\n').contains(QStringLiteral("Uster &amp; Umgebung")));
    }

    void linksOpenThroughThePrompterOnlyForTheWeb()
    {
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        QLabel *label = tabPage(dialog, QStringLiteral("Tolmer"))->findChildren<QLabel *>().first();
        // The label lets the mouse activate links but never opens them itself; each activation
        // goes through the prompter.
        QCOMPARE(int(label->textInteractionFlags()), int(Qt::LinksAccessibleByMouse));
        QVERIFY(!label->openExternalLinks());
        emit label->linkActivated(sites.https.baseAddress() + QStringLiteral("/files/lm-ausschreibung.pdf"));
        // Only the https address reaches openedUrls; the file: URL is dropped.
        emit label->linkActivated(QStringLiteral("file:///etc/passwd"));
        QCOMPARE(prompter()->openedUrls,
                 QList<QUrl>({QUrl(sites.https.baseAddress() + QStringLiteral("/files/lm-ausschreibung.pdf"))}));
    }

    void okHandsTheCompetitionOnAndClosesTheDialog()
    {
        HttpCompetitionWidget dialog;
        QList<Competition> chosen;
        connect(&dialog, &HttpCompetitionWidget::WettkampfSelected, this,
                [&chosen](Competition wettkampf) { chosen << wettkampf; });
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        const QList<CompetitionButton *> buttons =
            tabPage(dialog, QStringLiteral("Tolmer"))->findChildren<CompetitionButton *>();
        QCOMPARE(buttons.first()->text(), QStringLiteral("OK"));
        buttons.first()->click();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().name, QStringLiteral("Landesmeisterschaft Kunstrad"));
        QCOMPARE(chosen.first().place, QStringLiteral("Dornbirn"));
        QCOMPARE(chosen.first().date, QDate(2016, 3, 12));
        // A Tolmer entry carries neither an organiser nor an id, so these stay empty and 0.
        QCOMPARE(chosen.first().organiser, QString());
        QCOMPARE(chosen.first().id, 0);
        QVERIFY(!dialog.isVisible());
        // Hidden, not emptied: the pages wait for the next search.
        QCOMPARE(dialog.tabs->count(), 5);
    }

    // kind 1 means start lists and 2 means results; cells is the number of labels the named
    // calendar's page should show, and 0 means that calendar has no such document in the range.
    void startListsAndResultsShowOnlyCompetitionsWithThatDocument_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<int>("cells");
        QTest::newRow("start lists, Tolmer") << 1 << "Startlist" << "Tolmer" << 2;
        QTest::newRow("results, Tolmer") << 2 << "Ergebnisse" << "Tolmer" << 1;
        QTest::newRow("results, Hong Kong") << 2 << "Ergebnisse" << "Hongkong" << 0;
        QTest::newRow("results, Murtesk") << 2 << "Ergebnisse" << "Murtesk" << 1;
    }

    void startListsAndResultsShowOnlyCompetitionsWithThatDocument()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, calendar);
        QFETCH(int, cells);
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), kind);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.kindBox->currentData().toInt(), kind);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        QWidget *page = tabPage(dialog, calendar);
        QCOMPARE(page->findChildren<QLabel *>().size(), cells);
        // No button on any page: only an announcement search offers competitions to choose.
        QVERIFY(dialog.findChildren<CompetitionButton *>().isEmpty());
    }

    void goSearchesTwoDaysAroundTheChosenDate()
    {
        HttpCompetitionWidget dialog;
        dialog.kindBox->setCurrentIndex(1);
        dialog.dateEdit->setDate(QDate(2016, 3, 12));
        // go reads the kind from kindBox and searches from two days before the chosen date to two
        // days after it.
        dialog.go();
        QCOMPARE(dialog.kind, 1);
        QCOMPARE(dialog.readers.first()->from, QDate(2016, 3, 10));
        QCOMPARE(dialog.readers.first()->to, QDate(2016, 3, 14));
        QCOMPARE(dialog.dateEdit->date(), QDate(2016, 3, 12));
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 13), 0);
        // The range 10 to 13 March spans 3 days, and half of that rounds down to 1, so the field
        // moves to 11 March.
        QCOMPARE(dialog.dateEdit->date(), QDate(2016, 3, 11));
    }

    void refusingTheConnectionQuestionAsksNoCalendar()
    {
        // Listening and then closing at once leaves a port with nothing behind it, so the
        // connection test fails there.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(port));
        HttpCompetitionWidget dialog;
        dialog.setWindowTitle(QStringLiteral("vorher"));
        // Answering No must stop the search before any tab, title change or queued request.
        prompter()->answerButton(QMessageBox::No);
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QCOMPARE(prompter()->asked.size(), 1);
        QCOMPARE(prompter()->last().title, QStringLiteral("CompetitionReader"));
        QCOMPARE(prompter()->last().icon, QMessageBox::Question);
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Es scheint Probleme mit der Internetverbindung zu geben.<p>Wolle Sie es trotzdem probieren?"));
        // Gives a late reader time to add a tab, should one have been started.
        QTest::qWait(300);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.tabs->count(), 0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("vorher"));
        // Nothing was queued, and nothing answered (no tab). The stand-ins' own counts
        // could still see a late request of the case before, which its engine gave up.
        QCOMPARE(HttpEngine::instance()->queueLength(), 0);

        // Yes asks the calendars all the same.
        prompter()->answerButton(QMessageBox::Yes);
        // With Yes, the calendars are still reached even though the connection test failed.
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
    }

    void withWebAccessOffTheLookupSaysSoOnceAndTestsNoConnection()
    {
        QTcpServer host;
        QVERIFY(host.listen(QHostAddress::LocalHost));
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(host.serverPort()));
        // Turning web access off must give one message and then still build all 5 tabs, without
        // touching the host or the sites.
        QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE(dialog.tabs->count(), 5);
        QCOMPARE(prompter()->asked.size(), 1);
        // The text's line break is markup, shown as a line break.
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Internetzugriff ausgeschaltet!<br> siehe Menü - Einstellungen - Internetzugriff "));
        // A timeout of 0 only checks whether a connection already arrived; none may have.
        QVERIFY(!host.waitForNewConnection(0));
        QCOMPARE(sites.http.requestCount() + sites.https.requestCount(), 0);
    }

    void closingTheWindowDuringTheConnectionTestIsSafe()
    {
        // The connection test against this port can never finish, so search is still waiting when
        // the window goes.
        FullPort host;
        QVERIFY(host.open());
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(host.port));
        // The long probe timeout shows whether search stops early: the elapsed time must stay far
        // below it.
        HttpCompetitionWidget::setProbeTimeout(20000);
        auto *window = new QWidget;
        auto *dialog = new HttpCompetitionWidget(window);
        QPointer<HttpCompetitionWidget> alive(dialog);
        // A zero timer fires only when the event loop runs inside search, so the window and its
        // child dialog are deleted in the middle of the connection test.
        QTimer::singleShot(0, window, [window] { delete window; });
        QElapsedTimer clock;
        clock.start();
        dialog->search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        // QPointer is null once the dialog is gone, proving it was destroyed during search.
        QVERIFY(!alive);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(prompter()->asked.isEmpty());
        QCOMPARE(HttpEngine::instance()->queueLength(), 0);
    }

    void aSiteThatHangsOrFailsDoesNotStopTheOthers_data()
    {
        QTest::addColumn<bool>("hang");
        QTest::newRow("hangs") << true;
        QTest::newRow("fails") << false;
    }

    void aSiteThatHangsOrFailsDoesNotStopTheOthers()
    {
        QFETCH(bool, hang);
        // Short engine timeout, so a hanging page gives up after 700 ms instead of holding up the
        // test.
        HttpEngine::setTimeout(700);
        // The https root is served hanging or as status 500, and the Swiss Cycling tab must come
        // out empty because of it.
        sites.https.on(QStringLiteral("/"), hang ? StandInAnswer::hanging() : StandInAnswer::withStatus(500));
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        QCOMPARE(tabNames(dialog), allCalendars);
        QVERIFY(tabPage(dialog, QStringLiteral("Swiss Cycling"))->findChildren<CompetitionButton *>().isEmpty());
        QCOMPARE(tabPage(dialog, QStringLiteral("Tolmer"))->findChildren<CompetitionButton *>().size(), 3);
        QCOMPARE(tabPage(dialog, QStringLiteral("Hongkong"))->findChildren<CompetitionButton *>().size(), 5);
        // The failing calendar is named once to the user, while the others fill their tabs
        // normally.
        QVERIFY(prompter()->wasAsked(QStringLiteral("Es konnten nicht alle Daten von <b>Swiss Cycling</b> gelesen werden.")));
    }

    void aNewSearchDropsTheAnswersOfTheLastOne()
    {
        StandInAnswer slow = CalendarSites::page(QStringLiteral("tolmer.html"));
        // Holds the Tolmer answer back 400 ms, so it is still in flight when the second search
        // starts.
        slow.delayMs = 400;
        sites.https.on(QStringLiteral("/index.php/wettbewerbe"), slow);
        HttpCompetitionWidget dialog;
        dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        // Waits until the https server has seen two requests, so the March answers are really
        // under way.
        QVERIFY(sites.https.waitForRequests(2));
        // The Tolmer page is on its way when the user searches again.
        dialog.search(QDate(2016, 9, 22), QDate(2016, 9, 26), 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.tabs->count(), 5, 15000);
        // Longer than the delay, so a late March answer would have arrived by now and would show
        // as an extra label.
        QTest::qWait(800);
        QCOMPARE(dialog.tabs->count(), 5);
        QCOMPARE(tabNames(dialog), allCalendars);
        const QStringList tolmer = labelTexts(tabPage(dialog, QStringLiteral("Tolmer")));
        QCOMPARE(tolmer.size(), 1);
        // Only the September competition remains; the late March page was thrown away.
        QVERIFY(tolmer.first().contains(QStringLiteral("Herbstcup")));
    }

    void closingTheDialogWhileSitesAnswerIsSafe()
    {
        StandInAnswer slow = CalendarSites::page(QStringLiteral("hongkong.html"));
        slow.delayMs = 200;
        // Hongkong's page is held back 200 ms, so its answer arrives after the dialog is deleted.
        sites.http.on(QStringLiteral("/eng/main.html"), slow);
        auto *dialog = new HttpCompetitionWidget;
        dialog->search(QDate(2016, 3, 10), QDate(2016, 3, 14), 0);
        delete dialog;
        // Lets the late answers arrive and the engine settle, with no dialog left to receive them.
        QTest::qWait(1500);
        QCOMPARE(HttpEngine::instance()->queueLength(), 0);
    }
};

TUMO_TEST_MAIN(TestHttpCompetitionWidget)
#include "tst_httpcompetitionwidget.moc"
