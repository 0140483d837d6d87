/*
 * Tests DateiDialog, a modal dialog for choosing a file to import or export. It offers a format
 * combo box, a name field, Ok, Cancel and Browse buttons, and, when given a flag pointer, an
 * interactive radio button; the tests also cover its static defaultDir and checkFilename. The
 * constructor is called with parent, an import flag, an optional format table, a default format id
 * and an optional pointer to the interactive flag. Questions, warnings and the file browser pass
 * through ScriptedPrompter, which records each prompt and returns scripted answers, so init resets
 * it before every test. Files are created with touch in the default folder or in the working
 * directory, so accepting a name can be checked against the files that exist.
 */
#include "dateidialog.h"
#include "kesucombobox.h"
#include "tumotest.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCodec>

class TestDateiDialog : public QObject
{
    Q_OBJECT

private:
    // Creates the parent folders first, then writes the content, "alt" unless told otherwise.
    static void touch(const QString &path, const QByteArray &content = QByteArray("alt"))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // An unreadable or missing file yields an empty array, which never equals "alt".
    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Finds the Ok button by its object name and clicks it.
    static void pressOk(DateiDialog &dialog)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    }
    static ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

private slots:
    void init();
    void exportDialogLayout();
    void importDialogLayout();
    void exportCompletesFolderAndSuffix_data();
    void exportCompletesFolderAndSuffix();
    void exportAsksBeforeReplacingAndKeepsTheOldFile();
    void exportRefusesWhatCannotBeReplaced();
    void importLooksInTheDefaultFolderWithSuffix();
    void importKeepsARelativeFolder();
    void emptyNameStaysOpen();
    void typingGoesToTheNameAndReturnPressesOk_data();
    void typingGoesToTheNameAndReturnPressesOk();
    void cancelGivesNothing();
    void setPathEndsWithSlash_data();
    void setPathEndsWithSlash();
    void setFilenameSelectsTheFormatOnlyForImport();
    void unknownDefaultTypeKeepsTheFirst();
    void interactiveButtonWritesTheFlag();
    void browserOffersTheFormatAndFolders();
    void cancelledBrowserChangesNothing();
    void defaultDirIsCreated();
    void checkFilename_data();
    void checkFilename();
    void checkFilenameRefused();
    void checkFilenameWithoutUtf8Locale();
};

void TestDateiDialog::init()
{
    prompter()->reset();
}

void TestDateiDialog::exportDialogLayout()
{
    DateiDialog dialog(nullptr, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("DaGi2008-Qt Export Dialog"));
    QVERIFY(dialog.isModal());
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Wählen Sie bitte Format und Name der Datei aus.")));
    QVERIFY(labels.contains(QStringLiteral("Format:")));
    QVERIFY(labels.contains(QStringLiteral("Datei:")));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->text(), QStringLiteral("Ok"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("browseButton"))->text(), QStringLiteral("Browse..."));
    // Built without an interactive flag pointer, the export dialog has no radio button.
    QVERIFY(!dialog.findChild<QRadioButton *>());
    KesuComboBox *formats = dialog.formatSelector();
    // The export list has four formats; entry 3 carries id 7 and is the PDF format.
    QCOMPARE(formats->count(), 4);
    QCOMPARE(formats->itemText(0), QStringLiteral("Kesu/DaGi (XML)"));
    QCOMPARE(formats->itemData(3).toInt(), 7);
    QCOMPARE(formats->itemText(3), QStringLiteral("PDF (PDF)"));
    // Without a default type, the current format reports id 3 and suffix "xml".
    QCOMPARE(dialog.getType(false), 3);
    QCOMPARE(QByteArray(dialog.getSuffix()), QByteArray("xml"));
}

