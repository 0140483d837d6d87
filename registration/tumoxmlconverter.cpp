/*
 * Turns clubs, persons, teams and competitions into the XML notification file and reads them back.
 * Writing starts with createRoot and appends one element per record. A failing write leaves its
 * reason in errorText and returns a null node or -1. Reading first runs checkTextLengths: it
 * bounds the text of every element and attribute, and checks each distinct icon logo under a
 * shared time budget while a thread pool makes its PNG. The read functions then walk the tree
 * recursively and give each new record a negative provisional ID. Duplicates are matched through
 * indexes that a LookupScope builds for the outermost read only.
 */
#include "tumoxmlconverter.h"

#include "athlete.h"
#include "blobhelpers.h"
#include "club.h"
#include "competition.h"
#include "imagereader.h"
#include "picturebudget.h"
#include "picturedecoder.h"
#include "pictureworker.h"
#include "teamdatabase.h"
#include "tumocompetition.h"
#include "tumocompetitionheader.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumomatch.h"
#include "tumoteamdata.h"
#include "ucilicence.h"
#include "uid.h"
#include "xmldocument.h"

#include <QBuffer>
#include <QDate>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtDebug>

#include <algorithm>
#include <climits>

namespace {

// checkDocument accepts a document only when its outermost element has this tag, and createRoot
// writes it.
const QString rootTag = QStringLiteral("cycleball_notification");
// Used to write a competition's date and a person's birthday, and to parse the competition date on
// reading; text in any other shape reads as an invalid QDate.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// The discipline texts of the files. A five-player team is always Elite: that is the
// only age class the discipline has, and a team read without one would be invalid.
struct DisciplineRow
{
    // The exact text of a team's discipline element; disciplineFromText compares it with case.
    const char *text;
    int discipline;
    int ageClass;  // 0 fits every age class when writing
    // The age class a team gets when this text is read; it differs from ageClass only in the
    // five-player row, where 0 on writing becomes 6 on reading.
    int readAgeClass;
};

const DisciplineRow disciplineRows[] = {
    {"cycleball pupil U11", 1, 7, 7},
    {"cycleball pupil U13", 1, 1, 1},
    {"cycleball pupil U15", 1, 2, 2},
    {"cycleball juniors U17", 1, 3, 3},
    {"cycleball juniors U19", 1, 4, 4},
    {"cycleball elite U23", 1, 5, 5},
    {"cycleball elite", 1, 6, 6},
    {"cyclepolo pupil U15", 2, 2, 2},
    {"cyclepolo juniors U19", 2, 4, 4},
    {"cyclepolo elite", 2, 6, 6},
    {"cycleball team5 elite", 3, 0, 6},
};

// The provisional ID of a record read from a file: minus its place in the list.
template <class Record>
int appendProvisional(KesuDBList<Record> &list, Record record)
{
    // An empty list gives -1 and a list of two gives -3, so IDs stay distinct while records are
    // only appended, and none is 0, which the look-ups return for "not found".
    const int id = -(list.size() + 1);
    record.setId(id);
    list.append(record);
    return id;
}

// The look-ups of a read never ask the user, so they leave the list as it is.
int findSame(const KesuDBList<Club> &list, const Club &club)
{
    // find takes a non-const list, hence the cast; its result is passed on as it comes, and
    // callers read 0 as no match.
    return const_cast<KesuDBList<Club> &>(list).find(club, false);
}

// The list's own look-up, with the club compared first: persons of different clubs are
// never the same.
int findSame(const KesuDBList<Athlete> &list, const Athlete &person)
{
    // An entry with the person's own ID is skipped, so a person already in the list never matches
    // himself. The first match in list order wins; 0 means none.
    for (const Athlete &entry : list) {
        if (entry.clubId() == person.clubId() && entry.id() != person.id() && entry.isSame(person))
            return entry.id();
    }
    return 0;
}

// What Club::isSameName compares: the normalised names, ignoring case.
QString clubKey(const Club &club)
{
    // The key of m_clubsByName, so clubs whose names differ only in case land in the same bucket.
    return club.normalisedName().toCaseFolded();
}

// A field is the text of its element, without that of elements nested in it: read whole,
// a record's element taken for a field (a long-form club where a person names his club)
// would hand over all the text below it, past every bound on the fields.
QString childText(const XmlNode &node, const QString &tag)
{
    // findElement looks at direct children first and then deeper, so a field can also come from a
    // nested element of the same tag.
    return TuMoXmlConverter::findElement(node, tag).ownText();
}

// A decimal attribute: absent is `absent`, present it must be a number within the bounds.
bool numberAttribute(const XmlNode &element, const QString &name, int absent, int low, int high, int *value)
{
    // Absent gives `absent` and true; " 12 " is trimmed to 12; "x" or a number outside [low, high]
    // gives false and leaves *value as it was.
    if (!element.hasAttribute(name)) {
        *value = absent;
        return true;
    }
    bool ok = false;
    const int number = element.attribute(name).trimmed().toInt(&ok);
    if (!ok || number < low || number > high)
        return false;
    *value = number;
    return true;
}

bool isTeamReference(int ref)
{
    // 0 is accepted, and so are -1001 and -7999; -2000 (a multiple of 1000), -8000 and any
    // positive number are refused. This adds the thousands rule to the -7999..0 bounds that
    // readMatch applies first.
    return ref == 0 || (ref < 0 && ref >= -7999 && ref % 1000 != 0);
}

} // namespace

// Sets the indexes up for the lists of the outermost read and drops them when it ends;
// nested reads use them as they are.
class TuMoXmlConverter::LookupScope
{
public:
    // Owns the indexes only when no read has set them yet, and so only the outermost call. Clubs
    // are bucketed by name key in list order and persons by club ID; with no athlete list, the
    // person index stays empty.
    LookupScope(TuMoXmlConverter *converter, const KesuDBList<Club> &clubs, const KesuDBList<Athlete> *athletes)
        : m_converter(converter), m_owner(!converter->m_indexedClubs)
    {
        if (!m_owner)
            return;
        converter->m_indexedClubs = &clubs;
        for (int i = 0; i < clubs.size(); ++i)
            converter->m_clubsByName[clubKey(clubs.at(i))].append(i);
        converter->m_indexedPersons = athletes;
        for (int i = 0; athletes && i < athletes->size(); ++i)
            converter->m_personsByClub[athletes->at(i).clubId()].append(i);
    }
    // Only the owner clears them, so a nested read that returns leaves the outer read's indexes in
    // place.
    ~LookupScope()
    {
        if (!m_owner)
            return;
        m_converter->m_indexedClubs = nullptr;
        m_converter->m_clubsByName.clear();
        m_converter->m_indexedPersons = nullptr;
        m_converter->m_personsByClub.clear();
    }

private:
    // A copy would clear the shared indexes a second time when it is destroyed.
    Q_DISABLE_COPY(LookupScope)
    TuMoXmlConverter *m_converter;
    // True when this scope built the indexes and must drop them.
    bool m_owner;
};

TuMoXmlConverter::TuMoXmlConverter() = default;

TuMoXmlConverter::~TuMoXmlConverter() = default;

// The first row with the discipline and either a matching age class or age class 0 wins.
QString TuMoXmlConverter::disciplineText(int discipline, int ageClass)
{
    for (const DisciplineRow &row : disciplineRows) {
        if (row.discipline == discipline && (row.ageClass == 0 || row.ageClass == ageClass))
            return QLatin1String(row.text);
    }
    return QStringLiteral("???");
}

