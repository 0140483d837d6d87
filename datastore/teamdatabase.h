#ifndef TEAMDATABASE_H
#define TEAMDATABASE_H

#include <QList>
#include <QString>

// The data store's record of a team: a named team of one discipline and age class with
// its regular players and substitutes as athlete IDs. It checks itself and compares
// itself with other teams (equal, the same team, a very similar team). It has no table of
// its own; the application's team record derives from it and stores it.
class TeamDataBase
{
public:
    enum CheckFlag {
        NoRegulars = 0x01,     // no regular, or a regular listed twice
        NoName = 0x02,
        NoAgeClass = 0x04,
        NoDiscipline = 0x08,
        BadSubstitutes = 0x10  // a substitute listed twice, or also a regular
    };

    TeamDataBase();
    virtual ~TeamDataBase();

    // Stores the name with white space simplified.
    void setName(const QString &text);

    virtual void clear();
    // Computes errorFlags; true when none is set.
    virtual bool check();

    bool operator==(const TeamDataBase &other) const;
    bool operator!=(const TeamDataBase &other) const { return !(*this == other); }

    // The same players (in any order), discipline and extra number; names do not matter.
    bool isSame(const TeamDataBase &other) const;
    bool sameStarters(const TeamDataBase &other) const;
    // Whether as many of this team's players as the larger team has regulars also play in
    // the other team (regulars counted first). Not symmetric.
    bool isSimilar(const TeamDataBase &other) const;
    bool contains(int athleteId) const;

    // What the record lists need.
    int listId() const { return id; }
    QString listName() const { return name; }
    static QString listKind() { return QStringLiteral("Team"); }

    QString teamClass;
    QList<int> regulars;
    QList<int> substitutes;
    int discipline;   // 1 "2er Radball", 2 "2er Radpolo", 3 "5er Radball", 0 none
    int extra;
    int ageClass;
    int lastError;    // KesuDB error code of the last database operation
    int errorFlags;
    QString name;
    int id;
};

#endif // TEAMDATABASE_H
