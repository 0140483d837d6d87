/*
 * Tests the file helpers. isRegularFile and openRegularFile are expected to accept a regular file
 * or a link to one and to refuse pipes, folders, devices and missing paths with a reason, and
 * opening must not block. readBoundedLine is expected to split a device into lines of at most a
 * given number of bytes and to report End or TooLong. Each _data function feeds rows through
 * QFETCH to the test of the same name.
 */
#include "filehelpers.h"
#include "tumocoretest.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/stat.h>
#include <sys/types.h>

class TestFileHelpers : public QObject
{
    Q_OBJECT

private slots:
    void onlyRegularFilesOpen_data();
    void onlyRegularFilesOpen();
    void boundedLinesEndAtTheBound_data();
    void boundedLinesEndAtTheBound();
    void aFileWithoutLineBreaksIsRefusedWithoutReadingItWhole();
};

// Each row names a kind of path the test builds in the current folder, whether it should open, and
// a text the error must contain.
void TestFileHelpers::onlyRegularFilesOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("reason");
    QTest::newRow("regular file") << "file" << true << "";
    QTest::newRow("link to a regular file") << "link" << true << "";
    QTest::newRow("named pipe") << "fifo" << false << "keine gewöhnliche Datei";
    QTest::newRow("link to a named pipe") << "fifolink" << false << "keine gewöhnliche Datei";
    QTest::newRow("folder") << "folder" << false << "keine gewöhnliche Datei";
    QTest::newRow("device") << "device" << false << "keine gewöhnliche Datei";
    QTest::newRow("missing") << "missing" << false << "existiert nicht";
}

void TestFileHelpers::onlyRegularFilesOpen()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QFETCH(QString, reason);
    const QString path = QDir::current().absoluteFilePath(kind);
    // Clears what an earlier row or run left at the path, because QFile::link, QFile::copy and
    // QFile::rename fail on an existing target.
    QFile::remove(path);
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        QFile plain(QStringLiteral("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("a;b\n");
        plain.close();
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(QStringLiteral("plain.txt"), path));
        else
            QVERIFY(QFile::copy(QStringLiteral("plain.txt"), path));
    } else if (kind.startsWith(QLatin1String("fifo"))) {
        // mkfifo fails when the name exists, so a leftover "pipe" is removed first. A return of 0
        // is mkfifo's success.
        QFile::remove(QStringLiteral("pipe"));
        QCOMPARE(mkfifo("pipe", 0600), 0);
        if (kind == QLatin1String("fifolink"))
            QVERIFY(QFile::link(QStringLiteral("pipe"), path));
        else
            QVERIFY(QFile::rename(QStringLiteral("pipe"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }
    // The device row creates nothing and checks /dev/zero instead of the path.
    const QString name = kind == QLatin1String("device") ? QStringLiteral("/dev/zero") : path;

    QString error;
    QCOMPARE(isRegularFile(name, &error), opens);
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Opening never waits for a writer of a pipe: this returns at once.
    QElapsedTimer timer;
    timer.start();
    QFile file(name);
    QCOMPARE(openRegularFile(file, &error), opens);
    // A blocking open of a fifo that has no writer would never return, so a two-second limit
    // separates waiting from not waiting.
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(file.isOpen(), opens);
    if (opens) {
        QVERIFY(error.isEmpty());
        QCOMPARE(file.readAll(), QByteArray("a;b\n"));
    } else {
        // On refusal the message must carry both the reason and the path it refers to.
        QVERIFY2(error.contains(reason) && error.contains(name), qPrintable(error));
    }
}

// The test reads with a bound of 5 bytes. Only "\n" ends a line, so "\r" stays in it, and a last
// line with no terminator is still returned. 5 bytes pass and 6 are TooLong.
void TestFileHelpers::boundedLinesEndAtTheBound_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines"); // "!" stands for a line that is too long
    QTest::newRow("lines within the bound") << QByteArray("abcd\nef\r\n\nx") << QList<QByteArray>{"abcd", "ef\r", "", "x"};
    QTest::newRow("exactly the bound") << QByteArray("abcde\nabcde") << QList<QByteArray>{"abcde", "abcde"};
    QTest::newRow("one byte over") << QByteArray("abcdef\nx") << QList<QByteArray>{"!"};
    QTest::newRow("last line one byte over") << QByteArray("ab\nabcdef") << QList<QByteArray>{"ab", "!"};
    // The explicit length of 6 keeps the embedded zero bytes. The five bytes before "\n" fit the
    // bound, so zeros count like any other byte.
    QTest::newRow("zero bytes count") << QByteArray("a\0b\0c\n", 6) << QList<QByteArray>{QByteArray("a\0b\0c", 5)};
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
}

void TestFileHelpers::boundedLinesEndAtTheBound()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QList<QByteArray> read;
    QByteArray line;
    for (;;) {
        // Reading stops at End, or at the first TooLong, which is recorded as "!" because no line
        // is read after it.
        const LineRead result = readBoundedLine(buffer, 5, &line);
        if (result == LineRead::End)
            break;
        if (result == LineRead::TooLong) {
            read << "!";
            break;
        }
        read << line;
    }
    QCOMPARE(read, lines);
}

void TestFileHelpers::aFileWithoutLineBreaksIsRefusedWithoutReadingItWhole()
{
    QFile file(QStringLiteral("zeros.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(256) * 1024 * 1024)); // sparse: no disk space taken
    file.close();
    QVERIFY(openRegularFile(file));
    QByteArray line;
    // With a 1 MiB bound and no "\n" anywhere, the read must give up near the bound. The line
    // stays empty, and the position may pass the bound by at most 2 bytes.
    QCOMPARE(readBoundedLine(file, 1024 * 1024, &line), LineRead::TooLong);
    QVERIFY(line.isEmpty());
    QVERIFY(file.pos() <= 1024 * 1024 + 2);
}

TUMO_CORE_TEST_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
