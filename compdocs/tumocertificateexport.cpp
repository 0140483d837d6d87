/*
 * Writes a competition's final placings as certificate data. exportCertificates asks for the
 * target file in a modal save dialog run through the Prompter and hands the chosen path to
 * writeCertificates. writeCertificates checks its input, ranks a copy of the competition and
 * writes one semicolon-separated line per regular athlete of each ranked team. Every text value
 * goes through field first, so no value can add a separator or a line. Problems from the checks
 * and from writing are gathered as HTML and shown together in one critical message before false is
 * returned.
 */
#include "tumocertificateexport.h"

#include "dateidialog.h"
#include "filehelpers.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumorankinglist.h"
#include "tumoteam.h"

#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace {

// Number of athlete columns in the header line; teams with fewer athletes are padded with empty
// fields up to this count.
const int athleteColumns = 6;

} // namespace

QString TuMoCertificateExport::field(const QString &text)
{
    QString cleaned = text;
    cleaned.replace(QLatin1Char(';'), QLatin1Char(','));
    // U+2028 and U+2029, the Unicode line and paragraph separators, are replaced as well because
    // they also count as line breaks.
    for (const QChar breaking : {QChar('\r'), QChar('\n'), QChar(0x2028), QChar(0x2029)})
        cleaned.replace(breaking, QLatin1Char(' '));
    return cleaned;
}

bool TuMoCertificateExport::exportCertificates(const TuMoCompetition &competition)
{
    const QString proposed = DateiDialog::checkFilename(tr("Urkunden") + QLatin1Char('_') + competition.name, false)
                             + QStringLiteral(".txt");
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With DontConfirmOverwrite switched off, the dialog itself asks before an existing file is
    // replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(proposed);
    dialog.setNameFilter(QStringLiteral("*.txt"));
    dialog.setModal(true);
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog without a file ends here quietly, with no message and nothing written.
    if (chosen.isEmpty())
        return false;
    return writeCertificates(competition, chosen.first());
}

bool TuMoCertificateExport::writeCertificates(const TuMoCompetition &competition, const QString &fileName)
{
    QString problems;
    if (fileName.isEmpty())
        problems += tr("Kein Dateiname angegeben") + QStringLiteral("<br>");
    // Both checks only collect messages, so a missing file name and bad competition data are
    // reported together.
    if (competition.state <= TuMoCompetition::Preparation || !competition.db)
        problems += tr("Ungültige Wettbewerbsdaten") + QStringLiteral("<br>");

    if (problems.isEmpty()) {
        // Written beside the old file and put in its place only when complete.
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            problems += tr("Die Datei kann nicht verwendet werden") + QStringLiteral("<br>") + file.errorString().toHtmlEscaped();
        } else {
            // The copy is the one that gets ranked; the caller's competition is only read.
            TuMoCompetition ranked = competition;
            TuMoDB *db = ranked.db;
            QTextStream out(&file);
            // UTF-8 without a byte order mark, so the first header field begins with its own name.
            out.setCodec("UTF-8");
            out.setGenerateByteOrderMark(false);
            out << "Wettbewerb;Name;Verein;Disziplin;Platz;Sportler1;Sportler2;Sportler3;Sportler4;Sportler5;Sportler6\n";
            const QString discipline =
                field(db->disciplineName(ranked.discipline) + QLatin1Char(' ') + TuMoDB::ageClassName(qAbs(ranked.ageClass)));
            const QString competitionName = field(ranked.name);
            TuMoRankingList ranking;
            ranked.ranking(ranking);
            for (const TuMoRankingEntry &entry : ranking) {
                TuMoTeamData team;
                // Ranked teams that are not found in the database are skipped without a message.
                if (!db->getTeam(team, entry.teamID))
                    continue;
                const TuMoTeam members(db, team);
                const QString clubs = field(members.getClubs(TeamBase::Regulars).join(QStringLiteral(" / ")));
                const QStringList athletes = members.getAthleteNames(TeamBase::Regulars);
                const int n = athletes.size();
                // Each athlete gets a line of their own in which the athlete list is rotated by j.
                // For example, with athletes A, B and C, line j=1 reads B, C, A, so every
                // certificate line names its holder first.
                for (int j = 0; j < n; ++j) {
                    out << competitionName << ';' << field(entry.name) << ';' << clubs << ';' << discipline << ';'
                        << entry.place;
                    for (int i = 0; i < n; ++i)
                        out << ';' << field(athletes.at((i + j) % n));
                    for (int i = n; i < athleteColumns; ++i)
                        out << ';';
                    out << '\n';
                }
            }
            out.flush();
            // error starts as the file's current error text and is handed to commitWhole. Together
            // with the stream status, that call decides whether the new file takes the target's
            // place.
            QString error = file.errorString();
            if (out.status() != QTextStream::Ok || !commitWhole(file, &error))
                problems += tr("Die Datei kann nicht verwendet werden") + QStringLiteral("<br>") + error.toHtmlEscaped();
        }
    }

    if (!problems.isEmpty()) {
        // All collected problems are shown in a single critical box, one per line.
        Prompter::instance()->message(nullptr, QMessageBox::Critical, QString(), problems, QMessageBox::Ok,
                                      QMessageBox::Ok);
        return false;
    }
    return true;
}
