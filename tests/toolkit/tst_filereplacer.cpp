/*
 * Checks FileReplacer, which hands out a temporary name in the target's folder so that writers
 * work beside the target, and on commit puts the finished file at the target name. The old file
 * stays untouched until commit, and a replacer destroyed without commit deletes its temporary
 * file. A missing folder yields no temporary name, an error text and a failing commit.
 */
#include "filereplacer.h"
#include "tumotest.h"

#include <QDir>
#include <QPdfWriter>
#include <QPainter>

class TestFileReplacer : public QObject
{
    Q_OBJECT

private:
    // A failing QVERIFY inside a void helper returns only from the helper, not from the calling
    // test.
    static void write(const QString &file, const QByteArray &content)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private slots:
    void oldFileStaysUntilCommit();
    void uncommittedWorkIsRemoved();
    void pathWritersWriteBesideTheTarget();
    void noFolderNoTemporaryFile();
};

void TestFileReplacer::oldFileStaysUntilCommit()
{
    write(QStringLiteral("plan.csv"), "alt");
    // Group read is set on the old file, so the check after commit shows that the replacement
    // keeps its permissions.
    QFile::setPermissions(QStringLiteral("plan.csv"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadGroup);
    FileReplacer replacer(QStringLiteral("plan.csv"));
    QVERIFY(!replacer.temporaryName().isEmpty());
    // The temporary name ends with a dot and the target's name, and it sits in the same folder.
    QVERIFY(replacer.temporaryName().endsWith(QStringLiteral(".plan.csv")));
    QCOMPARE(QFileInfo(replacer.temporaryName()).absolutePath(), QDir::currentPath());
    write(replacer.temporaryName(), "neu");
    QCOMPARE(read(QStringLiteral("plan.csv")), QByteArray("alt"));
    QVERIFY(replacer.commit());
    QCOMPARE(read(QStringLiteral("plan.csv")), QByteArray("neu"));
    QVERIFY(QFile::permissions(QStringLiteral("plan.csv")) & QFileDevice::ReadGroup);
    // Hidden entries are listed too; a single match means the temporary file is gone after commit.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("plan")).size(), 1);
}

void TestFileReplacer::uncommittedWorkIsRemoved()
{
    write(QStringLiteral("liste.csv"), "alt");
    QString temporary;
    {
        FileReplacer replacer(QStringLiteral("liste.csv"));
        temporary = replacer.temporaryName();
        write(temporary, "halb");
    }
    // Leaving the scope without commit deleted the temporary file.
    QVERIFY(!QFile::exists(temporary));
    QCOMPARE(read(QStringLiteral("liste.csv")), QByteArray("alt"));
}

void TestFileReplacer::pathWritersWriteBesideTheTarget()
{
    FileReplacer replacer(QStringLiteral("bericht.pdf"));
    {
        // Writers that take a path rather than a device can write to the temporary name.
        QPdfWriter pdf(replacer.temporaryName());
        QPainter painter(&pdf);
        painter.drawText(100, 100, QStringLiteral("Spielplan"));
    }
    // Nothing appears at the target until commit.
    QVERIFY(!QFile::exists(QStringLiteral("bericht.pdf")));
    QVERIFY(replacer.commit());
    QVERIFY(read(QStringLiteral("bericht.pdf")).startsWith("%PDF"));
}

void TestFileReplacer::noFolderNoTemporaryFile()
{
    FileReplacer replacer(QStringLiteral("fehlt/ordner/datei.csv"));
    QVERIFY(replacer.temporaryName().isEmpty());
    QVERIFY(!replacer.errorString().isEmpty());
    QVERIFY(!replacer.commit());
}

TUMO_TEST_MAIN(TestFileReplacer)
#include "tst_filereplacer.moc"
