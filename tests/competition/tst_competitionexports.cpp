/*
 * Tests the competition editor's exports: the homepage page, the XML file with an optional mail,
 * and the results-service exchange files. It also tests the document creator's file outputs and
 * the editor's merge of an updated competition, each on a freshly stored cup. Dialogs and
 * questions are answered in order by the ScriptedPrompter, whose record of what was asked and
 * which URLs were opened is what most checks read. init builds the database, gives the cup a
 * responsible person and opens an unmodified editor; cleanup frees them in reverse order. The
 * failed-write rows set a file size limit only at the moment writing begins, so the steps before
 * it run unlimited.
 */
#include "competitionfixture.h"
#include "doccreator.h"
#include "filesizelimit.h"
#include "printpreview.h"
#include "servicefixture.h"
#include "tumocertificateexport.h"
#include "tumocompetitionedit.h"
#include "tumomatchdayedit.h"
#include "tumotest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QNetworkReply>
#include <QPointer>
#include <QTextEdit>
#include <QUrlQuery>

#include <optional>

namespace {

// A document of a few lines, as the competition documents build theirs.
class ShortDocument : public DocCreator
{
public:
    // Copied into html at the end of build. The "ready" rows set it and every other row leaves it
    // empty.
    QString readyHtml;

    void build() override
    {
        QString rows;
        for (int match = 1; match <= 6; ++match)
            rows += QStringLiteral("<tr><td>Spiel %1</td><td>Nord %1</td><td>Süd %1</td></tr>").arg(match);
        body.setHtml(QStringLiteral("<p>Spielplan Pokal</p><table>") + rows + QStringLiteral("</table>"));
        html = readyHtml;
    }
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An empty array when the file cannot be opened, so a missing file never compares equal to the
    // old contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The competition editor's exports and the merge of an updated competition, on the cup
// fixture (two days); the results-service export against the service's stand-in.
class TestCompetitionExports : public QObject
{
    Q_OBJECT

private:
    // One HTTPS server for the whole run, started in initTestCase and handed to the service code
    // there.
    StandInServer server{StandInServer::Https};
    TuMoDB *db = nullptr;
    QList<int> teams;
    TuMoCompetition cup;
    // A QPointer, so when the editor is deleted elsewhere, as cycleballExportEndsWithItsEditor
    // does, it turns null instead of dangling, and cleanup's delete of null does nothing.
    QPointer<TuMoCompetitionEdit> editor;
    ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

