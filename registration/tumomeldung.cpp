/*
 * Builds printable registration forms as HTML and prints or previews them. buildTournament and
 * buildLeagueSeason assemble a heading, a club table and a team table and hand the text to
 * setForm, which keeps it in m_html and loads it into m_document. preview and printWithDialog then
 * render m_document through printForm, so a build must come first. An empty team list clears both,
 * and printing then produces nothing and still counts as success.
 */
#include "tumomeldung.h"

#include "athlete.h"
#include "club.h"
#include "competition.h"
#include "kesudocprinter.h"
#include "printpreview.h"
#include "printqueue.h"
#include "prompter.h"
#include "showmessage.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumoteam.h"
#include "tumoteamdata.h"

#include <QFont>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// One table row of two label and value pairs, filled in by row().
const QString fourCells = QStringLiteral("<tr>\n<td>%1</td> <td>%2</td>\n<td>%3</td> <td>%4</td>\n</tr>\n");
// Full-width table without borders, used for the club tables.
const QString tableStart = QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n");
const QString tableEnd = QStringLiteral("</table>\n");

// Register texts may have come from an imported file: they are shown, never read as markup.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// All placeholders are filled at once, so that a "%2" inside a name stays as it is.
QString row(const QString &templ, const QString &a, const QString &b = QString(), const QString &c = QString(),
            const QString &d = QString())
{
    const QString values[] = {a, b, c, d};
    QString result;
    for (int i = 0; i < templ.size(); ++i) {
        if (templ.at(i) == QLatin1Char('%') && i + 1 < templ.size() && templ.at(i + 1) >= QLatin1Char('1')
            && templ.at(i + 1) <= QLatin1Char('4')) {
            // The digit picks the value: "%3" gives index '3' − '1' = 2, which is c.
            result += values[templ.at(i + 1).unicode() - '1'];
            ++i;
        } else {
            result += templ.at(i);
        }
    }
    return result;
}

} // namespace

TuMoMeldung::TuMoMeldung(TuMoDB *db) : m_db(db) {}

TuMoMeldung::~TuMoMeldung() = default;

void TuMoMeldung::previewTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                    const Competition &tournament)
{
    // The form is built again on every call from the arguments given.
    buildTournament(teams, club, tournament);
    preview();
}

void TuMoMeldung::previewLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season,
                                      int venueId)
{
    buildLeagueSeason(teams, club, season, venueId);
    preview();
}

void TuMoMeldung::printTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                  const Competition &tournament)
{
    buildTournament(teams, club, tournament);
    printWithDialog();
}

void TuMoMeldung::printLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season, int venueId)
{
    buildLeagueSeason(teams, club, season, venueId);
    printWithDialog();
}

void TuMoMeldung::setForm(const QString &html)
{
    // m_html keeps the source text next to the document that is rendered from it.
    m_html = html;
    m_document.setHtml(html);
    QFont font;
    // The 11-point default font applies to all text that has no size of its own.
    font.setPointSize(11);
    m_document.setDefaultFont(font);
}

void TuMoMeldung::buildTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                  const Competition &tournament)
{
    // No teams means no form: both the text and the document are cleared, and printForm then
    // prints nothing.
    if (teams.isEmpty()) {
        m_html.clear();
        m_document.clear();
        return;
    }
    QString html = QStringLiteral("<div align=\"center\"><h2>Meldebogen Radball/-polo");
    // The tournament name and place are escaped; the date is formatted as day.month.year.
    html += QStringLiteral("<br>") + esc(tournament.name);
    html += QStringLiteral("<br><font size='+1'>") + esc(tournament.place) + QStringLiteral(", ")
            + tournament.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("</font>");
    html += QStringLiteral("</h2></div><br>");
    tournamentClubTable(html, club);
    html += QStringLiteral("<br>");
    teamTable(html, teams, false);
    setForm(html);
}

void TuMoMeldung::buildLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season, int venueId)
{
    if (teams.isEmpty()) {
        m_html.clear();
        m_document.clear();
        return;
    }
    QString html = QStringLiteral("<div align=\"center\"><h2>");
    // Only the first team's discipline chooses the heading; any discipline other than the three
    // listed gets "UNKNOWN".
    switch (teams.first().discipline) {
    case TuMoDB::Radball2:
        html += tr("Meldebogen Radball");
        break;
    case TuMoDB::Radpolo2:
        html += tr("Meldebogen Radpolo");
        break;
    case TuMoDB::Radball5:
        html += tr("Meldebogen 5er Radball");
        break;
    default:
        html += QStringLiteral("UNKNOWN");
        break;
    }
    html += QStringLiteral("</h2></div><br>");
    seasonClubTable(html, club, teams, season, venueId);
    html += QStringLiteral("<br>");
    teamTable(html, teams, true);
    setForm(html);
}

