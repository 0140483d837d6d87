#ifndef TUMOXMLCONVERTER_H
#define TUMOXMLCONVERTER_H

#include "imagereader.h"
#include "xmlconverter.h"
#include "xmlnode.h"
#include "xmltextlimits.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class PictureBudget;
class QThreadPool;
class TuMoCompetition;
class TuMoMatch;
class TuMoTeamData;
struct TuMoCompetitionHeader;

// The registration and competition files (root element "cycleball_notification"): writes
// a club's registration or a whole competition into an XmlDocument, and reads clubs,
// persons, teams, venues and a whole competition back. The files name everything by name;
// the only identifier they carry is a competition's uuid. Lists read from a file carry
// provisional IDs (-1, -2, … by position) by which persons name their clubs and teams
// their players, until an import maps them to database IDs.
//
// The reader is lenient about order and depth (a field is the first element of its name
// below its record) but strict about what could do harm: a uuid is taken only in the
// shape of our own (any other gives the competition a fresh one), option indices and the
// numbers of matches must lie in their ranges, else the read fails with a message in
// errorText. A field's value is its element's own text; markup nested in a field is no
// part of it. How long a text may be is checked on the whole document before anything
// of it is read (checkTextLengths), after the document's scan refused the texts that are
// surely too long before parsing.
//
// The clubs' logos are checked by the picture worker before anything of the file is
// read, each once (by its bytes), all of them under one budget of time; what a check
// found is what readClub() stores, as PNG as the register keeps logos. The checks may run on another thread while the window
// shows their progress (checkTexts, checkLogoAt, finishLogoChecks, takeLogoChecks), or all
// at once in the caller's thread (checkTextLengths).
class TuMoXmlConverter : public XmlConverter
{
    Q_OBJECT

public:
    // Option vectors hold at most a slot or special place for 999 teams.
    static constexpr int maxOptionIndex = 1018;
    static constexpr int maxMatchNumber = 100000;

    // The longest texts a file may hand over, in characters (see XmlTextLimits).
    static constexpr int maxFieldLength = XmlTextLimits::maxField;
    static constexpr int maxLongTextLength = XmlTextLimits::maxLongText;
    static constexpr int maxIconLength = XmlTextLimits::maxIcon;
    using TextLimits = XmlTextLimits;

    // The processor time the picture worker may spend on the logos of one file together
    // (a busy machine makes them take longer, not cost more). A real registration holds a
    // few logos of milliseconds each (40 take well under a second); the bound only ends a
    // file made to keep the worker busy, each of its logos just within the worker's bounds.
    static constexpr int maxLogosMs = 10000;

    // What the picture worker found of a logo.
    struct LogoCheck {
        ImageReader::Status status = ImageReader::Unchecked;
        QSize size;
        // What is stored of a picture (encodeLogo): a whole PNG within the size the club
        // view keeps as it came, any other as the PNG of the worker's picture fitted into
        // it. The picture and the logo's data are kept until then.
        QImage fitted;
        QByteArray data;
        QByteArray png;
    };

    TuMoXmlConverter();
    ~TuMoXmlConverter() override;

    // Writing: each operation adds its element to the given parent and returns it.
    XmlNode createRoot(XmlDocument &document);
    XmlNode writeSeason(const XmlNode &root, int season);
    XmlNode writeTournament(const XmlNode &root, const Competition &tournament);
    XmlNode writeCompetitionHeader(const XmlNode &root, const TuMoCompetitionHeader &header);
    // The club's contact person as the registration's responsible person; the null node,
    // with the reasons in errorText, when the contact lacks names or e-mail address.
    XmlNode writeResponsible(const XmlNode &root, const Club &club);
    // The number of teams written; -1 when one could not be written.
    int writeTeams(const XmlNode &root, const KesuDBList<Club> &clubs, const KesuDBList<Athlete> &athletes,
                   const KesuDBList<TuMoTeamData> &teams);
    int writeClubs(const XmlNode &root, const KesuDBList<Club> &clubs, const KesuDBList<TuMoLocationData> &venues);
    int writeCompetitionData(const XmlNode &root, const TuMoCompetition &competition);

    // A person whose club is not in the list is not written (null node, errorText).
    XmlNode writePerson(const XmlNode &parent, const KesuDBList<Club> &clubs, const Athlete &person, bool responsible);
    XmlNode writeTeam(const XmlNode &parent, const KesuDBList<Club> &clubs, const KesuDBList<Athlete> &athletes,
                      const TuMoTeamData &team);
    XmlNode writeClub(const XmlNode &parent, const Club &club, const KesuDBList<TuMoLocationData> &venues);
    XmlNode writeVenue(const XmlNode &parent, const TuMoLocationData &venue);
    XmlNode writeOptions(const XmlNode &parent, const QVector<QVariant> &options);
    XmlNode writeMatches(const XmlNode &parent, const QList<TuMoMatch> &matches);

    // Reading.
    bool checkDocument(const XmlDocument &document) override;
    // False, with errorText naming the element and its line, when an element's text or an
    // attribute's value is longer than it may be, or a logo is refused (checkTexts, then
    // every logo in turn in this thread under a budget of maxLogosMs). The whole file is
    // then refused: a record cut short, or left out, would be stored as something the file
    // did not say.
    bool checkTextLengths(const XmlDocument &document);
    // The texts alone; the logos of the document are then those of logos().
    bool checkTexts(const XmlDocument &document);
    // The logos of the document checkTexts() passed last, each once, in the order of the
    // file.
    const QVector<QByteArray> &logos() const { return m_logos; }
    // Asks the picture worker for a logo as the club view keeps it, a larger one fitted
    // into it; may run on any thread.
    static LogoCheck checkLogo(const QByteArray &data, PictureBudget *budget);
    // What is stored of a logo checked: its data when they are kept as they came, else the
    // PNG of the fitted picture; may run on any thread.
    static void encodeLogo(LogoCheck *check);
    // Whether the logos after this one are still checked: it is kept, or it is no picture.
    static bool isKept(const LogoCheck &check);