// Text without a row sets both outputs to 0 and returns false.
bool TuMoXmlConverter::disciplineFromText(const QString &text, int *discipline, int *ageClass)
{
    for (const DisciplineRow &row : disciplineRows) {
        if (text == QLatin1String(row.text)) {
            *discipline = row.discipline;
            *ageClass = row.readAgeClass;
            return true;
        }
    }
    *discipline = 0;
    *ageClass = 0;
    return false;
}

// Writing ------------------------------------------------------------------------------

XmlNode TuMoXmlConverter::createRoot(XmlDocument &document)
{
    XmlNode root = document.createElement(rootTag);
    // The format version goes in first, as a child of the root.
    root.appendTextElement(QStringLiteral("version"), QStringLiteral("1"));
    // Appended to the document node, so the root becomes the document element that checkDocument
    // tests.
    return document.documentNode().appendChild(root);
}

XmlNode TuMoXmlConverter::writeSeason(const XmlNode &root, int season)
{
    // readCompetition turns this element into a competition named "Saison " plus the number when
    // the file has no competition element.
    return XmlNode(root).appendTextElement(QStringLiteral("saison"), QString::number(season));
}

XmlNode TuMoXmlConverter::writeTournament(const XmlNode &root, const Competition &tournament)
{
    XmlNode element = root.ownerDocument()->createElement(QStringLiteral("competition"));
    element.appendTextElement(QStringLiteral("name"), tournament.name);
    // Date and location are left out when invalid or empty; readCompetition then reads an invalid
    // date or an empty place.
    if (tournament.date.isValid())
        element.appendTextElement(QStringLiteral("date"), tournament.date.toString(dateFormat));
    if (!tournament.place.isEmpty())
        element.appendTextElement(QStringLiteral("location"), tournament.place);
    return XmlNode(root).appendChild(element);
}

XmlNode TuMoXmlConverter::writeCompetitionHeader(const XmlNode &root, const TuMoCompetitionHeader &header)
{
    XmlNode element = root.ownerDocument()->createElement(QStringLiteral("competition"));
    element.appendTextElement(QStringLiteral("name"), header.name);
    element.appendTextElement(QStringLiteral("uuid"), header.uuid);
    // Type and state go out as numbers; readCompetitionHeader reads back only the values in the
    // competition's ranges.
    element.appendTextElement(QStringLiteral("type"), QString::number(header.type));
    element.appendTextElement(QStringLiteral("state"), QString::number(header.state));
    return XmlNode(root).appendChild(element);
}

XmlNode TuMoXmlConverter::writeResponsible(const XmlNode &root, const Club &club)
{
    const Athlete &contact = club.contact();
    const QString lineBreak = QStringLiteral("<br>");
    // All three checks run before any return, so errorText lists every short field. For example, a
    // first name of two letters and an e-mail of two characters add two lines, each ending in
    // <br>.
    if (contact.firstName().size() < 3)
        errorText += tr("Der Vorname des Verantwortlichen ist zu kurz") + lineBreak;
    if (contact.familyName().size() < 3)
        errorText += tr("Der Nachname des Verantwortlichen ist zu kurz") + lineBreak;
    if (contact.email().size() < 3)
        errorText += tr("Die email Adresse des Verantwortlichen ist ungültig.") + lineBreak;
    // errorText is added to, not reset, so any text already in it also stops the write.
    if (!errorText.isEmpty())
        return XmlNode();
    // A copy takes the club's ID and nation, so writePerson finds the club in the one-entry list
    // below and writes its name.
    Athlete person = contact;
    person.setClubId(club.id());
    person.setNation(club.nation());
    KesuDBList<Club> clubs;
    clubs.append(club);
    return writePerson(root, clubs, person, true);
}

XmlNode TuMoXmlConverter::writePerson(const XmlNode &parent, const KesuDBList<Club> &clubs, const Athlete &person,
                                      bool responsible)
{
    // A responsible person also gets the address fields and always his e-mail; an athlete gets his
    // e-mail only when marked responsible.
    XmlNode element = parent.ownerDocument()->createElement(responsible ? QStringLiteral("responsible")
                                                                        : QStringLiteral("athlete"));
    element.appendTextElement(QStringLiteral("firstname"), person.firstName());
    element.appendTextElement(QStringLiteral("familyname"), person.familyName());
    element.appendTextElement(QStringLiteral("birthday"), person.birthday().toString(dateFormat));
    // Any gender other than 1 is written as female; readPerson maps "female" in any case to 2 and
    // every other text to 1.
    element.appendTextElement(QStringLiteral("gender"),
                              person.gender() == 1 ? QStringLiteral("male") : QStringLiteral("female"));
    if (responsible) {
        // Empty address fields are left out rather than written as empty elements.
        const QPair<const char *, QString> address[] = {{"city", person.city()},
                                                        {"postcode", person.zip()},
                                                        {"street", person.street()},
                                                        {"fax", person.fax()},
                                                        {"phone", person.phone()}};
        for (const auto &field : address) {
            if (!field.second.isEmpty())
                element.appendTextElement(QLatin1String(field.first), field.second);
        }
    }
    if (!person.email().isEmpty() && (responsible || person.isResponsible()))
        element.appendTextElement(QStringLiteral("email"), person.email());
    element.appendTextElement(QStringLiteral("nation"), person.nation());
    const QPair<const char *, QString> optional[] = {{"language", person.language()},
                                                     {"emergency_contact", person.emergencyContact()},
                                                     {"emergency_phone", person.emergencyPhone()}};
    for (const auto &field : optional) {
        if (!field.second.isEmpty())
            element.appendTextElement(QLatin1String(field.first), field.second);
    }
    // UCI-ID and attributes are written even when empty; readPerson adds the athlete role only
    // when the attributes element is missing.
    element.appendTextElement(QStringLiteral("UCI-ID"), person.uciId());
    element.appendTextElement(QStringLiteral("attributes"), person.attributesText());
    // The club name is written from the first club whose ID matches, and only then is the element
    // attached to the parent.
    for (const Club &club : clubs) {
        if (club.id() != person.clubId())
            continue;
        element.appendTextElement(QStringLiteral("club"), club.name());
        return XmlNode(parent).appendChild(element);
    }
    // Unlike writeResponsible, this replaces errorText. The name is escaped because errorText
    // carries HTML line breaks elsewhere.
    errorText = QStringLiteral("invalid clubID %1 for athlete %2").arg(person.clubId()).arg(person.name().toHtmlEscaped());
    return XmlNode();
}

int TuMoXmlConverter::writeTeams(const XmlNode &root, const KesuDBList<Club> &clubs,
                                 const KesuDBList<Athlete> &athletes, const KesuDBList<TuMoTeamData> &teams)
{
    // Stops at the first team that fails and returns -1; the teams written before it stay in the
    // document.
    for (const TuMoTeamData &team : teams) {
        if (writeTeam(root, clubs, athletes, team).isNull())
            return -1;
    }
    return teams.size();
}