void TestDateiDialog::importDialogLayout()
{
    bool interactive = true;
    // Import with default format 12 and a flag that is already true, so the radio button starts
    // checked.
    DateiDialog dialog(nullptr, true, nullptr, 12, &interactive);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("DaGi2008-Qt Import Dialog"));
    QList<int> ids;
    for (int i = 0; i < dialog.formatSelector()->count(); ++i)
        ids << dialog.formatSelector()->itemData(i).toInt();
    QCOMPARE(ids, (QList<int>{5, 2, 1, 11, 12}));
    QCOMPARE(dialog.formatSelector()->itemText(0), QStringLiteral("DaGi  (XML,XQZ)"));
    QCOMPARE(dialog.getType(false), 12);
    QVERIFY(dialog.findChild<QRadioButton *>()->isChecked());
}

void TestDateiDialog::exportCompletesFolderAndSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed"); // below the default folder
    // A bare name gets the folder and suffix added. The PDF suffix in capitals is kept as it is,
    // while any other suffix gets ".pdf" appended.
    QTest::newRow("no suffix") << "Bericht" << "Bericht.pdf";
    QTest::newRow("suffix in capitals") << "Bericht.PDF" << "Bericht.PDF";
    QTest::newRow("other suffix") << "Bericht.txt" << "Bericht.txt.pdf";
}

void TestDateiDialog::exportCompletesFolderAndSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    DateiDialog dialog(nullptr, false, nullptr, 7);
    dialog.nameField()->setText(typed);
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getFilename(), DateiDialog::defaultDir() + completed);
    // getType(true) gives the format id once the dialog was accepted; after Cancel it gives 0.
    QCOMPARE(dialog.getType(true), 7);
    QVERIFY(prompter()->asked.isEmpty());
}

void TestDateiDialog::exportAsksBeforeReplacingAndKeepsTheOldFile()
{
    const QString name = DateiDialog::defaultDir() + QStringLiteral("Plan.pdf");
    touch(name);
    DateiDialog dialog(nullptr, false, nullptr, 7);
    dialog.nameField()->setText(QStringLiteral("Plan"));
    // Answering Abort to the replace question leaves the dialog open (not accepted), with the
    // typed name still in place.
    prompter()->answerButton(QMessageBox::Abort);
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("Plan"));
    const PromptRecord question = prompter()->last();
    QCOMPARE(question.title, dialog.windowTitle());
    // The question uses the dialog's title and the full path followed by a fixed two-line phrase.
    QCOMPARE(question.text, name + QStringLiteral(" already exists.\nDo you want to replace it?"));

    // Answering Yes accepts the same name.
    prompter()->answerButton(QMessageBox::Yes);
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getFilename(), name);
    // The old file stays until the new one has been written completely.
    QCOMPARE(contentOf(name), QByteArray("alt"));
}

void TestDateiDialog::exportRefusesWhatCannotBeReplaced()
{
    // A folder named Ordner.pdf in the working directory: even with Yes scripted, the dialog
    // refuses with its own message and leaves the folder in place.
    QDir().mkpath(QStringLiteral("Ordner.pdf"));
    DateiDialog dialog(nullptr, false, nullptr, 7);
    dialog.nameField()->setText(QStringLiteral("Ordner.pdf"));
    prompter()->answerButton(QMessageBox::Yes);
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(prompter()->last().text.startsWith(QStringLiteral("Die Datei <b>Ordner.pdf kann nicht überschrieben werden</b>!")));
    QVERIFY(QFileInfo(QStringLiteral("Ordner.pdf")).isDir());
}

void TestDateiDialog::importLooksInTheDefaultFolderWithSuffix()
{
    DateiDialog dialog(nullptr, true, nullptr, 5);
    // Format 5 looks for the name in the default folder with ".xml" added; while that file is
    // missing, Ok shows an untitled warning and the dialog stays open.
    dialog.nameField()->setText(QStringLiteral("liste"));
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(prompter()->last().text, QStringLiteral("die angegebene Datei existiert nicht"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QVERIFY(prompter()->last().title.isEmpty());

    touch(DateiDialog::defaultDir() + QStringLiteral("liste.xml"));
    // Once the file exists, the same Ok accepts with the full path.
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getFilename(), DateiDialog::defaultDir() + QStringLiteral("liste.xml"));
}

void TestDateiDialog::importKeepsARelativeFolder()
{
    // A name with a folder part stays relative to the working directory instead of moving under
    // the default folder.
    touch(QStringLiteral("sub/a.csv"));
    DateiDialog dialog(nullptr, true, nullptr, 5);
    dialog.nameField()->setText(QStringLiteral("sub/a.csv"));
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getFilename(), QStringLiteral("sub/a.csv"));
}