    // The checks of logos() in turn: checkLogoAt(0), checkLogoAt(1), … on one thread (it
    // may be another than the window's, while nothing else uses the converter); false when
    // the checks stop at that logo, which refuses the file. What is stored of a logo
    // (encodeLogo) is made on a thread of its own meanwhile, while the worker reads the next
    // logo; finishLogoChecks() waits for them. takeLogoChecks() then takes the checks made; the
    // logos after them are left unchecked for the reason the budget gives (spent or
    // cancelled). False, with errorText naming the first logo that refuses the file, or
    // saying that the checks took too long (empty when they were cancelled).
    bool checkLogoAt(int index, PictureBudget *budget);
    void finishLogoChecks();
    bool takeLogoChecks(const PictureBudget &budget);
    // Lower bounds let tests and the fuzz targets reach them with small files.
    void setTextLimits(const TextLimits &limits) { m_limits = limits; }
    bool readResponsible(const XmlNode &node, Club &club) override;
    bool readCompetition(const XmlNode &node, Competition &competition) override;
    bool isClub(const XmlNode &node) override;
    bool readClub(const XmlNode &node, Club &club, KesuDBList<TuMoLocationData> &venues) override;
    bool isAthlete(const XmlNode &node) override;
    bool readPerson(const XmlNode &node, const KesuDBList<Club> &clubs, Athlete &person) override;
    bool isTeam(const XmlNode &node) override;
    bool readTeam(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                  TeamDataBase &team) override;
    virtual bool readVenue(const XmlNode &node, TuMoLocationData &venue);
    virtual void readVenues(const XmlNode &node, KesuDBList<TuMoLocationData> &venues);

    // The first element of that name among the context's children, else the first found
    // in each child's subtree in turn.
    static XmlNode findElement(const XmlNode &context, const QString &tag);
    // Given the document node these start afresh (and take the responsible person);
    // given any other node they add what they find from there on. Given a list, readClubs
    // appends the line of each venue it appends; given a hash, readTeams adds the line of
    // each team element to the team's ID.
    bool readClubs(const XmlNode &node, KesuDBList<Club> &clubs, KesuDBList<TuMoLocationData> &venues,
                   QList<int> *venueLines = nullptr);
    bool readAthletes(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes);
    bool readTeams(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                   KesuDBList<TeamDataBase> &teams, QHash<int, QList<int>> *teamLines = nullptr);
    bool readCompetitionHeader(const XmlNode &node, TuMoCompetitionHeader &header);
    bool readOptions(const XmlNode &node, QVector<QVariant> &options);
    bool readMatches(const XmlNode &node, QList<TuMoMatch> &matches, TuMoCompetition *competition);
    // The whole competition into the given one, which must have a database (names are
    // looked up there); the ID of a stored competition with the same uuid is taken.
    bool readCompetitionData(const XmlNode &node, TuMoCompetition &competition);
    // False when the club's contact is a responsible person but not the club's contact.
    bool keepContact(const Club &club) const;
    // Whether the uuid of the competition last read had to be replaced by a fresh one.
    bool uidReplaced() const { return m_uidReplaced; }

    // The discipline texts of the files: "???" for a team that fits no row.
    static QString disciplineText(int discipline, int ageClass);
    // False, and both 0, for a text that names no row.
    static bool disciplineFromText(const QString &text, int *discipline, int *ageClass);

private:
    // While one read runs over a club list and a person list, their look-ups go through
    // indexes: a registration of thousands of persons asks for each person's club, and
    // for the person, many times over.
    class LookupScope;
    int clubIdOf(const KesuDBList<Club> &clubs, const Club &club) const;
    int personIdOf(const KesuDBList<Athlete> &athletes, const Athlete &person) const;
    int appendPerson(KesuDBList<Athlete> &athletes, const Athlete &person);

    bool readMatch(const XmlNode &element, TuMoMatch &match);
    // The uuid of the competition element below the node: the file's own when acceptable,
    // else a fresh one for a whole competition, empty for a registration.
    QString competitionUid(const XmlNode &node, const XmlNode &competition);

    const KesuDBList<Club> *m_indexedClubs = nullptr;
    QHash<QString, QVector<int>> m_clubsByName;
    const KesuDBList<Athlete> *m_indexedPersons = nullptr;
    QHash<int, QVector<int>> m_personsByClub;
    // Why a logo in that element and line refuses the file; empty for one that is kept.
    static QString logoRefusal(const QString &tag, int line, const LogoCheck &check);
    // The check of a logo, checked now when none was taken before.
    LogoCheck checkedLogo(const QByteArray &data);

    TextLimits m_limits;
    QVector<QByteArray> m_logos;
    // The element and line each of m_logos first stands in.
    QVector<QPair<QString, int>> m_logoPlaces;
    // The checks of m_logos so far, by their index; their PNGs are made by m_encoders.
    std::vector<LogoCheck> m_logoChecks;
    int m_logosChecked = 0;
    std::unique_ptr<QThreadPool> m_encoders;
    QHash<QByteArray, LogoCheck> m_checkedLogos;
    // For the logos read without a check before.
    std::unique_ptr<PictureBudget> m_lateBudget;
    // The lines of the venues the last readClub() read, in their order.
    QList<int> m_venueLines;
    QString m_replacedUidText;
    QString m_freshUid;
    bool m_uidReplaced = false;
};

#endif // TUMOXMLCONVERTER_H