XmlNode TuMoXmlConverter::writeTeam(const XmlNode &parent, const KesuDBList<Club> &clubs,
                                    const KesuDBList<Athlete> &athletes, const TuMoTeamData &team)
{
    XmlNode element = parent.ownerDocument()->createElement(QStringLiteral("team"));
    element.appendTextElement(QStringLiteral("name"), team.name);
    // The league goes out only when the team has one stored.
    element.appendTextElement(QStringLiteral("discipline"), disciplineText(team.discipline, team.ageClass));
    if (!team.storedClass.isEmpty())
        element.appendTextElement(QStringLiteral("league"), team.storedClass);
    // A regular player who cannot be written is left out (errorText names him); a
    // substitute who cannot be written fails the whole team.
    for (int id : team.regulars) {
        // Each ID is looked up by a linear pass over the athletes; an ID with no athlete writes
        // nothing.
        for (const Athlete &person : athletes) {
            if (person.id() == id)
                writePerson(element, clubs, person, false);
        }
    }
    for (int id : team.substitutes) {
        for (const Athlete &person : athletes) {
            if (person.id() != id)
                continue;
            XmlNode written = writePerson(element, clubs, person, false);
            if (written.isNull())
                return XmlNode();
            // Written as an athlete element and then renamed, so readTeam finds it by the
            // substitute tag.
            written.setTagName(QStringLiteral("substitute"));
        }
    }
    return XmlNode(parent).appendChild(element);
}

int TuMoXmlConverter::writeClubs(const XmlNode &root, const KesuDBList<Club> &clubs,
                                 const KesuDBList<TuMoLocationData> &venues)
{
    // Every club goes into one clubs element; writeClub's result is not checked, so the count is
    // always clubs.size().
    XmlNode element = XmlNode(root).appendChild(root.ownerDocument()->createElement(QStringLiteral("clubs")));
    for (const Club &club : clubs)
        writeClub(element, club, venues);
    return clubs.size();
}

XmlNode TuMoXmlConverter::writeClub(const XmlNode &parent, const Club &club, const KesuDBList<TuMoLocationData> &venues)
{
    XmlNode element = parent.ownerDocument()->createElement(QStringLiteral("club"));
    element.appendTextElement(QStringLiteral("name"), club.name());
    element.appendTextElement(QStringLiteral("nation"), club.nation());
    if (!club.federation().isEmpty())
        element.appendTextElement(QStringLiteral("federation"), club.federation());
    if (!club.logo().isEmpty())
        element.appendTextElement(QStringLiteral("icon"), QString::fromLatin1(club.logo().toBase64()));
    // Only venues whose club ID matches this club are nested in it.
    for (const TuMoLocationData &venue : venues) {
        if (venue.club() == club.id())
            writeVenue(element, venue);
    }
    return XmlNode(parent).appendChild(element);
}

XmlNode TuMoXmlConverter::writeVenue(const XmlNode &parent, const TuMoLocationData &venue)
{
    XmlNode element = parent.ownerDocument()->createElement(QStringLiteral("venue"));
    // All five fields are written even when empty.
    element.appendTextElement(QStringLiteral("name"), venue.name());
    element.appendTextElement(QStringLiteral("street"), venue.street());
    element.appendTextElement(QStringLiteral("postcode"), venue.code());
    element.appendTextElement(QStringLiteral("city"), venue.city());
    element.appendTextElement(QStringLiteral("phone"), venue.phone());
    return XmlNode(parent).appendChild(element);
}

// Option texts go out as they are: the file is XML, which carries any text, and a value
// read back must be the value written.
XmlNode TuMoXmlConverter::writeOptions(const XmlNode &parent, const QVector<QVariant> &options)
{
    XmlNode element = parent.ownerDocument()->createElement(QStringLiteral("options"));
    for (int i = 0; i < options.size(); ++i) {
        // Invalid entries are skipped; the idx attribute keeps each position. For example, {a,
        // invalid, c} writes idx 0 and 2, and readOptions rebuilds a vector of three with an
        // invalid middle.
        if (!options.at(i).isValid())
            continue;
        XmlNode option = element.appendTextElement(QStringLiteral("option"), options.at(i).toString());
        option.setAttribute(QStringLiteral("idx"), QString::number(i));
    }
    return XmlNode(parent).appendChild(element);
}

int TuMoXmlConverter::writeCompetitionData(const XmlNode &root, const TuMoCompetition &competition)
{
    XmlDocument *document = root.ownerDocument();
    // Nesting: competition_data holds the competition's options and its match days; each day holds
    // its options and groups; each group holds options and matches. readCompetitionData expects
    // the same shape.
    XmlNode data = XmlNode(root).appendChild(document->createElement(QStringLiteral("competition_data")));
    QVector<QVariant> options;
    competition.getOptions(options, true);
    writeOptions(data, options);
    for (const TuMoMatchDay &day : competition.m_matchDays) {
        XmlNode dayElement = data.appendChild(document->createElement(QStringLiteral("match_day")));
        day.getOptions(options);
        writeOptions(dayElement, options);
        for (const TuMoMatchGroup &group : day.m_groups) {
            XmlNode groupElement = dayElement.appendChild(document->createElement(QStringLiteral("match_group")));
            group.getOptions(options, true);
            writeOptions(groupElement, options);
            writeMatches(groupElement, group.m_matchList);
        }
    }
    // Nothing here can fail, so the result is always 1.
    return 1;
}

XmlNode TuMoXmlConverter::writeMatches(const XmlNode &parent, const QList<TuMoMatch> &matches)
{
    XmlDocument *document = parent.ownerDocument();
    XmlNode element = document->createElement(QStringLiteral("matches"));
    for (const TuMoMatch &match : matches) {
        // Invalid matches are left out, so the sequence numbers in the file can have gaps.
        if (!match.isValid())
            continue;
        XmlNode matchElement = element.appendChild(document->createElement(QStringLiteral("match")));
        // seqnum is required on reading and must lie between 1 and maxMatchNumber.
        matchElement.setAttribute(QStringLiteral("seqnum"), QString::number(match.number()));
        if (!match.label().isEmpty())
            matchElement.setAttribute(QStringLiteral("name"), match.label());
        QList<TuMoMatchProperty> rows;
        match.getProperties(rows);
        for (const TuMoMatchProperty &row : qAsConst(rows)) {
            XmlNode value = matchElement.appendChild(document->createElement(QStringLiteral("value")));
            value.setAttribute(QStringLiteral("type"), QString::number(row.type));
            value.setAttribute(QStringLiteral("t1"), QString::number(row.t1));
            value.setAttribute(QStringLiteral("t2"), QString::number(row.t2));
        }
        // Cards of the first team come before those of the second, each tagged with team 1 or 2;
        // readMatch sends every card not marked "1" to the second team.
        const QList<TuMoMatchCard> *cards[] = {&match.cards1(), &match.cards2()};
        for (int team = 0; team < 2; ++team) {
            for (const TuMoMatchCard &card : *cards[team]) {
                XmlNode cardElement = matchElement.appendChild(document->createElement(QStringLiteral("card")));
                cardElement.setAttribute(QStringLiteral("type"), QString::number(card.type));
                cardElement.setAttribute(QStringLiteral("team"), QString::number(team + 1));
                cardElement.appendTextElement(QStringLiteral("person"), card.person);
                cardElement.appendTextElement(QStringLiteral("reason"), card.reason);
            }
        }
    }
    return XmlNode(parent).appendChild(element);
}

// Reading ------------------------------------------------------------------------------

int TuMoXmlConverter::clubIdOf(const KesuDBList<Club> &clubs, const Club &club) const
{
    // The index is used only for the list it was built for; any other list gets a linear look-up.
    if (&clubs != m_indexedClubs)
        return findSame(clubs, club);
    // Buckets hold indexes in ascending order, so the first club in list order with the same key
    // and a different ID wins.
    for (int i : m_clubsByName.value(clubKey(club))) {
        if (clubs.at(i).id() != club.id())
            return clubs.at(i).id();
    }
    return 0;
}