    // Queues an answer for the next dialog. The answer stores the file name the dialog proposed
    // into *proposed, then selects path and accepts. proposed is captured by pointer, so the
    // string must outlive the dialog.
    void answerFileDialog(const QString &path, QString *proposed)
    {
        prompter()->answerDialog([path, proposed](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            *proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    // Answers the next save dialog of the document creator with that file and name filter.
    void answerSaveDialog(const QString &path, int filter)
    {
        prompter()->answerDialog([path, filter](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            files->selectNameFilter(files->nameFilters().at(filter));
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QNetworkReply *>();
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        servicefixture::useServer(server);
        // Checks once that a file size limit can be set at all; the failed-write rows depend on
        // it.
        const FileSizeLimit probe(64);
        QVERIFY(probe.isSet());
    }

    void cleanupTestCase() { delete HttpEngine::instance(); }

    void init()
    {
        prompter()->reset();
        db = new TuMoDB;
        teams = cupfixture::prepare(db, QStringLiteral("exports.ldb"));
        QCOMPARE(teams.size(), 7);
        cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
        QVERIFY(cup.ID > 0);
        // The slash in this name is what appears as an underscore in the proposed file names
        // Pokal_Nord.html and Pokal_Nord.xml.
        cup.name = QStringLiteral("Pokal/Nord");
        Athlete responsible;
        responsible.setFirstName(QStringLiteral("Rita"));
        responsible.setFamilyName(QStringLiteral("Wart"));
        responsible.setEmail(QStringLiteral("rita.wart@example.org"));
        responsible.setAttributeBits(Athlete::RoleResponsible);
        // The responsible person has an email address; the XML export's mail is addressed to it.
        cup.responsible = db->addAthlete(responsible);
        QVERIFY(cup.responsible > 0);
        QVERIFY(cup.save());
        // The editor opens on the cup just saved, so it starts unmodified.
        editor = new TuMoCompetitionEdit(db, cup);
        QVERIFY(!editor->isModified());
    }

    void cleanup()
    {
        delete editor.data();
        // Reset before the database is deleted, since the cup was built with a pointer to it.
        cup = TuMoCompetition();
        delete db;
        db = nullptr;
    }

    void exportsRefuseUnsavedData()
    {
        // Editing the footer marks the editor modified, which each export checks before it asks
        // for a file.
        editor->footerField()->setPlainText(QStringLiteral("noch nicht gespeichert"));
        editor->createHtml();
        QCOMPARE(prompter()->last().title, QStringLiteral("Homepage export"));
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Die Daten wurden bearbeitet!<br>Bitte speichern Sie diese vor dem Export ab."));
        QVERIFY(!editor->createXML());
        QCOMPARE(prompter()->last().title, QStringLiteral("XML export"));
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Die Daten wurden bearbeitet!<p>Bitte speichern Sie diese vor dem Export ab."));
        editor->createCycleball();
        QCOMPARE(prompter()->last().title, QStringLiteral("Cycleball export"));
        // Three refusals, and not a single file dialog.
        QCOMPARE(prompter()->asked.size(), 3);
    }

    void homepageIsWrittenAndOpened()
    {
        const QString target = QDir::current().absoluteFilePath(QStringLiteral("pokal.html"));
        prompter()->answerFile(target);
        editor->createHtml();
        QCOMPARE(prompter()->asked.size(), 2);
        QCOMPARE(prompter()->asked.first().kind, QStringLiteral("save"));
        QCOMPARE(prompter()->asked.first().title, QStringLiteral("Homepage export"));
        // The save dialog's text is the proposed file name, made from the cup name with "/"
        // replaced.
        QCOMPARE(prompter()->asked.first().text, QStringLiteral("Pokal_Nord.html"));
        QCOMPARE(prompter()->openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QVERIFY(page.contains(QStringLiteral("<h2>Pokal/Nord</h2>")));
        QVERIFY(page.contains(QStringLiteral("Nord &lt;b&gt;2&lt;/b&gt;")));
        // One fold-out per match day of the two-day cup.
        QCOMPARE(page.count(QStringLiteral("<details")), 2);
    }

    void xmlIsWrittenAndMailedOnRequest()
    {
        const QString target = QDir::current().absoluteFilePath(QStringLiteral("pokal.xml"));
        QString proposed;
        answerFileDialog(target, &proposed);
        // Answers are used in the order queued: first the file dialog, then Yes to the mail
        // question.
        prompter()->answerButton(QMessageBox::Yes);
        QVERIFY(editor->createXML());
        QCOMPARE(proposed, QStringLiteral("Pokal_Nord.xml"));
        QVERIFY(QFile::exists(target));
        QVERIFY(prompter()->wasAsked(QStringLiteral("Wollen Sie die Wettkampfdatei jetzt an alle Verantwortlichen schicken?")));
        QCOMPARE(prompter()->openedUrls.size(), 1);
        const QUrl mail = prompter()->openedUrls.first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        // The mail goes to the responsible person's address set in init.
        QCOMPARE(mail.path(), QStringLiteral("rita.wart@example.org"));
        QVERIFY(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded)
                    .contains(QStringLiteral("TuMo Wettkampfdaten Pokal/Nord")));

        // No to the mail: the file stays written and the export still counts.
        QFile::remove(target);
        answerFileDialog(target, &proposed);
        prompter()->answerButton(QMessageBox::No);
        QVERIFY(editor->createXML());
        QVERIFY(QFile::exists(target));
        QCOMPARE(prompter()->openedUrls.size(), 1);

        // A cancelled file dialog: no question, no export.
        const int asked = prompter()->asked.size();
        // The rejected dialog itself is the one new prompt; the mail question never comes.
        prompter()->answerDialog(QDialog::Rejected);
        QVERIFY(!editor->createXML());
        QCOMPARE(prompter()->asked.size(), asked + 1);
    }

    // Every export that writes a file, when only its first bytes fit (a full disk): each
    // says in German that the file was not written, and the old file stays as it was,
    // with no cut or temporary file beside it.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message"); // how the report begins; %1 the file

        const QString document = QStringLiteral("Die Daten %1 konnten nicht erstellt werden!");
        QTest::newRow("pdf") << "pdf" << "plan.pdf" << document;
        // The first word names the method to call and the number is the index of the save dialog's
        // name filter: for excel, 0 xlsx, 1 xls and 2 csv; word numbers its filters likewise.
        QTest::newRow("xlsx") << "excel 0" << "plan.xlsx" << document;
        QTest::newRow("xls") << "excel 1" << "plan.xls" << document;
        QTest::newRow("csv") << "excel 2" << "plan.csv" << document;
        QTest::newRow("rtf") << "word 0" << "plan.rtf" << document;
        QTest::newRow("odt") << "word 1" << "plan.odt" << document;
        QTest::newRow("html") << "word 2" << "plan.html" << document;
        // Calls word with filter 2 while the document carries ready HTML.
        QTest::newRow("ready html") << "ready 2" << "plan.html" << document;
        QTest::newRow("pdf from the preview") << "preview" << "plan.pdf" << document;
        QTest::newRow("certificate list") << "certificates" << "urkunden.txt"
                                          << "Die Datei kann nicht verwendet werden<br>";
        QTest::newRow("homepage page") << "homepage" << "pokal.html"
                                       << "Die Datei %1 konnte nicht geschrieben werden:<br>";
        QTest::newRow("exchange files") << "exchange" << "Pokal_Nord/edb_POK.txt"
                                        << "Folgende Dateien konnten nicht geschrieben werden:<br>";
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, output);
        QFETCH(QString, file);
        QFETCH(QString, message);
        // Every row starts from an empty "out" folder that holds only the old file.
        const QString base = QDir::current().absoluteFilePath(QStringLiteral("out"));
        QDir(base).removeRecursively();
        const QString path = base + QLatin1Char('/') + file;
        const QDir folder = QFileInfo(path).dir();
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alter Inhalt\n");
        }

        // From the moment the program goes to write on, only the first bytes of a file fit.
        std::optional<FileSizeLimit> limit;
        // The limit is set inside the last answer before writing, so the dialogs and anything
        // before them run unlimited.
        const auto fillDisk = [&limit] { limit.emplace(64); };
        const QString kind = output.section(QLatin1Char(' '), 0, 0);
        ShortDocument document;
        if (kind == QLatin1String("preview")) {
            // The preview's answer sets the limit, saves a PDF from inside the preview and then
            // closes it.
            prompter()->answerDialog([&fillDisk](QDialog *dialog) {
                if (auto *preview = qobject_cast<PrintPreview *>(dialog)) {
                    fillDisk();
                    preview->pdf();
                }
                return int(QDialog::Rejected);
            });
            prompter()->answerFile(path);
            document.preview();
        } else if (kind == QLatin1String("certificates")) {
            prompter()->answerDialog([&fillDisk, path](QDialog *dialog) {
                qobject_cast<QFileDialog *>(dialog)->selectFile(path);
                fillDisk();
                return int(QDialog::Accepted);
            });
            TuMoCertificateExport::exportCertificates(cup);
        } else if (kind == QLatin1String("homepage")) {
            prompter()->answerFile(path);
            fillDisk();
            editor->createHtml();
        } else if (kind == QLatin1String("exchange")) {
            server.on(QStringLiteral("/bay/api/leagues"), StandInAnswer::ok("[]"));
            server.on(QStringLiteral("/bay/api/clubs"), StandInAnswer::ok("[]"));
            cup.cycleball = {QStringLiteral("bay"), QStringLiteral("POK"), QStringLiteral("2024")};
            // The slot-2 team's name is replaced with one without markup before export.
            cup.setTeamName(2, QStringLiteral("Nord 2")); // the service's rule for team names
            QVERIFY2(cup.save(), qPrintable(cup.message));
            prompter()->answerFile(base);
            if (cup.type == TuMoCompetition::PreliminaryAndFinal)
                prompter()->answerButton(QMessageBox::Yes); // without its final round: export anyway
            // Yes to overwriting the existing folder also sets the limit, just before the files
            // are written.
            prompter()->answerButton(QMessageBox::Yes, fillDisk); // the folder is there: overwrite
            Vandor client;
            client.exportCompetitions(db, {cup.ID});
            // The exchange report follows its introduction with the file path in native
            // separators.
            message += QDir::toNativeSeparators(path);
        } else {
            // The document creator's outputs; the old file is replaced with consent.
            document.readyHtml = kind == QLatin1String("ready") ? QStringLiteral("<p>fertig</p>") : QString();
            answerSaveDialog(path, output.section(QLatin1Char(' '), 1).toInt());
            prompter()->answerButton(QMessageBox::Yes, fillDisk);
            // Calls the document's method by name ("pdf", "excel", "word"); the "ready" rows call
            // word.
            QVERIFY(QMetaObject::invokeMethod(&document, kind == QLatin1String("ready") ? "word" : qPrintable(kind)));
        }
        // Fails if the flow never reached the answer that sets the limit, so nothing would have
        // been written under it.
        QVERIFY(limit.has_value());
        // Lifted before the checks read the files back.
        limit.reset();

        QVERIFY2(prompter()->wasAsked(message.contains(QLatin1String("%1")) ? message.arg(path) : message),
                 qPrintable(prompter()->last().text));
        QCOMPARE(contents(path), QByteArray("alter Inhalt\n"));
        // Only the old file remains in the folder, hidden files included: no partial copy and no
        // temporary file.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
        QVERIFY(!prompter()->openedUrls.contains(QUrl::fromLocalFile(path)));
    }

    // The editor is closed while the results-service export waits for a service that does
    // not answer: the wait ends at once, nothing more is asked, and nothing freed is used
    // (the sanitizers watch).
    void cycleballExportEndsWithItsEditor()
    {
        servicefixture::resetEngine(60000, 1);
        // The leagues request never gets an answer, so the export keeps waiting.
        server.on(QStringLiteral("/bay/api/leagues"), StandInAnswer::hanging());
        cup.cycleball = {QStringLiteral("bay"), QStringLiteral("POK-24"), QStringLiteral("2024")};
        // Numbered names, as the service wants them.
        for (int slot = 1; slot <= cup.getTeams(false, false).size(); ++slot)
            cup.setTeamName(slot, QStringLiteral("Team %1").arg(slot));
        QVERIFY2(cup.save(), qPrintable(cup.message));
        delete editor.data();
        editor = new TuMoCompetitionEdit(db, cup);
        QVERIFY(!editor->isModified());

        int askedBefore = -1;
        const QMetaObject::Connection closing =
            connect(&server, &StandInServer::requestReceived, this, [this, &askedBefore](const StandInRequest &) {
                if (!editor)
                    return;
                askedBefore = prompter()->asked.size();
                delete editor.data();
            });
        QElapsedTimer clock;
        clock.start();
        editor->createCycleball();
        // Disconnected before the checks, so no later request can reach the slot.
        disconnect(closing);
        QVERIFY(!editor);
        QVERIFY(askedBefore >= 0);
        // Ended by the closing, long before the queue would have given up.
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(prompter()->asked.size(), askedBefore);
        // Only the hanging request was sent; nothing followed the closing.
        QCOMPARE(server.requestCount(), 1);

    }

    void mergeNeedsTheSameDays()
    {
        // A copy of the stored cup with its last day dropped, one day against the editor's two.
        TuMoCompetition update = cup;
        update.m_matchDays.removeLast();
        QVERIFY(!editor->merge(update));
        QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter()->last().text, QStringLiteral("Die Anzahl der Tage passt nicht zum Wettkampf!"));
        QVERIFY(!editor->isModified());
    }

    void identicalUpdateChangesNothing()
    {
        // Merging the very same data takes nothing over and returns false.
        QVERIFY(!editor->merge(cup));
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Die Daten sind identisch oder es wurden keine Unterschiede übernommen."));
        QVERIFY(!editor->isModified());
    }

    void updatedGroupIsTakenOverWhenConfirmed()
    {
        TuMoCompetition update = cup;
        // The one difference is a date in the first group; the accepted dialog takes it over.
        update.m_matchDays[0].m_groups[0].dateTime = QDateTime(QDate(2024, 5, 12), QTime(10, 0));
        prompter()->answerDialog(QDialog::Accepted);
        QVERIFY(editor->merge(update));
        QVERIFY(editor->isModified());
    }
};

TUMO_TEST_MAIN(TestCompetitionExports)
#include "tst_competitionexports.moc"
