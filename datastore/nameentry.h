#ifndef NAMEENTRY_H
#define NAMEENTRY_H

#include <QString>

// One entry of the free list of names (table namen).
class NameEntry
{
public:
    NameEntry() : m_id(0) {}
    NameEntry(const QString &name, int id) : m_id(id < 1 ? 0 : id) { setName(name); }

    const QString &name() const { return m_name; }
    // Stores the text simplified.
    void setName(const QString &text) { m_name = text.simplified(); }
    int id() const { return m_id; }
    void setId(int id) { m_id = id < 1 ? 0 : id; }

private:
    QString m_name;
    int m_id;
};

#endif // NAMEENTRY_H
