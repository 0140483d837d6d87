/*
 * Builds and runs the modal dialog in which the user picks a format and a file name for import or
 * export, and provides static helpers for the default data folder and for cleaning file names. The
 * constructor fills the format selector from a FileType table and connects browse, OK, Cancel and
 * the optional interactive button. BrowseFile opens a non-native file browser filtered by the
 * current format and passes the choice to setFilename, which in import mode also switches the
 * format to match the file. OK leads to done(), which completes and checks the name and only then
 * closes the dialog; on any problem it warns and stays open. getFilename and getType read the
 * outcome afterwards.
 */
#include "dateidialog.h"

#include "actiontexts.h"
#include "filehelpers.h"
#include "filetypes.h"
#include "iconprovider.h"
#include "kesubasetext.h"
#include "kesucombobox.h"
#include "kesudbselector.h"
#include "kesutoucharea.h"
#include "prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCodec>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// The outside formats are named by what they are, not by product.
const DateiDialog::FileType exportTypes[] = {
    {"Kesu/DaGi (XML)", 3},
    {"DaGi compressed (XQZ)", 4},
    {"Verbandsmeldesystem (XML)", 2},
    {"PDF (PDF)", 7},
    {nullptr, 0},
};

// The import direction's default table; like exportTypes, each id matches a case of browserFilter,
// so the file browser gets that format's patterns. Both tables end with a row whose name is null,
// which the constructor's loop needs to stop.
const DateiDialog::FileType importTypes[] = {
    {"DaGi  (XML,XQZ)", 5},
    {"Verbandsmeldesystem (XML)", 2},
    {"Verbandsmeldesystem (ME5)", 1},
    {"Ergebnisdienst (TXT)", 11},
    {"Landesverband (XLS,XLSX)", 12},
    {nullptr, 0},
};

// Each filter ends in ";;" so that BrowseFile can append the catch-all filter directly. An id
// without a case gives an empty text, which leaves only the catch-all. Ids 8 and 14 share one
// filter.
QString browserFilter(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Verbandsmeldesystem (*.ME5 *.me5);;");
    case 2: return QStringLiteral("Verbandsmeldesystem (*.XML *.xml);;");
    case 3: return QStringLiteral("Kesu/DaGi (*.xml *.XML);;");
    case 4: return QStringLiteral("DaGi compressed (*.xqz *.XQZ);;");
    case 5: return QStringLiteral("DaGi  (*.xml *.XML *.xqz *.XQZ);;");
    case 7: return QStringLiteral("PDF (*.pdf *.PDF);;");
    case 8:
    case 14: return QStringLiteral("CVS-Export (*.csv *.CSV);;");
    case 9: return QStringLiteral("Excel-Export (*.xls *.XLS);;");
    case 10: return QStringLiteral("DaGi/Pelto-Qt Datanbank (*.ldb *.LDB);;");
    case 11: return QStringLiteral("Ergebnisdienst (*.txt *.TXT);;");
    case 12: return QStringLiteral("Landesverband (*.xls *.XLS *.xlsx *.XLSX);;");
    case 15: return QStringLiteral("Xml Meldung (*.XML *.xml);;");
    default: return QString();
    }
}

// Text through the local 8-bit encoding and back, ended at the first zero byte.
QString throughLocalEncoding(const QString &text)
{
    // A character the locale's codec cannot encode does not survive the round trip, so
    // checkFilename can compare the result with its input to tell whether a name fits the local
    // encoding.
    QTextCodec *codec = QTextCodec::codecForLocale();
    QByteArray bytes = codec->fromUnicode(text);
    // Anything after an embedded zero byte is dropped, so the result ends where a C string would
    // end.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return codec->toUnicode(bytes);
}

} // namespace