void TuMoMeldung::tournamentClubTable(QString &html, const Club &club)
{
    const Athlete &contact = club.contact();
    html += tableStart;
    html += row(fourCells, tr("Verein:") + QStringLiteral("<br>"), esc(club.name()), tr("Landesverband:"),
                esc(club.federation()));
    html += row(fourCells, tr("Name:"), esc(contact.name()), tr("Telefon:"), esc(contact.phone()));
    html += row(fourCells, tr("Straße:"), esc(contact.street()), tr("Fax:"), esc(contact.fax()));
    // Postcode and city are joined with a space before escaping, so the pair fills one cell.
    html += row(fourCells, tr("PLZ, Ort:"), esc(contact.zip() + QLatin1Char(' ') + contact.city()), tr("Email:"),
                esc(contact.email()));
    html += tableEnd;
}

void TuMoMeldung::seasonClubTable(QString &html, const Club &club, const KesuDBList<TuMoTeamData> &teams, int season,
                                  int venueId)
{
    // Age-class names appear in the order first met, and each only once: teams with classes 3, 5
    // and 3 list the names of 3 and 5, separated by a comma.
    QList<int> seen;
    QStringList ageClasses;
    for (const TuMoTeamData &team : teams) {
        if (seen.contains(team.ageClass))
            continue;
        seen << team.ageClass;
        ageClasses << TuMoDB::ageClassName(team.ageClass);
    }
    TuMoLocationData venue;
    // Without a venue ID the venue stays default-constructed, and its cells are filled from that
    // object.
    if (venueId != 0)
        m_db->getLocation(venue, venueId);
    const Athlete &contact = club.contact();

    html += tableStart;
    // Rows whose cells differ from fourCells use their own templates: the left side holds the
    // contact's data, the right side holds the federation, season, age classes and venue.
    html += row(QStringLiteral("<tr>\n<td>%1</td> <td>%2</td>\n<td>Sparte:</td> <td></td>\n</tr>\n"), tr("Verein:"),
                esc(club.name()));
    html += row(fourCells, tr("Name:"), esc(contact.name()), tr("Landesverband:"), esc(club.federation()));
    html += row(fourCells, tr("Straße:"), esc(contact.street()), tr("Saison:"), QString::number(season));
    html += row(fourCells, tr("PLZ, Ort:"), esc(contact.zip() + QLatin1Char(' ') + contact.city()),
                tr("Altersklassen:"), esc(ageClasses.join(QLatin1Char(','))));
    html += row(QStringLiteral("<tr>\n<td><b>%1</b></td> <td></td>\n<td><b>%2</b></td> <td>%3</td>\n</tr>\n"),
                tr("Telefon:"), tr("Sporthalle:"), esc(venue.name()));
    html += row(fourCells, tr("private:"), esc(contact.phone()), tr("Straße:"), esc(venue.street()));
    html += row(QStringLiteral("<tr>\n<td>%1</td> <td></td>\n<td>%2</td> <td>%3</td>\n</tr>\n"), tr("dienstl.:"),
                tr("PLZ, Ort:"), esc(venue.code() + QStringLiteral("  ") + venue.city()));
    html += row(QStringLiteral("<tr>\n<td><b>%1</b></td> <td></td>\n<td>%2</td> <td>%3</td>\n</tr>\n"), tr("Fax:"),
                tr("Telefon:"), esc(venue.phone()));
    html += row(QStringLiteral("<tr>\n<td>%1</td> <td>%2</td>\n<td></td> <td></td>\n</tr>\n"), tr("private:"),
                esc(contact.fax()));
    html += row(QStringLiteral("<tr>\n<td>%1</td> <td></td>\n<td></td> <td></td>\n</tr>\n"), tr("dienstl.:"));
    html += row(QStringLiteral("<tr>\n<td>%1</td> <td>%2</td>\n<td>%3</td> <td></td>\n</tr>\n"), tr("Email:"),
                esc(contact.email()), tr("Homepage:"));
    html += tableEnd;
}

