#include "calendarfixtures.h"
#include "localfiletrap.h"
#include "tumotest.h"
#include "webdialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QNetworkReply>

namespace {

// Every list a reader delivers, copied as it comes.
struct Deliveries
{
    // One entry per competitionsReceived emission, in order, so lists.size() counts deliveries and
    // an empty inner list is a delivery with nothing in it.
    QList<QList<HttpCompetition>> lists;

    // The reader is the connection's context, so the connection ends with the reader. One
    // Deliveries can watch several readers, and their lists then interleave in emission order. The
    // lambda takes the signal's non-const reference and appends a copy.
    void watch(HttpCompetitionReader *reader)
    {
        QObject::connect(reader, &HttpCompetitionReader::competitionsReceived, reader,
                         [this](QList<HttpCompetition> &result) { lists.append(result); });
    }
    // A negative index means the latest delivery; with two lists, -1 becomes 1. QList::value gives
    // an empty list for an index out of range, so with no deliveries yet this returns an empty
    // list rather than failing.
    QStringList names(int index = -1) const
    {
        QStringList out;
        for (const HttpCompetition &c : lists.value(index < 0 ? lists.size() - 1 : index))
            out << c.name;
        return out;
    }
};

// Builds "path?query" with the query fully encoded, the key used to script an answer for one exact
// request. The '?' is always added, so a URL without a query yields "/path?".
QString target(const QUrl &url)
{
    return url.path() + QLatin1Char('?') + url.query(QUrl::FullyEncoded);
}

// Maps the short names used in data rows to readers. Any other name, "murtesk" included, gives a
// Murtesk reader. The caller owns the result.
HttpCompetitionReader *newReader(const QString &name)
{
    if (name == QLatin1String("hk"))
        return new HttpHongKongReader;
    if (name == QLatin1String("pankrac"))
        return new HttpPankracReader;
    if (name == QLatin1String("swiss"))
        return new HttpSwissReader;
    if (name == QLatin1String("tolmer"))
        return new HttpTolmerReader;
    return new HttpMurteskReader;
}

// Writes the local page that the single-page readers fall back to when their site fails. The path
// is relative to the working directory, and init removes the file again before each test.
void writeFallback(const QByteArray &content)
{
    QDir().mkpath(QStringLiteral("../http"));
    QFile file(QStringLiteral("../http/Wettbewerbe.html"));
    // QVERIFY returns only from this helper. A failed open is recorded as a failure, but the
    // calling test goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestCalendarReaders : public QObject
{
    Q_OBJECT

private:
    // Installed as the prompt handler in initTestCase, so notices reach ScriptedPrompter instead
    // of real dialogs.
    WebDialogs dialogs;
    CalendarSites sites;

    ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }
    // True if any recorded prompt has the reader notice title and contains the given text. The
    // check is substring-based, so a short part such as a date or a file name is enough.
    bool notified(const QString &part) const
    {
        for (const PromptRecord &record : ScriptedPrompter::current()->asked) {
            if (record.title == QLatin1String("CompetitionReader") && record.text.contains(part))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        WebPrompts::install(&dialogs);
        // listen also sets the settings names, points every calendar address at the two servers
        // and trusts their certificate authority. If it fails, both servers' error texts are
        // shown.
        QVERIFY2(sites.listen(), qPrintable(sites.http.errorText() + sites.https.errorText()));
    }

    void init()
    {
        // Runs before sites.reset. It deletes the engine so no request or setting carries over,
        // and it sets HTTP_enabled back to true after the tests that switch web access off.
        CalendarSites::freshEngine();
        // Clears the scripts as well as the records, so the normal pages are served only after
        // serveAll. It also drops the readers' caches, which otherwise last across tests.
        sites.reset();
        prompter()->reset();
        // Only the fallback tests write this file. Removing it keeps every other test from reading
        // a stale copy.
        QFile::remove(QStringLiteral("../http/Wettbewerbe.html"));
    }

    void cleanupTestCase()
    {
        // Deleting the engine ends any requests still open before the servers and prompt handler
        // go away.
        delete HttpEngine::instance();
        WebPrompts::install(nullptr);
    }

    // --- the pages, read without the web ---

    void hongKongPageGivesOneCompetitionPerDatedLine()
    {
        // Parses the Hong Kong fixture directly. The recognised flag reports whether the page had
        // the expected form at all, separate from whether it held any rows.
        bool recognised = false;
        const QList<HttpCompetition> found = HttpHongKongReader::parsePage(
            CalendarSites::fixture(QStringLiteral("hongkong.html")), QUrl(QStringLiteral("http://hk.example/eng/main.html")),
            &recognised);
        QVERIFY(recognised);
        QStringList names;
        for (const HttpCompetition &c : found)
            names << c.name;
        // The expected names pin the parser's exact output, including markup fragments and a line
        // whose text is a date. They also show that parsePage does no date filtering: all seven
        // dated lines come back.
        QCOMPARE(names, QStringList({"Open Cup Kowloon", "Final", "b>Harbour</b> Trophy", "11.03.2016 2016",
                                     "Open Cup Juniors", "Spring Race", "Night Ride"}));
        QCOMPARE(found.at(0).date, QDate(2016, 3, 12));
        // This page gives no separate place, so the place repeats the name.
        QCOMPARE(found.at(0).place, found.at(0).name);
        QCOMPARE(found.at(0).invitationUrl, QStringLiteral("http://hk-docs.example.org/opencup.pdf"));
        QCOMPARE(found.at(2).date, QDate(2016, 3, 14));
        // The link served the first line naming it, and no later one.
        QCOMPARE(found.at(4).invitationUrl, QString());
        QCOMPARE(found.at(5).invitationUrl, QStringLiteral("http://hk.example/eng/spring.html"));
        QCOMPARE(found.at(6).invitationUrl, QString());
        // Hong Kong rows carry at most an invitation link, never a start list, results or a
        // reservation.
        for (const HttpCompetition &c : found) {
            QVERIFY(c.startListUrl.isEmpty() && c.resultsUrl.isEmpty() && c.reserved.isEmpty());
        }
    }

    void swissPageKeepsArtisticCyclingRows()
    {
        // Swiss parsing also keeps rows outside any lookup range. The June row is returned here,
        // while the lookup test below filters it out.
        bool recognised = false;
        const QList<HttpCompetition> found = HttpSwissReader::parsePage(
            CalendarSites::fixture(QStringLiteral("swiss.html")), QStringLiteral("https://swiss.example"), &recognised);
        QVERIFY(recognised);
        QCOMPARE(found.size(), 3);
        // The leading blank in the name is part of the parser's output and is compared as it
        // stands.
        QCOMPARE(found.at(0).name, QStringLiteral(" Swiss Cup"));
        QCOMPARE(found.at(0).date, QDate(2016, 3, 12));
        QCOMPARE(found.at(0).place, QStringLiteral("Weinfelden"));
        const QString link = QStringLiteral("https://swiss.example/?section=Event&id=17");
        // When a row has one relative link, the base is joined to it, and the same address fills
        // all three link kinds.
        QCOMPARE(found.at(0).invitationUrl, link);
        QCOMPARE(found.at(0).startListUrl, link);
        QCOMPARE(found.at(0).resultsUrl, link);
        // Several links: the first one, and a full address stays as it is. The blank
        // between the two links is a piece of its own, which keeps its separator.
        QCOMPARE(found.at(1).name, QStringLiteral(" Regio-Cup  mehr"));
        QCOMPARE(found.at(1).place, QStringLiteral("Uster & Umgebung"));
        QCOMPARE(found.at(1).resultsUrl, QStringLiteral("https://docs.example.org/a.pdf"));
        QCOMPARE(found.at(2).name, QStringLiteral(" Sommercup"));
        QCOMPARE(found.at(2).date, QDate(2016, 6, 10));
    }

    void tolmerPageSortsLinksByTheirWords()
    {
        // Tolmer links are assigned to invitation, start list or results by the words of their
        // link text, and relative ones are joined to base.
        bool recognised = false;
        const QString base = QStringLiteral("https://tolmer.example");
        const QList<HttpCompetition> found = HttpTolmerReader::parsePage(
            CalendarSites::fixture(QStringLiteral("tolmer.html")), base, &recognised);
        QVERIFY(recognised);
        QCOMPARE(found.size(), 4);
        QCOMPARE(found.at(0).name, QStringLiteral("Landesmeisterschaft Kunstrad"));
        QCOMPARE(found.at(0).place, QStringLiteral("Dornbirn"));
        QCOMPARE(found.at(0).invitationUrl, base + QStringLiteral("/files/lm-ausschreibung.pdf"));
        QCOMPARE(found.at(0).resultsUrl, QStringLiteral("https://results.example.org/lm.pdf"));
        QCOMPARE(found.at(0).startListUrl, QString());
        // "Ausschreibung und Startliste" is a start list; a script link is never taken.
        QCOMPARE(found.at(1).startListUrl, base + QStringLiteral("/files/cup.pdf"));
        QCOMPARE(found.at(1).invitationUrl, QString());
        QCOMPARE(found.at(1).resultsUrl, QString());
        // A schedule is a start list too; a later link of a kind replaces an earlier one.
        QCOMPARE(found.at(2).startListUrl, base + QStringLiteral("/files/zeit.pdf"));
        QCOMPARE(found.at(2).invitationUrl, base + QStringLiteral("/files/s2.pdf"));
        QCOMPARE(found.at(3).name, QStringLiteral("Herbstcup"));
        QCOMPARE(found.at(3).date, QDate(2016, 9, 24));
    }

    void pankracPagesFollowTheirYearsLayout_data()
    {
        // Each row names a fixture, the year passed to the parser, and the names and places
        // expected in order.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("2016") << "pankrac_2016.htm" << 2016
                              << QStringList({"Velká cena Prahy", "Pohár mládeže", "Memoriál", "Pohár s rokem"})
                              << QStringList({"Praha", "Plzeň", "Ostrava", "Cheb"});
        QTest::newRow("2019: name in column 7") << "pankrac_2019.htm" << 2019 << QStringList({"Vánoční pohár"})
                                                << QStringList({"Praha"});
        QTest::newRow("2020: name in column 4") << "pankrac_2020.html" << 2020 << QStringList({"Novoroční pohár"})
                                                << QStringList({"Praha"});
        // The parser picks its column layout from the year argument, not from the page. Reading
        // the 2019 page as 2018 takes a different cell as the name, while the place still comes
        // out as Praha.
        QTest::newRow("2019 page read as another year's") << "pankrac_2019.htm" << 2018 << QStringList({"nepoužito"})
                                                          << QStringList({"Praha"});
    }

    void pankracPagesFollowTheirYearsLayout()
    {
        QFETCH(QString, page);
        QFETCH(int, year);
        QFETCH(QStringList, names);
        QFETCH(QStringList, places);
        bool recognised = false;
        // The base is joined to relative links found on the page, and the year chooses the layout.
        const QList<HttpCompetition> found =
            HttpPankracReader::parsePage(CalendarSites::fixture(page), year, QStringLiteral("http://cz.example"), &recognised);
        QVERIFY(recognised);
        QStringList foundNames, foundPlaces;
        for (const HttpCompetition &c : found) {
            foundNames << c.name;
            foundPlaces << c.place;
        }
        QCOMPARE(foundNames, names);
        QCOMPARE(foundPlaces, places);
    }

    void pankracDatesAndLinks()
    {
        const QString base = QStringLiteral("http://cz.example");
        // A null recognised pointer is accepted; the flag is then simply not reported.
        QList<HttpCompetition> found =
            HttpPankracReader::parsePage(CalendarSites::fixture(QStringLiteral("pankrac_2016.htm")), 2016, base, nullptr);
        QCOMPARE(found.size(), 4);
        QCOMPARE(found.at(0).date, QDate(2016, 3, 12));
        QCOMPARE(found.at(0).invitationUrl, base + QStringLiteral("/rozpis_vc.pdf"));
        QCOMPARE(found.at(0).resultsUrl, QStringLiteral("http://docs.example.cz/vc_vysl.pdf"));
        // The word "program" without a link still names the start list: the site's root.
        QCOMPARE(found.at(0).startListUrl, base + QStringLiteral("/"));
        QCOMPARE(found.at(1).startListUrl, base + QStringLiteral("/kolova.pdf"));
        // A date on the 2016 page can fall in 2017. The row keeps its own year rather than the one
        // passed in.
        QCOMPARE(found.at(3).date, QDate(2017, 6, 5));
        found = HttpPankracReader::parsePage(CalendarSites::fixture(QStringLiteral("pankrac_2019.htm")), 2019, base, nullptr);
        // The 2019 layout finds its date and a full HTTPS results address in other columns than
        // 2016.
        QCOMPARE(found.at(0).date, QDate(2019, 12, 20));
        QCOMPARE(found.at(0).resultsUrl, QStringLiteral("https://docs.example.cz/v.pdf"));
    }

    void murteskLinesBecomeCompetitionsAndMerge()
    {
        const QString base = QStringLiteral("http://m.example/");
        bool wellFormed = false;
        const QDate day(2016, 3, 12);
        // Each answer line of one day becomes a competition dated to that day, carrying just the
        // one link its line gives, joined onto base.
        const QList<HttpCompetition> lines = HttpMurteskReader::parseAnswer(
            CalendarSites::fixture(QStringLiteral("murtesk_2016-03-12.txt")), day, base, &wellFormed);
        QVERIFY(wellFormed);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).invitationUrl, base + QStringLiteral("tk/download.php?ID=12"));
        QCOMPARE(lines.at(0).startListUrl, QString());
        QCOMPARE(lines.at(0).resultsUrl, QString());
        QCOMPARE(lines.at(0).place, QStringLiteral("Sporthalle Nord"));
        QCOMPARE(lines.at(0).date, day);

        // merge combines lines with the same title and day into one entry and fills in whichever
        // links it lacks. Here three lines become two entries, and the first gets IDs 12, 13 and
        // 14 as invitation, start list and results.
        QList<HttpCompetition> cache;
        for (const HttpCompetition &line : lines)
            HttpMurteskReader::merge(cache, line);
        QCOMPARE(cache.size(), 2);
        QCOMPARE(cache.at(0).name, QStringLiteral("Deutschlandpokal Kunstradsport"));
        QCOMPARE(cache.at(0).invitationUrl, base + QStringLiteral("tk/download.php?ID=12"));
        QCOMPARE(cache.at(0).startListUrl, base + QStringLiteral("tk/download.php?ID=13"));
        QCOMPARE(cache.at(0).resultsUrl, base + QStringLiteral("tk/download.php?ID=14"));
        QVERIFY(cache.at(1).invitationUrl.isEmpty() && cache.at(1).resultsUrl.isEmpty());

        // The same title on another day is another competition; known addresses stay.
        HttpCompetition later = lines.at(0);
        later.date = day.addDays(1);
        // A different date makes a new entry. A same-day line with another invitation address does
        // not overwrite the known one, so the count ends at 3 and the first invitation stays
        // ID=12.
        HttpMurteskReader::merge(cache, later);
        HttpCompetition again = lines.at(0);
        again.invitationUrl = QStringLiteral("http://m.example/other");
        HttpMurteskReader::merge(cache, again);
        QCOMPARE(cache.size(), 3);
        QCOMPARE(cache.at(0).invitationUrl, base + QStringLiteral("tk/download.php?ID=12"));
    }

