/*
 * Checks an importer that fetches a web page through the shared HttpEngine and turns its paired
 * "ma"/"mb" lines into rows. A StandInServer on the loopback address gives scripted answers for
 * each path and counts the requests it gets. init() deletes the engine and resets every limit
 * before each test, because some tests lower them. Parsing is tested directly with parse()/rows().
 * Fetching is tested through load(), which must return false and leave the caller's rows untouched
 * whenever the fetch fails.
 */
#include "httpengine.h"
#include "standinserver.h"
#include "tumohttpimport.h"
#include "tumotest.h"

#include <QNetworkReply>
#include <QSettings>

using Rows = QList<QStringList>;

// Registers StandInAnswer with the meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(StandInAnswer)

class TestTuMoHttpImport : public QObject
{
    Q_OBJECT

private:
    // Listens once for the whole run. Its scripts and request records are cleared in init(), so
    // each test sees only its own requests.
    StandInServer server;

    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path);
    }

private slots:
    void initTestCase()
    {
        // Registers the reply pointer type so it can be carried by queued signal connections.
        qRegisterMetaType<QNetworkReply *>();
        QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
        QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
        // Written after the organisation and application names are set, because a
        // default-constructed QSettings is located by those names.
        QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
        // Stops the whole test case if the server cannot bind, and reports why.
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
    }

    void init()
    {
        // Deleting the singleton gives each test a fresh engine; deleting a null pointer does
        // nothing.
        delete HttpEngine::instance();
        HttpEngine::setTimeout(10000);
        // Only one try is allowed, so an answer is requested once and the request counts below
        // stay at 1.
        HttpEngine::setTries(1);
        // The 8 MiB bound is the limit whose German message aPageBeyondTheBoundIsAnError expects.
        HttpEngine::setMaxBytes(8 * 1024 * 1024);
        HttpEngine::setTotalTimeout(60000);
        TuMoHttpImport::setWaitLimit(40000);
        server.clearScripts();
        server.clearRecords();
    }

    void cleanupTestCase() { delete HttpEngine::instance(); }

    void pairsBecomeTemplateRows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Rows>("rows");
        // Each row is the bracket number, the group, a running count, then the numbers after "ma"
        // and "mb"; "ma1[1]=3", "mb1[1]=4" gives 1, 1, 1, 3, 4.
        QTest::newRow("one pair") << QStringLiteral("ma1[1]=3\nmb1[1]=4") << Rows{{"1", "1", "1", "3", "4"}};
        // The 0/0 pair makes no row and starts group 2, so the 5/6 pair is 1, 2, 2. The bracket
        // number 2 then resets the group to 1 while the count goes on to 3.
        QTest::newRow("separator, then group 2, then a new day")
            << QStringLiteral("ma1[1]=3\nmb1[1]=4\nma2[1]=0\nmb2[1]=0\nma3[1]=5\nmb3[1]=6\nma1[2]=1\nmb1[2]=2")
            << Rows{{"1", "1", "1", "3", "4"}, {"1", "2", "2", "5", "6"}, {"2", "1", "3", "1", "2"}};
        // A lone "ma" line, or one followed by "<td>", makes no row; the 5/6 pair still gets count
        // 1.
        QTest::newRow("single lines are skipped")
            << QStringLiteral("ma1[1]=3\n<td>\nma2[1]=5\nmb2[1]=6\nma3[1]=7") << Rows{{"1", "1", "1", "5", "6"}};
        QTest::newRow("text before the m does not match")
            << QStringLiteral(" ma1[1]=3\nmb1[1]=4\nxma1[1]=3\nmb1[1]=4") << Rows{};
        QTest::newRow("letters are not checked, tails ignored")
            << QStringLiteral("ma1[1]=3;\r\nma1[1]=4 // B") << Rows{{"1", "1", "1", "3", "4"}};
        QTest::newRow("a bar counts as a letter") << QStringLiteral("m|1[3]=7\nmb1[3]=8") << Rows{{"3", "1", "1", "7", "8"}};
        // The number is kept as text, so an overflowing value does not turn into a 0/0 separator.
        QTest::newRow("a huge team number is no separator")
            << QStringLiteral("ma1[1]=99999999999999999999\nmb1[1]=2")
            << Rows{{"1", "1", "1", "99999999999999999999", "2"}};
        QTest::newRow("empty") << QString() << Rows{};
    }

    void pairsBecomeTemplateRows()
    {
        QFETCH(QString, page);
        QFETCH(Rows, rows);
        TuMoHttpImport import;
        import.parse(page);
        QCOMPARE(import.rows(), rows);
    }

    void pageIsFetchedAndReadUpToAZeroByte()
    {
        // The explicit length counts every byte of the literal, including its closing zero.
        // Without it, the QByteArray would stop at the embedded zero. The single expected row
        // shows that the pair after the zero is not read.
        server.on(QStringLiteral("/liga"), StandInAnswer::ok(QByteArray("<html>\nma1[1]=3\nmb1[1]=4\n\0ma2[1]=5\nmb2[1]=6\n", 45),
                                                             "text/html"));
        TuMoHttpImport import;
        Rows rows;
        QVERIFY2(import.load(address(QStringLiteral("/liga")), rows), qPrintable(import.errorText()));
        QCOMPARE(rows, (Rows{{"1", "1", "1", "3", "4"}}));
        QCOMPARE(server.requestCount(), 1);
    }

    void failuresAreErrorsNeverEmptySuccess_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<int>("timeoutMs");
        // A hanging answer gets a 300 ms silence time-out so the row ends quickly; the others
        // never reach theirs.
        QTest::newRow("not found") << StandInAnswer::withStatus(404) << 10000;
        QTest::newRow("server error") << StandInAnswer::withStatus(500) << 10000;
        QTest::newRow("dropped") << StandInAnswer::dropped() << 10000;
        QTest::newRow("hanging") << StandInAnswer::hanging() << 300;
    }

    void failuresAreErrorsNeverEmptySuccess()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(int, timeoutMs);
        HttpEngine::setTimeout(timeoutMs);
        server.on(QStringLiteral("/liga"), answer);
        TuMoHttpImport import;
        // The list is filled in advance so the test can show that a failed load leaves the
        // caller's rows unchanged.
        Rows rows{{"kept"}};
        QVERIFY(!import.load(address(QStringLiteral("/liga")), rows));
        QVERIFY(!import.errorText().isEmpty());
        QCOMPARE(rows, (Rows{{"kept"}}));
    }

    void noAnswerWithinTheWaitLimitIsAnError()
    {
        HttpEngine::setTimeout(10000);
        // The 300 ms wait limit is far below the 10 s silence time-out, so the importer gives up
        // first.
        TuMoHttpImport::setWaitLimit(300);
        server.on(QStringLiteral("/liga"), StandInAnswer::hanging());
        server.on(QStringLiteral("/next"), StandInAnswer::ok("ma1[1]=3\nmb1[1]=4\n"));
        TuMoHttpImport import;
        Rows rows;
        QVERIFY(!import.load(address(QStringLiteral("/liga")), rows));
        QVERIFY(import.errorText().contains(QStringLiteral("Zeitüberschreitung")));
        // The request given up leaves the queue: the next one is not held up by it (the
        // silence time-out alone would hold it 10 s).
        TuMoHttpImport::setWaitLimit(3000);
        QVERIFY2(import.load(address(QStringLiteral("/next")), rows), qPrintable(import.errorText()));
        QCOMPARE(rows, (Rows{{"1", "1", "1", "3", "4"}}));
        // The request that was given up is not sent again.
        QCOMPARE(server.requestCount(QStringLiteral("/liga")), 1);
    }

    void aPageBeyondTheBoundIsAnError_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("with length") << false;
        QTest::newRow("chunked") << true;
    }

    // Beyond 8 MiB the page is refused while it arrives; what was read before stays.
    void aPageBeyondTheBoundIsAnError()
    {
        QFETCH(bool, chunked);
        StandInAnswer huge = StandInAnswer::ok("ma1[1]=3\nmb1[1]=4\n", "text/html");
        // The generated body is 16 MiB, twice the bound set in init(). It is checked both with a
        // length header and with chunked transfer.
        huge.generatedBytes = 16 * 1024 * 1024;
        huge.chunkedEncoding = chunked;
        server.on(QStringLiteral("/liga"), huge);
        TuMoHttpImport import;
        Rows rows{{"kept"}};
        QVERIFY(!import.load(address(QStringLiteral("/liga")), rows));
        QVERIFY2(import.errorText().contains(QStringLiteral("ist größer als 8 MiB und wurde abgebrochen.")),
                 qPrintable(import.errorText()));
        QCOMPARE(rows, (Rows{{"kept"}}));
        QCOMPARE(server.requestCount(), 1);
    }

    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/liga");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("empty") << QString();
    }

    // These addresses are refused before any request is sent, so the server count stays 0.
    void onlyWebAddressesAreFetched()
    {
        QFETCH(QString, url);
        TuMoHttpImport import;
        Rows rows;
        QVERIFY(!import.load(url, rows));
        QVERIFY(import.errorText().contains(QStringLiteral("keine http- oder https-Adresse")));
        QCOMPARE(server.requestCount(), 0);
    }
};


TUMO_TEST_MAIN(TestTuMoHttpImport)
#include "tst_tumohttpimport.moc"
