/*
 * Reads a semicolon-separated registration list into clubs, persons and teams, following the
 * column Mapping set from the dialog. Each import pass starts with checkHeader, which refuses
 * files that are too large, have an over-long line, or have too many or too long header names, and
 * leaves the file just past the header row. readRow then yields one split row at a time. The
 * passes share m_row, m_line, m_refused and m_message and build on each other: importAthletes
 * keeps only rows whose club findVerein knows, and importTeams keeps only rows whose person
 * findSportler already knows.
 */
#include "tumocsvimport.h"

#include "filehelpers.h"
#include "texthelpers.h"
#include "ucilicence.h"

#include <QDebug>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

// These bounds are shared by every reader in the process; setReadLimits changes them for all later
// reads.
struct ReadLimits
{
    int lineBytes = TuMoCsvImport::maxLineBytes;
    qint64 fileBytes = TuMoCsvImport::maxFileSize;
};

ReadLimits &readLimits()
{
    static ReadLimits limits;
    return limits;
}

QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 0);
}

std::function<QStringList()> &languageProvider()
{
    static std::function<QStringList()> provider;
    return provider;
}

const QStringList &installedLanguages()
{
    static QStringList names;
    // The first non-empty list is kept for the whole process, so a provider set later is never
    // asked; an empty answer is asked for again on the next call.
    if (names.isEmpty() && languageProvider())
        names = languageProvider()();
    return names;
}

} // namespace

TuMoCsvImport::TuMoCsvImport(const QString &fileName)
    : TuMoImport(fileName), m_file(fileName)
{
    QString error;
    // A failed open is only remembered here; checkHeader reports it, with the text escaped for
    // HTML.
    if (!openRegularFile(m_file, &error))
        m_openError = error.toHtmlEscaped();
}

TuMoCsvImport::~TuMoCsvImport() = default;

void TuMoCsvImport::setReadLimits(int lineBytes, qint64 fileBytes)
{
    readLimits().lineBytes = lineBytes;
    readLimits().fileBytes = fileBytes;
}

void TuMoCsvImport::setLanguageProvider(const std::function<QStringList()> &provider)
{
    languageProvider() = provider;
}

void TuMoCsvImport::setMapping(const Mapping &mapping)
{
    m_mapping = mapping;
}

unsigned TuMoCsvImport::masterDataMask()
{
    return m_mapping.mask;
}

// Once the file is refused, every further read fails at once, so the passes stop and the refusal's
// message stays. m_line counts every line read, the refused one included, so messages name that
// line.
bool TuMoCsvImport::readLine(QByteArray *line)
{
    if (m_refused)
        return false;
    const LineRead read = readBoundedLine(m_file, readLimits().lineBytes, line);
    if (read == LineRead::End)
        return false;
    ++m_line;
    if (read == LineRead::TooLong) {
        m_message = tr("Die Zeile %1 der Datei ist länger als %2. Die Datei wird nicht gelesen.")
                        .arg(m_line)
                        .arg(sizeText(readLimits().lineBytes));
        m_refused = true;
    } else if (m_file.pos() > readLimits().fileBytes) {
        // Grown past the bound since its size was checked.
        m_message = fileTooLarge();
        m_refused = true;
    }
    return !m_refused;
}

bool TuMoCsvImport::readRow()
{
    m_row.clear();
    QByteArray line;
    // Lines with fewer than two fields, such as empty lines or lines without ";", are skipped. At
    // the end of the file, or on refusal, the loop stops with whatever the last line gave.
    while (m_row.size() < 2) {
        const qint64 start = m_file.pos();
        if (!readLine(&line))
            break;
        // The line break stays with the last column, as it was always read.
        if (m_file.pos() > start + line.size())
            line += '\n';
        // fromUtf8OrLatin1 ends the text at a NUL byte, which would cut off the rest of the row.
        line.truncate(int(std::remove(line.begin(), line.end(), '\0') - line.begin()));
        m_row = fromUtf8OrLatin1(line.constData(), line.size()).split(QLatin1Char(';'));
    }
    return m_row.size() >= 2;
}

QStringList TuMoCsvImport::readHeader()
{
    // Rewinds the file and resets the line count and any refusal, so each pass starts over from
    // the first row that has at least two columns.
    if (!m_file.isOpen() || !m_file.seek(0))
        return QStringList();
    m_line = 0;
    m_refused = false;
    readRow();
    return m_row.size() >= 2 ? m_row : QStringList();
}

