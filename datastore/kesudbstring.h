#ifndef KESUDBSTRING_H
#define KESUDBSTRING_H

#include <QMetaType>
#include <QString>

// A display name paired with a database ID: the entry of every selector and combo box.
class KesuDBString
{
public:
    KesuDBString(const QString &name = QString(), int id = 0) : name(name), id(id) {}

    bool operator==(const KesuDBString &other) const { return id == other.id && name == other.name; }
    bool operator!=(const KesuDBString &other) const { return !(*this == other); }

    QString name;
    int id;
};

Q_DECLARE_METATYPE(KesuDBString)

#endif // KESUDBSTRING_H
