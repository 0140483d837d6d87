#ifndef ADDRESSIMPORT_H
#define ADDRESSIMPORT_H

#include "athlete.h"
#include "club.h"
#include "kesudblist.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

// The base of every reader that turns one outside file into register records: it fills
// a club list and a person list, numbering what it appends -1, -2, … by which persons
// name their clubs until the merge engine maps them to database IDs. The merge helpers
// list each club and person once, however often the file repeats them.
class AddressImport : public QObject
{
    Q_OBJECT

public:
    explicit AddressImport(const QString &fileName);
    ~AddressImport() override;

    // Clears the lists, then reads clubs, then persons; each pass runs only when the one
    // before succeeded. False with the reason in m_message.
    virtual bool run();
    virtual bool importClubs() = 0;
    virtual bool importAthletes() = 0;

    // The listed club of the same normalised name (another ID); 0 when none.
    int findVerein(const Club &club) const;
    // Completes the listed club of that name from the club, or appends it.
    bool mergeVerein(const Club &club);
    // The listed person that is the same (another ID); 0 when none.
    int findSportler(const Athlete &athlete) const;
    // Appends the person unless listed, with nation, ID and role completed.
    bool mergeSportler(const Athlete &athlete);

    // The reason of a failure or a hint, as rich text (the import shows it in a rich-text
    // box): what it quotes of the file, its name among it, is escaped.
    QString m_message;
    QString m_fileName;
    KesuDBList<Club> m_clubs;
    KesuDBList<Athlete> m_athletes;
    // For formats read line by line: the lines that gave no person, and the lines each
    // listed person was read from (by import ID), so that the report can name the lines
    // that were not taken in.
    QList<int> m_droppedLines;
    QHash<int, QList<int>> m_athleteLines;

private:
    // Positions in a list by a key that every two entries the merge helpers take for the
    // same share; the candidates are then checked with the real comparison. A list of
    // thousands of clubs or persons is searched without walking it for every row. The
    // lists are public and filled by the readers as well: entries appended since the last
    // search are indexed on the next, and a list that shrank is indexed anew.
    struct Index
    {
        QHash<QString, QVector<int>> positions;
        int indexed = 0;
    };
    template <class Record, class Key>
    const QVector<int> &candidates(const KesuDBList<Record> &list, Index &index, const Record &probe, Key key) const;
    int clubPosition(const Club &club) const;

    mutable Index m_clubIndex;
    mutable Index m_athleteIndex;
};

#endif // ADDRESSIMPORT_H