int TuMoXmlConverter::personIdOf(const KesuDBList<Athlete> &athletes, const Athlete &person) const
{
    if (&athletes != m_indexedPersons)
        return findSame(athletes, person);
    // Only persons of the same club are compared, as in findSame.
    for (int i : m_personsByClub.value(person.clubId())) {
        const Athlete &entry = athletes.at(i);
        if (entry.id() != person.id() && entry.isSame(person))
            return entry.id();
    }
    return 0;
}

int TuMoXmlConverter::appendPerson(KesuDBList<Athlete> &athletes, const Athlete &person)
{
    const int id = appendProvisional(athletes, person);
    // The index grows with the list, so later look-ups in the same read also find this person.
    if (&athletes == m_indexedPersons)
        m_personsByClub[person.clubId()].append(athletes.size() - 1);
    return id;
}

XmlNode TuMoXmlConverter::findElement(const XmlNode &context, const QString &tag)
{
    // A null context gives a null node.
    if (context.isNull())
        return XmlNode();
    // Direct children are looked at first, so a nearer element wins over a deeper one of the same
    // tag.
    for (XmlNode child = context.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.tagName() == tag)
            return child;
    }
    // Then each child's subtree is searched in document order; recursion goes as deep as the
    // nesting.
    for (XmlNode child = context.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const XmlNode found = findElement(child, tag);
        if (!found.isNull())
            return found;
    }
    return XmlNode();
}

bool TuMoXmlConverter::checkDocument(const XmlDocument &document)
{
    // Only the root tag is tested; the version element is not read.
    return document.documentElement().tagName() == rootTag;
}

namespace {

// The base64 text of an icon element always stays below the reader's bound on bytes (a
// compressed SVG may still inflate beyond it).
static_assert(qint64(TuMoXmlConverter::maxIconLength) / 4 * 3 < ImageReader::maxBytes,
              "a logo the file may hold is not refused for its own bytes");

} // namespace

bool TuMoXmlConverter::checkTextLengths(const XmlDocument &document)
{
    // A text or attribute over its limit stops here with errorText set, before any logo is
    // decoded.
    if (!checkTexts(document))
        return false;
    PictureBudget budget(maxLogosMs);
    // The condition does the work: logos are checked in order until one is refused, which stops
    // the loop.
    for (int i = 0; i < m_logos.size() && checkLogoAt(i, &budget); ++i) {
    }
    // Waits for every PNG being made before takeLogoChecks reads the results.
    finishLogoChecks();
    return takeLogoChecks(budget);
}

bool TuMoXmlConverter::checkTexts(const XmlDocument &document)
{
    // The encoders hold pointers into m_logoChecks, so they must finish before it is cleared.
    finishLogoChecks();
    m_logos.clear();
    m_logoPlaces.clear();
    m_logoChecks.clear();
    m_logosChecked = 0;
    m_checkedLogos.clear();
    m_lateBudget.reset();
    // Decoded logos already met are skipped, so a picture used by several clubs is checked once;
    // its place is the first icon that holds it.
    QSet<QByteArray> seen;
    // Every element, not only the fields: which element a reader takes for a field
    // depends on where it stands. Depth-first without recursion: a file may nest as deep
    // as the document allows.
    const XmlNode top = document.documentNode();
    XmlNode node = top.firstChild();
    while (!node.isNull()) {
        const QString &tag = node.tagName();
        // Each tag has its own limit on the element's own text.
        const int limit = m_limits.forElement(tag);
        if (node.ownText().size() > limit) {
            errorText = XmlTextLimits::elementTooLong(tag, node.lineNumber(), limit).toHtmlEscaped();
            // The logos found so far are dropped, so no earlier result outlives a refused file.
            m_logos.clear();
            m_logoPlaces.clear();
            return false;
        }
        if (tag == QLatin1String("icon") && !node.ownText().isEmpty()) {
            const QByteArray logo = QByteArray::fromBase64(node.ownText().toUtf8());
            if (!seen.contains(logo)) {
                seen.insert(logo);
                m_logos.append(logo);
                m_logoPlaces.append({tag, node.lineNumber()});
            }
        }
        for (const auto &attribute : node.attributes()) {
            if (attribute.second.size() > m_limits.forAttribute()) {
                errorText = XmlTextLimits::attributeTooLong(attribute.first, tag, node.lineNumber(),
                                                            m_limits.forAttribute())
                                .toHtmlEscaped();
                m_logos.clear();
                m_logoPlaces.clear();
                return false;
            }
        }
        // Goes down to the first child when there is one; otherwise climbs until a node with a
        // next sibling is found, and stops on reaching the document node.
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node != top && node.nextSibling().isNull())
            node = node.parentNode();
        if (node == top)
            break;
        node = node.nextSibling();
    }
    // One slot per logo, sized before any encoder starts and not resized while they run.
    m_logoChecks.resize(size_t(m_logos.size()));
    return true;
}

TuMoXmlConverter::LogoCheck TuMoXmlConverter::checkLogo(const QByteArray &data, PictureBudget *budget)
{
    // As the club view keeps it: a larger picture fitted into it (a vector picture drawn
    // to fit) by the worker. Its PNG is made by encodeLogo, on another core while the
    // worker reads the next logo, and so is the check that a PNG kept as it came is whole:
    // most logos are such PNGs, and the check inflates each once more.
    ImageReader::Form form(defaultLogoSize());
    form.fit = true;
    form.takenIn = true;
    ImageReader reader(data, form, budget);
    LogoCheck check;
    // Status and size are kept even when refused, so logoRefusal can report the pixel size of a
    // picture that is too large.
    check.status = reader.status();
    check.size = reader.size();
    if (check.status != ImageReader::Ok)
        return check;
    // Only a picture the reader accepted is read; its source bytes stay with it for encodeLogo.
    check.fitted = reader.read();
    check.data = data;
    return check;
}

void TuMoXmlConverter::encodeLogo(LogoCheck *check)
{
    // No fitted image leaves the PNG empty, and readClub then stores no logo.
    if (check->fitted.isNull())
        return;
    // A logo kept as it came is stored with its own bytes; any other is saved from the fitted
    // image, and a failed save leaves the PNG empty.
    if (PictureDecoder::keptAsItCame(check->data, check->size, check->fitted.size())) {
        check->png = check->data;
    } else {
        QBuffer buffer(&check->png);
        buffer.open(QIODevice::WriteOnly);
        if (!check->fitted.save(&buffer, "PNG"))
            check->png.clear();
    }
    // Only the PNG is kept; the image and the source bytes are freed.
    check->fitted = QImage();
    check->data = QByteArray();
}

bool TuMoXmlConverter::checkLogoAt(int index, PictureBudget *budget)
{
    // A reference into the vector: the pointer handed to the encoder below stays valid, because
    // the vector is not resized until finishLogoChecks has waited.
    LogoCheck &check = m_logoChecks.at(size_t(index));
    check = checkLogo(m_logos.at(index), budget);
    // Tells takeLogoChecks how many slots hold results.
    m_logosChecked = index + 1;
    if (!check.fitted.isNull()) {
        if (!m_encoders) {
            m_encoders.reset(new QThreadPool);
            // Created on first use with one thread fewer than the ideal count, and at least one: 4
            // gives 3, 1 gives 1. This leaves a core for the reader.
            m_encoders->setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
        }
        LogoCheck *encoded = &check;
        // The task writes the PNG into the slot it points to.
        m_encoders->start([encoded] { encodeLogo(encoded); });
    }
    // False stops the loop in checkTextLengths at this logo.
    return isKept(check);
}

