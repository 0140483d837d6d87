/*
 * Moves a reader's records into the address database in a fixed order. importAddresses() resets
 * all per-import state, runs the reader and copies its lists, then fills and tidies club data.
 * Clubs are merged before persons, because merging a club rewrites its persons' club ID from the
 * import ID to the database ID. Each record found among the stored ones maps to the stored ID; any
 * other record is written or handed to a virtual hook. step() is called once per record for
 * progress and cancelling. run() adds nations and federations later, and announceChanges() emits
 * the signals for the IDs and items gathered along the way.
 */
#include "addressimportengine.h"

#include "addressdb.h"
#include "addressimport.h"
#include "federations.h"
#include "nations.h"
#include "prompter.h"
#include "showmessage.h"
#include "ucilicence.h"
#include "ucivalidator.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

AddressImportEngine::AddressImportEngine()
    : QObject(nullptr)
{
}

AddressImportEngine::~AddressImportEngine() = default;

// The default club hook stores nothing and leaves ID 0, so mergeClubs stops at the first new club
// when m_interactive is set.
void AddressImportEngine::editVerein(AddressDB *, Club &)
{
}

void AddressImportEngine::incompleteSportler(AddressDB *, Athlete &athlete)
{
    // The person's name is escaped because the message box shows rich text.
    showMessage(tr("Die Sportlerdaten für<br>%1<br>sind nicht vollständig!").arg(athlete.name().toHtmlEscaped()),
                QMessageBox::Critical);
    // ID 0 marks the person as not stored: mergeAthletes then counts it as faulty or ends the
    // import.
    athlete.setId(0);
}

void AddressImportEngine::editSportler(AddressDB *, Athlete &)
{
}

bool AddressImportEngine::progress(int, int)
{
    // The default never cancels.
    return true;
}

bool AddressImportEngine::step()
{
    // The record is counted before progress() sees it, so the first call gets done = 1. Once
    // cancelled, progress() is not asked again and every later step() returns false.
    ++m_progressDone;
    if (!m_cancelled && !progress(m_progressDone, m_progressTotal))
        m_cancelled = true;
    return !m_cancelled;
}

bool AddressImportEngine::readStored(AddressDB *db, const std::function<bool()> &read)
{
    if (db->readWhole(read))
        return true;
    m_message = tr("Der Import wurde abgebrochen und hat nichts gespeichert, denn die gespeicherten Daten können "
                   "nicht vollständig gelesen werden:<br>%1")
                    .arg(db->lastErrorText().toHtmlEscaped());
    return false;
}

bool AddressImportEngine::stopAtRefusedWrite(AddressDB *db)
{
    // The database's own error text becomes the message, escaped for the rich-text box.
    m_message = db->lastErrorText().toHtmlEscaped();
    return false;
}

bool AddressImportEngine::importAddresses(AddressImport *reader, AddressDB *db, bool quiet)
{
    if (!reader) {
        m_message = tr("Das Format wird nicht unterstützt!");
        return false;
    }
    // Every per-import member is reset here, so one engine can run several imports one after the
    // other.
    m_quiet = quiet;
    m_clubs.clear();
    m_athletes.clear();
    m_message.clear();
    m_report = QStringLiteral("<html>");
    m_changedClubs.clear();
    m_changedAthletes.clear();
    m_addedNameIcons.clear();
    m_birthdays.clear();
    m_cancelled = false;
    m_progressDone = 0;
    m_progressTotal = 0;

    if (!reader->run()) {
        // The reader's reason is passed on as it is; it may be empty when the person pass failed
        // silently, and the caller then words it.
        m_message = reader->m_message;
        qDebug() << m_message;
        return false;
    }
    m_clubs = reader->m_clubs;
    m_athletes = reader->m_athletes;
    // The total counts every club and person, skipped ones included, because step() runs for each
    // of them.
    m_progressTotal += m_clubs.size() + m_athletes.size();
    for (const Club &club : qAsConst(m_clubs))
        qDebug() << "Verein(" << club.id() << ")=" << club.name() << "Nummer=" << club.number() << "Verband="
                 << club.federation();
    for (const Athlete &a : qAsConst(m_athletes))
        qDebug() << "Sportler[" << a.id() << "] Vor=" << a.firstName() << "Nach=" << a.familyName() << a.birthday()
                 << a.uciId() << a.street() << "VereinID=" << a.clubId();

    // Nations are filled before prepareClubs(), so a nation taken from a person is simplified
    // along with the rest.
    fillClubNations();
    prepareClubs();
    if (!mergeClubs(db))
        return false;
    return mergeAthletes(db, reader);
}