void TestDateiDialog::emptyNameStaysOpen()
{
    // Ok on an empty name only shows a message.
    DateiDialog dialog(nullptr, true);
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(prompter()->last().text, QStringLiteral("keine Datei ausgewählt"));
}

void TestDateiDialog::typingGoesToTheNameAndReturnPressesOk_data()
{
    QTest::addColumn<bool>("import");
    QTest::newRow("export") << false;
    QTest::newRow("import") << true;
}

void TestDateiDialog::typingGoesToTheNameAndReturnPressesOk()
{
    QFETCH(bool, import);
    if (import)
        touch(DateiDialog::defaultDir() + QStringLiteral("Tipp.xml"));
    // Import uses format 5 and needs its file to exist; export uses format 7, the PDF format.
    DateiDialog dialog(nullptr, import, nullptr, import ? 5 : 7);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // After showing, the name field has the focus, so typed keys go into it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.nameField()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tipp"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Ok, not the file browser.
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().title));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getFilename(), DateiDialog::defaultDir() + (import ? QStringLiteral("Tipp.xml") : QStringLiteral("Tipp.pdf")));
}

void TestDateiDialog::cancelGivesNothing()
{
    DateiDialog dialog(nullptr, false, nullptr, 7);
    dialog.nameField()->setText(QStringLiteral("Bericht"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // After Cancel, getType(true) is 0 while getType(false) still reports the selected 7, and no
    // file name is returned.
    QCOMPARE(dialog.getType(true), 0);
    QCOMPARE(dialog.getType(false), 7);
    QVERIFY(dialog.getFilename().isEmpty());
    QVERIFY(prompter()->asked.isEmpty());
}

void TestDateiDialog::setPathEndsWithSlash_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    // setPath adds a trailing slash unless one is there; an empty path stays empty.
    QTest::newRow("folder") << "/tmp" << "/tmp/";
    QTest::newRow("with slash") << "/tmp/" << "/tmp/";
    QTest::newRow("empty") << "" << "";
}

void TestDateiDialog::setPathEndsWithSlash()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    DateiDialog dialog(nullptr, false);
    dialog.setPath(given);
    QCOMPARE(dialog.path(), stored);
}

void TestDateiDialog::setFilenameSelectsTheFormatOnlyForImport()
{
    touch(QStringLiteral("meldung.me5"));
    // On import, setFilename picks the format from the suffix, here id 1 for ".me5".
    DateiDialog import(nullptr, true, nullptr, 5);
    import.setFilename(QStringLiteral("meldung.me5"));
    QCOMPARE(import.getType(false), 1);
    import.setFilename(QStringLiteral("unbekannt.dat")); // kind 0 is not listed
    QCOMPARE(import.getType(false), 1);
    QCOMPARE(import.nameField()->text(), QStringLiteral("unbekannt.dat"));

    DateiDialog exporting(nullptr, false, nullptr, 4);
    exporting.setFilename(QStringLiteral("meldung.me5"));
    // On export, setFilename leaves the chosen format alone.
    QCOMPARE(exporting.getType(false), 4);
}

