#include "kesucsvwriter.h"
#include "tumotest.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

class TestKesuCsvWriter : public QObject
{
    Q_OBJECT

private slots:
    void paragraphTableParagraph();
    void writesFieldsAndRows_data();
    void writesFieldsAndRows();
    void unwritableFileIsReportedAndTheOldOneKept();

private:
    static QByteArray written(QTextDocument *doc);
};

QByteArray TestKesuCsvWriter::written(QTextDocument *doc)
{
    const QString name = QDir::current().filePath(QStringLiteral("out.csv"));
    KesuCsvWriter writer;
    if (!writer.write(name, doc))
        return QByteArrayLiteral("<failed>");
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void TestKesuCsvWriter::paragraphTableParagraph()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Title"));
    QTextTable *table = cursor.insertTable(2, 2);
    const char *cells[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QString::fromLatin1(cells[i]));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("End"));
    // The first row's line feed leaves an empty line after the paragraph before the table.
    QCOMPARE(written(&doc), QByteArray("Title;\n\na;b;\nc;d;\nEnd;\n"));
}

void TestKesuCsvWriter::writesFieldsAndRows_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QByteArray>("csv");
    // Qt keeps an empty paragraph before and after every table of an HTML text.
    QTest::newRow("empty cell and two paragraphs")
        << "<table><tr><td></td><td><p>x</p><p>y</p></td></tr></table>" << QByteArray(";\n\n;x;y;\n;\n");
    QTest::newRow("spanning cell") << "<table><tr><td colspan=\"2\">ab</td><td>c</td></tr><tr><td>1</td><td>2</td><td>3</td></tr></table>"
                                   << QByteArray(";\n\nab;c;\n1;2;3;\n;\n");
    // The rest of a cell after a nested table stays fields of the outer row.
    QTest::newRow("nested table") << "<table><tr><td>a<table><tr><td>n</td><td>m</td></tr></table>b</td><td>c</td></tr></table>"
                                  << QByteArray(";\n\na;\nn;m;\nb;c;\n;\n");
    QTest::newRow("nothing quoted") << QString::fromUtf8("<p>a;\"b\" Müller</p>") << QByteArray("a;\"b\" M\xc3\xbcller;\n");
}

void TestKesuCsvWriter::writesFieldsAndRows()
{
    QFETCH(QString, html);
    QFETCH(QByteArray, csv);
    QTextDocument doc;
    doc.setHtml(html);
    QCOMPARE(written(&doc), csv);
}

void TestKesuCsvWriter::unwritableFileIsReportedAndTheOldOneKept()
{
    QTextDocument doc(QStringLiteral("neu"));
    KesuCsvWriter writer;
    QVERIFY(!writer.write(QDir::current().filePath(QStringLiteral("missing/folder/out.csv")), &doc));

    // A file in a folder that becomes read-only while writing keeps its old content.
    QDir().mkdir(QStringLiteral("locked"));
    const QString name = QStringLiteral("locked/out.csv");
    {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt;\n");
    }
    QFile::setPermissions(QStringLiteral("locked"), QFile::ReadOwner | QFile::ExeOwner);
    KesuCsvWriter second;
    const bool written = second.write(name, &doc);
    QFile::setPermissions(QStringLiteral("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile old(name);
    QVERIFY(old.open(QIODevice::ReadOnly));
    if (written) // root may write anywhere: then the new content must be complete
        QCOMPARE(old.readAll(), QByteArray("neu;\n"));
    else
        QCOMPARE(old.readAll(), QByteArray("alt;\n"));
}

TUMO_TEST_MAIN(TestKesuCsvWriter)
#include "tst_kesucsvwriter.moc"