void AddressImportEngine::fillClubNations()
{
    QHash<int, QString> nationOfClub;
    for (const Athlete &a : qAsConst(m_athletes)) {
        // For each club ID, the first person with a nation decides, in the reader's order.
        if (!a.nation().isEmpty() && !nationOfClub.contains(a.clubId()))
            nationOfClub.insert(a.clubId(), a.nation());
    }
    for (Club &club : m_clubs) {
        if (club.nation().isEmpty())
            club.setNation(nationOfClub.value(club.id()));
    }
}

void AddressImportEngine::prepareClubs()
{
    QSet<int> clubsOfAthletes;
    for (const Athlete &a : qAsConst(m_athletes))
        clubsOfAthletes.insert(a.clubId());
    for (Club &club : m_clubs) {
        // An empty name marks the club as skipped in mergeClubs. With no persons at all, every
        // club is kept. A person with club ID 0 puts 0 into the set, so the set is not empty.
        if (m_onlyClubsWithAthletes && !clubsOfAthletes.isEmpty() && !clubsOfAthletes.contains(club.id())) {
            club.setName(QString());
            continue;
        }
        club.setFederation(club.federation().simplified());
        club.setNation(club.nation().simplified());
        club.setNumber(club.number().simplified());
    }
}

bool AddressImportEngine::mergeClubs(AddressDB *db)
{
    KesuDBList<Club> stored;
    if (!readStored(db, [&] { return db->getVereine(stored); }))
        return false;
    // The athletes of each import ID, so that re-pointing them is one look-up per club.
    QHash<int, QList<int>> athletesOfClub;
    // Person positions grouped by club import ID: for example, the persons at 0, 3 and 7 all with
    // club -2 give -2 → [0, 3, 7].
    for (int i = 0; i < m_athletes.size(); ++i)
        athletesOfClub[m_athletes.at(i).clubId()].append(i);

    int added = 0;
    int identical = 0;
    bool complete = true;
    for (Club &club : m_clubs) {
        if (!step()) {
            complete = false;
            break;
        }
        // A skipped club keeps its import ID. Its persons keep it too, and mergeAthletes clears
        // their club later.
        if (club.name().isEmpty())
            continue;
        const int importId = club.id();
        // The import ID is cleared while the club is compared and handed to a hook. It is restored
        // on failure and replaced by the database ID on success.
        club.setId(0);
        int newId = 0;
        Club *match = stored.findSame(club);
        // A similar stored club is looked for only when the import is not quiet.
        if (!match && !m_quiet)
            match = stored.findSimilar(club);
        // A stored match with ID 0 counts as no match, and the club is treated as new.
        if (match && match->id() != 0) {
            if (m_askClubChanges)
                askClubChanges(match->id(), club, db);
            qDebug("Verein in DB, mapping %d -> %d", importId, match->id());
            ++identical;
            newId = match->id();
        } else {
            if (m_interactive) {
                editVerein(db, club);
                newId = club.id();
            } else {
                newId = db->addVerein(club);
                qDebug("map Verein %d -> %d", importId, newId);
                // A refused write restores the import ID and ends the import with the database's
                // reason.
                if (newId < 1) {
                    club.setId(importId);
                    return stopAtRefusedWrite(db);
                }
            }
            if (newId > 0) {
                ++added;
                m_changedClubs << newId;
            }
        }
        // A hook that stored nothing stops the merge with m_message left empty. Clubs already
        // handled stay mapped.
        if (newId < 1) {
            club.setId(importId);
            complete = false;
            break;
        }
        club.setId(newId);
        // For example, club -2 stored as 17 sets club ID 17 on every person that named -2.
        for (int i : athletesOfClub.value(importId))
            m_athletes[i].setClubId(newId);
    }
    // The counts are reported when the loop ends early through cancelling or a hook, but not after
    // a refused write.
    m_report += tr("<br><b>%1 neue</b> Vereine übernommen<br><b>%2 identische</b> Vereine ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    return complete;
}

bool AddressImportEngine::mergeAthletes(AddressDB *db, const AddressImport *reader)
{
    KesuDBList<Athlete> stored;
    if (!readStored(db, [&] { return db->getPersons(stored); }))
        return false;
    // The same person is always of the same club: each imported person is compared with
    // the stored persons of its club only, in the order read.
    QHash<int, KesuDBList<Athlete>> storedOfClub;
    for (const Athlete &a : qAsConst(stored)) {
        // Stored rows with ID 0 cannot be mapped to, so they are left out of the candidates.
        if (a.id() != 0)
            storedOfClub[a.clubId()].append(a);
    }

    int added = 0;
    int identical = 0;
    QList<int> faulty;
    EditorBudget editors;
    int warned = 0;
    int unwarned = 0;
    QList<int> unwarnedLines;
    bool complete = true;
    for (Athlete &athlete : m_athletes) {
        if (!step()) {
            complete = false;
            break;
        }
        const int importId = athlete.id();
        athlete.setId(0);
        // operator[] gives an empty list to a club with no stored persons, and then nothing
        // matches.
        KesuDBList<Athlete> &candidates = storedOfClub[athlete.clubId()];
        Athlete *match = candidates.findSame(athlete);
        if (!match && !m_quiet)
            match = candidates.findSimilar(athlete);
        if (match && match->id() != 0) {
            // Before mapping, the stored person may be given the file's UCI-ID or nation.
            completeSportler(*match, athlete, db);
            qDebug("Sportler in DB, mapping %d -> %d", importId, match->id());
            ++identical;
            athlete.setId(match->id());
            // The stored record's birthday is kept, not the file's.
            m_birthdays.insert(match->id(), match->birthday());
            continue;
        }
        // An import ID left as club means its club was not taken in: the person has no club.
        if (athlete.clubId() < 0)
            athlete.setClubId(0);
        // The warning only informs, and each one waits for a click: past the first ones the
        // persons are named in the report instead.
        if (!m_quiet && !uciLicenceWarning(athlete).isEmpty()) {
            if (warned < maxIncompleteEditors) {
                ++warned;
                // Only the first maxIncompleteEditors warnings are shown; later persons are
                // counted, with their file lines, for the report.
                checkUciLicence(athlete, false);
            } else {
                ++unwarned;
                unwarnedLines += reader->m_athleteLines.value(importId);
            }
        }
        if (m_interactive) {
            editSportler(db, athlete);
        } else if (athlete.check() || athlete.checkFlags() == Athlete::BadLicence) {
            if (db->addAthlete(athlete) < 1) {
                // The ID is cleared before stopping, so a refused person never keeps a failed ID.
                athlete.setId(0);
                return stopAtRefusedWrite(db);
            }
        } else if (!m_skipFaultyAthletes || editors.open()) {
            qDebug() << "!sportler.isValid()" << athlete.checkFlags();
            incompleteSportler(db, athlete);
        } else {
            // Skipped as faulty; its lines are named below.
            athlete.setId(0);
        }
        // A hook that stored the person leaves a positive ID, so it is counted as new like a
        // direct write.
        if (athlete.id() > 0) {
            qDebug("map Sportler %d -> %d", importId, athlete.id());
            ++added;
            m_changedAthletes << athlete.id();
            m_birthdays.insert(athlete.id(), athlete.birthday());
        } else if (m_skipFaultyAthletes) {
            faulty << importId;
        } else {
            // Without skipping, an unstored person ends the merge; persons already stored stay in
            // the database.
            complete = false;
            break;
        }
    }
    m_report += tr("<br><b>%1 neue</b> Sportler übernommen<br><b>%2 identische</b> Sportler ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    if (!faulty.isEmpty())
        m_report += tr("<b>%1 fehlerhafte</b> Sportler ignoriert<br>").arg(faulty.size());
    m_report += editors.reportLine(tr("Sportler"));
    if (unwarned > 0) {
        // A reader that does not read line by line leaves no lines, and the count is then given
        // alone.
        m_report += unwarnedLines.isEmpty()
                        ? tr("<b>%1 weitere</b> Sportler ohne 11-stellige UCI-ID<br>").arg(unwarned)
                        : tr("<b>%1 weitere</b> Sportler ohne 11-stellige UCI-ID: Zeile %2<br>")
                              .arg(QString::number(unwarned), lineList(unwarnedLines));
    }
    m_report += droppedLinesLine(reader, faulty);
    return complete;
}

QString AddressImportEngine::droppedLinesLine(const AddressImport *reader, const QList<int> &faulty) const
{
    // The lines without any person are combined with the lines of faulty persons. A line shared by
    // several of them is listed once.
    QList<int> lines = reader->m_droppedLines;
    for (int id : faulty)
        lines += reader->m_athleteLines.value(id);
    if (lines.isEmpty())
        return QString();
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return tr("<b>%1 fehlerhafte</b> Zeilen ignoriert: Zeile %2<br>").arg(lines.size()).arg(lineList(lines));
}

// For example, [8, 3, 4, 5, 10, 7, 4] is sorted and deduplicated to [3, 4, 5, 7, 8, 10], which
// gives "3–5, 7, 8, 10". Only runs of three or more become ranges, and a range counts as one of
// the twenty entries.
QString AddressImportEngine::lineList(QList<int> lines)
{
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // The first lines name where to look; a file full of faulty lines needs no list of all.
    const int shown = 20;
    QStringList entries;
    for (int i = 0; i < lines.size(); ++i) {
        if (entries.size() == shown) {
            entries << QStringLiteral("…");
            break;
        }
        int last = i;
        while (last + 1 < lines.size() && lines.at(last + 1) == lines.at(last) + 1)
            ++last;
        if (last - i >= 2) {
            entries << QStringLiteral("%1–%2").arg(lines.at(i)).arg(lines.at(last));
            i = last;
        } else {
            entries << QString::number(lines.at(i));
        }
    }
    return entries.join(QStringLiteral(", "));
}

bool AddressImportEngine::EditorBudget::open(const QList<int> &lines)
{
    // The count of opened editors lives in the budget, so each merge's budget caps its own kind
    // separately.
    if (m_opened < maxIncompleteEditors) {
        ++m_opened;
        return true;
    }
    ++m_notOpened;
    m_lines += lines;
    return false;
}

QString AddressImportEngine::EditorBudget::reportLine(const QString &kind) const
{
    if (m_notOpened == 0)
        return QString();
    // Records without known lines are reported by count only.
    if (m_lines.isEmpty())
        return AddressImportEngine::tr("<b>%1 unvollständige</b> %2 nicht im Editor geöffnet<br>")
            .arg(m_notOpened)
            .arg(kind);
    return AddressImportEngine::tr("<b>%1 unvollständige</b> %2 nicht im Editor geöffnet: Zeile %3<br>")
        .arg(QString::number(m_notOpened), kind, lineList(m_lines));
}

void AddressImportEngine::completeSportler(Athlete &stored, const Athlete &imported, AddressDB *db)
{
    // The stored person as read before the loop: nothing else writes it during the import.
    const int id = stored.id();
    const bool importedValid = UCIValidator::isValid(imported.uciId());
    const bool storedValid = UCIValidator::isValid(stored.uciId());
    // An imported valid UCI-ID replaces a stored one that is not valid. The nation is filled only
    // in that case, and the early return keeps it to one update.
    if (importedValid && !storedValid) {
        stored.setUciId(imported.uciId());
        if (stored.nation().isEmpty())
            stored.setNation(imported.nation());
        if (db->updateAthlete(stored))
            m_changedAthletes << id;
        return;
    }
    // Two valid but different IDs are only logged; the stored one stays.
    if (importedValid && storedValid && imported.uciId() != stored.uciId())
        qDebug("UCI-ID differ for dataset %d", id);
    // Otherwise only an empty stored nation is filled from the file.
    if (stored.nation().isEmpty() && !imported.nation().isEmpty()) {
        stored.setNation(imported.nation());
        if (db->updateAthlete(stored))
            m_changedAthletes << id;
    }
}

void AddressImportEngine::askClubChanges(int id, const Club &imported, AddressDB *db)
{
    Club stored;
    // The club is read fresh by ID, not from the list read at the start, and a missing or
    // mismatching row is left alone.
    if (!db->getVerein(stored, id) || stored.id() != id)
        return;
    QString report;
    // When the first merge fills a report, the user is asked before anything is taken. A change
    // with no report is written without asking. No change and no report means nothing is written.
    const bool changed = stored.merge(imported, false, &report);
    if (!report.isEmpty()) {
        const QString text =
            tr("Die aktuelle Meldung enthäl <b>tÄnderungen</b> in den Vereinsdaten:<p>%1<p>Sollen die neuen Daten "
               "übernommen werden?")
                .arg(report);
        // Any answer but Yes keeps the stored club as it is.
        if (Prompter::instance()->message(nullptr, QMessageBox::Question, QStringLiteral("Import"), text,
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
            != QMessageBox::Yes)
            return;
        stored.merge(imported, true, nullptr);
    } else if (!changed) {
        return;
    }
    if (db->updateVerein(stored))
        m_changedClubs << id;
}

bool AddressImportEngine::run(AddressDB *db, unsigned flags)
{
    // Federations are added only when nations succeeded or were not asked for. MergeLeagues is not
    // handled here.
    return (!(flags & MergeNations) || mergeNations(db)) && (!(flags & MergeFederations) || mergeFederations(db));
}

bool AddressImportEngine::mergeNations(AddressDB *db)
{
    // Distinct nation codes, clubs first and then persons, in the order first seen.
    QStringList gathered;
    for (const Club &club : qAsConst(m_clubs)) {
        if (!club.nation().isEmpty() && !gathered.contains(club.nation()))
            gathered << club.nation();
    }
    for (const Athlete &a : qAsConst(m_athletes)) {
        if (!a.nation().isEmpty() && !gathered.contains(a.nation()))
            gathered << a.nation();
    }
    QStringList codes;
    Nations().getCodes(db, codes);
    int added = 0;
    int identical = 0;
    for (const QString &code : qAsConst(gathered)) {
        if (codes.contains(code)) {
            ++identical;
            continue;
        }
        qDebug() << "new Nation:" << code;
        Nations nation;
        nation.setName(code);
        // A refused nation stops the import; nations added before it stay until the caller's
        // transaction is rolled back.
        if (db->addNameIcon(nation) < 1)
            return stopAtRefusedWrite(db);
        ++added;
        // The added item is kept so announceChanges() can emit its signal after the commit.
        m_addedNameIcons << nation;
    }
    m_report += tr("<br><b>%1 neue</b> Nationen übernommen<br><b>%2 identische</b> Nationen ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    return true;
}

bool AddressImportEngine::mergeFederations(AddressDB *db)
{
    QStringList gathered;
    // Federations come from clubs only, skipped clubs included.
    for (const Club &club : qAsConst(m_clubs)) {
        if (!club.federation().isEmpty() && !gathered.contains(club.federation()))
            gathered << club.federation();
    }
    QStringList names;
    Federations().getNames(db, names);
    int added = 0;
    int identical = 0;
    for (const QString &name : qAsConst(gathered)) {
        if (names.contains(name)) {
            ++identical;
            continue;
        }
        Federations federation;
        federation.setName(name);
        if (db->addNameIcon(federation) < 1)
            return stopAtRefusedWrite(db);
        ++added;
        m_addedNameIcons << federation;
    }
    m_report += tr("<br><b>%1 neue</b> Verbände übernommen<br><b>%2 identische</b> Verbände ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    return true;
}

// This is meant to run after the caller committed, since the signals were held back during the
// import.
void AddressImportEngine::announceChanges(AddressDB *db)
{
    for (int id : qAsConst(m_changedClubs))
        emit db->signalVereinChanged(id);
    for (int id : qAsConst(m_changedAthletes))
        emit db->signalSportlerChanged(id);
    for (const NameIcon &item : qAsConst(m_addedNameIcons))
        emit db->signalNameIconChanged(item);
}
