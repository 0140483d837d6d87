// The shipped language folders: German and English are found, English re-labels the
// program from its compiled translation, the translation source is complete, and the help
// pages of both languages can be opened at the same places.
#include "actiontextlist.h"
#include "helpviewer.h"
#include "kesubasetext.h"
#include "kesuprops.h"
#include "languageselector.h"
#include "tumoapplication.h"
#include "tumotest.h"

#include <QDirIterator>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QXmlStreamReader>

// All slots share one TuMoApplication. Every slot that switches language returns it to DE before
// finishing, so the next slot starts in German. QTest runs the slots in the order declared below.
class TestLanguages : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase after the language folders are copied, and deleted in
    // cleanupTestCase.
    TuMoApplication *app = nullptr;
    // Dialogs the application opens are answered through this prompter. cleanup resets it after
    // every slot.
    static ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

    // The shipped folders as the build prepared them, copied into the test's own working
    // directory, as run.sh does for a user.
    static void copyShippedFolder(const QString &code)
    {
        // TUMO_BUILT_WORKDIR is a string literal joined at compile time, so for "GB" this is the
        // built folder followed by "/GB".
        const QDir from(QStringLiteral(TUMO_BUILT_WORKDIR "/") + code);
        QVERIFY2(from.exists(), qPrintable(from.path()));
        QDirIterator files(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // The copy keeps the layout relative to the current directory: a built file
            // "GB/DaGi.qm" lands at "GB/DaGi.qm" here.
            const QString target = code + QLatin1Char('/') + from.relativeFilePath(source);
            // QFile::copy creates no folders, so each target's parent path is made first.
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy refuses to overwrite, so the working directory must not already hold
            // these files.
            QVERIFY(QFile::copy(source, target));
        }
    }
    // Picks a language in the flag dialog as the user does: the corner button, then a flag.
    void chooseLanguage(const QString &code)
    {
        // The answer is queued before the corner-button click below opens the dialog.
        prompter()->answerDialog([code](QDialog *dialog) {
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                // Each flag button carries its language code in the dynamic property "LANG". The
                // first match is clicked and the dialog reported accepted. If no flag matches, the
                // dialog is rejected.
                if (button->property("LANG").toString() == code) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return int(QDialog::Accepted);
                }
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(app->languageCornerButton(), Qt::LeftButton);
        // Confirms that the click really showed a dialog, so a language change without the flag
        // dialog fails here.
        QCOMPARE(prompter()->last().kind, QStringLiteral("dialog"));
        // The toolkit re-labels the windows through posted language-change events.
        QCoreApplication::processEvents();
    }
    // The title of the page in the help browser tells which language's help is loaded.
    static QString helpTitle() { return HelpViewer::instance()->textBrowser()->documentTitle(); }
    // Returns capture group 1 of every match in text order, duplicates included. For the pattern
    // href="#([^"]+)" on a page with links to #a and #b, the result is "a" and "b".
    static QStringList matches(const QString &pattern, const QString &text)
    {
        QStringList result;
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            result << it.next().captured(1);
        return result;
    }
    // Reads the help page from the built folder rather than the copy. An unreadable file yields an
    // empty string, which yields no anchors.
    static QString readHelp(const QString &code)
    {
        QFile file(QStringLiteral(TUMO_BUILT_WORKDIR "/%1/TuMoHelp.html").arg(code));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void scanFindsGermanAndEnglish();
    void choosingEnglishRelabelsTheProgram();
    void germanNeedsNoProgramTranslation();
    void partialTranslationIsStillLookedFor();
    void everyTranslationIsFinished();
    void helpPagesHoldTheSameAnchors_data();
    void helpPagesHoldTheSameAnchors();
};

void TestLanguages::initTestCase()
{
    // The folders are copied before the application is built, so its language scan finds them.
    copyShippedFolder(QStringLiteral("DE"));
    copyShippedFolder(QStringLiteral("GB"));
    // These names select the settings store the application reads. Storing LANGUAGE as DE first
    // makes the application start German, which the check just below relies on.
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    QSettings().setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    app = new TuMoApplication;
    QVERIFY(app->hasDatabase());
    QCOMPARE(app->language(), QStringLiteral("DE"));
    app->show();
}

void TestLanguages::cleanupTestCase()
{
    delete app;
}

void TestLanguages::cleanup()
{
    prompter()->reset();
}

void TestLanguages::scanFindsGermanAndEnglish()
{
    // Each shipped language must come with a flag and without a rulebook, in the order DE then GB,
    // with their own names.
    const QList<LanguageEntry> entries = LanguageSelector::languages(false);
    QStringList codes, names;
    for (const LanguageEntry &entry : entries) {
        codes << entry.code;
        names << entry.name;
        QVERIFY2(!entry.flag.isNull(), qPrintable(entry.code));
        QVERIFY(!entry.hasRulebook);
    }
    QCOMPARE(codes, (QStringList{QStringLiteral("DE"), QStringLiteral("GB")}));
    QCOMPARE(names, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
    QDir folder(QStringLiteral("GB"));
    // DaGi.qm is the compiled translation of the program's texts that English relies on.
    QVERIFY(folder.exists(QStringLiteral("DaGi.qm")));
    // English needs nothing of the toolkit: its own texts are English already.
    QVERIFY(!folder.exists(QStringLiteral("qtbase.qm")));
}

void TestLanguages::choosingEnglishRelabelsTheProgram()
{
    chooseLanguage(QStringLiteral("GB"));
    // The choice is kept in three places: the application, KesuProps and QSettings, which decides
    // the language of the next start.
    QCOMPARE(app->language(), QStringLiteral("GB"));
    QCOMPARE(KesuProps::instance()->get("LANGUAGE"), QStringLiteral("GB"));
    QCOMPARE(QSettings().value(QStringLiteral("LANGUAGE")).toString(), QStringLiteral("GB"));
    QCOMPARE(actionTextList(app->menuBar()->actions()),
             (QStringList{QStringLiteral("File"), QStringLiteral("Settings"), QStringLiteral("Tools"),
                          QStringLiteral("Help")}));
    const QStringList settings = actionTextList(app->menuSettings()->actions());
    // Only the first five entries of the settings menu are compared. The fourth of them, at index
    // 3, is the name-format submenu checked next.
    QCOMPARE(settings.mid(0, 5),
             (QStringList{QStringLiteral("Font"), QStringLiteral("Style"), QStringLiteral("Language..."),
                          QStringLiteral("Name format"), QStringLiteral("Decimal separator")}));
    QCOMPARE(actionTextList(app->menuSettings()->actions().at(3)->menu()->actions()),
             (QStringList{QStringLiteral("First name Surname"), QStringLiteral("Surname, First name")}));
    QCOMPARE(app->menuHelp()->actions().at(1)->text(), QStringLiteral("About TuMo"));
    QCOMPARE(app->endSignals()->actions().at(2)->text(), QStringLiteral("Break"));
    QCOMPARE(app->languageCornerButton()->text(), QStringLiteral("English"));
    QVERIFY(app->languageNotice()->isVisible());
    QVERIFY(app->languageNotice()->text().startsWith(QStringLiteral("If you have opened the")));
    // The language's own code and the standard texts come from the same file.
    QCOMPARE(kesuBaseText(KesuTextLanguageCode), QStringLiteral("GB"));
    QCOMPARE(kesuBaseText(KesuTextOk), QStringLiteral("OK"));
    QCOMPARE(kesuBaseText(KesuTextReglement), QStringLiteral("Rulebook"));
    QCOMPARE(helpTitle(), QStringLiteral("TuMo Help"));

    // Switching back restores German for the following slots and shows that re-labelling works in
    // both directions.
    chooseLanguage(QStringLiteral("DE"));
    QCOMPARE(app->language(), QStringLiteral("DE"));
    QCOMPARE(app->menuBar()->actions().at(0)->text(), QStringLiteral("Datei"));
    QCOMPARE(app->menuHelp()->actions().at(1)->text(), QStringLiteral("überTuMo"));
    QCOMPARE(app->languageCornerButton()->text(), QStringLiteral("Deutsch"));
    QCOMPARE(kesuBaseText(KesuTextLanguageCode), QStringLiteral("DE"));
    QCOMPARE(helpTitle(), QStringLiteral("TuMo Hilfe"));
}

namespace {
// Filled by recordMessage only while it is installed. Each slot clears it before recording.
QStringList loggedLines;
// Keeps the handler that qInstallMessageHandler replaced, so messages are passed on and the
// handler can be put back afterwards.
QtMessageHandler previousHandler = nullptr;
// Records the text, then forwards it, so the test's normal output still shows the message.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    loggedLines << text;
    if (previousHandler)
        previousHandler(type, context, text);
}
} // namespace

// German is the language the program is written in: its folder holds no translation of the
// program's texts, and choosing it looks for none.
void TestLanguages::germanNeedsNoProgramTranslation()
{
    QDir folder(QStringLiteral("DE"));
    // The German folder holds no DaGi*.qm at all, not even one with a suffix.
    QVERIFY(folder.entryList({QStringLiteral("DaGi*.qm")}, QDir::Files).isEmpty());
    // English is chosen first so that choosing German afterwards is a real change. Only that
    // change is recorded.
    chooseLanguage(QStringLiteral("GB"));
    loggedLines.clear();
    previousHandler = qInstallMessageHandler(recordMessage);
    chooseLanguage(QStringLiteral("DE"));
    qInstallMessageHandler(previousHandler);
    QCOMPARE(app->language(), QStringLiteral("DE"));
    QVERIFY2(loggedLines.contains(QStringLiteral("setLanguage= \"DE\"")), qPrintable(loggedLines.join(QLatin1Char('\n'))));
    // No line may name a translation file or the program's catalogue, which shows that switching
    // to German looks for no translation.
    for (const QString &line : qAsConst(loggedLines))
        QVERIFY2(!line.contains(QStringLiteral("QM filename")) && !line.contains(QStringLiteral("DaGi")),
                 qPrintable(line));
    QCOMPARE(app->menuBar()->actions().at(0)->text(), QStringLiteral("Datei"));
    // The rulebook text is German again, so the English catalogue was unloaded and not merely left
    // unused.
    QCOMPARE(kesuBaseText(KesuTextReglement), QStringLiteral("Reglement"));
    QCOMPARE(kesuBaseText(KesuTextLanguageCode), QStringLiteral("DE"));
}

// A folder with only partial translations loads the one of the fallback language.
void TestLanguages::partialTranslationIsStillLookedFor()
{
    // XX is a folder holding only the English catalogue under the suffixed name DaGi_gb.qm. It is
    // created after scanFindsGermanAndEnglish has run, so that slot's list of exactly DE and GB is
    // not affected.
    QVERIFY(QDir().mkpath(QStringLiteral("XX")));
    QVERIFY(QFile::copy(QStringLiteral("GB/DaGi.qm"), QStringLiteral("XX/DaGi_gb.qm")));
    loggedLines.clear();
    previousHandler = qInstallMessageHandler(recordMessage);
    const QString code = QStringLiteral("XX");
    // setLanguage is called directly, bypassing the flag dialog, because XX has no flag to click.
    app->setLanguage(&code);
    qInstallMessageHandler(previousHandler);
    QCOMPARE(app->language(), code);
    // The log names the suffixed file, so the fallback catalogue was found and loaded.
    QVERIFY2(loggedLines.contains(QStringLiteral("QM filename: \"DaGi_gb.qm\"")),
             qPrintable(loggedLines.join(QLatin1Char('\n'))));
    // Delivers the posted language-change events before the menu text is read.
    QCoreApplication::processEvents();
    QCOMPARE(app->menuBar()->actions().at(0)->text(), QStringLiteral("File"));
    // Back to German through the dialog, for the slots that follow.
    chooseLanguage(QStringLiteral("DE"));
    QCOMPARE(app->menuBar()->actions().at(0)->text(), QStringLiteral("Datei"));
}

// Walks the English TS file in one pass. Context names come from name elements and the current
// source from source elements. Each translation is checked against the most recent source, and
// only the first failing check of a message is listed.
void TestLanguages::everyTranslationIsFinished()
{
    QFile file(QStringLiteral(TUMO_ENGLISH_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Placeholders are compared as sorted lists, so their order may change: "%1 von %2" and "%2 of
    // %1" both give %1, %2.
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    // An & followed by a word character counts as an accelerator, unless letters and a semicolon
    // follow it, as in an entity like &amp;. Only the counts are compared, because the letter
    // differs between languages: "&Datei" and "&File" both count one.
    static const QRegularExpression accelerator(QStringLiteral("&(?![a-zA-Z]+;)\\w"));
    static const QRegularExpression german(QStringLiteral("[äöüÄÖÜß]"));
    // Uses the whole match, not a group, and sorts the result so that only the content of each
    // list matters.
    auto sortedMatches = [](const QRegularExpression &pattern, const QString &text) {
        QStringList found;
        QRegularExpressionMatchIterator it = pattern.globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(0);
        found.sort();
        return found;
    };
    QString context, source;
    int messages = 0;
    QStringList faults;
    while (!xml.atEnd()) {
        // Only opening tags matter. Text, end elements and other tokens are passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            ++messages;
        } else if (xml.name() == QLatin1String("translation")) {
            // A translation carrying any type attribute at all is listed.
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            // IncludeChildElements keeps the text of child elements, so plural translations made
            // of several forms are read as one string instead of failing.
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const QString where = context + QStringLiteral(": ") + source;
            if (!type.isEmpty())
                faults << type + QStringLiteral(" - ") + where;
            else if (translation.trimmed().isEmpty())
                faults << QStringLiteral("empty - ") + where;
            else if (sortedMatches(placeholder, source) != sortedMatches(placeholder, translation))
                faults << QStringLiteral("placeholders - ") + where;
            else if (sortedMatches(tag, source) != sortedMatches(tag, translation))
                faults << QStringLiteral("tags - ") + where;
            else if (sortedMatches(accelerator, source).size() != sortedMatches(accelerator, translation).size())
                faults << QStringLiteral("accelerator - ") + where;
            else if (translation.contains(german))
                faults << QStringLiteral("German letters - ") + where;
        }
    }
    // A parse error would end the loop early, so without this check a broken file could pass with
    // fewer faults.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // More than two hundred messages guards against an empty or wrong file passing with no faults.
    QVERIFY(messages > 200);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestLanguages::helpPagesHoldTheSameAnchors_data()
{
    QTest::addColumn<QString>("code");
    // The German row compares the German page with itself, which checks that the pattern finds its
    // anchors.
    QTest::newRow("German") << QStringLiteral("DE");
    QTest::newRow("English") << QStringLiteral("GB");
}

void TestLanguages::helpPagesHoldTheSameAnchors()
{
    QFETCH(QString, code);
    // An anchor is either an a element's name or its id.
    static const QString anchorPattern = QStringLiteral("<a\\s+(?:name|id)=\"([^\"]+)\"");
    QStringList german = matches(anchorPattern, readHelp(QStringLiteral("DE")));
    german.sort();
    const QString page = readHelp(code);
    QStringList anchors = matches(anchorPattern, page);
    anchors.sort();
    // Ensures the German page and the pattern really found anchors, so two empty lists cannot pass
    // as equal.
    QVERIFY(german.contains(QStringLiteral("TuMo - Qt")));
    // Both lists are sorted, so the order on the page may differ, but duplicates must agree in
    // number.
    QCOMPARE(anchors, german);
    // The page's own links lead to places on it.
    for (const QString &target : matches(QStringLiteral("href=\"#([^\"]+)\""), page))
        QVERIFY2(anchors.contains(target), qPrintable(target));
}

TUMO_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