void TestDateiDialog::unknownDefaultTypeKeepsTheFirst()
{
    // A custom format table ends with a null entry. The default 99 is not in it, so the first
    // entry, id 10, stays selected, and the suffix comes out as "ldb".
    const DateiDialog::FileType database[] = {{"Datenbank (LDB)", 10}, {nullptr, 0}};
    DateiDialog dialog(nullptr, false, database, 99);
    QCOMPARE(dialog.formatSelector()->count(), 1);
    QCOMPARE(dialog.getType(false), 10);
    QCOMPARE(QByteArray(dialog.getSuffix()), QByteArray("ldb"));
}

void TestDateiDialog::interactiveButtonWritesTheFlag()
{
    bool interactive = false;
    DateiDialog dialog(nullptr, true, nullptr, 5, &interactive);
    auto *button = dialog.findChild<QRadioButton *>(QStringLiteral("interactiveButton"));
    QCOMPARE(button->text(), QStringLiteral("interactive"));
    QVERIFY(!button->isChecked());
    // A click near the left edge checks the button, which writes true through the given pointer;
    // setInteractive(false) writes false back.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    QVERIFY(interactive);
    dialog.setInteractive(false);
    QVERIFY(!interactive);
    DateiDialog without(nullptr, true);
    // Without a flag pointer, setInteractive has nothing to write.
    without.setInteractive(true); // nothing to check
}

void TestDateiDialog::browserOffersTheFormatAndFolders()
{
    touch(QStringLiteral("daten/meldung.me5"));
    DateiDialog dialog(nullptr, true, nullptr, 5);
    dialog.setPath(QStringLiteral("/tmp"));
    dialog.nameField()->setText(QStringLiteral("daten/x"));
    QString caption;
    QStringList filters;
    QList<QUrl> places;
    bool nonNative = false;
    bool existing = false;
    // The callback receives each dialog about to be shown. For the file browser it records the
    // settings, selects an existing file and accepts; any other dialog is rejected.
    prompter()->answerDialog([&](QDialog *shown) {
        auto *browser = qobject_cast<QFileDialog *>(shown);
        if (!browser)
            return int(QDialog::Rejected);
        caption = browser->windowTitle();
        filters = browser->nameFilters();
        places = browser->sidebarUrls();
        nonNative = browser->testOption(QFileDialog::DontUseNativeDialog);
        existing = browser->fileMode() == QFileDialog::ExistingFile;
        browser->selectFile(QDir::current().absoluteFilePath(QStringLiteral("daten/meldung.me5")));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("browseButton")), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Auswahl der Importdatei"));
    // (The file dialog shows its filters with simplified blanks.)
    QCOMPARE(filters, QStringList({"DaGi (*.xml *.XML *.xqz *.XQZ)", "Alle Dateien (*)"}));
    QVERIFY(nonNative);
    QVERIFY(existing);
    // The sidebar lists the folder of the typed name, resolved against the working directory, then
    // the path given to setPath, then the default folder.
    QCOMPARE(places.value(0).toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("daten")));
    QCOMPARE(QDir::cleanPath(places.value(1).toLocalFile()), QStringLiteral("/tmp"));
    QCOMPARE(QDir::cleanPath(places.value(2).toLocalFile()), QDir::cleanPath(DateiDialog::defaultDir()));
    // Accepting the browser puts the absolute path into the name field and selects format 1 from
    // the ".me5" suffix.
    QCOMPARE(dialog.nameField()->text(), QDir::current().absoluteFilePath(QStringLiteral("daten/meldung.me5")));
    QCOMPARE(dialog.getType(false), 1);
}

void TestDateiDialog::cancelledBrowserChangesNothing()
{
    DateiDialog dialog(nullptr, false, nullptr, 7);
    dialog.nameField()->setText(QStringLiteral("Bericht"));
    // An unscripted browser counts as cancelled; its title is still recorded and the typed name
    // stays.
    dialog.BrowseFile(); // unscripted: cancelled
    QCOMPARE(prompter()->last().title, QStringLiteral("Auswahl der Exportdatei"));
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("Bericht"));
}