    void murteskShortLinesAreLeftOutAndReported()
    {
        // The flag starts true so the test can see parseAnswer clear it.
        bool wellFormed = true;
        const QList<HttpCompetition> lines = HttpMurteskReader::parseAnswer(
            "1|Cup|Halle|0|0|0\n\n<html><body>Fehler</body></html>\n2|kurz|3\n", QDate(2016, 1, 1),
            QStringLiteral("http://m.example/"), &wellFormed);
        QVERIFY(!wellFormed);
        QCOMPARE(lines.size(), 1);
        // An empty answer counts as well formed: the flag goes back from false to true with no
        // lines.
        HttpMurteskReader::parseAnswer(QByteArray(), QDate(2016, 1, 1), QStringLiteral("http://m.example/"), &wellFormed);
        QVERIFY(wellFormed);
    }

    void pagesOfAnotherFormGiveNothing_data()
    {
        // Inputs that none of the page readers should accept: a real page of another form,
        // nothing, binary bytes and broken table markup.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("maintenance page") << CalendarSites::fixture(QStringLiteral("wrongform.html"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("unclosed tables") << QByteArray("<table><tr><td>12.03.2016<table><td>KR | x");
    }

    void pagesOfAnotherFormGiveNothing()
    {
        QFETCH(QByteArray, body);
        // Starts true so each call must set it false itself. Murtesk is left out because its
        // answers are checked by parseAnswer.
        bool recognised = true;
        QVERIFY(HttpHongKongReader::parsePage(body, QUrl(QStringLiteral("http://a.example/")), &recognised).isEmpty());
        QVERIFY(!recognised);
        QVERIFY(HttpSwissReader::parsePage(body, QStringLiteral("https://a.example"), &recognised).isEmpty());
        QVERIFY(!recognised);
        QVERIFY(HttpTolmerReader::parsePage(body, QStringLiteral("https://a.example"), &recognised).isEmpty());
        QVERIFY(!recognised);
        QVERIFY(HttpPankracReader::parsePage(body, 2016, QStringLiteral("http://a.example"), &recognised).isEmpty());
        QVERIFY(!recognised);
    }

