/*
 * Tests the certificate list that TuMoCertificateExport writes: a header line, then one line per
 * athlete with semicolon-separated fields, in ranking order. writeCertificates takes a competition
 * and a path, and exportCertificates first asks for the path in a save dialog. init opens the
 * database for every test, and cleanup detaches it from KesuProps before deleting it. lines()
 * reads a written file and insists on a final line feed. The tests cover ordering, teams with more
 * athletes than header columns, separators inside fields, rejected input reported in one critical
 * message, an empty ranking, an unusable path, and the dialog's proposal and cancel.
 */
#include "compdocsfixture.h"
#include "tumocertificateexport.h"
#include "tumotest.h"

#include <QStandardPaths>

using namespace compdocsfixture;

class TestTuMoCertificateExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneLinePerAthleteInRankingOrder();
    void sevenAthletesGiveSevenColumns();
    void separatorsNeverSplitAField();
    void invalidCompetitionTouchesNoFile_data();
    void invalidCompetitionTouchesNoFile();
    void emptyRankingGivesTheHeaderOnly();
    void unusableFileIsReported();
    void dialogProposesTheNameInTheDocumentsFolder();
    void cancelledDialogWritesNothing();

private:
    // Returns a one-element marker list when the final line feed is missing, so every comparison
    // fails and shows why. The last byte is dropped before splitting, so no empty last element
    // appears.
    QStringList lines(const QString &file) const;

    TuMoDB *db = nullptr;
    // Eleven fields and ten separators, with six athlete columns.
    const QString header = QStringLiteral(
        "Wettbewerb;Name;Verein;Disziplin;Platz;Sportler1;Sportler2;Sportler3;Sportler4;Sportler5;Sportler6");
};

