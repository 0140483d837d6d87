#ifndef NATIONS_H
#define NATIONS_H

#include "nameicon.h"

#include <QStringList>

// The nations (three-letter IOC code and country), one NameIcon table with 36 default
// rows whose flags come from "LOGOS/Nationen/".
class Nations : public NameIcon
{
public:
    Nations();
    ~Nations() override;
    Nations(const Nations &) = default;
    Nations &operator=(const Nations &) = default;

    bool createTable(KesuDB *db) override;

    Nations &operator=(const NameIcon &other);

    // The 36 built-in codes, in the order of the default table.
    static void defaultCodes(QStringList &out);
    // The codes of the table; the built-in ones (and true) when it is missing, unreadable
    // or empty.
    bool getCodes(KesuDB *db, QStringList &out);

    static Nations fromName(KesuDB *db, const QString &code);
    static Nations fromId(KesuDB *db, int id);
};

#endif // NATIONS_H
