#ifndef IMPORTFIXTURES_H
#define IMPORTFIXTURES_H

// What the import tests share: a reader that hands over lists the test made, the lines of
// the import report, and the choice of a file in the import's file dialog.

#include "scriptedprompter.h"
#include "tumodateidialog.h"
#include "tumoimport.h"

#include <QString>

namespace importfix {

// A reader over lists the test fills; the lists keep the import IDs the test gives.
class ListReader : public TuMoImport
{
public:
    ListReader() : TuMoImport(QString()) {}

    bool importClubs() override
    {
        m_clubs = clubs;
        m_venues = venues;
        m_venueLines = venueLines;
        return !m_clubs.isEmpty();
    }
    bool importAthletes() override
    {
        m_athletes = athletes;
        m_athleteLines = athleteLines;
        return true;
    }
    bool importTeams() override
    {
        m_teams = teams;
        m_teamLines = teamLines;
        return true;
    }
    unsigned masterDataMask() override { return mask; }

    KesuDBList<Club> clubs;
    KesuDBList<Athlete> athletes;
    KesuDBList<TuMoTeamData> teams;
    KesuDBList<TuMoLocationData> venues;
    QHash<int, QList<int>> athleteLines;
    QHash<int, QList<int>> teamLines;
    QList<int> venueLines;
    unsigned mask = 0;
};

inline QString line(const char *kind, int added, int identical)
{
    return QStringLiteral("<br><b>%1 neue</b> %3 übernommen<br><b>%2 identische</b> %3 ignoriert<br>")
        .arg(added)
        .arg(identical)
        .arg(QString::fromUtf8(kind));
}

// Picks the file in the import's file dialog; the kind follows from the file.
inline void chooseImportFile(const QString &path)
{
    ScriptedPrompter::current()->answerDialog([path](QDialog *dialog) {
        auto *files = qobject_cast<DateiDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->setFilename(path);
        files->done(QDialog::Accepted);
        return files->result();
    });
}

} // namespace importfix

#endif // IMPORTFIXTURES_H
