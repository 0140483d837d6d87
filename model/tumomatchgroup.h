#ifndef TUMOMATCHGROUP_H
#define TUMOMATCHGROUP_H

#include "kesudbstring.h"
#include "tumomatch.h"
#include "tumosubstitudelist.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Athlete;
class TuMoCompetition;
class TuMoDB;
class TuMoLocationData;
class TuMoRankingList;

// One group of a match day: its matches in playing order, where and when it is played,
// its officials, the substitutions of its matches and, for final rounds, a special
// ranking that fixes places by the winner or loser of given matches. A plain value: its
// matches are copied with it, so a change made through one copy never shows in another.
// It has no database or competition of its own; it uses those of its first match that
// has one.
class TuMoMatchGroup
{
    Q_DECLARE_TR_FUNCTIONS(TuMoMatchGroup)

public:
    // Option vector: 0 name, 1 venue, 2 date and time, 3 chief, 4 jury, 5 all-clubs flag,
    // 6 substitutions, 20 + i special place i + 1.
    enum { FirstSpecialOption = 20 };
    static const char *dateTimeFormat() { return "yyyy-MM-dd hh:mm"; }

    explicit TuMoMatchGroup(const QString &name = QString());

    bool operator==(const TuMoMatchGroup &other) const;
    bool operator!=(const TuMoMatchGroup &other) const { return !(*this == other); }

    QString name;
    // > 0 a venue, < 0 minus the ID of a club whose address is the venue, 0 none.
    int location = 0;
    bool allClubs = false;
    QDateTime dateTime;
    QString chiefText;
    QString jury;
    // Element p - 1: the team reference that defines place p; 0 leaves it open.
    QVector<int> specialRanking;
    QList<TuMoMatch> m_matchList;

    const QString &chief() const { return chiefText; }
    QStringList juryList() const { return jury.split(QLatin1Char('\n')); }
    TuMoSubstitudeList &substitudes() { return m_substitudes; }
    const TuMoSubstitudeList &substitudes() const { return m_substitudes; }

    TuMoDB *database() const;
    TuMoCompetition *competition() const;

    int nextMatchNumber() const;
    bool hasSymbolicTeams() const;
    bool hasPlaceholders() const;
    // Keeps a copy of a valid match; an invalid one is refused.
    bool addMatch(const TuMoMatch &match);
    void setMatchList(const QList<TuMoMatch> &matches) { m_matchList = matches; }
    // Copies the data into the first match of the same fixture.
    bool updateMatch(const TuMoMatch &data);
    bool setSpecialRanking(int place, const QString &text);

    // The stored form holds IDs; the exchange form names venues and persons.
    void setOptions(const QVector<QVariant> &options, bool exchangeForm);
    void getOptions(QVector<QVariant> &options, bool exchangeForm) const;

    bool getLocation(TuMoLocationData &out) const;
    // Texts from the register are HTML-escaped; with a map link when the address is complete.
    QString locationText(bool withMapLink) const;
    bool hostContact(Athlete &out) const;
    // {display name, team ID or reference}; winner and loser references left out.
    void getTeams(QList<KesuDBString> &out) const;

    // Adds the group ranking to the list; a group with a special ranking fills exactly
    // its places.
    void ranking(TuMoRankingList &out) const;

    void htmlMatches(QString &html, int splitAt, bool twoColumns) const;
    QString htmlCards() const;
    void dump() const;

    // Host of the map service used in venue links.
    static QString mapServiceHost;

private:
    void specialGroupRanking(TuMoRankingList &out) const;

    TuMoSubstitudeList m_substitudes;
};

#endif // TUMOMATCHGROUP_H
