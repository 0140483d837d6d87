#ifndef APPLICATIONWINDOW_H
#define APPLICATIONWINDOW_H

#include "actiontexts.h"
#include "reglementdb.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTranslator>

class KesuDB;
class KesuDialog;
class QAbstractButton;
class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QMessageBox;
class QPushButton;

// The main-window frame from which the application's window derives: the process-wide
// identity, the menu bar of numbered entries (File, Settings, Tools, Application, Help),
// languages and translators, fonts, styles, name format and decimal separator, help and
// about box, the choice of the database file with the backup copy, the turning of Unix
// termination signals into an orderly close, and the close road that does not end the
// program while an editor holds unsaved changes.
class ApplicationWindow : public QMainWindow
{
    Q_OBJECT

public:
    ApplicationWindow(const QString &name, const QString &version, const char *helpFile,
                      bool withRulebook);
    ~ApplicationWindow() override;

    static QString actionText(int id) { return ActionTexts::text(id); }
    static bool useTouchInput();
    // The mail address for bug reports and offers to translate.
    static QString supportAddress();
    static void aboutBox(QWidget *parent, const QString &programText);
    // SIGHUP, SIGQUIT, SIGTERM and SIGINT close every window through the event loop
    // (TerminationSignals); main installs them earlier, this makes sure of it.
    static void setupUnixSignals();

    // The database file: the standard file, or the alternative one named in the settings.
    static bool switchDBpossible();
    static bool alternativeDB();
    static QString alternativeDBPath();
    static QString getFullDBName(const char *dbFile);
    static QString getFullDBName();
    // Makes `alternativeFile` (empty: the standard file) the database in use. The setting
    // names the new file only once it opened; a failed open puts the previous file back.
    static bool switchDB(KesuDB *db, const QString &alternativeFile, bool force);
    static bool openDatabase(QWidget *parent, KesuDB *db);
    // Replaces the standard file by a checked copy of `source` and opens it on `db`.
    static bool replaceStandardDB(KesuDB *db, const QString &source);

    virtual void readSettings();

    QString language() const { return currentLanguage; }
    QString databaseFileName() const { return databaseFile; }
    QMenu *menuFile() const { return fileMenu; }
    QMenu *menuSettings() const { return settingsMenu; }
    QMenu *menuTools() const { return toolsMenu; }
    QMenu *menuApplication() const { return applicationMenu; }
    QMenu *menuHelp() const { return helpMenu; }
    QDialog *languageChooser() const { return languageDialog; }
    QPushButton *languageCornerButton() const { return languageButton; }
    QAction *tooltipEntry() const { return tooltipAction; }
    QMessageBox *languageNotice() const { return languageInfoBox; }

public slots:
    void setLanguage(const QString *lang);
    virtual void languageChanged();
    void help();
    virtual void about();
    void aboutQt();
    void tutorials();
    void setupColors();
    bool saveAs();
    void toggleFullScreen();
    virtual void chooseFont();
    void styleSelected(QAction *action);
    void setLanguage();
    void tellCloseFailed();
    void nameFormatSelected(QAction *action);
    void dezimalTrennerSelected(QAction *action);
    void languageSelected(QAbstractButton *button);
    void chooseLang();
    void toggleVirtualStore();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    void createMenus();
    void createLanguageDialog();
    void updateLanguageButton(const QString &code, QAbstractButton *button);
    void askFallbackLanguage();
    static QString announceAlternative(const QString &path);
    // The editors open anywhere in the program; they hold back a close or a database switch.
    static QList<QPointer<KesuDialog>> openEditors();

    QMenu *helpMenu;
    QMenu *fileMenu;
    QMenu *settingsMenu;
    QMenu *toolsMenu;
    QMenu *applicationMenu;
    QMenu *nameFormatMenu;
    QMenu *decimalMenu;
    QWidget *extraActionsWidget;
    QString helpFile;
    QAction *tooltipAction;
    QAction *aboutAction;
    QString databaseFile;
    QMessageBox *languageInfoBox;
    QString currentLanguage;
    QActionGroup *nameFormatGroup;
    QActionGroup *decimalGroup;
    QString selectedLanguage;
    QDialog *languageDialog;
    QPushButton *languageButton;
    // The rulebook of the language; opened only by a frame built with the rulebook option.
    ReglementDB rulebook;
    bool withRulebook;
    QAction *virtualStoreAction;
    QTranslator qtTranslator;
    QTranslator appTranslator;
};

#endif // APPLICATIONWINDOW_H