void TuMoXmlConverter::finishLogoChecks()
{
    // Blocks until every task started has finished; needed before m_logoChecks is read or cleared.
    if (m_encoders)
        m_encoders->waitForDone();
}

bool TuMoXmlConverter::isKept(const LogoCheck &check)
{
    // Data that cannot be read at all keep the file; a picture too big, too complex, out of budget
    // or left unfinished refuses it.
    switch (check.status) {
    case ImageReader::Ok:
    // Data that no reader takes are no reason to refuse a file: the club is read without
    // them, and keeps the logo it has.
    case ImageReader::NoData:
    case ImageReader::CannotOpen:
    case ImageReader::UnknownSize:
    case ImageReader::NotAPicture:
        return true;
    case ImageReader::TooManyBytes:
    case ImageReader::TooLarge:
    case ImageReader::TooComplex:
    case ImageReader::Unchecked:
    case ImageReader::Unfinished:
    case ImageReader::OverBudget:
    case ImageReader::Cancelled:
        return false;
    }
    // Any status not listed refuses the file.
    return false;
}

QString TuMoXmlConverter::logoRefusal(const QString &tag, int line, const LogoCheck &check)
{
    // Statuses that are kept, and Cancelled, give an empty text.
    const QString name = XmlTextLimits::shortName(tag).toHtmlEscaped();
    switch (check.status) {
    case ImageReader::TooLarge:
        // The limit is given twice as %5, for width and height.
        return tr("Das Bild im Element '%1' in Zeile %2 ist zu groß (%3 × %4 Pixel, höchstens %5 × "
                  "%5). Die Datei wird nicht gelesen.")
            .arg(name)
            .arg(line)
            .arg(check.size.width())
            .arg(check.size.height())
            .arg(ImageReader::maxSide);
    case ImageReader::TooManyBytes:
        return tr("Das Bild im Element '%1' in Zeile %2 ist zu groß (mehr als %3 MiB). Die Datei "
                  "wird nicht gelesen.")
            .arg(name)
            .arg(line)
            .arg(ImageReader::maxBytes / (1024 * 1024));
    case ImageReader::TooComplex:
        return tr("Das Bild im Element '%1' in Zeile %2 ist zu aufwendig aufgebaut. Die Datei wird "
                  "nicht gelesen.")
            .arg(name)
            .arg(line);
    case ImageReader::Unchecked:
        return tr("Das Bild im Element '%1' in Zeile %2 wurde nicht geprüft. %3 Die Datei wird nicht "
                  "gelesen.")
            .arg(name)
            .arg(line)
            .arg(PictureWorker::unavailableText().toHtmlEscaped());
    case ImageReader::Unfinished:
        return tr("Das Bild im Element '%1' in Zeile %2 konnte nicht fertig geprüft werden. Die Datei wird nicht "
                  "gelesen; bitte versuchen Sie es noch einmal.")
            .arg(name)
            .arg(line);
    case ImageReader::OverBudget:
        return tr("Die Bilder der Datei brauchen zusammen zu lange, um geprüft zu werden (mehr als %1 "
                  "Sekunden). Die Datei wird nicht gelesen.")
            .arg(maxLogosMs / 1000);
    case ImageReader::Ok:
    case ImageReader::NoData:
    case ImageReader::CannotOpen:
    case ImageReader::UnknownSize:
    case ImageReader::NotAPicture:
    case ImageReader::Cancelled:
        break;
    }
    return QString();
}

bool TuMoXmlConverter::takeLogoChecks(const PictureBudget &budget)
{
    // A file whose checks stopped is refused: the PNGs not yet begun are of no use.
    if (m_encoders && (m_logosChecked < m_logos.size() || budget.isCancelled()))
        m_encoders->clear();
    finishLogoChecks();
    m_checkedLogos.clear();
    // A success leaves errorText empty, whatever the earlier checks wrote.
    errorText.clear();
    for (int i = 0; i < m_logos.size(); ++i) {
        LogoCheck check;
        // Slots past m_logosChecked hold no result and count as over budget, or as cancelled when
        // the budget was cancelled.
        if (i < m_logosChecked)
            check = m_logoChecks.at(size_t(i));
        else
            check.status = budget.isCancelled() ? ImageReader::Cancelled : ImageReader::OverBudget;
        // The first refused logo in file order names the refusal; for example, if the third of
        // five is refused, its own status gives the message.
        if (!isKept(check)) {
            errorText = logoRefusal(m_logoPlaces.at(i).first, m_logoPlaces.at(i).second, check);
            m_checkedLogos.clear();
            return false;
        }
        // Keyed by the decoded bytes, which readClub decodes the same way to find it.
        m_checkedLogos.insert(m_logos.at(i), check);
    }
    // The results now live in m_checkedLogos.
    m_logoChecks.clear();
    return true;
}

TuMoXmlConverter::LogoCheck TuMoXmlConverter::checkedLogo(const QByteArray &data)
{
    // A logo found by the file's check is used as it is; any other is checked and encoded now, on
    // the calling thread.
    const auto found = m_checkedLogos.constFind(data);
    if (found != m_checkedLogos.constEnd())
        return *found;
    // Read without the check of the whole file before it: the logos of a document read so
    // share the budget of a file.
    if (!m_lateBudget)
        m_lateBudget.reset(new PictureBudget(maxLogosMs));
    LogoCheck check = checkLogo(data, m_lateBudget.get());
    encodeLogo(&check);
    // Only a kept result is remembered; a refused one makes readClub fail anyway.
    if (isKept(check))
        m_checkedLogos.insert(data, check);
    return check;
}

bool TuMoXmlConverter::readResponsible(const XmlNode &node, Club &club)
{
    // For a document the responsible element is searched anywhere; otherwise the node given is
    // taken as that element.
    const XmlNode responsible =
        node.isDocument() ? findElement(node, QStringLiteral("responsible")) : node;
    club.clear();
    // A file without a responsible person is no error: the club stays empty.
    if (responsible.isNull())
        return true;
    club.setName(childText(responsible, QStringLiteral("club")));
    // The club is named by the person's club element; without a name the read fails.
    if (club.name().isEmpty())
        return false;
    Athlete person;
    // An empty club list finds no club, so the person's club ID stays 0 here; only his data are
    // used.
    readPerson(responsible, KesuDBList<Club>(), person);
    club.setContact(person);
    club.setNation(person.nation());
    return true;
}

bool TuMoXmlConverter::keepContact(const Club &club) const
{
    const Athlete &contact = club.contact();
    // A contact not marked responsible is always kept; a responsible one is kept only when he is
    // also marked as contact.
    return contact.isResponsible() ? contact.isContact() : true;
}

bool TuMoXmlConverter::readCompetition(const XmlNode &node, Competition &competition)
{
    // A competition element wins; only without it does a season element make the name.
    const XmlNode element = findElement(node, QStringLiteral("competition"));
    competition.clear();
    if (element.isNull()) {
        const XmlNode season = findElement(node, QStringLiteral("saison"));
        if (season.isNull())
            return false;
        competition.name = QStringLiteral("Saison ") + season.ownText();
        return true;
    }
    competition.name = childText(element, QStringLiteral("name"));
    competition.place = childText(element, QStringLiteral("location"));
    // A date not in dateFormat gives an invalid date.
    competition.date = QDate::fromString(childText(element, QStringLiteral("date")), dateFormat);
    // The competition's uid goes into extraText; it is empty for a plain registration.
    competition.extraText = competitionUid(node, element);
    return true;
}