// The interactive pointer is stored, not copied: toggleInteractiv writes through it, so the bool
// must stay valid as long as the dialog exists.
DateiDialog::DateiDialog(QWidget *parent, bool import, const FileType *types, int defaultType,
                         bool *interactive)
    : QDialog(parent), importMode(import), interactiveFlag(interactive)
{
    auto *area = new KesuTouchArea(this);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);

    setWindowTitle(QStringLiteral("%1 %2 Dialog")
                       .arg(QStringLiteral("DaGi2008-Qt"),
                            import ? QStringLiteral("Import") : QStringLiteral("Export")));
    layout->addWidget(new QLabel(tr("Wählen Sie bitte Format und Name der Datei aus."), content));

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setColumnStretch(1, 10);
    layout->addLayout(grid, 10);

    grid->addWidget(new QLabel(tr("Format:"), content), 0, 0, Qt::AlignRight);
    selector = new KesuDBSelector(content, 0, -1);
    selector->setObjectName(QStringLiteral("formatSelector"));
    grid->addWidget(selector, 0, 1, Qt::AlignLeft);

    grid->addWidget(new QLabel(ActionTexts::text(KesuActionFile) + QLatin1Char(':'), content), 1, 0, Qt::AlignRight);
    nameEdit = new QLineEdit(content);
    nameEdit->setObjectName(QStringLiteral("nameField"));
    grid->addWidget(nameEdit, 1, 1);
    auto *browseButton = new QPushButton(kesuBaseText(KesuTextBrowse), content);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    grid->addWidget(browseButton, 1, 2, Qt::AlignLeft);

    // The button exists only when a flag pointer was given; otherwise interactiveButton stays
    // null, which setInteractive and the connection below check for.
    if (interactiveFlag) {
        interactiveButton = new QRadioButton(tr("interactive"), content);
        interactiveButton->setObjectName(QStringLiteral("interactiveButton"));
        grid->addWidget(interactiveButton, 2, 1, Qt::AlignLeft);
    }

    auto *okButton = new QPushButton(kesuBaseText(KesuTextOk), content);
    okButton->setObjectName(QStringLiteral("okButton"));
    auto *cancelButton = new QPushButton(kesuBaseText(KesuTextCancel), content);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    grid->addWidget(okButton, 3, 1, Qt::AlignRight);
    grid->addWidget(cancelButton, 3, 2, Qt::AlignLeft);

    // A null table falls back to the direction's default table. The loop stops at the first row
    // with a null name, which is not added. Names are read as UTF-8.
    for (const FileType *row = types ? types : defaultTypes(import); row->name; ++row)
        formats << KesuDBString(QString::fromUtf8(row->name), row->id);
    selector->setList(formats);
    // The default of 0 matches no entry of the default tables, because their terminator row is
    // never added.
    selectType(defaultType);
    selector->adjustSize();

    // Runs after the selector has been sized to its list, so the name field is at least as wide as
    // the longest format name.
    nameEdit->setMinimumWidth(selector->width());
    nameEdit->setInputMethodHints(Qt::ImhNoPredictiveText);

    connect(browseButton, &QPushButton::clicked, this, &DateiDialog::BrowseFile);
    if (interactiveButton) {
        // The button takes the caller's flag before it is connected, so this initial setChecked
        // does not write back through the pointer.
        interactiveButton->setChecked(*interactiveFlag);
        connect(interactiveButton, &QRadioButton::toggled, this, &DateiDialog::toggleInteractiv);
    }
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    area->setWidget(content);
    // Only now is Ok inside the dialog, which makes it the button Return presses (made
    // default before, the dialog would not know it and take the browse button instead).
    okButton->setDefault(true);
    adjustSize();
    setModal(true);
}

DateiDialog::~DateiDialog() = default;

void DateiDialog::showEvent(QShowEvent *event)
{
    // Here, not while building: the field only belongs to the dialog's window once the
    // content sits in the touch area, and typing must go to it, with Return pressing Ok.
    QDialog::showEvent(event);
    nameEdit->setFocus(Qt::OtherFocusReason);
}

const DateiDialog::FileType *DateiDialog::defaultTypes(bool import)
{
    return import ? importTypes : exportTypes;
}

KesuComboBox *DateiDialog::formatSelector() const
{
    return selector->comboBox();
}

int DateiDialog::currentType() const
{
    return selector->currentID();
}

void DateiDialog::selectType(int id)
{
    // An unknown kind leaves the format as it is.
    selector->setCurrentID(id);
}

// A non-empty path gets a trailing slash. An empty path stays empty, and BrowseFile then leaves it
// out of the side bar.
void DateiDialog::setPath(const QString &path)
{
    extraPath = path;
    if (!extraPath.isEmpty() && !extraPath.endsWith(QLatin1Char('/')))
        extraPath += QLatin1Char('/');
}

// In import mode, the format follows the kind that fileTypeOf reports for the name. In export
// mode, the user's format choice is kept.
void DateiDialog::setFilename(const QString &name)
{
    nameEdit->setText(name);
    if (importMode)
        selectType(fileTypeOf(QFileInfo(name)));
}

int DateiDialog::getType(bool onlyIfAccepted)
{
    if (onlyIfAccepted && result() != QDialog::Accepted)
        return 0;
    return currentType();
}

const char *DateiDialog::getSuffix()
{
    return fileTypeSuffix(currentType());
}

