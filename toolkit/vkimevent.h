#ifndef VKIMEVENT_H
#define VKIMEVENT_H

#include <QEvent>
#include <QString>

// The event that the on-screen keyboard understands: type 1000 (set-up, empty text) right
// after its input context was created, type 1001 (the language code) at every language
// change.
class VkImEvent : public QEvent
{
public:
    enum { SetupType = QEvent::User, LanguageType = QEvent::User + 1 };

    VkImEvent(int type, const QString &text);
    ~VkImEvent() override;

    QString text;
};

#endif // VKIMEVENT_H
