/*
 * Keeps the one installed WebPrompts in a file-level pointer and hands it out through instance(),
 * or, when none is set, a logging fallback created on the first call.
 */
#include "webprompts.h"

#include <QDebug>

namespace {

// Without a screen nobody can answer: notices go to the debug log, questions get no.
class LoggingPrompts : public WebPrompts
{
public:
    void notice(Icon, const QString &title, const QString &text) override
    {
        qWarning().noquote() << "web notice" << title << text;
    }
    bool askYesNo(Icon, const QString &title, const QString &text, bool) override
    {
        qWarning().noquote() << "web question answered no:" << title << text;
        return false;
    }
    Offer offerUpdate(const QString &title, const QString &text, const QString &, bool, bool *ticked) override
    {
        qWarning().noquote() << "update offer declined:" << title << text;
        if (ticked)
            *ticked = false;
        // Declined, not Dismissed, with the check box reported unticked, as if No had been
        // pressed.
        return Offer::Declined;
    }
    void showProgress() override {}
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void hideProgress() override {}
    bool openFile(const QString &path) override
    {
        qWarning().noquote() << "cannot open without a desktop:" << path;
        return false;
    }
};

WebPrompts *installed = nullptr;

} // namespace

WebPrompts::~WebPrompts()
{
    // Prompts destroyed while installed uninstall themselves, so instance() falls back to logging
    // instead of returning a deleted object.
    if (installed == this)
        installed = nullptr;
}

WebPrompts *WebPrompts::instance()
{
    static LoggingPrompts fallback;
    return installed ? installed : &fallback;
}

void WebPrompts::install(WebPrompts *prompts)
{
    installed = prompts;
}
