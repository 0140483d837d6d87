// The frame's choice of the database file, the alternative database and the backup copy.
#include "applicationwindow.h"

#include "databasecopy.h"
#include "dateidialog.h"
#include "filehelpers.h"
#include "kesudb.h"
#include "kesudialog.h"
#include "kesuprops.h"
#include "prompter.h"
#include "showmessage.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

// The settings key that holds the path of the alternative database file; an absent or empty value
// means the standard file is in use.
const QString alternativeKey = QStringLiteral("ALTERNATIVE_DB");

// The name depends only on the application name: an application called TuMo gets TuMo.ldb, and any
// other gets dummy.ldb.
QString standardFileName()
{
    return QCoreApplication::applicationName() == QLatin1String("TuMo") ? QStringLiteral("TuMo.ldb")
                                                                         : QStringLiteral("dummy.ldb");
}

} // namespace

bool ApplicationWindow::switchDBpossible()
{
    // Any open editor blocks the switch. Only the first editor found is named in the debug output,
    // while the message asks the user to close all of them.
    const QList<QPointer<KesuDialog>> editors = openEditors();
    if (editors.isEmpty())
        return true;
    qDebug() << "switchDBpossible - found" << editors.first()->metaObject()->className();
    Prompter::instance()->message(nullptr, QMessageBox::Critical, QString(),
        tr("Wechsel der Datenbank nicht möglich!<p>Schließen Sie alle offenen Dialoge "
           "und führen danach den Datenbankwechsel aus."));
    return false;
}

QString ApplicationWindow::alternativeDBPath()
{
    // The value is read from QSettings on every call, so a path that switchDB has just stored is
    // seen at once by alternativeDB and getFullDBName.
    return QSettings().value(alternativeKey).toString();
}

bool ApplicationWindow::alternativeDB()
{
    return !alternativeDBPath().isEmpty();
}

QString ApplicationWindow::announceAlternative(const QString &path)
{
    // The path is handed back unchanged, so a caller can announce the file and use its name in one
    // expression.
    Prompter::instance()->message(nullptr, QMessageBox::Information, QCoreApplication::applicationName(),
        tr("Hinweis:<p>Sie verwenden die <b>alternative Datenbank</b><br>'%1'").arg(path));
    return path;
}

// An alternative path in the settings wins over the given name and is announced each time it is
// resolved; otherwise the given name is returned as it stands, converted from UTF-8.
QString ApplicationWindow::getFullDBName(const char *dbFile)
{
    const QString path = alternativeDBPath();
    if (!path.isEmpty())
        return announceAlternative(path);
    qDebug() << "getFullDBName for package" << QCoreApplication::applicationName();
    return QString::fromUtf8(dbFile);
}

QString ApplicationWindow::getFullDBName()
{
    qDebug() << "getFullDBName for package" << QCoreApplication::applicationName();
    const QString standard = standardFileName();
    // For any application other than TuMo the placeholder name is returned without looking at the
    // settings, so nothing is announced; for TuMo the settings may still replace TuMo.ldb.
    if (standard == QLatin1String("dummy.ldb"))
        return standard;
    return getFullDBName(standard.toUtf8().constData());
}

bool ApplicationWindow::switchDB(KesuDB *db, const QString &alternativeFile, bool force)
{
    // force skips the editor check; replaceStandardDB passes true because it has already made that
    // check before copying.
    if (!force && !switchDBpossible())
        return false;
    // Both language properties are read from the file that is open now and written into the new
    // file's table after the switch, so the interface language stays the same across files;
    // LANGUAGE falls back to DE.
    const QString fallback = KesuProps::instance()->get("ZEZ_LANGUAGE");
    const QString language = KesuProps::instance()->get("LANGUAGE", "DE");
    // The old path is kept so that a failed open can reopen it; when it is empty, nothing is
    // reopened.
    const QString previous = db->path();

    // An empty alternativeFile means the standard file. For example, for TuMo, switchDB(db, "", …)
    // opens TuMo.ldb and then stores an empty setting, which alternativeDB reads as no
    // alternative.
    const QString path = alternativeFile.isEmpty() ? standardFileName() : announceAlternative(alternativeFile);
    if (!openDatabaseFile(db, path)) {
        // The error text is taken before the previous file is reopened, so the message reports the
        // failed open.
        const QString error = db->lastErrorText();
        // The user keeps working on the file that was open before.
        if (!previous.isEmpty())
            openDatabaseFile(db, previous);
        Prompter::instance()->message(nullptr, QMessageBox::Critical, QString(), error,
                                      QMessageBox::Abort, QMessageBox::Abort);
        return false;
    }
    // Only a file that opened is remembered for the next start.
    QSettings().setValue(alternativeKey, alternativeFile);
    // A new file gets its property table here.
    KesuProps::instance()->setDB(db);
    KesuProps::instance()->setString("LANGUAGE", language);
    KesuProps::instance()->setString("ZEZ_LANGUAGE", fallback);
    // The open announced the file before the setting named it; announce it again.
    emit db->newDB();
    return true;
}

