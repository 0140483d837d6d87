#ifndef TUMOCOMPETITIONHEADER_H
#define TUMOCOMPETITIONHEADER_H

#include <QMetaType>
#include <QString>

// What identifies a competition in lists and in the database's change signal: its row
// ID, name, uuid, type (1 league, 2 tournament, 3 preliminary and final round, 4 world
// cup) and state (1 template, 2 preparation, 3 running, 4 finished).
struct TuMoCompetitionHeader
{
    int ID = 0;
    QString name;
    QString uuid;
    int type = 0;
    int state = 0;

    bool operator==(const TuMoCompetitionHeader &other) const
    {
        return ID == other.ID && name == other.name && uuid == other.uuid && type == other.type
            && state == other.state;
    }
    bool operator!=(const TuMoCompetitionHeader &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(TuMoCompetitionHeader)

#endif // TUMOCOMPETITIONHEADER_H
