// The checks of a competition's link to the results service, and the export of
// competitions into the service's exchange files.

#include "vandor.h"

#include "cycleballpages.h"
#include "dateidialog.h"
#include "filehelpers.h"
#include "invalidreply.h"
#include "kesuprops.h"
#include "prompter.h"
#include "teambase.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "webwait.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

// Checks every team name against the service's naming rule: a name passes when its last word is a
// number after at least one other word, or when the whole name equals the one club of the team.
// Both out-parameters are cleared first, so a competition without teams passes with both empty. On
// a failure, message gets one HTML headline and details gets plain-text suggestions per failing
// team.
bool Vandor::checkTeamNames(const TuMoCompetition &competition, QString &message, QString &details)
{
    message.clear();
    details.clear();
    bool result = true;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // The last word must consist entirely of digits or of the letters I, V and X: "2", "12" and
    // "IV" match, while "2." and "A1" do not.
    static const QRegularExpression numbered(QStringLiteral("\\A(?:\\d+|[IVX]+)\\z"));
    const KesuDBList<TuMoTeamData> teams = competition.getTeams(false, false);
    for (int i = 0; i < teams.size(); ++i) {
        // The team at list index i is slot i + 1; the competition's calls take the slot.
        const int slot = i + 1;
        QStringList words = teams.at(i).name.split(blanks);
        bool toClub = false;
        // A team the competition reports as out of competition passes with a one-word name only
        // through its club. Otherwise a trailing word in parentheses is dropped first, so "Club 2
        // (x)" is judged as "Club 2".
        if (competition.isOutOfCompetition(-slot, true)) {
            if (words.size() <= 1)
                toClub = true;
            else if (words.last().startsWith(QLatin1Char('(')) && words.last().endsWith(QLatin1Char(')')))
                words.removeLast();
        }
        // A lone word never counts as numbered: "Club 2" passes here, but "3" alone does not.
        if (!toClub && words.size() > 1 && numbered.match(words.last()).hasMatch())
            continue;
        // Joining the split words turns runs of blanks into single spaces before the name is
        // compared with the club.
        const QString joined = words.join(QLatin1Char(' '));
        QStringList clubs;
        // Without a database or a stored team ID the club list stays empty, so such a team passes
        // only by numbering. The team is copied because TeamBase takes a non-const pointer.
        if (competition.db && competition.teamID(slot) > 0) {
            TuMoTeamData team = teams.at(i);
            clubs = TeamBase(competition.db, &team).getClubs(TeamBase::Both);
        }
        // The name passes only when exactly one club is found and its name is equal.
        if (clubs.size() == 1 && clubs.first() == joined)
            continue;
        result = false;
        // Each failing team gets its suggestions: the numbered form "name 1" and, when the team
        // has exactly one club, that club's name.
        details += joined + QStringLiteral(":\n") + QStringLiteral("  -> ") + joined + QStringLiteral(" 1\n");
        if (clubs.size() == 1)
            details += QStringLiteral("  -> ") + clubs.first() + QStringLiteral("\n");
    }
    if (!result) {
        message = tr("Einige <b>Teamnamen</b> entsprechen nicht der <b>Namenskonvention von Vandor</b>!<br>Der Teamname muß entweder <b>nummeriert</b> werden oder <b>exakt dem Vereinsnamen</b> entsprechen.");
    }
    return result;
}