    // --- lookups against the stand-in sites ---

    void hongKongIsAskedOncePerRun()
    {
        // reset cleared the scripts, so the normal fixture pages are served again.
        sites.serveAll();
        HttpHongKongReader reader;
        Deliveries got;
        got.watch(&reader);
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        // QTRY waits for the asynchronous delivery. The range 10 to 14 March keeps five of the
        // page's seven lines.
        QTRY_COMPARE(got.lists.size(), 1);
        QCOMPARE(got.names(), QStringList({"Open Cup Kowloon", "Final", "b>Harbour</b> Trophy", "11.03.2016 2016",
                                           "Open Cup Juniors"}));
        QCOMPARE(got.lists.first().first().invitationUrl, QStringLiteral("http://hk-docs.example.org/opencup.pdf"));
        QCOMPARE(sites.http.requestCount(QStringLiteral("/eng/main.html")), 1);
        // Every request carries the engine's own User-Agent, as the server recorded it.
        QCOMPARE(sites.http.requests().first().header("User-Agent"), QByteArray("DaGi-HttpEngine"));

        // From the cache, during the call, filtered anew; the site is not asked again.
        HttpHongKongReader second;
        got.watch(&second);
        second.request(QDate(2016, 3, 20), QDate());
        QCOMPARE(got.lists.size(), 2);
        QCOMPARE(got.names(), QStringList({"Spring Race", "Night Ride"}));
        // With `to` invalid, the lookup runs to 31 December of the `from` year, so the two later
        // lines appear.
        QCOMPARE(second.to, QDate(2016, 12, 31));
        QCOMPARE(sites.http.requestCount(), 1);
        QVERIFY(prompter()->asked.isEmpty());
    }

