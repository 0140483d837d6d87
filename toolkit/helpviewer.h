#ifndef HELPVIEWER_H
#define HELPVIEWER_H

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QUrl>

class QLineEdit;
class QTextBrowser;
class QToolButton;

// The one help window of the process: the HTML help of the language in use, opened by any
// help button at the anchor named after the asking window's class, with history buttons,
// a search field, and "setlang:" links that switch the help to another language folder.
class HelpViewer : public QFrame
{
    Q_OBJECT

public:
    // Shows the window (creating it on first use), scrolled to the anchor when one is
    // given, restored when minimised and raised above the other windows; the keyboard
    // focus stays with the window that had it. The help opens fully on the screen of the
    // window that asked (`owner`, else the active window) and stays above that window.
    static void showHelp(const QString &anchor, QWidget *owner = nullptr);
    static void showHelp(const char *anchor);
    // Points the help at `file`, looked up in `folder`, ".", the upper-case property
    // ZEZ_LANGUAGE and "DE", in this order. Does not show the window.
    static void setSource(const QString &folder, const QString &file);
    // The window, created on first use.
    static HelpViewer *instance();

    // A language code from a link, a setting or a translation may name a folder beside
    // the help only: letters, digits, "_" and "-".
    static bool isPlainFolderName(const QString &name);

    QTextBrowser *textBrowser() const { return browser; }

public slots:
    void setBackwardAvailable(bool available);
    void setForwardAvailable(bool available);
    void search();
    void checkAnchorClicked(const QUrl &anchor);

protected:
    void changeEvent(QEvent *event) override;

private:
    HelpViewer();
    void applySource(const QString &folder, const QString &file);
    void keepAbove(QWidget *owner);
    static QStringList searchPaths(const QString &folder);
    QString currentFile() const;

    QTextBrowser *browser;
    QToolButton *backButton;
    QToolButton *forwardButton;
    QLineEdit *searchLine;
};

#endif // HELPVIEWER_H
