/*
 * Tests the mail helpers. mailUrl builds a mailto link from recipients, subject, body and
 * attachments. mailEncode rewrites characters in subject and body. isMailAddress decides which
 * recipients are kept, and sendMail passes the link on to be opened. init writes a small file
 * whose name holds blanks and "&", so each test attaches a path that needs encoding.
 */
#include "maillink.h"
#include "tumotest.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

class TestMailLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void partsStandInTheirOrder();
    void encodingOfSubjectAndBody();
    void addressesAreChecked_data();
    void addressesAreChecked();
    void onlyExistingFilesAreAttached();
    void sendMailHandsTheLinkToTheMailProgram();

private:
    // Absolute path of the file written in init.
    QString attachment;
};

void TestMailLink::init()
{
    ScriptedPrompter::current()->reset();
    // The blank and "&" in the name must survive percent-encoding in the attach item.
    attachment = QDir::current().absoluteFilePath(QStringLiteral("Pokal & Co.xml"));
    QFile file(attachment);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<x/>");
}

void TestMailLink::partsStandInTheirOrder()
{
    const QUrl url = mailUrl({QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}, QStringLiteral("Betreff"),
                             QStringLiteral("Text"), {attachment});
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    const QString encoded = QString::fromLatin1(url.toEncoded());
    // Recipients are joined by ",", then subject, body and each attach follow in that order; the
    // path is percent-encoded with "/" left as it is.
    QCOMPARE(encoded, QStringLiteral("mailto:a@example.org,b@example.org?subject=Betreff&body=Text&attach=")
                          + QString::fromLatin1(QUrl::toPercentEncoding(attachment, "/")));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded), attachment);

    // With nothing given, subject and body still appear empty, and there is no attach.
    const QUrl empty = mailUrl({}, QString(), QString(), {});
    QCOMPARE(QString::fromLatin1(empty.toEncoded()), QStringLiteral("mailto:?subject=&body="));
}

void TestMailLink::encodingOfSubjectAndBody()
{
    const QUrl url = mailUrl({QStringLiteral("a@example.org")}, QStringLiteral("A & B \"C\" + D"),
                             QStringLiteral("Zeile 1\nZeile 2 ä?&x=y"), {});
    const QUrlQuery query(url);
    // "&" becomes "+" and each '"' becomes "'", while "+" stays, so "A & B" reads back as "A + B".
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("A + B 'C' + D"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Zeile 1\nZeile 2 ä?+x=y"));
    // Because "&" was rewritten, "x=y" in the body does not become a query item of its own.
    QVERIFY(!query.hasQueryItem(QStringLiteral("x")));
    QCOMPARE(mailEncode(QStringLiteral("a&b\"c\"+d")), QStringLiteral("a+b'c'+d"));
}

void TestMailLink::addressesAreChecked_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "hans.meier@example.org" << true;
    QTest::newRow("plus and umlaut") << "jürgen+tumo@verein.de" << true;
    QTest::newRow("host only") << "info@localhost" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no at") << "hans.example.org" << false;
    // Each invalid row is a string that would add a second recipient, a query part, a header line
    // or a malformed host if copied into the link.
    QTest::newRow("two addresses") << "a@example.org,b@example.org" << false;
    QTest::newRow("smuggled parameter") << "a@example.org?attach=/etc/passwd" << false;
    QTest::newRow("blank") << "a b@example.org" << false;
    QTest::newRow("line break") << "a@example.org\nBcc: x@y.z" << false;
    QTest::newRow("two at") << "a@b@example.org" << false;
    QTest::newRow("dot at end") << "a@example." << false;
}

void TestMailLink::addressesAreChecked()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(isMailAddress(address), valid);
    // An invalid address is dropped from the recipients while the valid one stays.
    const QUrl url = mailUrl({address, QStringLiteral("ok@example.org")}, QStringLiteral("s"), QString(), {});
    const QString recipients = url.path(QUrl::FullyDecoded);
    QCOMPARE(recipients, valid ? address + QStringLiteral(",ok@example.org") : QStringLiteral("ok@example.org"));
    // Only subject and body: no item slipped in through an address.
    QCOMPARE(QUrlQuery(url).queryItems().size(), 2);
}

void TestMailLink::onlyExistingFilesAreAttached()
{
    // A path that does not exist and ".", a folder, are both left out; only the real file is
    // attached.
    const QUrl url = mailUrl({}, QString(), QString(), {QStringLiteral("/gibt/es/nicht.xml"), attachment, QStringLiteral(".")});
    const QStringList attached = QUrlQuery(url).allQueryItemValues(QStringLiteral("attach"), QUrl::FullyDecoded);
    QCOMPARE(attached, QStringList{attachment});
}

void TestMailLink::sendMailHandsTheLinkToTheMailProgram()
{
    sendMail({QStringLiteral("a@example.org")}, QStringLiteral("TuMo"), QString(), {attachment});
    // sendMail passed exactly one link on, which the scripted prompter recorded.
    QCOMPARE(ScriptedPrompter::current()->openedUrls.size(), 1);
    const QUrl url = ScriptedPrompter::current()->openedUrls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded), attachment);
}

TUMO_TEST_MAIN(TestMailLink)
#include "tst_maillink.moc"