void TuMoMeldung::teamTable(QString &html, const KesuDBList<TuMoTeamData> &teams, bool season)
{
    // The season flag changes only the label of the second column and, below, what its cell shows.
    html += row(QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>\n"
                               "<th>%1</th>\n<th>%2</th>\n<th>%3</th>\n<th>%4</th>\n"),
                tr("Nr."), season ? tr("Spiel- bzw.<br>Altersklasse") : tr("Mannschaft /<br>Altersklasse"),
                tr("Name, Vorname"), tr("UCI ID"));
    html += QStringLiteral("<th>%1</th>\n</tr>\n").arg(tr("Geb.-Datum"));

    QList<int> substitutes;
    int number = 0;
    for (const TuMoTeamData &record : teams) {
        ++number;
        // Each team takes as many rows as its discipline allows players. Empty rows for missing
        // players leave lines to fill in by hand, and players beyond that count are not shown.
        const int rows = TuMoDB::maxPlayers(record.discipline);
        TuMoTeam team(m_db, record);
        const KesuDBList<Athlete> players = team.getAthletes(TeamBase::Regulars);
        const QString classCell = season ? esc(team.classText()) + QStringLiteral("<br>") + esc(team.teamClass())
                                         : esc(team.getName(TeamBase::TeamName)) + QStringLiteral("<br>")
                                               + esc(team.classText());
        // "%1" appears twice here; row replaces both with the row count, so the number and class
        // cells span the whole block.
        html += row(QStringLiteral("<tr> <td rowspan=\"%1\" align=\"center\"><b>%2</b></td>\n<td rowspan=\"%1\">%3</td>\n"),
                    QString::number(rows), QString::number(number), classCell);
        for (int k = 0; k < rows; ++k) {
            const Athlete player = k < players.size() ? players.at(k) : Athlete();
            // The first player row continues the row that the number and class cells opened.
            if (k > 0)
                html += QStringLiteral("<tr>");
            html += row(QStringLiteral("<td>%1</td> <td align=\"center\">%2</td><td align=\"center\">%3</td> </tr>\n"),
                        esc(player.name()), esc(player.uciId()), player.birthdayText(true));
        }
        // Substitutes are collected across all teams without duplicates and listed after every
        // team.
        for (int id : record.substitutes) {
            if (!substitutes.contains(id))
                substitutes << id;
        }
    }
    // A substitute that names no person is left out; the numbers stay without gaps.
    int substituteNumber = 0;
    for (int id : qAsConst(substitutes)) {
        Athlete substitute;
        if (!m_db->getAthlete(substitute, id))
            continue;
        ++substituteNumber;
        // Substitutes are numbered E1, E2 and so on; their class cell is left empty.
        html += row(QStringLiteral("<tr> <td align=\"center\"><b>E%1</b></td><td>%2</td> <td>%3</td> "
                                   "<td align=\"center\">%4</td>"),
                    QString::number(substituteNumber), QString(), esc(substitute.name()), esc(substitute.uciId()));
        html += QStringLiteral("<td align=\"center\">%1</td> </tr>").arg(substitute.birthdayText(true));
    }
    html += QStringLiteral("</table><p><br>");
    // Signature and club-stamp line below the team table.
    html += row(QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n"
                               "<tr> <td width=\"50%\">%1</td> \n     <td>%2</td> \n</tr> </table>"),
                tr("Datum, Unterschrift"), tr("Vereinstempel"));
}

void TuMoMeldung::preview()
{
    PrintPreview dialog(nullptr);
    // The preview asks for pages through paintRequested, and print renders the current form each
    // time.
    connect(&dialog, &PrintPreview::paintRequested, this, &TuMoMeldung::print);
    Prompter::instance()->exec(&dialog);
}

void TuMoMeldung::printWithDialog()
{
    // Printing uses high resolution, A4 and portrait. Cancelling the dialog returns without a
    // message.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, nullptr);
    dialog.setWindowTitle(tr("Print Document"));
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    // The printer is checked for accepting jobs before anything is rendered; either failure gives
    // one error message.
    if (!printerTakesJobs(&printer) || !printForm(&printer))
        showMessage(tr("Das Dokument konnte nicht gedruckt werden!"), QMessageBox::Critical);
}

void TuMoMeldung::print(QPrinter *printer)
{
    // The result is dropped because the preview's signal expects no return value.
    printForm(printer);
}

bool TuMoMeldung::printForm(QPrinter *printer)
{
    // Portrait is set here again because the preview's printer also passes through this function.
    printer->setPageOrientation(QPageLayout::Portrait);
    // An empty form is not an error, so nothing is printed and true is returned.
    if (m_document.isEmpty())
        return true;
    KesuDocPrinter documentPrinter;
    return documentPrinter.print(printer, &m_document, nullptr, QString());
}