// Loads each listed competition and gathers every reason that blocks an export. These are an
// unreadable competition, incomplete parameters, identifiers that are not plain, a league
// identifier used twice, more than one domain or season, and team names off the convention. All
// found reasons go into one critical box. It returns true only when none were found.
bool Vandor::checkExport(TuMoDB *db, const QList<int> &ids)
{
    QString message;
    QString details;
    QString incomplete;
    QString badIdentifiers;
    QStringList seen;
    QStringList shared;
    QStringList domains;
    QStringList seasons;
    // Pairs of league identifier and name, so that every competition using a shared identifier can
    // be listed after the loop.
    QList<QPair<QString, QString>> names; // league identifier, competition name
    QString unreadable;
    for (int id : ids) {
        TuMoCompetition c(db);
        if (!TuMoCompetition::load(db, c, id)) {
            // A damaged competition would go out without its matches, or not at all.
            TuMoCompetitionHeader header;
            // The name falls back to the header's name, or to the ID when even the header cannot
            // be read.
            const QString name = TuMoCompetition::getHeader(db, header, id) ? header.name : QString::number(id);
            unreadable += name.toHtmlEscaped() + QStringLiteral(": ") + c.message.toHtmlEscaped() + QStringLiteral("<br>");
            continue;
        }
        const CycleballParameters &p = c.cycleball;
        // An incomplete competition skips the identifier, domain and season checks, but its team
        // names are still checked below.
        if (!p.isComplete()) {
            incomplete += c.name.toHtmlEscaped() + QStringLiteral("<br>");
        } else {
            if (!CycleballPages::isPlainIdentifier(p.subdomain) || !CycleballPages::isPlainIdentifier(p.leagueOid))
                badIdentifiers += c.name.toHtmlEscaped() + QStringLiteral("<br>");
            // Each duplicated identifier enters shared only once: with three competitions on "x",
            // the second adds it and the third finds it already there.
            if (seen.contains(p.leagueOid) && !shared.contains(p.leagueOid))
                shared << p.leagueOid;
            seen << p.leagueOid;
            names << qMakePair(p.leagueOid, c.name);
            if (!domains.contains(p.subdomain))
                domains << p.subdomain;
            if (!seasons.contains(p.season))
                seasons << p.season;
        }
        QString teamMessage;
        QString teamDetails;
        if (!checkTeamNames(c, teamMessage, teamDetails)) {
            // The headline of the team check is taken once, while the details collect every
            // failing competition under its own header line.
            if (message.isEmpty())
                message = teamMessage + QStringLiteral("<p>");
            details += QStringLiteral("---   ") + c.name + QStringLiteral("   ---\n") + teamDetails + QStringLiteral("\n\n");
        }
    }
    if (!unreadable.isEmpty())
        message += tr("Folgende Wettbewerbe konnten nicht geladen werden:") + QStringLiteral("<br>") + unreadable
                   + QStringLiteral("<p>");
    if (!incomplete.isEmpty())
        message += tr("Bei folgenden Wettbewerben sind die Cycleball <b>Parameter nicht vollständig</b>!<br>") + incomplete
                   + QStringLiteral("<p>");
    if (!badIdentifiers.isEmpty())
        message += tr("Bei folgenden Wettbewerben dürfen Domäne und Kürzel nur <b>Buchstaben, Ziffern und \"-\"</b> enthalten:<br>")
                   + badIdentifiers + QStringLiteral("<p>");
    if (!shared.isEmpty()) {
        message += tr("Folgende Wettbewerben verwenden das <b>gleiche Kürzel</b><br>");
        for (const QString &oid : qAsConst(shared)) {
            message += QStringLiteral("<b>") + oid.toHtmlEscaped() + QStringLiteral("</b><ul>");
            for (const auto &entry : qAsConst(names)) {
                if (entry.first == oid)
                    message += QStringLiteral("<li>") + entry.second.toHtmlEscaped() + QStringLiteral("</li>\n");
            }
            message += QStringLiteral("</ul><br>\n");
        }
    }
    // Domains and seasons come only from complete competitions; a single differing value among
    // them is enough to block.
    if (domains.size() > 1)
        message += tr("Die Wettbewerben sind <b>verschiedenen Domänen</b> zugeordnet<br>")
                   + domains.join(QStringLiteral(", ")).toHtmlEscaped() + QStringLiteral("<p>");
    if (seasons.size() > 1)
        message += tr("Die Wettbewerben sind <b>verschiedenen Saisons</b> zugeordnet<br>")
                   + seasons.join(QStringLiteral(", ")).toHtmlEscaped() + QStringLiteral("<p>");
    if (message.isEmpty())
        return true;
    // The message is HTML with all user text escaped, and the details go into the box's plain
    // expandable text.
    QMessageBox box(QMessageBox::Critical, QString(), message, QMessageBox::Ok);
    if (!details.isEmpty())
        box.setDetailedText(details);
    Prompter::instance()->exec(&box);
    return false;
}

