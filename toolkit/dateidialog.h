#ifndef DATEIDIALOG_H
#define DATEIDIALOG_H

#include <QDialog>
#include <QList>
#include <QString>

#include "kesudbstring.h"

class KesuComboBox;
class KesuDBSelector;
class QLineEdit;
class QRadioButton;

// The small modal dialog in which the user picks the format and the name of a file to
// import or export: a format selector, a name field with a browse button, OK and Cancel.
// On OK it completes the name (default folder, the format's suffix) and checks it: an
// import file must exist and be readable, an export file that exists needs the user's
// consent to be replaced. The old file is not touched here: whoever writes the new one
// writes it beside it and puts it in place when complete (QSaveFile, FileReplacer).
//
// Also home of the default data folder and of the sanitiser for file names made from
// user data, which many parts of the program use without the dialog.
class DateiDialog : public QDialog
{
    Q_OBJECT

public:
    // One row of a format table; a table ends with a row whose name is null.
    struct FileType
    {
        const char *name;
        int id;
    };

    // A null table selects the default table of the direction; a null interactive pointer
    // means no "interactive" button.
    DateiDialog(QWidget *parent, bool import, const FileType *types = nullptr, int defaultType = 0,
                bool *interactive = nullptr);
    ~DateiDialog() override;

    // An extra folder offered in the file browser's side bar.
    void setPath(const QString &path);
    QString path() const { return extraPath; }
    void setFilename(const QString &name);
    // The chosen format; 0 when onlyIfAccepted and the dialog was not accepted.
    int getType(bool onlyIfAccepted);
    const char *getSuffix();
    // The completed name after OK, else an empty text.
    QString getFilename();
    void setInteractive(bool on);

    // The user's data folder ~/Dedivori/ (created when missing), ending in "/".
    static QString defaultDir();
    // A bare file name made safe from user data; asks when it had to change the name
    // (and ask is true); an empty result means refused or nothing left.
    static QString checkFilename(const QString &name, bool ask);
    // The default format tables.
    static const FileType *defaultTypes(bool import);

    QLineEdit *nameField() const { return nameEdit; }
    KesuDBSelector *formatChooser() const { return selector; }
    KesuComboBox *formatSelector() const;

public slots:
    void BrowseFile();
    void toggleInteractiv(bool checked);
    void done(int r) override;

protected:
    bool isImport() const { return importMode; }
    void showEvent(QShowEvent *event) override;

private:
    int currentType() const;
    void selectType(int id);
    void warn(const QString &text);
    static bool canBeReplaced(const QString &name);

    KesuDBSelector *selector;
    QList<KesuDBString> formats;
    QLineEdit *nameEdit;
    QString extraPath;
    bool importMode;
    bool *interactiveFlag;
    QRadioButton *interactiveButton = nullptr;
};

#endif // DATEIDIALOG_H
