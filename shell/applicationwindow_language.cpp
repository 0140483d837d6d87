// The frame's languages, translators, fonts, styles, name format and decimal separator.
#include "applicationwindow.h"

#include "helpviewer.h"
#include "kesuprops.h"
#include "languageselector.h"
#include "prompter.h"
#include "touchinput.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

// A code read from the settings or the database is trusted only when it names a
// language folder that the scan found; anything else counts as not stored.
bool isKnownLanguage(const QString &code)
{
    LanguageEntry entry;
    // An empty code is rejected without a lookup.
    return !code.isEmpty() && LanguageSelector::languageInfo(code, entry);
}

} // namespace

void ApplicationWindow::createLanguageDialog()
{
    // There is one button per language found (the rulebook option is passed on), and each button
    // carries its code in the LANG property; a click goes through the button group to
    // languageSelected. With no languages found, the dialog shows a two-language notice and an OK
    // button that only closes it.
    const QList<LanguageEntry> entries = LanguageSelector::languages(withRulebook);
    languageButton = new QPushButton;
    languageDialog = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    languageDialog->setWindowTitle(QStringLiteral(" "));
    auto *layout = new QVBoxLayout(languageDialog);
    auto *group = new QButtonGroup(languageDialog);
    if (entries.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral(
            "Die <b>Sprachauswahl</b> konnte <b>nicht gefunden</b> werden!<br>"
            "Wahrscheinlich ist die Installation fehlerhaft.<br><br>"
            "The needed <b>language information could not be found</b>!<br>"
            "Your installation seems to be damaged."), languageDialog));
        auto *ok = new QPushButton(QStringLiteral("OK"), languageDialog);
        connect(ok, &QPushButton::clicked, languageDialog, &QDialog::close);
        layout->addWidget(ok);
    } else {
        for (const LanguageEntry &entry : entries) {
            auto *button = new QPushButton(QIcon(entry.flag), entry.name, languageDialog);
            button->setProperty("LANG", entry.code);
            group->addButton(button);
            layout->addWidget(button);
        }
    }
    // The corner button is created here without a parent; clicking it runs chooseLang.
    connect(languageButton, &QPushButton::clicked, this, &ApplicationWindow::chooseLang);
    connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked),
            this, &ApplicationWindow::languageSelected);
}

void ApplicationWindow::chooseLang()
{
    if (languageDialog)
        Prompter::instance()->exec(languageDialog);
}

void ApplicationWindow::languageSelected(QAbstractButton *button)
{
    if (button) {
        selectedLanguage = button->property("LANG").toString();
        // The code is used as a folder path. A folder with DaGi_de.qm but no DaGi.qm counts as
        // partly translated, so the user picks a fallback language, stored as ZEZ_LANGUAGE, before
        // setLanguage looks for DaGi_<fallback>.qm.
        const QDir folder(selectedLanguage);
        if (!folder.exists(QStringLiteral("DaGi.qm")) && folder.exists(QStringLiteral("DaGi_de.qm")))
            askFallbackLanguage();
        setLanguage(&selectedLanguage);
    }
    // The dialog is closed on every call, even when the button is null.
    if (languageDialog)
        languageDialog->close();
}

void ApplicationWindow::askFallbackLanguage()
{
    // The support address fills both %1 places, in the mailto target and in the link text.
    const QString link = QStringLiteral("<b><a href=\"mailto:%1?subject=translation of DaGi\">%1</a></b>")
                             .arg(supportAddress());
    const QString text =
        QStringLiteral("Leider wird die gew&auml;hlte Sprache noch nicht vollst&auml;ndig unterst&uuml;tzt. "
                       "Bitte w&auml;hlen Sie ihre bevorzugte Sprache f&uuml;r alle noch nicht &uuml;bersetzten Texte."
                       "<p>Wenn Sie <b>Lust</b> haben, DaGi/Pelto auch f&uuml;r ihre Muttersprache <b>zu &uuml;bersetzen</b>, "
                       "dann melden Sie sich einfach bei: ")
        + link
        + QStringLiteral(". <br><p><br>Unfortunately the selected language is not fully supported yet. "
                         "Please select your prefered language, to use for all untranslated text."
                         "<p>If you want to <b>help</b> us <b>to translate</b> DaGi/Pelto into your favorite "
                         "language too, please contact: ")
        + link + QStringLiteral(".");
    QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::NoButton, this);
    auto *german = new QPushButton(QIcon(QStringLiteral("DE/flag.png")), QStringLiteral("Deutsch"), this);
    auto *english = new QPushButton(QIcon(QStringLiteral("GB/flag.png")), QStringLiteral("English"), this);
    box.addButton(german, QMessageBox::ActionRole);
    box.addButton(english, QMessageBox::ActionRole);
    Prompter::instance()->exec(&box);
    // Only the German button stores de; the English button, or closing the box in any other way,
    // stores gb. The buttons are compared before they are deleted explicitly.
    const bool choseGerman = box.clickedButton() == german;
    KesuProps::instance()->setString("ZEZ_LANGUAGE", choseGerman ? QStringLiteral("de") : QStringLiteral("gb"));
    delete german;
    delete english;
}