// After acceptance, done() has already written the completed name back into the field, so the
// caller receives the full path and not what was typed.
QString DateiDialog::getFilename()
{
    qDebug() << "DateiDialog::getFilename" << nameEdit->text();
    return result() == QDialog::Accepted ? nameEdit->text() : QString();
}

void DateiDialog::setInteractive(bool on)
{
    if (interactiveButton)
        interactiveButton->setChecked(on);
}

// Connected to the button's toggled signal; it mirrors the state into the caller's bool when there
// is one.
void DateiDialog::toggleInteractiv(bool checked)
{
    qDebug("DateiDialog::toggleInteractiv=%d", int(checked));
    if (interactiveFlag)
        *interactiveFlag = checked;
}

// The start location is the field's text resolved against the current directory, so a bare name
// opens the browser in that directory with the name preselected. The current format's filter comes
// first, followed by all files.
void DateiDialog::BrowseFile()
{
    const QString filter = browserFilter(currentType()) + QStringLiteral("Alle Dateien (*)");
    const QString start = QDir::current().absoluteFilePath(nameEdit->text());
    QFileDialog browser(this, importMode ? tr("Auswahl der Importdatei") : tr("Auswahl der Exportdatei"),
                        start, filter);
    // Overwrite confirmation is left to done(), which asks itself. In import mode, ExistingFile
    // allows only files that already exist.
    browser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    browser.setFileMode(importMode ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    browser.setViewMode(QFileDialog::List);
    IconProvider icons;
    browser.setIconProvider(&icons);

    // Side bar order: the folder of the current name, then the extra path if one is set, the
    // default data folder, the downloads folder, the "file:" entry and /media.
    QList<QUrl> places;
    places << QUrl::fromLocalFile(QFileInfo(start).absolutePath());
    if (!extraPath.isEmpty())
        places << QUrl::fromLocalFile(extraPath);
    places << QUrl::fromLocalFile(defaultDir());
    places << QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    places << QUrl(QStringLiteral("file:"));
    places << QUrl::fromLocalFile(QStringLiteral("/media"));
    browser.setSidebarUrls(places);

    // Cancelling the browser leaves the name field unchanged.
    if (Prompter::instance()->exec(&browser) != QDialog::Accepted)
        return;
    const QStringList chosen = browser.selectedFiles();
    if (chosen.isEmpty())
        return;
    // Passing the choice through setFilename lets the import format follow the chosen file.
    setFilename(chosen.first());
    qDebug() << "DateiDialog::BrowseFile" << nameEdit->text();
}

// Only shows the message. Callers return without calling QDialog::done, so the dialog stays open
// for a correction.
void DateiDialog::warn(const QString &text)
{
    Prompter::instance()->message(this, QMessageBox::Warning, QString(), text, QMessageBox::Ok,
                                  QMessageBox::Ok);
}

bool DateiDialog::canBeReplaced(const QString &name)
{
    // The new file is written beside the old one and renamed over it, so the folder must
    // take new files; a folder of that name is never replaced.
    const QFileInfo info(name);
    if (info.isDir())
        return false;
    return QFileInfo(info.absolutePath()).isWritable();
}

// Both OK and Return arrive here as accept. Any other result closes the dialog at once without
// checks.
void DateiDialog::done(int r)
{
    if (r != QDialog::Accepted) {
        QDialog::done(r);
        return;
    }
    QString name = nameEdit->text();
    if (name.isEmpty()) {
        warn(tr("keine Datei ausgewählt"));
        return;
    }
    // A bare name that is not found relative to the current directory is moved into the default
    // folder: "liste.xml" becomes the home folder's "Dedivori/liste.xml". A name such as
    // "sub/liste.xml", or a bare name that exists, is kept as typed.
    if (!QFile::exists(name) && QFileInfo(name).fileName() == name)
        name = defaultDir() + name;
    // A format without suffix adds none (not even a lone dot).
    const QString suffix = QString::fromLatin1(getSuffix());

    // The suffix is added only when the name as typed does not exist, so an existing file without
    // that suffix is still accepted. A missing or unreadable file gives a warning and keeps the
    // dialog open.
    if (importMode) {
        if (!QFile::exists(name) && !suffix.isEmpty())
            addSuffix(name, suffix);
        const QFileInfo info(name);
        if (info.exists() && info.isReadable()) {
            nameEdit->setText(name);
            QDialog::done(r);
        } else if (info.exists()) {
            warn(tr("die Datei ist nicht lesebar"));
        } else {
            warn(tr("die angegebene Datei existiert nicht"));
        }
        return;
    }

    if (!suffix.isEmpty())
        addSuffix(name, suffix);
    // A new export file is accepted without a question.
    if (!QFile::exists(name)) {
        nameEdit->setText(name);
        QDialog::done(r);
        return;
    }
    // Yes is the preselected answer. Abort keeps the dialog open so that another name can be
    // entered.
    const QMessageBox::StandardButton answer = Prompter::instance()->message(
        this, QMessageBox::Information, windowTitle(), kesuBaseText(KesuTextFileExists).arg(name),
        QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    if (canBeReplaced(name)) {
        nameEdit->setText(name);
        QDialog::done(r);
        return;
    }
    // The name is HTML-escaped because the message is rich text with markup. The dialog stays open
    // afterwards.
    Prompter::instance()->message(
        this, QMessageBox::Information, windowTitle(),
        tr("Die Datei <b>%1 kann nicht überschrieben werden</b>!<br><br>Entweder es fehlen die benötigten "
           "<b>Rechte</b>, oder die Datei wird von einem <b>anderen Programm verwendet</b>.")
            .arg(name.toHtmlEscaped()),
        QMessageBox::Ok, QMessageBox::Ok);
}

// The folder is created when missing on each call; mkpath does nothing when it already exists. The
// trailing slash lets callers append a bare file name, as done() does.
QString DateiDialog::defaultDir()
{
    const QString dir = QDir::homePath() + QStringLiteral("/Dedivori");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/');
}

// simplified() trims the name and reduces every whitespace run to a single space, which later
// becomes a single underscore. For example, with a locale that holds "ü", " Ergebnis
// Müller/2.Runde..pdf" becomes "Ergebnis_Müller_2.Runde.pdf".
QString DateiDialog::checkFilename(const QString &name, bool ask)
{
    const QString simplified = name.simplified();
    const QString converted = throughLocalEncoding(simplified);
    const bool encodingChanged = converted != simplified;
    QString result = converted;
    if (encodingChanged) {
        // The local encoding cannot hold the name: spell umlauts out, and let accents
        // and anything else it cannot hold come back as "?", removed below.
        result = simplified;
        result.replace(QStringLiteral("ö"), QStringLiteral("oe"));
        result.replace(QStringLiteral("ä"), QStringLiteral("ae"));
        result.replace(QStringLiteral("ü"), QStringLiteral("ue"));
        result.replace(QStringLiteral("Ö"), QStringLiteral("Oe"));
        result.replace(QStringLiteral("Ä"), QStringLiteral("Ae"));
        result.replace(QStringLiteral("Ü"), QStringLiteral("Ue"));
        result.replace(QStringLiteral("ß"), QStringLiteral("ss"));
        result = throughLocalEncoding(result.normalized(QString::NormalizationForm_D));
    }
    // The leading "./" is removed before slashes are replaced; otherwise it would be left behind
    // as "._".
    if (result.startsWith(QLatin1String("./")))
        result.remove(0, 2);
    result.remove(QChar(0));
    for (const QChar c : {QChar('?'), QChar('`'), QChar(0x00B4), QChar('~')})
        result.remove(c);
    // A backslash too: the files travel to systems where it separates folders.
    for (const QChar c : {QChar(' '), QChar('\\'), QChar('/'), QChar(':'), QChar('*'), QChar('"'), QChar('<'),
                          QChar('>'), QChar('|'), QChar('\'')})
        result.replace(c, QLatin1Char('_'));
    // Several replaced characters in a row collapse to one underscore: "a / b" first becomes
    // "a___b" and then "a_b".
    static const QRegularExpression underscores(QStringLiteral("_{2,}"));
    result.replace(underscores, QStringLiteral("_"));
    // A name never refers to a folder above or to the folder itself.
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    result.replace(dots, QStringLiteral("."));
    // A name reduced to a lone dot is emptied, so callers see the same empty result as when
    // nothing was left.
    if (result == QLatin1String("."))
        result.clear();

    // Only a change beyond the whitespace cleanup triggers the question, because the result is
    // compared with the simplified text. A refusal returns an empty text, just like a name with
    // nothing left.
    if ((encodingChanged || result != simplified) && ask) {
        const QMessageBox::StandardButton answer = Prompter::instance()->message(
            nullptr, QMessageBox::Information, tr("Dateiname"),
            tr("Der Dateiname wurde korrigiert: <br>%1 --> <br><b>%2</b><br><br>Wollen Sie diesen Namen verwenden?")
                .arg(name.toHtmlEscaped(), result.toHtmlEscaped()),
            QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return result;
}
