#ifndef WEBDIALOGS_H
#define WEBDIALOGS_H

#include "webprompts.h"

#include <QPointer>

class ProgressWindow;

// The web access's questions and notices as message boxes through the program's
// prompter, and the download's progress window.
class WebDialogs : public WebPrompts
{
public:
    WebDialogs();
    ~WebDialogs() override;

    void notice(Icon icon, const QString &title, const QString &text) override;
    bool askYesNo(Icon icon, const QString &title, const QString &text, bool yesIsDefault) override;
    Offer offerUpdate(const QString &title, const QString &text, const QString &checkBoxText,
                      bool withDownload, bool *checkBoxTicked) override;
    void showProgress() override;
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void hideProgress() override;
    bool openFile(const QString &path) override;

    // Created at the first download, reused after.
    ProgressWindow *progressWindow() const;

private:
    ProgressWindow *ensureWindow();

    QPointer<ProgressWindow> window;
};

#endif // WEBDIALOGS_H
