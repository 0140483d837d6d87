/*
 * Imports clubs from the Vandor results service. The constructor has the client pick a federation,
 * then asks for the nation of all clubs and whether a league's clubs should be added, and keeps
 * the answer in a mode bitmask. importClubs reads the club list with its gyms, merges both, and in
 * league mode adds the clubs of teams not yet known. Each failed read goes through readSucceeded,
 * which empties the import and sets the message.
 */
#include "cycleballimport.h"

#include "invalidreply.h"
#include "kesubasetext.h"
#include "nationselector.h"
#include "prompter.h"
#include "vandor.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CycleballImport::CycleballImport(const QString &fileName, QWidget *parent)
    : TuMoImport(fileName), m_client(new Vandor(parent))
{
    // Without a federation no dialog is shown and the mode stays 0, so importClubs reads nothing.
    if (!m_client->selectFederation().isValid())
        return;
    setUp(parent);
}

CycleballImport::~CycleballImport()
{
    delete m_client;
}

void CycleballImport::setUp(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CycleballImportSetup"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *intro = new QLabel(tr("Von <b>Vandor</b> werden die <b>Vereine</b> sowie die <b>Ansprechpartner</b> importiert."), &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(tr("Die Daten von Vandor enthalten keine Nation<br>Bitte geben Sie die <b>Nation ALLER Vereine</b> an."), &dialog));
    auto *nation = new NationSelector(&dialog, "GER");
    layout->addWidget(nation);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(tr("Sollen noch <b>zusätzliche Daten</b> importiert werden?"), &dialog));
    auto *leagueClubs = new QCheckBox(tr("weitere Vereine einer Liga/Turnier"), &dialog);
    layout->addWidget(leagueClubs);
    layout->addSpacing(20);
    auto *row = new QHBoxLayout;
    row->addStretch(10);
    auto *ok = new QPushButton(kesuBaseText(KesuTextOk), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(ok);
    auto *cancel = new QPushButton(kesuBaseText(KesuTextCancel), &dialog);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(cancel);
    row->addStretch(10);
    layout->addLayout(row);

    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    // Mode 0 means nothing to import; Confirmed marks an accepted dialog, and LeagueClubs is added
    // on top of it.
    m_mode = Confirmed;
    if (leagueClubs->isChecked())
        m_mode |= LeagueClubs;
    // The client keeps the chosen nation; importClubs reads it back for clubs added for teams.
    m_client->m_nation = nation->currentText();
    // Declining the league choice cancels the whole import, not only its league part.
    if ((m_mode & LeagueClubs) && !m_client->selectLeague())
        m_mode = 0;
}

bool CycleballImport::importClubs()
{
    m_clubs.clear();
    if (m_mode == 0)
        return false;

    QList<CycleballGym> gyms;
    // The client returns its club list and fills gyms; its error, not the list, tells whether the
    // read worked, so that error is checked right after.
    const KesuDBList<Club> serviceClubs = *m_client->getClubs(&gyms);
    if (!readSucceeded())
        return false;
    for (const Club &club : serviceClubs)
        mergeVerein(club);
    for (const CycleballGym &gym : qAsConst(gyms)) {
        Club probe;
        probe.setName(gym.clubName);
        TuMoLocationData venue = gym.venue;
        // A gym is tied to the imported club of the same name; findVerein giving 0 means there is
        // no such club, and the import stops with the message.
        venue.setClub(findVerein(probe));
        if (venue.club() == 0) {
            m_message = tr("Zuordnung der Sportstätte fehlgeschlagen.");
            return false;
        }
        mergeLocation(venue);
    }

    if (m_mode & LeagueClubs) {
        const QList<CycleballTeam> teams = m_client->getTeams();
        if (!readSucceeded())
            return false;
        // One probe serves all teams, so a nation set for one team's club stays with the probes
        // that follow.
        Club probe;
        for (const CycleballTeam &team : teams) {
            probe.setName(team.clubName);
            const Club *known = nullptr;
            for (const Club &club : qAsConst(m_clubs)) {
                // A club counts as known by the same name only when its id differs from the
                // probe's; otherwise findSimilar decides, and a match with id 0 still lets the
                // team's club be merged.
                if (club.id() != probe.id() && club.isSameName(probe)) {
                    known = &club;
                    break;
                }
            }
            if (!known)
                known = m_clubs.findSimilar(probe);
            if (known && known->id() != 0)
                continue;
            // A club added for a team has the nation of the imported clubs, or the one
            // chosen for them when the service delivered none.
            if (probe.nation().isEmpty())
                probe.setNation(m_clubs.isEmpty() ? m_client->m_nation : m_clubs.first().nation());
            mergeVerein(probe);
        }
    }
    // True only when at least one club was merged.
    return !m_clubs.isEmpty();
}

bool CycleballImport::readSucceeded()
{
    if (m_client->m_error.isEmpty())
        return true;
    // Only a whole list is imported: what was merged before the failed read goes too.
    m_clubs.clear();
    m_venues.clear();
    m_message = tr("Die Daten konnten nicht von Vandor gelesen werden:") + QStringLiteral("<br>")
                + InvalidReply::errorHtml(m_client->m_error) + QStringLiteral("<br><br>");
    return false;
}
