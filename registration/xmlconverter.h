#ifndef XMLCONVERTER_H
#define XMLCONVERTER_H

#include "kesudblist.h"

#include <QObject>
#include <QString>

class Athlete;
class Club;
class Competition;
class TeamDataBase;
class TuMoLocationData;
class XmlDocument;
class XmlNode;

// What an importer asks of a converter between register records and the elements of an
// exchange file: whether a parsed document is of its format, and the records of its
// responsible person, competition, clubs, persons and teams. The converter keeps the
// error text of the operation that failed last, for the caller to show.
class XmlConverter : public QObject
{
public:
    XmlConverter();
    ~XmlConverter() override;

    virtual bool checkDocument(const XmlDocument &document) = 0;
    virtual bool readResponsible(const XmlNode &node, Club &club) = 0;
    virtual bool readCompetition(const XmlNode &node, Competition &competition) = 0;
    virtual bool isClub(const XmlNode &node) = 0;
    virtual bool readClub(const XmlNode &node, Club &club, KesuDBList<TuMoLocationData> &venues) = 0;
    virtual bool isAthlete(const XmlNode &node) = 0;
    virtual bool readPerson(const XmlNode &node, const KesuDBList<Club> &clubs, Athlete &person) = 0;
    // A format without teams accepts everything here.
    virtual bool isTeam(const XmlNode &node);
    virtual bool readTeam(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                          TeamDataBase &team);

    // Why a read or write failed, as rich text for a message box: values taken from a
    // file or a record are escaped in it.
    QString errorText;
};

#endif // XMLCONVERTER_H
