#ifndef WEBPROMPTS_H
#define WEBPROMPTS_H

#include <QString>

// What the web access asks and tells the user. The request queue and the update logic
// have no widgets of their own: they go through the installed prompts, which the program
// fills with message boxes and a progress window (WebDialogs). Until then a fallback
// writes every notice to the debug log and answers every question with no.
class WebPrompts
{
public:
    enum class Icon { Information, Warning, Critical, Question };
    // How an offer of a new version ended: No or OK, Yes, or any other way of closing.
    enum class Offer { Declined, Accepted, Dismissed };

    virtual ~WebPrompts();

    static WebPrompts *instance();
    // Installs prompts (not owned); nullptr restores the fallback.
    static void install(WebPrompts *prompts);

    // A box with a single OK button.
    virtual void notice(Icon icon, const QString &title, const QString &text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(Icon icon, const QString &title, const QString &text, bool yesIsDefault) = 0;
    // The offer of a new version, with a check box whose state comes back in
    // `checkBoxTicked`. With `withDownload` the box has Yes and No, otherwise OK alone.
    virtual Offer offerUpdate(const QString &title, const QString &text, const QString &checkBoxText,
                              bool withDownload, bool *checkBoxTicked) = 0;

    // The download's progress window; a maximum below 1 shows a busy indicator.
    virtual void showProgress() = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void hideProgress() = 0;

    // Opens a file in the desktop's default program for its type.
    virtual bool openFile(const QString &path) = 0;
};

#endif // WEBPROMPTS_H