QString TuMoXmlConverter::competitionUid(const XmlNode &node, const XmlNode &competition)
{
    // The flag is reset on each call, so it tells only about the latest uid read.
    const QString text = childText(competition, QStringLiteral("uuid")).trimmed();
    m_uidReplaced = false;
    if (isAcceptableUid(text))
        return text;
    // Without a uuid and without competition data the file is a registration.
    if (text.isEmpty() && findElement(node, QStringLiteral("competition_data")).isNull())
        return QString();
    // A competition whose uuid we cannot take as it stands is still imported, under a
    // fresh uuid; every read of the same file gives it the same one.
    if (m_replacedUidText != text || m_freshUid.isEmpty()) {
        m_replacedUidText = text;
        m_freshUid = createUid();
        // At most 140 characters of the refused text are logged.
        qDebug().noquote() << "uuid replaced:" << text.left(140) << "->" << m_freshUid;
    }
    m_uidReplaced = true;
    return m_freshUid;
}

bool TuMoXmlConverter::readCompetitionHeader(const XmlNode &node, TuMoCompetitionHeader &header)
{
    header = TuMoCompetitionHeader();
    const XmlNode element = findElement(node, QStringLiteral("competition"));
    if (!element.isNull()) {
        header.name = childText(element, QStringLiteral("name"));
        header.uuid = competitionUid(node, element);
        // Only the states and types a competition can have; anything else reads as none.
        const int state = childText(element, QStringLiteral("state")).trimmed().toInt();
        const int type = childText(element, QStringLiteral("type")).trimmed().toInt();
        // A state or type outside its range reads as 0, and the header then counts as incomplete.
        header.state = state >= TuMoCompetition::Template && state <= TuMoCompetition::Finished ? state : 0;
        header.type = type >= TuMoCompetition::League && type <= TuMoCompetition::WorldCup ? type : 0;
    }
    return header.state != 0 && header.type != 0;
}

bool TuMoXmlConverter::isClub(const XmlNode &node)
{
    return node.tagName() == QLatin1String("club");
}

bool TuMoXmlConverter::isAthlete(const XmlNode &node)
{
    return node.tagName() == QLatin1String("athlete");
}

bool TuMoXmlConverter::isTeam(const XmlNode &node)
{
    return node.tagName() == QLatin1String("team");
}

bool TuMoXmlConverter::readClubs(const XmlNode &node, KesuDBList<Club> &clubs, KesuDBList<TuMoLocationData> &venues,
                                 QList<int> *venueLines)
{
    if (node.isDocument()) {
        // A document read starts a new list; its first club, with ID -1, is the registering club
        // built from the responsible person.
        clubs.clear();
        // The logos of a document read without its check share a budget of their own.
        m_lateBudget.reset();
        Club registering;
        // A responsible element whose club has no name stops the read.
        if (!readResponsible(node, registering))
            return false;
        // A contact that keepContact rejects is cleared here; readAthletes adds him as a person
        // instead.
        if (!keepContact(registering))
            registering.setContact(Athlete());
        appendProvisional(clubs, registering);
    }
    // Builds the name index only in the outermost call; the recursive calls below use it as it is.
    const LookupScope scope(this, clubs, nullptr);
    bool result = true;
    // Walks the node and its siblings; any non-club node is searched through its children, and a
    // failed nested read ends the walk.
    for (XmlNode current = node; result && !current.isNull(); current = current.nextSibling()) {
        if (!isClub(current)) {
            result = readClubs(current.firstChild(), clubs, venues, venueLines);
            continue;
        }
        Club club;
        KesuDBList<TuMoLocationData> clubVenues;
        // readClub fills this through readVenues, in step with clubVenues.
        m_venueLines.clear();
        if (!readClub(current, club, clubVenues))
            return false;
        // A club with the same name key is merged into the existing entry; a new one is appended
        // with a provisional ID.
        int id = clubIdOf(clubs, club);
        const bool indexed = &clubs == m_indexedClubs;
        if (id != 0) {
            for (int i = 0; i < clubs.size(); ++i) {
                Club &entry = clubs[i];
                if (entry.id() != id)
                    continue;
                const QString before = clubKey(entry);
                entry.merge(club, false, nullptr);
                // A club listed without name takes one here.
                if (indexed && clubKey(entry) != before) {
                    m_clubsByName[before].removeOne(i);
                    QVector<int> &bucket = m_clubsByName[clubKey(entry)];
                    bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), i), i);
                }
                break;
            }
        } else {
            id = appendProvisional(clubs, club);
            if (indexed)
                m_clubsByName[clubKey(club)].append(clubs.size() - 1);
        }
        for (int i = 0; i < clubVenues.size(); ++i) {
            // Venues take the club's existing or provisional ID, and their lines follow in the
            // same order; a missing line gives 0.
            clubVenues[i].setClub(id);
            venues.append(clubVenues.at(i));
            if (venueLines)
                *venueLines << m_venueLines.value(i);
        }
    }
    return result;
}

bool TuMoXmlConverter::readClub(const XmlNode &node, Club &club, KesuDBList<TuMoLocationData> &venues)
{
    club.clear();
    // Without a name element the club element's own text is its name, as in the short form where a
    // person names his club; nothing more is read then.
    const XmlNode name = findElement(node, QStringLiteral("name"));
    if (name.isNull()) {
        club.setName(node.ownText());
        return !club.name().isEmpty();
    }
    club.setName(name.ownText());
    club.setNation(childText(node, QStringLiteral("nation")));
    club.setFederation(childText(node, QStringLiteral("federation")));
    const XmlNode icon = findElement(node, QStringLiteral("icon"));
    if (!icon.ownText().isEmpty()) {
        // The same decode as in checkTexts, so the result of the file's check is found by its
        // bytes.
        const QByteArray logo = QByteArray::fromBase64(icon.ownText().toUtf8());
        const LogoCheck check = checkedLogo(logo);
        if (!isKept(check)) {
            errorText = logoRefusal(icon.tagName(), icon.lineNumber(), check);
            return false;
        }
        // What the check found is stored, as PNG; data that are no picture give the club
        // no logo, as no view could show them.
        if (!check.png.isEmpty())
            club.setLogo(check.png);
        else
            qDebug("Logo of club '%s' not stored: %s", qPrintable(club.name()),
                   qPrintable(ImageReader::statusText(check.status)));
    }
    // Venues are searched from the name element and its following siblings, descending into every
    // node that is not a venue.
    readVenues(name, venues);
    return !club.name().isEmpty();
}

void TuMoXmlConverter::readVenues(const XmlNode &node, KesuDBList<TuMoLocationData> &venues)
{
    for (XmlNode current = node; !current.isNull(); current = current.nextSibling()) {
        if (current.tagName() != QLatin1String("venue")) {
            readVenues(current.firstChild(), venues);
            continue;
        }
        TuMoLocationData venue;
        if (readVenue(current, venue)) {
            venues.append(venue);
            // Line numbers follow the venues accepted, so readClubs can pair them by position.
            m_venueLines << current.lineNumber();
        }
    }
}

bool TuMoXmlConverter::readVenue(const XmlNode &node, TuMoLocationData &venue)
{
    venue.clear();
    if (!node.isNull()) {
        venue.setName(childText(node, QStringLiteral("name")));
        venue.setStreet(childText(node, QStringLiteral("street")));
        venue.setCode(childText(node, QStringLiteral("postcode")));
        venue.setCity(childText(node, QStringLiteral("city")));
        venue.setPhone(childText(node, QStringLiteral("phone")));
    }
    // The club comes from the element the venue is nested in.
    return venue.validate() || venue.flags() == TuMoLocationData::NoClub;
}