QString TuMoCsvImport::fieldTooLong() const
{
    return tr("Die Zeile %1 der Datei enthält ein Feld mit mehr als %2 Zeichen. Die Datei wird nicht gelesen.")
        .arg(m_line)
        .arg(maxFieldLength);
}

QString TuMoCsvImport::fileTooLarge() const
{
    return tr("Die Datei '%1' ist größer als %2 und wird nicht gelesen.")
        .arg(m_fileName.toHtmlEscaped(), sizeText(readLimits().fileBytes));
}

bool TuMoCsvImport::checkHeader()
{
    if (!m_file.isOpen()) {
        m_message = m_openError;
        return false;
    }
    // The size is checked before any line is read; readLine checks the position again in case the
    // file grows.
    if (m_file.size() > readLimits().fileBytes) {
        m_message = fileTooLarge();
        return false;
    }
    // Every line, once, so that a file the passes would refuse midway is refused now; the
    // passes still read each line within the bounds.
    if (!m_linesChecked) {
        readHeader();
        QByteArray line;
        // Reading stops at the end of the file or at the first refused line, which sets m_message.
        while (readLine(&line)) {
        }
        if (m_refused)
            return false;
        // Remembered so that later passes skip this full read.
        m_linesChecked = true;
    }
    // Read again to rewind after the full read; the file is left just past the header for the pass
    // that follows.
    const QStringList header = readHeader();
    if (header.size() > maxColumns) {
        m_message = tr("Die Kopfzeile der Datei hat %1 Spalten, eine Adressliste höchstens %2. Die Datei wird nicht "
                       "gelesen.")
                        .arg(header.size())
                        .arg(maxColumns);
        return false;
    }
    for (const QString &name : header) {
        if (name.size() > maxFieldLength) {
            m_message = fieldTooLong();
            return false;
        }
    }
    return true;
}

bool TuMoCsvImport::checkRow()
{
    // Only mapped columns are checked, so an over-long field in an unused column does not stop the
    // import.
    for (int column : qAsConst(m_mapping.columns)) {
        if (column >= 0 && column < m_row.size() && m_row.at(column).size() > maxFieldLength) {
            m_message = fieldTooLong();
            return false;
        }
    }
    return true;
}

bool TuMoCsvImport::beginsLikeFormula(const QString &text)
{
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.at(0));
}

QString TuMoCsvImport::columnValue(int field) const
{
    // An out-of-range field, the columns -1 and -2 from the dialog, and a column the row lacks all
    // read as empty.
    if (field < 0 || field >= m_mapping.columns.size())
        return QString();
    const int column = m_mapping.columns.at(field);
    if (column < 0 || column >= m_row.size())
        return QString();
    const QString &cell = m_row.at(column);
    // The apostrophe is dropped only when what follows begins like a formula: "'=1+2" reads as
    // "=1+2", while "'abc" keeps its apostrophe.
    if (cell.startsWith(QLatin1Char('\'')) && beginsLikeFormula(cell.mid(1)))
        return cell.mid(1).simplified();
    // simplified also drops the line break that readRow left on the last column, and collapses
    // inner whitespace.
    return cell.simplified();
}

// Text beginning with "j" or "y", anything containing "true", and whole numbers from 1 upward
// count as yes; "0", "nein" and other text do not.
bool TuMoCsvImport::isYes(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (text.startsWith(QLatin1Char('j'), Qt::CaseInsensitive) || text.startsWith(QLatin1Char('y'), Qt::CaseInsensitive)
        || text.contains(QLatin1String("true"), Qt::CaseInsensitive))
        return true;
    bool number = false;
    const int value = text.toInt(&number, 10);
    return number && value >= 1;
}

bool TuMoCsvImport::boolValue(int field) const
{
    return isYes(columnValue(field));
}

bool TuMoCsvImport::decodeClub(Club &club) const
{
    const QString name = columnValue(ClubName);
    // An empty club column falls back to the dialog's default club, so a row has no club only when
    // both are empty.
    club.setName(name.isEmpty() ? m_mapping.club : name);
    club.setFederation(columnValue(Federation));
    return !club.name().isEmpty();
}