void TestDateiDialog::defaultDirIsCreated()
{
    // defaultDir is the Dedivori folder in the home directory, and calling it recreates the folder
    // when it is missing.
    const QString expected = QDir::homePath() + QStringLiteral("/Dedivori/");
    QDir(expected).removeRecursively();
    QCOMPARE(DateiDialog::defaultDir(), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

void TestDateiDialog::checkFilename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("asks");
    // Blanks at the ends are dropped and runs of blanks or forbidden characters become a single
    // underscore. "?" and "~" vanish, "./" and ".." are removed, and accented letters are kept. A
    // prompt is expected whenever the result differs from the trimmed input.
    QTest::newRow("club") << "  Club  Müller: 2er/5er " << "Club_Müller_2er_5er" << true;
    QTest::newRow("two blanks") << "Team  Nord" << "Team_Nord" << true;
    QTest::newRow("two underscores") << "a__b" << "a_b" << true;
    QTest::newRow("blanks at the ends") << "  Liste.pdf " << "Liste.pdf" << false;
    QTest::newRow("plain") << "Saison_2026.xml" << "Saison_2026.xml" << false;
    QTest::newRow("backslash") << "a\\b" << "a_b" << true;
    QTest::newRow("dot slash") << "./datei" << "datei" << true;
    QTest::newRow("only removed") << "??~~" << "" << true;
    QTest::newRow("forbidden") << "a*b\"c<d>e|f'g" << "a_b_c_d_e_f_g" << true;
    QTest::newRow("accents stay") << "Café Zürich" << "Café_Zürich" << true;
    QTest::newRow("parent folder") << ".." << "" << true;
    // The slashes of a path going up become underscores, so the name no longer climbs out of its
    // folder.
    QTest::newRow("way up") << "../../etc/passwd" << "._._etc_passwd" << true;
    QTest::newRow("double dot") << "Verein e.V..pdf" << "Verein_e.V.pdf" << true;
}

void TestDateiDialog::checkFilename()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QFETCH(bool, asks);
    // With the second argument false, nothing is ever asked; with true, a changed name is asked
    // about once, under the title "Dateiname".
    QCOMPARE(DateiDialog::checkFilename(name, false), result);
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(DateiDialog::checkFilename(name, true), result);
    QCOMPARE(prompter()->asked.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(prompter()->last().title, QStringLiteral("Dateiname"));
        QVERIFY(prompter()->last().text.startsWith(QStringLiteral("Der Dateiname wurde korrigiert: <br>")));
    }
}

void TestDateiDialog::checkFilenameRefused()
{
    // Answering Abort to the correction question makes checkFilename return an empty name.
    prompter()->answerButton(QMessageBox::Abort);
    QVERIFY(DateiDialog::checkFilename(QStringLiteral("Club: Nord"), true).isEmpty());
    QCOMPARE(prompter()->last().text,
             QStringLiteral("Der Dateiname wurde korrigiert: <br>Club: Nord --> <br><b>Club_Nord</b><br><br>"
                            "Wollen Sie diesen Namen verwenden?"));
}

void TestDateiDialog::checkFilenameWithoutUtf8Locale()
{
    QTextCodec *before = QTextCodec::codecForLocale();
    // Under a Latin-1 locale, the asking call turns "Müller Łódź" into "Mueller_odz", while the
    // non-asking call keeps "Müller" unchanged.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const QString latin = DateiDialog::checkFilename(QStringLiteral("Müller Łódź"), true);
    const QString plain = DateiDialog::checkFilename(QStringLiteral("Müller"), false);
    // The locale codec is restored before any comparison, so a failing QCOMPARE cannot leave later
    // tests with a changed locale.
    QTextCodec::setCodecForLocale(before);
    QCOMPARE(latin, QStringLiteral("Mueller_odz"));
    QCOMPARE(plain, QStringLiteral("Müller"));
    QCOMPARE(prompter()->asked.size(), 1);
}

TUMO_TEST_MAIN(TestDateiDialog)
#include "tst_dateidialog.moc"