// Appends to ids the positive club IDs of the competition's teams and of the clubs owning its
// locations, skipping IDs already present. ids thus accumulates over several competitions. Without
// a database it adds nothing.
void Vandor::collectClubIds(const TuMoCompetition &competition, QList<int> &ids)
{
    if (!competition.db)
        return;
    const KesuDBList<TuMoTeamData> teams = competition.getTeams(true, true);
    for (const TuMoTeamData &t : teams) {
        TuMoTeamData team = t;
        const QList<int> clubIds = TeamBase(competition.db, &team).getClubIds(TeamBase::Both);
        for (int id : clubIds) {
            if (id > 0 && !ids.contains(id))
                ids << id;
        }
    }
    const KesuDBList<TuMoLocationData> venues = competition.getLocations();
    for (const TuMoLocationData &venue : venues) {
        if (venue.club() > 0 && !ids.contains(venue.club()))
            ids << venue.club();
    }
}

// Appends the competition's locations not yet in venues, comparing with the list's contains(), so
// venues shared by competitions are kept once.
void Vandor::collectVenues(const TuMoCompetition &competition, KesuDBList<TuMoLocationData> &venues)
{
    if (!competition.db)
        return;
    const KesuDBList<TuMoLocationData> own = competition.getLocations();
    for (const TuMoLocationData &venue : own) {
        if (!venues.contains(venue))
            venues << venue;
    }
}

// Reads the service's clubs anew, then appends the local clubs and venues the service does not
// know yet. It returns true when it added any. The resulting m_clubs and m_gyms are what the rbodb
// files are generated from.
bool Vandor::mergeClubsAndGyms(TuMoDB *db, const QList<int> &clubIds, const KesuDBList<TuMoLocationData> &venues,
                               int existing, int added)
{
    // While hold exists a release ends the work, so each wait or question is followed by a
    // cancellation check.
    WebWait hold(this);
    QList<Club> clubs;
    for (int id : clubIds) {
        Club club;
        // Club IDs the database cannot load are left out.
        if (db && db->getVerein(club, id))
            clubs << club;
    }
    getClubs(nullptr);
    if (hold.isCancelled())
        return false;
    if (!m_error.isEmpty()) {
        // Lists without the service's own clubs and gyms would have it delete them.
        Prompter::instance()->message(
            m_parent, QMessageBox::Warning, QString(),
            tr("Die Vereine und Spielstätten konnten nicht von Vandor gelesen werden:<br>%1<p>Die Dateien "
               "rbodb_Vereine und rbodb_Hallen werden deshalb nicht erstellt.")
                .arg(InvalidReply::errorHtml(m_error)));
        return false;
    }
    // A guess that a whole new season is being exported. For example, 50 service clubs give a
    // bound of 40 local clubs, with more than 5 competitions and existing ones covering at least
    // 80% of the service's leagues; 9 leagues give 7, since the division truncates.
    if (clubIds.size() >= (m_clubs.size() * 8) / 10 && existing + added > 5
        && existing >= (m_leagues.size() * 8) / 10) {
        const auto answer = Prompter::instance()->message(
            nullptr, QMessageBox::Question, QString(),
            tr("Sie scheinen ein komplette neue Saison zu erstellen.<p>Wollen Sie auch die Vereine und Spielstätten neu erstellen?<p>Beim Neuerstellen werden alle nicht in den aktuell ausgewählten Wettbewerben enthaltenen Vereine und Spielstätten auf Cycleball gelöscht."),
            QMessageBox::Yes | QMessageBox::No);
        if (hold.isCancelled())
            return false;
        if (answer == QMessageBox::Yes) {
            // Emptying the lists means the written files hold only the selected competitions'
            // clubs and gyms, which the question warns will delete the rest on the service.
            m_clubs.clear();
            m_gyms.clear();
        }
    }
    bool result = false;
    for (const Club &club : qAsConst(clubs)) {
        bool known = false;
        for (const Club &entry : qAsConst(m_clubs)) {
            // A club is known when an entry with another ID has the same name; otherwise
            // findSimilar() decides. Only an unknown club is appended and makes the result true.
            if (entry.id() != club.id() && entry.isSameName(club)) {
                known = true;
                break;
            }
        }
        if (!known && !m_clubs.findSimilar(club)) {
            m_clubs << club;
            result = true;
        }
    }
    for (const TuMoLocationData &venue : venues) {
        // A gym is filed under its club's name from the database, or under the venue's own name
        // when it has no club that can be loaded.
        QString clubName = venue.name();
        Club club;
        if (venue.club() > 0 && db && db->getVerein(club, venue.club()))
            clubName = club.name();
        bool known = false;
        for (CycleballGym &gym : m_gyms) {
            if (gym.clubName != clubName)
                continue;
            // Every service gym under that club name takes the venue's club ID, whether or not it
            // matches the venue.
            gym.venue.setClub(venue.club());
            if (gym.venue.isSame(venue) || gym.venue.isSimilar(venue))
                known = true;
        }
        if (!known) {
            m_gyms << CycleballGym{clubName, venue};
            result = true;
        }
    }
    if (result) {
        Prompter::instance()->message(nullptr, QMessageBox::Information, QString(),
                                      tr("Die ausgewählten Wettbewerbe enthalten neue Vereine und/oder Spielstätten.<p>Importieren Sie unbedingt die neue <b>rbodb_Verein und danach die rbodb_Hallen</b> Datei!"));
    }
    return result;
}

