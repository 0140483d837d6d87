#include "competitionfixture.h"
#include "servicefixture.h"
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

// The competition editor's exports and the merge of an updated competition, on the cup
// fixture (two days); the results-service export against the service's stand-in.
class TestCompetitionExports : public QObject
{
    Q_OBJECT

private:
    StandInServer server{StandInServer::Https};
    TuMoDB *db = nullptr;
    QList<int> teams;
    TuMoCompetition cup;
    QPointer<TuMoCompetitionEdit> editor;
    ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

    void answerFileDialog(const QString &path, QString *proposed)
    {
        prompter()->answerDialog([path, proposed](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            *proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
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
        cup.name = QStringLiteral("Pokal/Nord");
        Athlete responsible;
        responsible.setFirstName(QStringLiteral("Rita"));
        responsible.setFamilyName(QStringLiteral("Wart"));
        responsible.setEmail(QStringLiteral("rita.wart@example.org"));
        responsible.setAttributeBits(Athlete::RoleResponsible);
        cup.responsible = db->addAthlete(responsible);
        QVERIFY(cup.responsible > 0);
        QVERIFY(cup.save());
        editor = new TuMoCompetitionEdit(db, cup);
        QVERIFY(!editor->isModified());
    }

    void cleanup()
    {
        delete editor.data();
        cup = TuMoCompetition();
        delete db;
        db = nullptr;
    }

    void exportsRefuseUnsavedData()
    {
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
        QCOMPARE(prompter()->asked.first().text, QStringLiteral("Pokal_Nord.html"));
        QCOMPARE(prompter()->openedUrls, QList<QUrl>{QUrl::fromLocalFile(target)});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QVERIFY(page.contains(QStringLiteral("<h2>Pokal/Nord</h2>")));
        QVERIFY(page.contains(QStringLiteral("Nord &lt;b&gt;2&lt;/b&gt;")));
        QCOMPARE(page.count(QStringLiteral("<details")), 2);
    }

    void xmlIsWrittenAndMailedOnRequest()
    {
        const QString target = QDir::current().absoluteFilePath(QStringLiteral("pokal.xml"));
        QString proposed;
        answerFileDialog(target, &proposed);
        prompter()->answerButton(QMessageBox::Yes);
        QVERIFY(editor->createXML());
        QCOMPARE(proposed, QStringLiteral("Pokal_Nord.xml"));
        QVERIFY(QFile::exists(target));
        QVERIFY(prompter()->wasAsked(QStringLiteral("Wollen Sie die Wettkampfdatei jetzt an alle Verantwortlichen schicken?")));
        QCOMPARE(prompter()->openedUrls.size(), 1);
        const QUrl mail = prompter()->openedUrls.first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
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
        prompter()->answerDialog(QDialog::Rejected);
        QVERIFY(!editor->createXML());
        QCOMPARE(prompter()->asked.size(), asked + 1);
    }

    // The editor is closed while the results-service export waits for a service that does
    // not answer: the wait ends at once, nothing more is asked, and nothing freed is used
    // (the sanitizers watch).
    void cycleballExportEndsWithItsEditor()
    {
        servicefixture::resetEngine(60000, 1);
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
        disconnect(closing);
        QVERIFY(!editor);
        QVERIFY(askedBefore >= 0);
        // Ended by the closing, long before the queue would have given up.
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(prompter()->asked.size(), askedBefore);
        QCOMPARE(server.requestCount(), 1);
    }

    void mergeNeedsTheSameDays()
    {
        TuMoCompetition update = cup;
        update.m_matchDays.removeLast();
        QVERIFY(!editor->merge(update));
        QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter()->last().text, QStringLiteral("Die Anzahl der Tage passt nicht zum Wettkampf!"));
        QVERIFY(!editor->isModified());
    }

    void identicalUpdateChangesNothing()
    {
        QVERIFY(!editor->merge(cup));
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Die Daten sind identisch oder es wurden keine Unterschiede übernommen."));
        QVERIFY(!editor->isModified());
    }

    void updatedGroupIsTakenOverWhenConfirmed()
    {
        TuMoCompetition update = cup;
        update.m_matchDays[0].m_groups[0].dateTime = QDateTime(QDate(2024, 5, 12), QTime(10, 0));
        prompter()->answerDialog(QDialog::Accepted);
        QVERIFY(editor->merge(update));
        QVERIFY(editor->isModified());
    }
};

TUMO_TEST_MAIN(TestCompetitionExports)
#include "tst_competitionexports.moc"