    void singlePageSitesFallBackToTheLocalFile_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        // Each row names the reader, the page written as the fallback file, and one competition
        // that must come from it.
        QTest::newRow("Hong Kong") << "hk" << "hongkong.html" << "Final";
        QTest::newRow("Tolmer") << "tolmer" << "tolmer.html" << "Austria Cup";
    }

    void singlePageSitesFallBackToTheLocalFile()
    {
        QFETCH(QString, reader);
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        // The file holds the real fixture, while both servers are scripted to fail, so any
        // competitions delivered can only come from the file.
        writeFallback(CalendarSites::fixture(fixture));
        sites.http.on(QStringLiteral("/eng/main.html"), StandInAnswer::withStatus(404));
        sites.https.on(QStringLiteral("/index.php/wettbewerbe"), StandInAnswer::withStatus(503));
        // The cast gives the conditional operator a common type for the two reader classes.
        QScopedPointer<HttpCompetitionReader> calendar(reader == QLatin1String("hk")
                                                           ? static_cast<HttpCompetitionReader *>(new HttpHongKongReader)
                                                           : new HttpTolmerReader);
        Deliveries got;
        got.watch(calendar.data());
        calendar->request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 1);
        QVERIFY2(got.names().contains(expected), qPrintable(got.names().join('|')));
        // Competitions read from the fallback file still leave the lookup marked incomplete, and a
        // notice with the calendar's name and a single OK button is shown.
        QVERIFY(calendar->incomplete);
        QVERIFY(notified(QStringLiteral("Es konnten nicht alle Daten von <b>%1</b> gelesen werden.")
                             .arg(calendar->name())));
        QCOMPARE(prompter()->last().buttons, QStringList({"OK"}));

        // The file's competitions stay for the run; the site is not asked again.
        const int asked = sites.http.requestCount() + sites.https.requestCount();
        // This second lookup is answered at once from what the file gave, with no new request to
        // either server.
        calendar->request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QCOMPARE(got.lists.size(), 2);
        QCOMPARE(sites.http.requestCount() + sites.https.requestCount(), asked);
    }

    void aMissingFallbackFileGivesAnEmptyListAndTheNotice()
    {
        // A failing site with no fallback file leaves the reader nothing to deliver.
        sites.http.on(QStringLiteral("/eng/main.html"), StandInAnswer::withStatus(404));
        HttpHongKongReader reader;
        Deliveries got;
        got.watch(&reader);
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 1);
        QVERIFY(got.lists.first().isEmpty());
        // The notice names the missing file.
        QVERIFY(notified(QStringLiteral("Wettbewerbe.html")));
        // Nothing was cached: the next lookup asks the site again.
        sites.serveAll();
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 2);
        // Five competitions in range, from the now-served page. The second request to the same
        // path proves the failure was not cached.
        QCOMPARE(got.lists.last().size(), 5);
        QCOMPARE(sites.http.requestCount(QStringLiteral("/eng/main.html")), 2);
    }

    void pankracAsksOnePagePerYearAndDeliversOnce()
    {
        sites.serveAll();
        HttpPankracReader reader;
        Deliveries got;
        got.watch(&reader);
        // A range from December 2019 into January 2020 needs both years' pages.
        reader.request(QDate(2019, 12, 20), QDate(2020, 1, 3));
        // One pending reply per year, counted synchronously right after request().
        QCOMPARE(reader.pendingReplies, 2);
        QTRY_COMPARE(got.lists.size(), 1);
        // The extra wait shows the second page does not cause a second delivery: one list comes
        // after both replies.
        QTest::qWait(200);
        QCOMPARE(got.lists.size(), 1);
        QCOMPARE(got.names(), QStringList({"Vánoční pohár", "Novoroční pohár"}));
        QStringList paths;
        for (const StandInRequest &request : sites.http.requests())
            paths << request.path;
        // The two years are asked under different file endings, in year order.
        QCOMPARE(paths, QStringList({"/kalendar_2019.htm", "/kalendar_2020.html"}));

        // Both years are cached now, so this delivery is synchronous and no request is added.
        reader.request(QDate(2019, 12, 20), QDate(2020, 1, 3));
        QCOMPARE(got.lists.size(), 2);
        QCOMPARE(sites.http.requestCount(), 2);
    }

    void swissAsksTheWholeYear()
    {
        sites.serveAll();
        HttpSwissReader reader;
        Deliveries got;
        got.watch(&reader);
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 1);
        // The page's third row, in June, is filtered out by the range.
        QCOMPARE(got.names(), QStringList({" Swiss Cup", " Regio-Cup  mehr"}));
        QCOMPARE(sites.https.requestCount(), 1);
        const StandInRequest sent = sites.https.requests().first();
        // The query always spans the whole year of the range, 01.01 to 31.12, whatever days were
        // asked.
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("from")), QStringLiteral("01.01.2016"));
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("till")), QStringLiteral("31.12.2016"));
        QCOMPARE(sent.query.queryItemValue(QStringLiteral("section")), QStringLiteral("Calendar"));
    }

    void aGoodAnswerAfterAFailedOneIsRead()
    {
        sites.serveAll();
        // Only the 2015 search is scripted to fail. The 2016 search falls through to the "/" page.
        sites.https.on(target(HttpSwissReader::searchUrl(2015)), StandInAnswer::withStatus(500));
        HttpSwissReader reader;
        Deliveries got;
        got.watch(&reader);
        // A range across 2015 and 2016 makes one search per year.
        reader.request(QDate(2015, 3, 1), QDate(2016, 3, 31));
        QTRY_COMPARE(got.lists.size(), 1);
        QCOMPARE(got.names(), QStringList({" Swiss Cup", " Regio-Cup  mehr"}));
        // The failed year is reported by the calendar's name, yet the good year's competitions are
        // still delivered.
        QVERIFY(notified(QStringLiteral("<b>Swiss Cycling</b>")));

        // The failed year is asked again, the good one is not.
        sites.https.clearRecords();
        reader.request(QDate(2015, 3, 1), QDate(2016, 3, 31));
        QTRY_COMPARE(got.lists.size(), 2);
        // Only 2015 is asked again; the good 2016 answer is cached.
        QCOMPARE(sites.https.requestCount(), 1);
        QCOMPARE(sites.https.requests().first().query.queryItemValue(QStringLiteral("from")),
                 QStringLiteral("01.01.2015"));
    }

    void murteskAsksSingleDays()
    {
        // Fixes today at 12 March 2016, so the open bounds below resolve to fixed days.
        FakeClock clock(QDateTime(QDate(2016, 3, 12), QTime(9, 0)));
        sites.serveAll();
        // Scripted after serveAll so that this day's failure overrides the general query answer.
        sites.http.on(QStringLiteral("/tk/query.php?d=2016-03-11"), StandInAnswer::withStatus(500));
        HttpMurteskReader reader;
        Deliveries got;
        got.watch(&reader);
        // Both bounds open: yesterday, today and tomorrow.
        reader.request(QDate(), QDate());
        // One reply per day, counted right after request().
        QCOMPARE(reader.pendingReplies, 3);
        QTRY_COMPARE(got.lists.size(), 1);
        QStringList days;
        for (const StandInRequest &request : sites.http.requests())
            days << request.query.queryItemValue(QStringLiteral("d"));
        QCOMPARE(days, QStringList({"2016-03-11", "2016-03-12", "2016-03-13"}));
        // The days after the failed first one were read all the same.
        QCOMPARE(got.names(), QStringList({"Deutschlandpokal Kunstradsport", "Bezirksmeisterschaft",
                                           "Deutschlandpokal Kunstradsport"}));
        QCOMPARE(got.lists.last().at(0).resultsUrl, HttpMurteskReader::baseAddress() + QStringLiteral("tk/download.php?ID=14"));
        QCOMPARE(got.lists.last().at(2).date, QDate(2016, 3, 13));
        // The failed day is named in the notice.
        QVERIFY(notified(QStringLiteral("2016-03-11")));

        // Only `to` given: the two days before it and the day itself; known days are not asked.
        sites.http.clearRecords();
        reader.request(QDate(), QDate(2016, 3, 14));
        // With only `to`, `from` becomes two days before it: the 14th gives the 12th.
        QCOMPARE(reader.from, QDate(2016, 3, 12));
        // The 12th and 13th are cached, so only the 14th is asked.
        QCOMPARE(reader.pendingReplies, 1);
        QTRY_COMPARE(got.lists.size(), 2);
        QCOMPARE(sites.http.requestCount(), 1);
        QCOMPARE(sites.http.requests().first().query.queryItemValue(QStringLiteral("d")), QStringLiteral("2016-03-14"));
    }

    void answersOfAnAbandonedLookupAreDropped()
    {
        sites.serveAll();
        // Answers 300 ms late, so a second lookup can start while this page is still on its way.
        StandInAnswer slow = CalendarSites::page(QStringLiteral("hongkong.html"));
        slow.delayMs = 300;
        sites.http.on(QStringLiteral("/eng/main.html"), slow);
        HttpHongKongReader reader;
        Deliveries got;
        got.watch(&reader);
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        // Waits until the first request has reached the server before starting the second lookup.
        QVERIFY(sites.http.waitForRequests(1));
        const quint64 first = reader.lookupNumber();
        // A second lookup while the first page is on its way.
        reader.request(QDate(2016, 3, 12), QDate(2016, 3, 12));
        // Each request() starts a lookup with a new number, and answers are matched against the
        // current one.
        QVERIFY(reader.lookupNumber() != first);
        QTRY_COMPARE_WITH_TIMEOUT(got.lists.size(), 1, 5000);
        // The first lookup's page arrives during this wait and must be dropped, leaving one
        // delivery.
        QTest::qWait(500);
        QCOMPARE(got.lists.size(), 1);
        // Only 12 March is in the second lookup's range.
        QCOMPARE(got.names(), QStringList({"Open Cup Kowloon"}));
        // The second lookup asked on its own and did not reuse the request in flight.
        QCOMPARE(sites.http.requestCount(), 2);

        // An abandoned lookup delivers nothing, and its year stays unread.
        HttpPankracReader pankrac;
        got.watch(&pankrac);
        StandInAnswer slowYear = CalendarSites::page(QStringLiteral("pankrac_2016.htm"), "text/html");
        slowYear.delayMs = 200;
        sites.http.on(QStringLiteral("/kalendar_2016.htm"), slowYear);
        pankrac.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        // Abandoned before its delayed page arrives. The wait below outlasts the delay, and
        // nothing is delivered.
        pankrac.abandon();
        QTest::qWait(800);
        QCOMPARE(got.lists.size(), 1);
        pankrac.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        // The abandoned answer was not cached, so this lookup asks again and gets the three of the
        // page's four competitions that fall in 10 to 14 March.
        QTRY_COMPARE_WITH_TIMEOUT(got.lists.size(), 2, 5000);
        QCOMPARE(got.lists.last().size(), 3);
    }

    void aPageOfAnotherFormIsReported_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("Hong Kong") << "hk";
        QTest::newRow("Pankrac") << "pankrac";
        QTest::newRow("Swiss") << "swiss";
        QTest::newRow("Tolmer") << "tolmer";
        QTest::newRow("Murtesk") << "murtesk";
    }

    void aPageOfAnotherFormIsReported()
    {
        QFETCH(QString, reader);
        // Served on every path of both servers, since each reader uses one server or the other.
        const StandInAnswer wrong = CalendarSites::page(QStringLiteral("wrongform.html"));
        for (StandInServer *server : {&sites.http, &sites.https}) {
            for (const char *path : {"/eng/main.html", "/kalendar_2016.htm", "/", "/index.php/wettbewerbe", "/tk/query.php"})
                server->on(QLatin1String(path), wrong);
        }
        QScopedPointer<HttpCompetitionReader> calendar(newReader(reader));
        Deliveries got;
        got.watch(calendar.data());
        calendar->request(QDate(2016, 3, 12), QDate(2016, 3, 12));
        QTRY_COMPARE(got.lists.size(), 1);
        QVERIFY(got.lists.first().isEmpty());
        // Every reader, Murtesk included, reports this form with the same notice text.
        QVERIFY(notified(QStringLiteral("hat nicht die erwartete Form")));
    }

    // The calendar's own page, but under a status that is no success: nothing of it is
    // read, and the notice says how the site answered.
    void aPageAnsweredOutsideTheSuccessRangeIsReported_data()
    {
        // Each row names the reader, the path it asks, a page it would accept, the status to
        // answer with, and the reason phrase expected in the notice.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Hong Kong 301") << "hk" << "/eng/main.html" << "hongkong.html" << 301 << "Moved Permanently";
        QTest::newRow("Hong Kong 500") << "hk" << "/eng/main.html" << "hongkong.html" << 500 << "Internal Server Error";
        QTest::newRow("Pankrac 307") << "pankrac" << "/kalendar_2016.htm" << "pankrac_2016.htm" << 307 << "Temporary Redirect";
        QTest::newRow("Pankrac 404") << "pankrac" << "/kalendar_2016.htm" << "pankrac_2016.htm" << 404 << "Not Found";
        QTest::newRow("Swiss 308") << "swiss" << "/" << "swiss.html" << 308 << "Permanent Redirect";
        QTest::newRow("Tolmer 302") << "tolmer" << "/index.php/wettbewerbe" << "tolmer.html" << 302 << "Found";
    }

    void aPageAnsweredOutsideTheSuccessRangeIsReported()
    {
        QFETCH(QString, reader);
        QFETCH(QString, path);
        QFETCH(QString, fixture);
        QFETCH(int, status);
        QFETCH(QString, reason);
        StandInAnswer answer = CalendarSites::page(fixture);
        answer.status = status;
        // The Location points to a path that serves an acceptable page, so following the redirect
        // would have succeeded.
        answer.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
        for (StandInServer *server : {&sites.http, &sites.https}) {
            server->on(path, answer);
            server->on(QStringLiteral("/elsewhere"), CalendarSites::page(fixture));
        }
        QScopedPointer<HttpCompetitionReader> calendar(newReader(reader));
        Deliveries got;
        got.watch(calendar.data());
        calendar->request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 1);
        QVERIFY(got.lists.first().isEmpty());
        QVERIFY(calendar->incomplete);
        QVERIFY(notified(QStringLiteral("%1 %2").arg(status).arg(reason)));
        // /elsewhere was never asked on either server: redirects are not followed, and even a 3xx
        // ends as a failure.
        QCOMPARE(sites.http.requestCount(QStringLiteral("/elsewhere")) + sites.https.requestCount(QStringLiteral("/elsewhere")), 0);
    }

    // A page beyond the engine's bound (8 MiB) is refused while it arrives: the notice
    // says so, nothing of it is kept, and the next lookup asks again.
    void aPageBeyondTheBoundIsReportedAndNotKept_data()
    {
        // Each reader is tried with a Content-Length answer and with chunked encoding, since the
        // bound must hold either way.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("chunked");
        for (bool chunked : {false, true}) {
            const QString how = chunked ? QStringLiteral("chunked") : QStringLiteral("with length");
            QTest::newRow(qPrintable(QStringLiteral("Hong Kong, %1").arg(how)))
                << "hk" << "/eng/main.html" << "hongkong.html" << chunked;
            QTest::newRow(qPrintable(QStringLiteral("Swiss, %1").arg(how))) << "swiss" << "/" << "swiss.html" << chunked;
        }
    }

    void aPageBeyondTheBoundIsReportedAndNotKept()
    {
        QFETCH(QString, reader);
        QFETCH(QString, path);
        QFETCH(QString, fixture);
        QFETCH(bool, chunked);
        StandInAnswer huge = CalendarSites::page(fixture);
        // 16 MiB is twice the 8 MiB bound set by freshEngine.
        huge.generatedBytes = 16 * 1024 * 1024;
        huge.chunkedEncoding = chunked;
        for (StandInServer *server : {&sites.http, &sites.https})
            server->on(path, huge);
        QScopedPointer<HttpCompetitionReader> calendar(newReader(reader));
        Deliveries got;
        got.watch(calendar.data());
        calendar->request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        // A longer timeout, since the transfer runs until the bound stops it.
        QTRY_COMPARE_WITH_TIMEOUT(got.lists.size(), 1, 10000);
        QVERIFY(got.lists.first().isEmpty());
        QVERIFY(calendar->incomplete);
        QVERIFY(notified(QStringLiteral("ist größer als 8 MiB und wurde abgebrochen.")));

        // serveAll replaces the huge answers with the normal pages.
        sites.serveAll();
        calendar->request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE_WITH_TIMEOUT(got.lists.size(), 2, 10000);
        QVERIFY(!got.lists.last().isEmpty());
        // Two requests to the path, one per lookup, so the refused page was not cached.
        QCOMPARE(sites.http.requestCount(path) + sites.https.requestCount(path), 2);
    }

    void pagesNamingLocalFilesMakeNoneBeRead_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("Hong Kong") << "hk";
        QTest::newRow("Pankrac") << "pankrac";
        QTest::newRow("Swiss") << "swiss";
        QTest::newRow("Tolmer") << "tolmer";
    }

    void pagesNamingLocalFilesMakeNoneBeRead()
    {
        QFETCH(QString, reader);
        LocalFileTrap trap;
        QVERIFY2(trap.isReady(), qPrintable(trap.errorText()));
        // A one-row table that the readers can parse, wrapped by the trap in markup that names its
        // local files.
        const StandInAnswer page = StandInAnswer::ok(
            trap.pageNamingThem("<table><tr><td>12.03.2016</td><td>KR | Cup</td><td>Ort</td><td>x</td></tr></table>"),
            "text/html");
        for (StandInServer *server : {&sites.http, &sites.https}) {
            for (const char *path : {"/eng/main.html", "/kalendar_2016.htm", "/", "/index.php/wettbewerbe"})
                server->on(QLatin1String(path), page);
        }
        QScopedPointer<HttpCompetitionReader> calendar(newReader(reader));
        Deliveries got;
        got.watch(calendar.data());
        // Armed only around the lookup, so the test's own file work stays outside it.
        trap.arm();
        calendar->request(QDate(2016, 3, 12), QDate(2016, 3, 12));
        QTRY_COMPARE(got.lists.size(), 1);
        trap.disarm();
        QVERIFY(!trap.hadToUnblock());
        // The lookup must finish without the trap having to release a blocked read and without any
        // named file being opened.
        QVERIFY(!trap.wasOpened());
    }

    void withWebAccessOffALookupEndsOnceAndQuietly_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("Hong Kong") << "hk";
        // The range below covers two years for Pankrac and five days for Murtesk, so several
        // requests are refused.
        QTest::newRow("Pankrac, two years") << "pankrac";
        QTest::newRow("Murtesk, five days") << "murtesk";
    }

    void withWebAccessOffALookupEndsOnceAndQuietly()
    {
        QFETCH(QString, reader);
        sites.serveAll();
        // Set after init, which had switched web access on.
        QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
        QScopedPointer<HttpCompetitionReader> calendar(newReader(reader));
        Deliveries got;
        got.watch(calendar.data());
        // Every refusal comes before its request is queued to the end.
        calendar->request(QDate(2019, 12, 30), QDate(2020, 1, 3));
        // Exactly one delivery, made within request(), even with several refused requests.
        QCOMPARE(got.lists.size(), 1);
        QVERIFY(calendar->incomplete);
        // The lookup as a whole says that web access is off; no calendar adds a notice.
        QVERIFY(prompter()->asked.isEmpty());
        // No request reached either server.
        QCOMPARE(sites.http.requestCount() + sites.https.requestCount(), 0);
    }

    void dontInformAgainSilencesTheNotice()
    {
        sites.http.on(QStringLiteral("/kalendar_2016.htm"), StandInAnswer::withStatus(404));
        HttpPankracReader reader;
        Deliveries got;
        got.watch(&reader);
        // The scripted answer ticks the message box's check box, if it has one, and returns Ok.
        prompter()->answerDialog([](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (box && box->checkBox())
                box->checkBox()->setChecked(true);
            return int(QMessageBox::Ok);
        });
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 1);
        QVERIFY(reader.dontInformAgain);
        QCOMPARE(prompter()->asked.size(), 1);
        // The single notice names the page that failed.
        QVERIFY(prompter()->asked.first().text.contains(QStringLiteral("kalendar_2016.htm")));

        // The page still answers 404 and nothing was cached, so the lookup fails again. Only this
        // reader's flag suppresses the notice, so the prompt count stays at 1.
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 2);
        QVERIFY(reader.incomplete);
        QCOMPARE(prompter()->asked.size(), 1);
    }

    void webAccessSwitchedOffIsAFailure()
    {
        sites.serveAll();
        QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
        HttpSwissReader reader;
        Deliveries got;
        got.watch(&reader);
        // The lookup is still delivered, with an empty list.
        reader.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
        QTRY_COMPARE(got.lists.size(), 1);
        QVERIFY(got.lists.first().isEmpty());
        QVERIFY(reader.incomplete);
        QCOMPARE(sites.https.requestCount(), 0);
    }
};

TUMO_TEST_MAIN(TestCalendarReaders)
#include "tst_calendarreaders.moc"
