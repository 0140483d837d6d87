/*
 * Writes registration and competition XML files in three steps that share the member state:
 * openDocument opens a QSaveFile under m_fileName and creates the document and its root, the write
 * functions add the season, tournament or competition header, the responsible club, teams,
 * persons, clubs and venues under m_root, and writeFile saves the document and commits it. Each
 * export first asks for a name through getSaveFileName and writes nothing when that name is empty.
 * A failure after openDocument ends in fail or in writeFile's error branch, and both release
 * m_file. A QSaveFile replaces its target only on commit, so an existing file of that name stays
 * unless the whole document was written.
 */
#include "tumomeldeexport.h"

#include "athlete.h"
#include "club.h"
#include "competition.h"
#include "dateidialog.h"
#include "filehelpers.h"
#include "iconprovider.h"
#include "kesubasetext.h"
#include "maillink.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "tumocompetitionheader.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumosubstitudelist.h"
#include "tumoteam.h"
#include "tumoteamdata.h"
#include "tumoxmlconverter.h"
#include "uid.h"
#include "xmldocument.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace {
// Window title of the error boxes shown by openDocument, writeFile and fail.
const QString exportTitle = QStringLiteral("TuMoMeldeExport");
}

TuMoMeldeExport::TuMoMeldeExport(TuMoDB *db) : m_db(db) {}

TuMoMeldeExport::~TuMoMeldeExport() = default;

// The proposed name joins the club name and season with an underscore; for season 12 and a club
// "X" that is "X_12", which getSaveFileName then gives the ".xml" suffix.
bool TuMoMeldeExport::exportLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season,
                                         int venueId)
{
    const QString name = getSaveFileName(club.name() + QLatin1Char('_') + QString::number(season), QStringLiteral("xml"));
    // An empty name means the user cancelled or refused to overwrite, and the && stops before
    // anything is opened.
    return !name.isEmpty() && writeLeagueSeason(name, teams, club, season, venueId);
}

bool TuMoMeldeExport::exportTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                       const Competition &tournament)
{
    const QString name = getSaveFileName(club.name() + QLatin1Char('_') + tournament.name, QStringLiteral("xml"));
    return !name.isEmpty() && writeTournament(name, teams, club, tournament);
}

bool TuMoMeldeExport::exportCompetition(const TuMoCompetition &competition)
{
    const QString name = getSaveFileName(competition.name, QStringLiteral("xml"));
    return !name.isEmpty() && writeCompetition(name, competition);
}