bool TuMoXmlConverter::readPerson(const XmlNode &node, const KesuDBList<Club> &clubs, Athlete &person)
{
    person.clear();
    if (!node.isNull()) {
        person.setFirstName(childText(node, QStringLiteral("firstname")));
        person.setFamilyName(childText(node, QStringLiteral("familyname")));
        person.setBirthday(childText(node, QStringLiteral("birthday")));
        // "female" in any case reads as 2; any other text, or none, as 1.
        person.setGender(childText(node, QStringLiteral("gender")).compare(QLatin1String("female"), Qt::CaseInsensitive) == 0
                             ? 2
                             : 1);
        person.setNation(childText(node, QStringLiteral("nation")));
        person.setLanguage(childText(node, QStringLiteral("language")));
        person.setEmergencyContact(childText(node, QStringLiteral("emergency_contact")));
        person.setEmergencyPhone(childText(node, QStringLiteral("emergency_phone")));
        QString licence;
        // The UCI-ID is passed through cleanLicence before it is stored.
        cleanLicence(licence, childText(node, QStringLiteral("UCI-ID")));
        person.setUciId(licence);
        person.setCity(childText(node, QStringLiteral("city")));
        person.setZip(childText(node, QStringLiteral("postcode")));
        person.setStreet(childText(node, QStringLiteral("street")));
        person.setFax(childText(node, QStringLiteral("fax")));
        person.setPhone(childText(node, QStringLiteral("phone")));
        person.setEmail(childText(node, QStringLiteral("email")));
        const XmlNode attributes = findElement(node, QStringLiteral("attributes"));
        // Without an attributes element the person gets the athlete role on top of what he had;
        // with one, its text sets them all.
        if (attributes.isNull())
            person.setAttributeBits(person.attributes() | Athlete::RoleAthlete);
        else
            person.setAttributes(attributes.ownText());
        Club club;
        // The club is found by name in the given list; with no match the club ID is 0.
        club.setName(childText(node, QStringLiteral("club")));
        person.setClubId(clubIdOf(clubs, club));
    }
    // Only a missing name or club makes a person unusable; the register lets the user
    // mend the rest.
    return person.check() || !(person.checkFlags() & (Person::BadName | Athlete::NoClub));
}

bool TuMoXmlConverter::readAthletes(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes)
{
    if (node.isDocument()) {
        athletes.clear();
        Club registering;
        // A responsible person who is not kept as the club's contact becomes the first person,
        // with club -1.
        if (readResponsible(node, registering) && !keepContact(registering)) {
            Athlete responsible = registering.contact();
            responsible.setClubId(-1);
            appendProvisional(athletes, responsible);
        }
    }
    // Indexes the athletes by club only in the outermost call; the recursive calls reuse it.
    const LookupScope scope(this, clubs, &athletes);
    bool result = true;
    for (XmlNode current = node; result && !current.isNull(); current = current.nextSibling()) {
        if (!isAthlete(current)) {
            result = readAthletes(current.firstChild(), clubs, athletes);
            continue;
        }
        Athlete person;
        // A person without a usable name or club stops the whole read.
        if (!readPerson(current, clubs, person))
            return false;
        // A person already in the list is not added again.
        if (personIdOf(athletes, person) == 0)
            appendPerson(athletes, person);
    }
    return result;
}

bool TuMoXmlConverter::readTeams(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                                 KesuDBList<TeamDataBase> &teams, QHash<int, QList<int>> *teamLines)
{
    if (node.isDocument())
        teams.clear();
    const LookupScope scope(this, clubs, &athletes);
    bool result = true;
    for (XmlNode current = node; result && !current.isNull(); current = current.nextSibling()) {
        if (!isTeam(current)) {
            result = readTeams(current.firstChild(), clubs, athletes, teams, teamLines);
            continue;
        }
        TeamDataBase team;
        if (!readTeam(current, clubs, athletes, team))
            return false;
        int id = 0;
        for (const TeamDataBase &entry : qAsConst(teams)) {
            // The first team already read that isSame matches takes this one's lines.
            if (entry.id != 0 && entry.isSame(team)) {
                id = entry.id;
                break;
            }
        }
        if (id == 0) {
            teams.append(team);
            id = teams.last().id = -teams.size();
        }
        if (teamLines)
            (*teamLines)[id] << current.lineNumber();
    }
    return result;
}

bool TuMoXmlConverter::readTeam(const XmlNode &node, const KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                                TeamDataBase &team)
{
    team.clear();
    if (node.isNull())
        return false;
    TuMoTeamData record;
    record.setName(childText(node, QStringLiteral("name")));
    // An unknown discipline text leaves discipline and age class at 0.
    disciplineFromText(childText(node, QStringLiteral("discipline")), &record.discipline, &record.ageClass);
    record.teamClass = childText(node, QStringLiteral("league"));
    record.storedClass = record.teamClass;

    KesuDBList<Athlete> players;
    // The players go into a list of their own. The scope here does not own the index and this list
    // is not the indexed one, so its look-ups are linear; each player gets a provisional ID in it.
    readAthletes(node.firstChild(), clubs, players);
    for (Athlete player : qAsConst(players)) {
        // The ID is reset so personIdOf does not skip a stored person whose ID happens to equal
        // the player's provisional one; a player not found gives 0.
        player.setId(0);
        record.regulars.append(personIdOf(athletes, player));
    }
    const XmlNode firstSubstitute = findElement(node, QStringLiteral("substitute"));
    // Reading starts at the first substitute element and goes on through its siblings; an unusable
    // person is skipped, and a new one is appended to the athletes.
    for (XmlNode current = firstSubstitute; !current.isNull(); current = current.nextSibling()) {
        Athlete substitute;
        if (!readPerson(current, clubs, substitute))
            continue;
        int id = personIdOf(athletes, substitute);
        if (id == 0)
            id = appendPerson(athletes, substitute);
        record.substitutes.append(id);
    }
    // check sets errorFlags from the record's data.
    record.check();

    team.teamClass = record.teamClass;
    team.regulars = record.regulars;
    team.substitutes = record.substitutes;
    team.discipline = record.discipline;
    team.ageClass = record.ageClass;
    team.extra = record.extra;
    team.errorFlags = record.errorFlags;
    team.name = record.name;
    team.id = 0;
    // A team is accepted with no error flag or with BadSubstitutes alone; its ID is set by
    // readTeams.
    return team.errorFlags == 0 || team.errorFlags == TeamDataBase::BadSubstitutes;
}

bool TuMoXmlConverter::readOptions(const XmlNode &node, QVector<QVariant> &options)
{
    options.clear();
    const XmlNode element = findElement(node, QStringLiteral("options"));
    QVector<XmlNode> children;
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        children.append(child);
    // From the last to the first: a file written in ascending order grows the vector once.
    for (int i = children.size() - 1; i >= 0; --i) {
        const XmlNode &option = children.at(i);
        // Children other than option elements are logged and ignored.
        if (option.tagName() != QLatin1String("option")) {
            qDebug().noquote() << "element.tagName() != KEY_OPTION_DATA ignoring" << option.tagName();
            continue;
        }
        if (!option.hasAttribute(QStringLiteral("idx"))) {
            errorText += QStringLiteral("option missing ") + QStringLiteral("idx");
            return false;
        }
        int index = 0;
        // The index must lie between 0 and maxOptionIndex, so a hostile idx cannot grow the vector
        // beyond that.
        if (!numberAttribute(option, QStringLiteral("idx"), 0, 0, maxOptionIndex, &index)) {
            errorText += tr("Ungültiger Index '%1' einer Option.")
                             .arg(option.attribute(QStringLiteral("idx")).left(20).toHtmlEscaped());
            return false;
        }
        // Positions never given stay invalid QVariants.
        if (index >= options.size())
            options.resize(index + 1);
        qDebug() << "option" << index;
        // Every option is read back as a string.
        options[index] = option.ownText();
    }
    return true;
}