void TestTuMoCertificateExport::init()
{
    ScriptedPrompter::current()->reset();
    db = openDatabase(QStringLiteral("certificates.ldb"));
    QVERIFY(db);
    QDir(QStringLiteral("out")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
}

void TestTuMoCertificateExport::cleanup()
{
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
    // The settings singleton stops referring to the database before it is deleted.
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

QStringList TestTuMoCertificateExport::lines(const QString &file) const
{
    const QByteArray bytes = contents(file);
    if (!bytes.endsWith('\n'))
        return {QStringLiteral("no final line feed")};
    return QString::fromUtf8(bytes.left(bytes.size() - 1)).split(QLatin1Char('\n'));
}

void TestTuMoCertificateExport::oneLinePerAthleteInRankingOrder()
{
    League f = league(db);
    // A path given directly means no question is asked.
    QVERIFY(TuMoCertificateExport::writeCertificates(f.competition, QStringLiteral("out/urkunden.txt")));
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    // The file starts without a UTF-8 byte order mark.
    QVERIFY(!contents(QStringLiteral("out/urkunden.txt")).startsWith("\xEF\xBB\xBF"));
    const QString lead = QStringLiteral("Kreisliga 2024/25;");
    // Each athlete gets a line of their own with themselves in the first athlete column, and
    // places run from 1 to 4. Two athletes plus four empty fields fill the six columns, which
    // gives ";;;;" at the end.
    QCOMPARE(lines(QStringLiteral("out/urkunden.txt")),
             (QStringList{header,
                          lead + QStringLiteral("Blau-Weiß 1;RSV Blau & Weiß;2er Radball Elite;1;Anna Meier;Bernd Huber;;;;"),
                          lead + QStringLiteral("Blau-Weiß 1;RSV Blau & Weiß;2er Radball Elite;1;Bernd Huber;Anna Meier;;;;"),
                          lead + QStringLiteral("Nord/Süd;RV Nord / RC Süd;2er Radball Elite;2;Georg Kurz;Hanna Roth;;;;"),
                          lead + QStringLiteral("Nord/Süd;RV Nord / RC Süd;2er Radball Elite;2;Hanna Roth;Georg Kurz;;;;"),
                          lead + QStringLiteral("Nord 1;RV Nord;2er Radball Elite;3;Emil Brandt;Frieda Lange;;;;"),
                          lead + QStringLiteral("Nord 1;RV Nord;2er Radball Elite;3;Frieda Lange;Emil Brandt;;;;"),
                          lead + QStringLiteral("Blau-Weiß 2;RSV Blau & Weiß;2er Radball Elite;4;Carla Schmid;David Wolf;;;;"),
                          lead + QStringLiteral("Blau-Weiß 2;RSV Blau & Weiß;2er Radball Elite;4;David Wolf;Carla Schmid;;;;")}));
}

void TestTuMoCertificateExport::sevenAthletesGiveSevenColumns()
{
    League f = league(db);
    TuMoTeamData team;
    QVERIFY(db->getTeam(team, f.teams[1]));
    // Team f.teams[1] becomes a five-a-side team with five more players after its two regulars,
    // seven in all.
    team.discipline = TuMoDB::Radball5;
    for (int i = 0; i < 5; ++i)
        team.regulars << addPlayer(db, QStringLiteral("Spieler"), QStringLiteral("Nummer %1").arg(i + 3), f.clubs[0], 1990,
                                   QString());
    QVERIFY(db->updateTeam(team));
    QVERIFY(TuMoCertificateExport::writeCertificates(f.competition, QStringLiteral("out/urkunden.txt")));
    const QStringList all = lines(QStringLiteral("out/urkunden.txt"));
    QStringList seven;
    for (const QString &line : all) {
        // The team name between separators picks out this team's lines.
        if (line.contains(QStringLiteral(";Blau-Weiß 2;")))
            seven << line;
    }
    QCOMPARE(seven.size(), 7);
    for (const QString &line : qAsConst(seven))
        QCOMPARE(line.count(QLatin1Char(';')), 11);
    // The athlete columns start at the line's own athlete and continue through the team in order,
    // wrapping around. The third line, for Nummer 3, runs Nummer 3 to 7 and then Carla Schmid and
    // David Wolf.
    QVERIFY(seven.at(2).endsWith(QStringLiteral(";4;Spieler Nummer 3;Spieler Nummer 4;Spieler Nummer 5;Spieler Nummer 6;"
                                                "Spieler Nummer 7;Carla Schmid;David Wolf")));
}

void TestTuMoCertificateExport::separatorsNeverSplitAField()
{
    League f = league(db);
    // Each ';' in a field becomes ',' and each line break character becomes a space, so
    // "Liga;\r\nWinter" turns into "Liga,  Winter" with two spaces.
    f.competition.setTeamName(1, QStringLiteral("Blau;Weiß\n1"));
    f.competition.name = QStringLiteral("Liga;\r\nWinter");
    Athlete anna;
    QVERIFY(db->getAthlete(anna, f.players[0]));
    anna.setFamilyName(QStringLiteral("Meier;Schulz"));
    QVERIFY(db->updateAthlete(anna));
    QVERIFY(TuMoCertificateExport::writeCertificates(f.competition, QStringLiteral("out/urkunden.txt")));
    const QStringList all = lines(QStringLiteral("out/urkunden.txt"));
    // Header plus eight athletes; no field added a separator or a line.
    QCOMPARE(all.size(), 9);
    for (const QString &line : all)
        QCOMPARE(line.count(QLatin1Char(';')), 10);
    QCOMPARE(all.at(1), QStringLiteral("Liga,  Winter;Blau,Weiß 1;RSV Blau & Weiß;2er Radball Elite;1;Anna Meier,Schulz;Bernd Huber;;;;"));
}

void TestTuMoCertificateExport::invalidCompetitionTouchesNoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withDatabase");
    QTest::addColumn<QString>("message");

    // State 2 alone is rejected. With state 1 and no file name, both messages come, the file name
    // first, joined by "<br>". State 4 with no file name gives only the file name message, and a
    // competition without a database is rejected as invalid.
    QTest::newRow("in preparation") << "out/urkunden.txt" << 2 << true << "Ungültige Wettbewerbsdaten<br>";
    QTest::newRow("no file and a template") << "" << 1 << true << "Kein Dateiname angegeben<br>Ungültige Wettbewerbsdaten<br>";
    QTest::newRow("no file") << "" << 4 << true << "Kein Dateiname angegeben<br>";
    QTest::newRow("no database") << "out/urkunden.txt" << 4 << false << "Ungültige Wettbewerbsdaten<br>";
}

void TestTuMoCertificateExport::invalidCompetitionTouchesNoFile()
{
    QFETCH(QString, file);
    QFETCH(int, state);
    QFETCH(bool, withDatabase);
    QFETCH(QString, message);

    League f = league(db);
    f.competition.state = state;
    if (!withDatabase)
        f.competition.db = nullptr;
    QVERIFY(!TuMoCertificateExport::writeCertificates(f.competition, file));
    // No file is created on any rejected input.
    QVERIFY(!QFile::exists(QStringLiteral("out/urkunden.txt")));
    // Every error in the rows is reported in a single critical message with an empty title.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.icon, QMessageBox::Critical);
    QVERIFY(asked.title.isEmpty());
    QCOMPARE(asked.text, message);
}

void TestTuMoCertificateExport::emptyRankingGivesTheHeaderOnly()
{
    // A competition without teams: the finished state and a discipline are enough to get the
    // header alone.
    TuMoCompetition c(db, QStringLiteral("Leer"));
    c.state = TuMoCompetition::Finished;
    c.discipline = 1;
    QVERIFY(TuMoCertificateExport::writeCertificates(c, QStringLiteral("out/urkunden.txt")));
    QCOMPARE(lines(QStringLiteral("out/urkunden.txt")), QStringList{header});
}

void TestTuMoCertificateExport::unusableFileIsReported()
{
    League f = league(db);
    // The folder fehlt does not exist; writing must fail and must not create it.
    QVERIFY(!TuMoCertificateExport::writeCertificates(f.competition, QStringLiteral("out/fehlt/urkunden.txt")));
    QVERIFY(ScriptedPrompter::current()->last().text.startsWith(QStringLiteral("Die Datei kann nicht verwendet werden<br>")));
    QVERIFY(!QFile::exists(QStringLiteral("out/fehlt")));
}

void TestTuMoCertificateExport::dialogProposesTheNameInTheDocumentsFolder()
{
    League f = league(db);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    QString proposed;
    QString folder;
    QStringList filters;
    bool saving = false;
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("out/liste.txt"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // An existing file far longer than the list: the nine lines read back only if the file was
        // replaced rather than partly overwritten.
        old.write(QByteArray(100000, 'x'));
    }
    ScriptedPrompter::current()->answerDialog([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        folder = files->directory().absolutePath();
        filters = files->nameFilters();
        saving = files->acceptMode() == QFileDialog::AcceptSave;
        files->selectFile(target);
        return int(QDialog::Accepted);
    });
    QVERIFY(TuMoCertificateExport::exportCertificates(f.competition));
    // The name is built from the competition name "Kreisliga 2024/25", with the space and the
    // slash turned into underscores.
    QCOMPARE(proposed, QStringLiteral("Urkunden_Kreisliga_2024_25.txt"));
    QCOMPARE(filters, QStringList{QStringLiteral("*.txt")});
    QVERIFY(saving);
    QCOMPARE(folder, QDir(documents).absolutePath());
    QCOMPARE(lines(target).size(), 9);
}

void TestTuMoCertificateExport::cancelledDialogWritesNothing()
{
    League f = league(db);
    // Rejecting the dialog returns false, and the dialog is the only prompt, with no error message
    // after it.
    ScriptedPrompter::current()->answerDialog(QDialog::Rejected);
    QVERIFY(!TuMoCertificateExport::exportCertificates(f.competition));
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QCOMPARE(ScriptedPrompter::current()->last().kind, QStringLiteral("dialog"));
}

TUMO_TEST_MAIN(TestTuMoCertificateExport)
#include "tst_tumocertificateexport.moc"