bool ApplicationWindow::replaceStandardDB(KesuDB *db, const QString &source)
{
    if (!switchDBpossible())
        return false;
    const QString standard = standardFileName();
    QString error;
    // A source that already is the standard file, compared by absolute path, is not copied onto
    // itself; in that case the standard file is only reopened.
    if (QFileInfo(source).absoluteFilePath() != QFileInfo(standard).absoluteFilePath()
        && !DatabaseCopy::copy(source, standard, &error)) {
        Prompter::instance()->message(nullptr, QMessageBox::Critical, QString(),
            tr("Die angegebenen Datei kann nicht verwendet werden!<br><b>%1</b>").arg(error.toHtmlEscaped()));
        return false;
    }
    // force is true because the editor check was made at the start of this method.
    return switchDB(db, QString(), true);
}

// A cancelled dialog offers a return to the standard file, but only while an alternative is set.
// An existing file is test-opened, and the user then picks whether to use it as the alternative or
// to replace the standard file with it. A missing name is offered for creation as the new
// alternative.
bool ApplicationWindow::openDatabase(QWidget *parent, KesuDB *db)
{
    if (!switchDBpossible())
        return false;
    const QString previous = db->path();
    const QString title = parent ? parent->windowTitle() : QString();

    QFileDialog dialog(parent, tr("Datenbank öffnen"), QString(), tr("Datenbank (*.ldb)"));
    // AnyFile mode lets the user type a name that does not exist yet; such a name leads to the
    // creation branch at the end.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool chosen = Prompter::instance()->exec(&dialog) == QDialog::Accepted
                        && !dialog.selectedFiles().isEmpty();
    if (!chosen) {
        // Without an alternative in use, a cancel leaves the standard file open and asks nothing.
        if (!alternativeDB())
            return false;
        const auto answer = Prompter::instance()->message(parent, QMessageBox::Question, title,
            tr("Sie haben keine Datei ausgewählt.<p>Wollen Sie auf die <b>Standard Datenbank</b> wechseln?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::No)
            return false;
        return switchDB(db, QString(), false);
    }

    QString file = dialog.selectedFiles().first();
    if (QFileInfo::exists(file)) {
        // The file is opened on db only as a test. The error text is captured, and the previous
        // file is reopened at once, so db is back on its own file whatever the result; the real
        // switch happens later through switchDB or replaceStandardDB.
        const bool usable = openDatabaseFile(db, file, true);
        const QString error = db->lastErrorText();
        openDatabaseFile(db, previous);
        if (!usable) {
            Prompter::instance()->message(parent, QMessageBox::Critical, title,
                tr("Die angegebenen Datei kann nicht verwendet werden!<br><b>%1</b>").arg(error.toHtmlEscaped()));
            return false;
        }
        const int answer = Prompter::instance()->choice(parent, QMessageBox::Question, title,
            tr("Wie wollen Sie die Datenbank verwenden?<ul><li><b>Alternative Datenbank:</b><br>"
               "Die Datenbank wird anstelle der Standard Datenbank verwendet.<br>"
               "Die alternative Datenbank sollte sich <b>niemals auf einem Wechseldatenträger</b> befinden!<br>"
               "</li><li><b>Standard Datenbank:</b><br>Die Standard Datenbank wird ersetzt. Dabei werden "
               "<b>die derzeitigen Daten überschrieben!</b><br>(z.B. Einspielen Datensicherung oder Export)</li></ul>"),
            {tr("alternativ"), tr("Standard"), QCoreApplication::translate("QPlatformTheme", "Cancel")}, 2, 2);
        // Answers follow the button list: 0 makes the file the alternative and 1 copies it over
        // the standard file. Cancel (index 2), or any other answer, returns false.
        if (answer == 0)
            return switchDB(db, file, false);
        if (answer == 1)
            return replaceStandardDB(db, file);
        return false;
    }

    // The name goes through addSuffix with ldb before it is shown, so the question names the same
    // file that switchDB will then open and store.
    addSuffix(file, QStringLiteral("ldb"));
    const auto answer = Prompter::instance()->message(parent, QMessageBox::Question, title,
        tr("Die Datei '%1' existiert nicht.<p><b>Soll sie neu angelegt und verwendet werden?</b>").arg(file),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return false;
    return switchDB(db, file, false);
}

bool ApplicationWindow::saveAs()
{
    // With no file name there is nothing to back up. A cancelled dialog or an empty target returns
    // true, so only a failed copy counts as failure.
    if (databaseFile.isEmpty())
        return false;
    // The type list ends with a null entry.
    static const DateiDialog::FileType types[] = {{"Pelto-Qt Datenbank", 10}, {nullptr, 0}};
    DateiDialog dialog(this, false, types, 5);
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return true;
    const QString target = dialog.getFilename();
    if (target.isEmpty())
        return true;
    qDebug() << "copy file to " << target << " ...";
    // The database in use comes from KesuProps; when there is none, or it has no connection, the
    // file named in databaseFile is copied instead.
    KesuDB *open = KesuProps::instance()->database();
    QString error;
    // A consistent copy of the database in use (after a switch that is no longer the file
    // chosen at start), written beside the target and put in place when complete, instead
    // of the raw bytes of a file that may be mid-write.
    const bool ok = (open && open->connection())
                        ? DatabaseCopy::copy(*open, target, &error)
                        : DatabaseCopy::copy(databaseFile, target, &error);
    if (!ok) {
        Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
            tr("Die Sicherung ist fehlgeschlagen!<br><br><b>") + error, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    return true;
}

void ApplicationWindow::toggleVirtualStore()
{
    // Only a window that offers the entry keeps the setting; this program does not.
    if (!virtualStoreAction)
        return;
    QSettings().setValue(QStringLiteral("EMULATE_VIRTUAL_STORE"), virtualStoreAction->isChecked());
}