bool TuMoXmlConverter::readMatch(const XmlNode &element, TuMoMatch &match)
{
    // Names the match in every message of this read.
    const QString where = tr("Spiel %1").arg(match.number());
    // Adds the message and returns false, so each failed check ends the read through its return.
    auto badValue = [&](const XmlNode &child, const QString &attribute) {
        errorText += tr("Ungültiger Wert '%1' für '%2' in %3.")
                         .arg(child.attribute(attribute).left(20).toHtmlEscaped(), attribute, where);
        return false;
    };
    QList<TuMoMatchProperty> rows;
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.tagName() == QLatin1String("value")) {
            TuMoMatchProperty row;
            // The type itself may be any number; absent it is 0.
            if (!numberAttribute(child, QStringLiteral("type"), 0, INT_MIN, INT_MAX, &row.type))
                return badValue(child, QStringLiteral("type"));
            // The bounds of what each kind of row can hold, so that nothing later has
            // to cope with absurd goals, conditions or team references.
            int low = INT_MIN;
            int high = INT_MAX;
            switch (row.type) {
            case TuMoMatchProperty::Teams:
                low = -7999;
                high = 0;
                break;
            case TuMoMatchProperty::Stage0:
            case TuMoMatchProperty::Stage1:
            case TuMoMatchProperty::Stage2:
            case TuMoMatchProperty::Stage3:
                low = -1;
                high = 9999;
                break;
            case TuMoMatchProperty::Conditions:
                low = 0;
                high = TuMoMatch::RedCard;
                break;
            default:
                break;
            }
            // An absent t1 or t2 reads as 0, which must lie within the bounds of the type.
            if (!numberAttribute(child, QStringLiteral("t1"), 0, low, high, &row.t1))
                return badValue(child, QStringLiteral("t1"));
            if (!numberAttribute(child, QStringLiteral("t2"), 0, low, high, &row.t2))
                return badValue(child, QStringLiteral("t2"));
            if (row.type == TuMoMatchProperty::Teams && !isTeamReference(row.t1))
                return badValue(child, QStringLiteral("t1"));
            if (row.type == TuMoMatchProperty::Teams && !isTeamReference(row.t2))
                return badValue(child, QStringLiteral("t2"));
            rows.append(row);
        } else if (child.tagName() == QLatin1String("card")) {
            TuMoMatchCard card;
            // A card type from 0 to Red; an absent one is 0.
            if (!numberAttribute(child, QStringLiteral("type"), 0, 0, TuMoMatchCard::Red, &card.type))
                return badValue(child, QStringLiteral("type"));
            card.person = childText(child, QStringLiteral("person"));
            card.reason = childText(child, QStringLiteral("reason"));
            // Only team "1" goes to the first team; any other value, or none, goes to the second.
            if (child.attribute(QStringLiteral("team")) == QLatin1String("1"))
                match.addCard1(card);
            else
                match.addCard2(card);
        }
    }
    // The rows are set once, after every child is read.
    match.setProperties(rows);
    return true;
}

bool TuMoXmlConverter::readMatches(const XmlNode &node, QList<TuMoMatch> &matches, TuMoCompetition *competition)
{
    matches.clear();
    // The first matches element anywhere below the group is read.
    const XmlNode element = findElement(node, QStringLiteral("matches"));
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.tagName() != QLatin1String("match")) {
            qDebug().noquote() << "element.tagName() != KEY_MATCH_DATA ignoring" << child.tagName();
            continue;
        }
        if (!child.hasAttribute(QStringLiteral("seqnum"))) {
            // A match without a sequence number stops the read.
            errorText += QStringLiteral("option missing ") + QStringLiteral("seqnum");
            return false;
        }
        int number = 0;
        // Numbers from 1 to maxMatchNumber are accepted.
        if (!numberAttribute(child, QStringLiteral("seqnum"), 0, 1, maxMatchNumber, &number)) {
            errorText += tr("Ungültige Spielnummer '%1'.")
                             .arg(child.attribute(QStringLiteral("seqnum")).left(20).toHtmlEscaped());
            return false;
        }
        // Made without a parent; the competition is set right after.
        TuMoMatch match(nullptr, number);
        if (child.hasAttribute(QStringLiteral("name")))
            match.setLabel(child.attribute(QStringLiteral("name")));
        match.setCompetition(competition);
        if (!readMatch(child, match))
            return false;
        matches.append(match);
    }
    return true;
}

bool TuMoXmlConverter::readCompetitionData(const XmlNode &node, TuMoCompetition &competition)
{
    TuMoCompetitionHeader header;
    // The header is read from the whole document, since its competition element need not be under
    // this node.
    const XmlNode document = node.isNull() ? XmlNode() : node.ownerDocument()->documentNode();
    // A header with a bad state or type, or without a uuid, refuses the competition.
    if (!readCompetitionHeader(document, header) || header.uuid.isEmpty()) {
        errorText = tr("Kein vollständiger Wettbewerb!");
        return false;
    }
    if (!competition.db) {
        errorText = tr("Kein gültige Datenbank!");
        return false;
    }
    competition.setName(header.name);
    competition.uuid = ensureUid(header.uuid);
    competition.ID = 0;
    competition.type = header.type;
    competition.state = header.state;
    TuMoCompetitionHeader stored;
    // A competition already stored under the same uuid keeps its ID; otherwise it stays 0.
    if (competition.db->getCompetitionHeaderByUuid(stored, header.uuid))
        competition.ID = stored.ID;

    const XmlNode data = findElement(node, QStringLiteral("competition_data"));
    if (data.isNull()) {
        errorText = tr("Kein Wettbewerbsdaten enthalten!");
        return false;
    }
    QVector<QVariant> options;
    if (!readOptions(data, options))
        return false;
    // The competition's own options come from the options element found first below
    // competition_data.
    competition.setOptions(options, true);
    // Only match_day children directly below competition_data are read; others are logged and
    // skipped.
    for (XmlNode dayElement = data.firstChild(); !dayElement.isNull(); dayElement = dayElement.nextSibling()) {
        if (dayElement.tagName() != QLatin1String("match_day")) {
            qDebug().noquote() << "matchDay.toElement().tagName() != KEY_MATCH_DAY ignoring" << dayElement.tagName();
            continue;
        }
        TuMoMatchDay day;
        if (!readOptions(dayElement, options))
            return false;
        day.setOptions(options);
        // Only match_group children directly below the day are read.
        for (XmlNode groupElement = dayElement.firstChild(); !groupElement.isNull();
             groupElement = groupElement.nextSibling()) {
            if (groupElement.tagName() != QLatin1String("match_group")) {
                qDebug().noquote() << "matchGroup.toElement().tagName() != KEY_MATCH_GROUP ignoring"
                                   << groupElement.tagName();
                continue;
            }
            TuMoMatchGroup group;
            QList<TuMoMatch> matches;
            // A bad match fails the whole competition; options are read after the matches.
            if (!readMatches(groupElement, matches, &competition))
                return false;
            group.setMatchList(matches);
            if (!readOptions(groupElement, options))
                return false;
            group.setOptions(options, true);
            day.addGroup(group);
        }
        competition.m_matchDays.append(day);
    }
    return true;
}