// Writes the text as UTF-8 in one piece. A failure is added to failures as "native path: error" so
// all of them can be reported together at the end, and the caller goes on.
bool Vandor::writeFile(const QString &path, const QString &text, QStringList &failures)
{
    QString error;
    if (saveWhole(path, text.toUtf8(), &error))
        return true;
    failures << QDir::toNativeSeparators(path) + QStringLiteral(": ") + error;
    return false;
}

bool Vandor::exportCompetition(const TuMoCompetition &competition)
{
    if (!competition.db)
        return false;
    // A single competition goes through the same export as a list of one.
    return exportCompetitions(competition.db, QList<int>{competition.ID});
}

// Checks the competitions and reads the federation's leagues. It asks for a base folder and writes
// each competition's edb and rbt files into a subfolder named after it. Then it merges clubs and
// gyms, writes the two rbodb lists into the base folder and offers to open the federation's site
// for the upload. It returns true once at least one competition was exported.
bool Vandor::exportCompetitions(TuMoDB *db, const QList<int> &ids)
{
    // Released while it waits or asks, the client returns at once and asks nothing more.
    WebWait hold(this);
    Prompter *prompter = Prompter::instance();
    if (ids.isEmpty()) {
        prompter->message(nullptr, QMessageBox::Information, QString(), tr("Kein Wetbewerb angegeben"));
        return false;
    }
    if (!checkExport(db, ids) || hold.isCancelled())
        return false;

    TuMoCompetition first(db);
    // The first competition's subdomain picks the federation; checkExport() has already refused
    // competitions on different domains.
    TuMoCompetition::load(db, first, ids.first());
    setUrl(federationAddress(first.cycleball.subdomain));
    getLeagues();
    if (hold.isCancelled())
        return false;
    // The user may go on without the league list; then no competition matches a league, and each
    // is counted as new.
    if (m_leagues.isEmpty() && !m_error.isEmpty()) {
        const auto answer = prompter->message(
            m_parent, QMessageBox::Question, QString(),
            tr("Fehler bei der Kommunikation mit %1<br>%2<p>Bitte prüfen Sie die angegebene domän.<p>Wollen Sie trotzdem die Daten erstellen?")
                .arg(m_url.toString().toHtmlEscaped(), InvalidReply::errorHtml(m_error)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (hold.isCancelled() || answer != QMessageBox::Yes)
            return false;
    }

    KesuProps *props = KesuProps::instance();
    // The last chosen folder is remembered in the properties, with the default directory as the
    // first suggestion.
    const QString last = props->get("CycleballBasedir", DateiDialog::defaultDir().toUtf8().constData());
    const QString folder = prompter->existingDirectory(nullptr, QString(), last);
    if (hold.isCancelled() || folder.isEmpty())
        return false;
    props->setString("CycleballBasedir", folder);
    const QDir base(folder);
    // The cleaned absolute base path is what each target folder's parent must equal.
    const QString basePath = QDir::cleanPath(base.absolutePath());

    QList<int> clubIds;
    KesuDBList<TuMoLocationData> venues;
    int exported = 0;
    int existingCount = 0;
    int newCount = 0;
    // Set by YesToAll, these stop the overwrite questions for the remaining competitions.
    bool overwriteService = false;
    bool overwriteLocal = false;
    QStringList failures;
    for (int id : ids) {
        // A question answered by the release is a refusal, which leads here.
        if (hold.isCancelled())
            return false;
        TuMoCompetition c(db);
        if (!TuMoCompetition::load(db, c, id))
            continue;
        const CycleballParameters p = c.cycleball;
        c.ignoreOutOfCompetition = true;
        const QString name = c.name.toHtmlEscaped();
        // Competitions with preliminary and final rounds, or with bonus points, are exported only
        // on an explicit Yes; No is the default button.
        if (c.type == TuMoCompetition::PreliminaryAndFinal
            && prompter->message(m_parent, QMessageBox::Question, QString(),
                                 tr("Der Wettbewerb <b>%1</b> besteht aus Vor- und Finalrunde.<p>Die Darstellung auf Cycleball unterliegt folgenden Einschränkungen:<ul><li>Die Finalrunde kann nicht dargestellt werden!</li><li>Die Tabelle der Vorrunde ist nicht getrennt nach Gruppen!</li></ul>Wollen Sie den Wettbewerb trotzdem hochladen?").arg(name),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            continue;
        if (c.rankingPoints()->type() == TuMoRankingPoints::BonusGamePoints
            && prompter->message(m_parent, QMessageBox::Question, QString(),
                                 tr("Der Wettbewerb <b>%1</b> verwendet ein Bonuspunktsystem.<p>Die Darstellung auf Cycleball unterliegt folgenden Einschränkungen:<ul><li>Die Tabelle wird <b>ohne Bonuspunkte</b> dargestellt!</li></ul>Wollen Sie den Wettbewerb trotzdem hochladen?").arg(name),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            continue;
        const CycleballLeague *league = nullptr;
        for (const CycleballLeague &l : qAsConst(m_leagues)) {
            // A competition matches a service league by its identifier. The count of matches feeds
            // the new-season guess in mergeClubsAndGyms().
            if (l.shortName == p.leagueOid) {
                league = &l;
                break;
            }
        }
        if (league) {
            ++existingCount;
            if (!overwriteService) {
                const auto answer = prompter->message(
                    m_parent, QMessageBox::Question, QString(),
                    tr("Ein Wettkampf mit dem Kürzel <b>%1</b> exisiert bereits auf Vandor!<p><b>%2</b><br>Saison: <b>%3</b><br>Verantwortlicher: <b>%4</b><p>Wollen Sie den Wettkampf überschreiben?")
                        .arg(p.leagueOid.toHtmlEscaped(), league->longName.toHtmlEscaped(), league->season.toHtmlEscaped(),
                             league->manager.name().toHtmlEscaped()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, QMessageBox::No);
                if (answer == QMessageBox::YesToAll)
                    overwriteService = true;
                else if (answer != QMessageBox::Yes)
                    continue;
            }
        } else {
            ++newCount;
        }
        // The folder name comes from user data and must stay one folder inside the chosen one.
        const QString folderName = DateiDialog::checkFilename(c.name, false);
        const QString target = QDir::cleanPath(basePath + QLatin1Char('/') + folderName);
        // A name that would not give a folder directly inside the base is refused, for example one
        // whose cleaned path has a parent deeper than basePath.
        if (folderName.isEmpty() || folderName == QLatin1String(".") || folderName == QLatin1String("..")
            || QFileInfo(target).absolutePath() != basePath) {
            prompter->message(nullptr, QMessageBox::Critical, QString(),
                              tr("Das Verzeichnis %1 konnten icht angelegt werden").arg(folderName.toHtmlEscaped()));
            continue;
        }
        // mkdir fails on an existing entry too. An existing directory is reused after asking,
        // while a file of that name is refused.
        if (!base.mkdir(folderName)) {
            if (!QFileInfo(target).isDir()) {
                prompter->message(nullptr, QMessageBox::Critical, QString(),
                                  tr("Das Verzeichnis %1 konnten icht angelegt werden").arg(folderName.toHtmlEscaped()));
                continue;
            }
            if (!overwriteLocal) {
                const auto answer = prompter->message(
                    m_parent, QMessageBox::Question, QString(),
                    tr("Die Wettbewerbsdaten <b>%1 existieren</b> bereits im lokalen Verzeichnis.<p>Sollen die Daten überschrieben werden?")
                        .arg(folderName.toHtmlEscaped()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, QMessageBox::No);
                if (answer == QMessageBox::YesToAll)
                    overwriteLocal = true;
                else if (answer != QMessageBox::Yes)
                    continue;
            }
        }
        // Files are named after the league identifier: edb_<oid>.txt, then <oid>_1.rbt,
        // <oid>_2.rbt and so on. generateRbt() counts from 0 until it returns empty text. A failed
        // write does not stop the others.
        writeFile(target + QStringLiteral("/edb_") + p.leagueOid + QStringLiteral(".txt"), generateEdb(c), failures);
        for (int n = 0;; ++n) {
            const QString text = generateRbt(c, n);
            if (text.isEmpty())
                break;
            writeFile(target + QLatin1Char('/') + QStringLiteral("%1_%2.rbt").arg(p.leagueOid).arg(n + 1), text, failures);
        }
        // Clubs and venues are gathered only from competitions that were actually written.
        collectClubIds(c, clubIds);
        collectVenues(c, venues);
        ++exported;
    }
    if (hold.isCancelled())
        return false;
    // Nothing was exported when every competition was skipped, refused or unreadable.
    if (exported == 0) {
        prompter->message(nullptr, QMessageBox::Information, QString(), tr("Keine Daten erstellt."));
        return false;
    }
    // The return value is not needed here: m_error tells whether the service's lists were read and
    // may be written.
    mergeClubsAndGyms(db, clubIds, venues, existingCount, newCount);
    if (hold.isCancelled())
        return false;
    // A failed read of the service's clubs has been told; their lists are not written then.
    if (m_error.isEmpty()) {
        writeFile(basePath + QStringLiteral("/rbodb_Vereine.txt"), generateRBO_Club(), failures);
        writeFile(basePath + QStringLiteral("/rbodb_Hallen.txt"), generateRBO_Location(), failures);
    }
    if (!failures.isEmpty()) {
        prompter->message(m_parent, QMessageBox::Critical, QString(),
                          tr("Folgende Dateien konnten nicht geschrieben werden:") + QStringLiteral("<br>")
                              + failures.join(QLatin1Char('\n')).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        if (hold.isCancelled())
            return true;
    }
    const QMessageBox::StandardButton upload =
        prompter->message(nullptr, QMessageBox::Question, QString(),
                          tr("Es wurden %1 Wettbewerbe exportiert.<p>Wollen Sie die Daten jetzt hochladen?").arg(exported),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (!hold.isCancelled() && upload == QMessageBox::Yes)
        prompter->openUrl(m_url);
    return true;
}