bool TuMoCsvImport::decodePerson(Athlete &person) const
{
    person.clear();
    const QString first = columnValue(FirstName);
    const QString family = columnValue(FamilyName);
    // With either name missing, the pair goes in as one full name: a family name "Muster" alone
    // gives " Muster".
    if (!first.isEmpty() && !family.isEmpty()) {
        person.setFirstName(first);
        person.setFamilyName(family);
    } else {
        person.setFullName(first + QLatin1Char(' ') + family);
    }
    QString licence;
    // Spaces are removed before cleanLicence writes its result into licence.
    cleanLicence(licence, columnValue(UciId).remove(QLatin1Char(' ')));
    person.setUciId(licence);
    person.setNation(columnValue(Nation));
    if (person.nation().isEmpty())
        person.setNation(m_mapping.nation);
    person.setBirthday(columnValue(Birthday));
    // An empty value takes the dialog default, which is 0 when none was chosen; text beginning
    // with "m" or "M" gives 1, and every other text gives 2.
    const QString gender = columnValue(Gender).trimmed();
    if (gender.isEmpty())
        person.setGender(m_mapping.gender);
    else
        person.setGender(gender.startsWith(QLatin1Char('m'), Qt::CaseInsensitive) ? 1 : 2);
    person.setZip(columnValue(Zip));
    person.setCity(columnValue(City));
    person.setStreet(columnValue(Street));
    person.setPhone(columnValue(Phone));
    person.setEmail(columnValue(Email));
    const QString emergencyFirst = columnValue(EmergencyFirstName);
    const QString emergencyFamily = columnValue(EmergencyFamilyName);
    // Both names are joined with a space when both are present; otherwise whichever one is present
    // is used, or nothing at all.
    if (!emergencyFirst.isEmpty() && !emergencyFamily.isEmpty())
        person.setEmergencyContact(emergencyFirst + QLatin1Char(' ') + emergencyFamily);
    else
        person.setEmergencyContact(emergencyFirst.isEmpty() ? emergencyFamily : emergencyFirst);
    person.setEmergencyPhone(columnValue(EmergencyPhone));

    const QString language = columnValue(Language);
    if (!language.isEmpty()) {
        QString chosen = language;
        // The first installed name that begins with the given text, ignoring case, replaces it;
        // when no name matches, the text is kept as given.
        for (const QString &name : installedLanguages()) {
            if (name.startsWith(language, Qt::CaseInsensitive)) {
                chosen = name;
                break;
            }
        }
        person.setLanguage(chosen);
    }
    int roles = 0;
    if (boolValue(AthleteRole))
        roles |= Athlete::RoleAthlete;
    if (boolValue(CommissaireRole))
        roles |= Athlete::RoleCommissaire;
    if (boolValue(ResponsibleRole))
        roles |= Athlete::RoleResponsible;
    person.setAttributeBits(roles);
    return !person.name().isEmpty();
}

bool TuMoCsvImport::decodeTeam(TuMoTeamData &team) const
{
    team.clear();
    team.setName(columnValue(TeamName));
    if (team.name.isEmpty())
        return false;
    team.storedClass = columnValue(TeamClass);
    team.teamClass = team.storedClass;
    const QString sport = columnValue(Sport);
    // "polo" anywhere gives 2, otherwise any "5" gives 3, and everything else gives 1; the polo
    // test comes first, so a text holding both gives 2.
    if (sport.contains(QLatin1String("polo"), Qt::CaseInsensitive))
        team.discipline = 2;
    else if (sport.contains(QLatin1Char('5')))
        team.discipline = 3;
    else
        team.discipline = 1;
    return true;
}

bool TuMoCsvImport::importClubs()
{
    if (!checkHeader())
        return false;
    Club club;
    while (readRow()) {
        if (!checkRow())
            return false;
        // The persons pass counts the row among the lines not taken in; the other rows are
        // still read. Without any club the message says why.
        if (!decodeClub(club)) {
            m_message = tr("Zuordnung des Vereins fehlgeschlagen.");
            continue;
        }
        mergeVerein(club);
    }
    // Returns true only when the file was read to its end and at least one club was merged.
    return !m_refused && !m_clubs.isEmpty();
}

