#ifndef ONSCREENKEYBOARD_H
#define ONSCREENKEYBOARD_H

#include "installable.h"

#include <QString>

class QObject;

// The on-screen keyboard is an input-context plug-in ("vkim") that is not part of this
// program. This class is the one place that finds it, creates its input context and
// talks to it; without the plug-in every call does nothing. Tests install a fake.
class OnScreenKeyboard : public Installable<OnScreenKeyboard>
{
public:
    virtual ~OnScreenKeyboard();

    // The installed keyboard; the real one until another is installed.
    static OnScreenKeyboard *instance();

    // The plug-in key the program looks for.
    static QString pluginKey() { return QStringLiteral("vkim"); }

    // Whether an input-context plug-in with the key is installed.
    virtual bool isInstalled() const;
    // Creates the input context once; false when that is not possible.
    virtual bool create();
    virtual bool exists() const;
    // Hands a VkImEvent of the type with the text to the input context, when there is one.
    virtual void send(int type, const QString &text);

private:
    QObject *context = nullptr;
};

#endif // ONSCREENKEYBOARD_H