// Returns the path to write, or an empty string when the dialog was cancelled or the user declined
// to overwrite an existing file.
QString TuMoMeldeExport::getSaveFileName(const QString &defaultName, const QString &suffix)
{
    QString name = DateiDialog::checkFilename(defaultName, false);
    if (!name.isEmpty() && !name.endsWith(suffix))
        name += QLatin1Char('.') + suffix;

    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Overwrite confirmation is left to the Prompter message below, which runs only after the
    // suffix has been added.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.selectFile(name);
    dialog.setModal(true);
    dialog.setNameFilter(QStringLiteral("*.") + suffix);
    dialog.setViewMode(QFileDialog::List);
    // The icon provider is a local like the dialog, so it lives as long as the dialog is in use.
    IconProvider icons;
    dialog.setIconProvider(&icons);
    QString chosen;
    if (Prompter::instance()->exec(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first();
        // The suffix is compared case-insensitively: "a.XML" stays as it is, "a" becomes "a.xml",
        // and "a.txt" becomes "a.txt.xml".
        if (QFileInfo(chosen).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
            chosen += QLatin1Char('.') + suffix;
    }
    // The check runs on the final name with its suffix, so it asks about the file that would
    // actually be replaced; any answer but Yes clears the choice.
    if (!chosen.isEmpty() && QFileInfo::exists(chosen)) {
        const QString question = kesuBaseText(KesuTextFileExists).arg(QFileInfo(chosen).fileName());
        if (Prompter::instance()->message(nullptr, QMessageBox::Warning, tr("Datei existiert"), question,
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            chosen.clear();
    }
    return chosen;
}

bool TuMoMeldeExport::writeLeagueSeason(const QString &fileName, const KesuDBList<TuMoTeamData> &teams,
                                        const Club &club, int season, int venueId)
{
    // openDocument reads m_fileName, and fileName() and offerMail use it afterwards, so it is set
    // before the file is opened.
    m_fileName = fileName;
    if (!openDocument())
        return false;
    TuMoXmlConverter().writeSeason(m_root, season);
    KesuDBList<TuMoLocationData> venues;
    TuMoLocationData venue;
    // A venue is written only when an ID was given and the database returned it; otherwise the
    // venue list stays empty.
    if (venueId != 0 && m_db->getLocation(venue, venueId))
        venues.append(venue);
    return writeRegistration(teams, club, venues) && writeFile();
}

bool TuMoMeldeExport::writeTournament(const QString &fileName, const KesuDBList<TuMoTeamData> &teams,
                                      const Club &club, const Competition &tournament)
{
    m_fileName = fileName;
    if (!openDocument())
        return false;
    TuMoXmlConverter().writeTournament(m_root, tournament);
    return writeRegistration(teams, club, KesuDBList<TuMoLocationData>()) && writeFile();
}

bool TuMoMeldeExport::writeCompetition(const QString &fileName, const TuMoCompetition &competition)
{
    m_fileName = fileName;
    if (!openDocument())
        return false;
    TuMoCompetitionHeader header = competition.header();
    // The header carries the competition's UUID as text.
    header.uuid = uidText(competition.uuid);
    TuMoXmlConverter().writeCompetitionHeader(m_root, header);

    // The competition's responsible person stands in as the contact of his club.
    Athlete responsible;
    competition.getResponsible(responsible);
    Club club;
    m_db->getVerein(club, responsible.clubId());
    club.setContact(responsible);

    KesuDBList<TuMoTeamData> teams = competition.getTeams(true, true);
    const TuMoSubstitudeList substitutes = competition.getSubstitudes();
    qDebug("%d substitutes found", int(substitutes.size()));
    // Each entry adds its substitute to the team with the same ID, at most once per team. An entry
    // whose team is not in the list is dropped.
    for (const TuMoSubstitude &entry : substitutes) {
        for (TuMoTeamData &team : teams) {
            if (team.id != entry.team)
                continue;
            if (!team.substitutes.contains(entry.substitute))
                team.substitutes.append(entry.substitute);
            break;
        }
    }
    // The competition data is written only after the registration succeeded; fail has already
    // reported an error.
    if (!writeRegistration(teams, club, competition.getLocations()))
        return false;
    TuMoXmlConverter().writeCompetitionData(m_root, competition);
    return writeFile();
}

bool TuMoMeldeExport::openDocument()
{
    // The file is opened before the document is created, so a failed open leaves m_file and
    // m_document as they were and shows the file's error text.
    auto file = std::make_unique<QSaveFile>(m_fileName);
    if (!file->open(QIODevice::WriteOnly)) {
        Prompter::instance()->message(nullptr, QMessageBox::Critical, exportTitle, file->errorString(), QMessageBox::Ok);
        return false;
    }
    m_file = std::move(file);
    m_document = std::make_unique<XmlDocument>();
    m_root = TuMoXmlConverter().createRoot(*m_document);
    return true;
}

bool TuMoMeldeExport::writeRegistration(const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                        const KesuDBList<TuMoLocationData> &venues)
{
    {
        // Each step gets its own converter, so the errorText it reports belongs to that step only.
        TuMoXmlConverter converter;
        if (converter.writeResponsible(m_root, club).isNull())
            return fail(converter.errorText);
    }

    // Each club and person once, where first met. A club that cannot be read is left
    // out, and the converter then names the person it is missing for.
    KesuDBList<Club> clubs;
    KesuDBList<Athlete> athletes;
    // A linear search by ID. A club the database cannot return is not recorded, so a later call
    // with the same ID tries the database again.
    auto addClub = [&](int id) {
        for (const Club &known : qAsConst(clubs)) {
            if (known.id() == id)
                return;
        }
        Club found;
        if (m_db->getVerein(found, id))
            clubs.append(found);
    };
    for (const TuMoTeamData &record : teams) {
        TuMoTeam team(m_db, record);
        const QList<int> clubIds = team.getClubIds(TeamBase::Both);
        for (int id : clubIds)
            addClub(id);
        // Persons are gathered across all teams in the order first met, and duplicates are dropped
        // by ID.
        const KesuDBList<Athlete> members = team.getAthletes(TeamBase::Both);
        for (const Athlete &member : members) {
            bool known = false;
            for (const Athlete &listed : qAsConst(athletes)) {
                if (listed.id() == member.id()) {
                    known = true;
                    break;
                }
            }
            if (!known)
                athletes.append(member);
        }
    }
    {
        TuMoXmlConverter converter;
        // Error text counts as a failure even when the returned count is not negative.
        if (converter.writeTeams(m_root, clubs, athletes, teams) < 0 || !converter.errorText.isEmpty())
            return fail(converter.errorText);
    }
    // The venues' clubs are added only after writeTeams, so they reach only writeClubs.
    for (const TuMoLocationData &venue : venues)
        addClub(venue.club());
    qDebug("location count=%d", int(venues.size()));
    TuMoXmlConverter().writeClubs(m_root, clubs, venues);
    return true;
}

// Requires an earlier openDocument. m_file is released on both paths, so a second call fails until
// the next openDocument.
bool TuMoMeldeExport::writeFile()
{
    if (!m_file || !m_document)
        return false;
    QString reason;
    if (!m_document->write(m_file.get(), 1) || !commitWhole(*m_file, &reason)) {
        // When commitWhole gives no reason, the file's own error text is shown.
        if (reason.isEmpty())
            reason = m_file->errorString();
        m_file.reset();
        // The file name and reason are escaped because the message is joined with a "<br>" tag.
        Prompter::instance()->message(nullptr, QMessageBox::Critical, exportTitle,
                                      tr("Die Datei '%1' konnte nicht geschrieben werden.")
                                              .arg(m_fileName.toHtmlEscaped())
                                          + QStringLiteral("<br>") + reason.toHtmlEscaped(),
                                      QMessageBox::Ok);
        return false;
    }
    m_file.reset();
    return true;
}

// Returns false so that callers can return it directly.
bool TuMoMeldeExport::fail(const QString &text)
{
    Prompter::instance()->message(nullptr, QMessageBox::Critical, exportTitle, text, QMessageBox::Ok);
    // Never committed, the new file is dropped and an old one of that name stays.
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    return false;
}

void TuMoMeldeExport::offerMail(const TuMoCompetition &competition)
{
    const QString question = QCoreApplication::translate(
        "TuMoCompetitionEdit", "Wollen Sie die Wettkampfdatei jetzt an alle Verantwortlichen schicken?");
    if (Prompter::instance()->message(nullptr, QMessageBox::Question, QString(), question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QStringList recipients;
    const KesuDBList<Athlete> contacts = competition.organiserContacts();
    for (const Athlete &contact : contacts)
        recipients << contact.email();
    Athlete responsible;
    if (competition.getResponsible(responsible))
        recipients << responsible.email();
    const QString subject =
        QCoreApplication::translate("TuMoCompetitionEdit", "TuMo Wettkampfdaten %1").arg(competition.name);
    // The attachment is m_fileName, the file of the last write call, so this belongs after
    // exportCompetition.
    sendMail(recipients, subject, QString(), QStringList{m_fileName});
}