bool TuMoCsvImport::importAthletes()
{
    if (!checkHeader())
        return false;
    Club club;
    Athlete person;
    while (readRow()) {
        if (!checkRow())
            return false;
        // The id is 0 both when the row has no club and when findVerein does not know the club.
        const int clubId = decodeClub(club) ? findVerein(club) : 0;
        if (clubId == 0 || !decodePerson(person)) {
            // The message is set only for a known club, so a row with an unknown club is dropped
            // without a message.
            if (clubId != 0)
                m_message = tr("Zuordnung der Sportler fehlgeschlagen.");
            if (!dropLine())
                return false;
            continue;
        }
        if (boolValue(ClubContact)) {
            // The person becomes the club's contact, and the contact is reset after the merge so
            // that it does not carry into the club of the next row. A contact without any role is
            // not taken in as a person.
            club.setContact(person);
            mergeVerein(club);
            club.setContact(Athlete());
            const int roles = Athlete::RoleAthlete | Athlete::RoleCommissaire | Athlete::RoleResponsible;
            if ((person.attributes() & roles) == 0)
                continue;
        }
        person.setClubId(clubId);
        int id = findSportler(person);
        mergeSportler(person);
        // findSportler gives 0 for a new person, whose id is then taken from the last entry of
        // m_athletes after the merge.
        if (id == 0)
            id = m_athletes.last().id();
        // Every line a person came from is kept under that person's id.
        m_athleteLines[id] << m_line;
    }
    return !m_refused && !m_athletes.isEmpty();
}

bool TuMoCsvImport::dropLine()
{
    // Up to maxFaultyLines lines are dropped and listed; the next faulty line refuses the file.
    if (m_droppedLines.size() >= maxFaultyLines) {
        m_message = tr("Mehr als %1 Zeilen der Datei ergeben keine Person (zuletzt Zeile %2). Ist die Zuordnung der "
                       "Spalten richtig? Die Datei wird nicht gelesen.")
                        .arg(maxFaultyLines)
                        .arg(m_line);
        return false;
    }
    m_droppedLines << m_line;
    return true;
}

bool TuMoCsvImport::importTeams()
{
    if (!checkHeader())
        return false;
    Club club;
    Athlete person;
    // Spaces, digits and dots are removed from the team name before it is compared with the club
    // name.
    static const QRegularExpression ignored(QStringLiteral("[ 1234567890.]"));
    while (readRow()) {
        if (!checkRow())
            return false;
        // A row without a listed club is already counted by the persons pass.
        const int clubId = decodeClub(club) ? findVerein(club) : 0;
        if (clubId == 0) {
            qWarning() << "unknown Verein: " << club.name();
            continue;
        }
        int personId = 0;
        if (decodePerson(person)) {
            person.setClubId(clubId);
            // Only a person the persons pass already stored becomes a team member, so that pass
            // must run first.
            personId = findSportler(person);
        }
        if (personId == 0) {
            qWarning() << "invalid Sporter reference: " << person.name() << person.id() << clubId;
            continue;
        }
        TuMoTeamData team;
        if (!decodeTeam(team))
            continue;
        team.regulars.append(personId);
        // The club name is put in front unless what remains is empty or one name contains the
        // other, ignoring case. With the club "RV Musterstadt", the names "Musterstadt 2" and "2"
        // stay as they are, while "Blitz 1" becomes "RV Musterstadt Blitz 1".
        const QString remainder = QString(team.name).remove(ignored);
        if (!remainder.isEmpty() && !remainder.contains(club.name(), Qt::CaseInsensitive)
            && !club.name().contains(remainder, Qt::CaseInsensitive))
            team.setName(club.name() + QLatin1Char(' ') + team.name);
        mergeTeams(team);
    }
    return !m_refused;
}

// Rows belong to one team when discipline, name and stored class all match. New persons fill
// regular places while fewer than maxPlayers are taken, and a person already in the team is
// skipped there. Persons left over once the places are full are appended to the substitutes as
// they are.
bool TuMoCsvImport::mergeTeams(TuMoTeamData &team)
{
    for (TuMoTeamData &found : m_teams) {
        if (found.discipline != team.discipline || found.name != team.name || found.storedClass != team.storedClass)
            continue;
        while (!team.regulars.isEmpty() && found.regulars.size() < found.maxPlayers()) {
            const int starter = team.regulars.takeFirst();
            if (!found.contains(starter))
                found.regulars.append(starter);
        }
        found.substitutes.append(team.regulars);
        m_teamLines[found.id] << m_line;
        qDebug() << "team" << found.name << "update" << found.regulars << found.substitutes;
        return true;
    }
    // A new team gets a negative id from the count of teams so far: -1 for the first, -2 for the
    // second, and so on.
    team.id = -m_teams.size() - 1;
    m_teamLines[team.id] << m_line;
    m_teams.append(team);
    qDebug() << "new team" << team.name << "appended";
    return true;
}