void ApplicationWindow::setLanguage()
{
    setLanguage(&selectedLanguage);
}

// A non-empty code is taken as a new choice. A null or empty one means the stored language is
// looked up: first the database property LANGUAGE, then QSettings LANGUAGE, and each counts only
// if it names a known folder.
void ApplicationWindow::setLanguage(const QString *lang)
{
    QSettings settings;
    if (lang && !lang->isEmpty()) {
        // Choosing the language already active only hides the restart notice and reloads nothing.
        if (*lang == currentLanguage) {
            if (languageInfoBox)
                languageInfoBox->hide();
            return;
        }
        currentLanguage = *lang;
        KesuProps::instance()->setString("LANGUAGE", currentLanguage);
        // The choice is also stored in QSettings, so the settings still supply it when a database
        // holds no valid LANGUAGE.
        settings.setValue(QStringLiteral("LANGUAGE"), currentLanguage);
    } else {
        bool stored = false;
        currentLanguage = KesuProps::instance()->get("LANGUAGE", "DE", &stored);
        if (stored && !isKnownLanguage(currentLanguage)) {
            qDebug() << "setLanguage: no language folder" << currentLanguage;
            stored = false;
        }
        if (!stored) {
            const QString fromSettings = settings.value(QStringLiteral("LANGUAGE")).toString();
            if (isKnownLanguage(fromSettings)) {
                currentLanguage = fromSettings;
                stored = true;
            }
        }
        // On a first start with neither source set, the language is cleared and the chooser runs;
        // its button comes back here through languageSelected with a non-empty code, so this call
        // loads no translators.
        if (!stored && languageDialog) {
            currentLanguage = QString();
            chooseLang();
            return;
        }
        // Before createLanguageDialog has run there is no chooser, so DE is used.
        if (!stored)
            currentLanguage = QStringLiteral("DE");
    }

    bool createdNow = false;
    // The notice box is created hidden on the first call; createdNow keeps the restart notice from
    // showing for that initial setup and shows it only for later changes.
    if (!languageInfoBox) {
        languageInfoBox = new QMessageBox(QMessageBox::Information, objectName(), QString(),
                                          QMessageBox::NoButton, this);
        languageInfoBox->hide();
        createdNow = true;
    }
    qDebug() << "setLanguage=" << currentLanguage;
    // The rulebook is read from <language>/Reglement.ldb only when the frame was built with the
    // rulebook option; a failed open only leaves out the debug line.
    if (withRulebook) {
        const QString rules = QDir(currentLanguage).filePath(QStringLiteral("Reglement.ldb"));
        if (rulebook.openRulebook(rules))
            qDebug() << "Reglement" << rulebook.version() << "valid for" << rulebook.validityYears() << "seasons";
    }

    // Both translators are removed before loading, so a folder without qtbase.qm or without any
    // DaGi file does not keep the previous language's texts.
    QCoreApplication::removeTranslator(&qtTranslator);
    QCoreApplication::removeTranslator(&appTranslator);
    if (languageButton)
        updateLanguageButton(currentLanguage, languageButton);

    const QDir folder(currentLanguage);
    if (qtTranslator.load(folder.filePath(QStringLiteral("qtbase.qm"))))
        QCoreApplication::installTranslator(&qtTranslator);
    // DaGi.qm is used if present. Otherwise, if the folder has any DaGi_*.qm,
    // DaGi_<ZEZ_LANGUAGE>.qm is used, with gb by default. For example, a folder FR holding only
    // DaGi_de.qm, with ZEZ_LANGUAGE set to de, loads FR/DaGi_de.qm.
    QString appFile = QStringLiteral("DaGi.qm");
    if (!folder.exists(appFile)) {
        // A folder without any translation of the program holds the language its texts are
        // written in (German): there is nothing to look for.
        if (folder.entryList({QStringLiteral("DaGi_*.qm")}, QDir::Files).isEmpty()) {
            appFile.clear();
        } else {
            appFile = QStringLiteral("DaGi_%1.qm").arg(KesuProps::instance()->get("ZEZ_LANGUAGE", "gb"));
            qDebug() << "QM filename:" << appFile;
        }
    }
    // A failed load leaves appTranslator uninstalled.
    if (!appFile.isEmpty() && appTranslator.load(folder.filePath(appFile)))
        QCoreApplication::installTranslator(&appTranslator);

    if (!createdNow) {
        languageInfoBox->setText(actionText(KesuActionRestartNotice));
        languageInfoBox->show();
    }
    // The help source and touch input follow every language set, including the first one.
    HelpViewer::setSource(currentLanguage, helpFile);
    TouchInput::languageChanged(currentLanguage);
}

