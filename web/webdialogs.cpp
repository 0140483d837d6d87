/*
 * Implements the web prompts with message boxes shown through the program's Prompter, and keeps
 * one progress window that showProgress() or setProgressMaximum() create on first use, while
 * setProgressValue() and hideProgress() act only on a window that already exists. The window is
 * held by a QPointer, so it reads as null once the widget has been deleted elsewhere, and the
 * destructor deletes whatever is left.
 */
#include "webdialogs.h"

#include "progresswindow.h"
#include "prompter.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QUrl>

namespace {

// Anything but Warning, Critical or Question, Information included, gets the information icon.
QMessageBox::Icon boxIcon(WebPrompts::Icon icon)
{
    switch (icon) {
    case WebPrompts::Icon::Warning: return QMessageBox::Warning;
    case WebPrompts::Icon::Critical: return QMessageBox::Critical;
    case WebPrompts::Icon::Question: return QMessageBox::Question;
    default: return QMessageBox::Information;
    }
}

} // namespace

WebDialogs::WebDialogs() = default;

WebDialogs::~WebDialogs()
{
    delete window;
}

void WebDialogs::notice(Icon icon, const QString &title, const QString &text)
{
    Prompter::instance()->message(nullptr, boxIcon(icon), title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WebDialogs::askYesNo(Icon icon, const QString &title, const QString &text, bool yesIsDefault)
{
    return Prompter::instance()->message(nullptr, boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No,
                                         yesIsDefault ? QMessageBox::Yes : QMessageBox::No)
           == QMessageBox::Yes;
}

WebPrompts::Offer WebDialogs::offerUpdate(const QString &title, const QString &text, const QString &checkBoxText,
                                          bool withDownload, bool *checkBoxTicked)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Parented to the box, the check box lives as long as it, so its state can still be read after
    // exec() returns.
    auto *check = new QCheckBox(checkBoxText, &box);
    box.setCheckBox(check);
    if (withDownload) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int result = Prompter::instance()->exec(&box);
    if (checkBoxTicked)
        *checkBoxTicked = check->isChecked();
    if (result == QMessageBox::Yes)
        return Offer::Accepted;
    // OK counts as declining, as it is the only button when no download is offered; any other
    // result, such as closing the box, is a dismissal.
    if (result == QMessageBox::No || result == QMessageBox::Ok)
        return Offer::Declined;
    return Offer::Dismissed;
}

ProgressWindow *WebDialogs::progressWindow() const
{
    return window;
}

ProgressWindow *WebDialogs::ensureWindow()
{
    if (!window)
        window = new ProgressWindow;
    return window;
}

void WebDialogs::showProgress()
{
    ensureWindow()->show();
}

void WebDialogs::setProgressMaximum(int maximum)
{
    ensureWindow()->setMaximum(maximum);
}

void WebDialogs::setProgressValue(int value)
{
    if (window)
        window->setValue(value);
}

void WebDialogs::hideProgress()
{
    if (window)
        window->hide();
}

bool WebDialogs::openFile(const QString &path)
{
    return Prompter::instance()->openUrl(QUrl::fromLocalFile(path));
}
