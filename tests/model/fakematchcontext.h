#ifndef FAKEMATCHCONTEXT_H
#define FAKEMATCHCONTEXT_H

#include "tumomatchcontext.h"

#include <QHash>
#include <QList>

// A competition stand-in for match and ranking tests: slot n is team ID 100 + n and is
// named "T<n>"; marks, logos and the competition ID are set by the test.
class FakeMatchContext : public TuMoMatchContext
{
public:
    explicit FakeMatchContext(int id = 1) : m_id(id) {}

    int competitionID() const override { return m_id; }
    TuMoDB *database() const override { return nullptr; }
    int teamID(int ref) const override { return ref < 0 && ref >= -999 ? 100 - ref : 0; }
    QString teamName(int ref) override
    {
        if (ref >= 0)
            return QStringLiteral("???");
        QString name = names.value(ref, QStringLiteral("T%1").arg(-ref));
        if (isOutOfCompetition(ref, false))
            name += QStringLiteral(" (AK)");
        return name;
    }
    QImage teamLogo(int ref) override { return logos.value(ref); }
    int teamLogoKind() const override { return logoKind; }
    bool isOutOfCompetition(int ref, bool force) const override
    {
        if (!force && ignoreOutOfCompetition)
            return false;
        return outOfCompetition.contains(ref);
    }

    QHash<int, QString> names;
    QHash<int, QImage> logos;
    QList<int> outOfCompetition;
    bool ignoreOutOfCompetition = false;
    int logoKind = 0;

private:
    int m_id;
};

#endif // FAKEMATCHCONTEXT_H