void ApplicationWindow::updateLanguageButton(const QString &code, QAbstractButton *button)
{
    LanguageEntry entry;
    // A known code shows its name and its flag scaled to the font height; an unknown code shows
    // the bare code and no icon.
    if (LanguageSelector::languageInfo(code, entry)) {
        button->setText(entry.name);
        const int height = fontMetrics().height();
        button->setIcon(QIcon(entry.flag.isNull() ? QPixmap()
                                                  : entry.flag.scaledToHeight(height, Qt::FastTransformation)));
    } else {
        button->setText(code);
        button->setIcon(QIcon());
    }
}

void ApplicationWindow::chooseFont()
{
    QFontDialog dialog(font(), this);
    dialog.setWindowTitle(QString());
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    // The font is applied to the whole application at once; it is stored under GlobalFont only on
    // a Yes.
    QApplication::setFont(chosen);
    const auto answer = Prompter::instance()->message(
        this, QMessageBox::Question, windowTitle(),
        QCoreApplication::translate("ApplicationWindow", "Möchten Sie diese Einstellung in Zukunft immer verwenden?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        QSettings().setValue(QStringLiteral("GlobalFont"), chosen);
}

void ApplicationWindow::styleSelected(QAction *action)
{
    // Under touch input the style stays as it is. A name that QStyleFactory cannot create stores
    // nothing and changes nothing.
    if (useTouchInput() || !action)
        return;
    QStyle *style = QStyleFactory::create(action->text());
    if (!style)
        return;
    KesuProps::instance()->setString("STYLE", action->text());
    QApplication::setStyle(style);
}

void ApplicationWindow::nameFormatSelected(QAction *action)
{
    // The action's data holds an id: 142 selects format 1, and any other id, including 0 for a
    // null action, selects format 0.
    const int id = action ? action->data().toInt() : 0;
    qDebug("nameFormatSelected: %d", id);
    KesuProps::setNameFormat(id == 142 ? 1 : 0);
}

void ApplicationWindow::dezimalTrennerSelected(QAction *action)
{
    const int id = action ? action->data().toInt() : 0;
    // Id 147 selects the point; any other id, or a null action, selects the comma.
    KesuProps::setDecimalSeparator(id == 147 ? '.' : ',');
}

void ApplicationWindow::setupColors()
{
    // Active and Inactive get the same colour in each row, so the palette does not change when
    // focus moves to another window; only Disabled differs.
    const QColor mid(0x60, 0x60, 0x60);
    const QColor lightGrey(Qt::lightGray), grey(Qt::gray), darkGrey(Qt::darkGray);
    const QColor orange(0xff, 0x9e, 0x39), disabledOrange(0xef, 0xa5, 0x10);
    struct Row { QPalette::ColorRole role; QColor active, inactive, disabled; };
    const Row rows[] = {
        {QPalette::Window, lightGrey, lightGrey, lightGrey},
        {QPalette::Base, Qt::white, Qt::white, Qt::white},
        {QPalette::WindowText, Qt::black, Qt::black, mid},
        {QPalette::Text, Qt::black, Qt::black, mid},
        {QPalette::Button, lightGrey, lightGrey, grey},
        {QPalette::ButtonText, Qt::black, Qt::black, mid},
        {QPalette::AlternateBase, Qt::white, Qt::white, Qt::red},
        {QPalette::BrightText, Qt::blue, Qt::blue, Qt::blue},
        {QPalette::Light, Qt::white, Qt::white, lightGrey},
        {QPalette::Midlight, Qt::white, Qt::white, lightGrey},
        {QPalette::Dark, darkGrey, darkGrey, darkGrey},
        {QPalette::Mid, grey, grey, grey},
        {QPalette::Shadow, Qt::black, Qt::black, Qt::black},
        {QPalette::Highlight, orange, orange, disabledOrange},
        {QPalette::HighlightedText, Qt::black, Qt::black, Qt::black},
    };
    // The rows are set on this window's palette, so roles not listed keep their values; the result
    // is applied application-wide.
    QPalette palette = this->palette();
    for (const Row &row : rows) {
        palette.setColor(QPalette::Active, row.role, row.active);
        palette.setColor(QPalette::Inactive, row.role, row.inactive);
        palette.setColor(QPalette::Disabled, row.role, row.disabled);
    }
    QApplication::setPalette(palette);
}
