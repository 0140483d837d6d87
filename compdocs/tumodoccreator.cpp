/*
 * Shared groundwork for the competition documents. The constructors either take the competition
 * copy or load it. A subclass's build fills bodyHtml and then calls buildHeader or setHeaderHtml,
 * buildFooter and setBody. Groups are addressed by one running index over all days: forEachGroup
 * produces it, and groupAt, groupChoices and the group chooser reuse it, so a chooser's item data
 * can be passed straight back to groupAt. Player tables are read through the database by
 * playerRows and turned into table cells by playerCells.
 */
#include "tumodoccreator.h"

#include "athlete.h"
#include "competition.h"
#include "dateidialog.h"
#include "person.h"
#include "tumodb.h"
#include "tumomatchday.h"
#include "tumomatchgroup.h"
#include "tumosubstitudelist.h"
#include "tumoteamdata.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Printed by buildFooter only when the competition has no footer option and no responsible person
// gives a contact line.
const char *const programVersion = "1.2.4.3";

// A link target built from a register field: everything but the characters a telephone
// number or a mail address needs is percent-encoded, so no field can end the attribute.
QString linkTarget(const QString &scheme, const QString &value, const QByteArray &keep)
{
    // contactLine still passes the result through toHtmlEscaped for the attribute. A space in a
    // telephone number, for example, becomes %20, while a leading + stays.
    return scheme + QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

} // namespace

TuMoDocCreator::TuMoDocCreator(TuMoDB *db, const TuMoCompetition &competition)
    : DocCreator(competition.ID), db(db), competition(competition)
{
}

TuMoDocCreator::TuMoDocCreator(TuMoDB *db, int competitionId)
    : DocCreator(competitionId), db(db), competition(nullptr, QString())
{
    // A competition that cannot be read stays cleared; each document says so itself.
    TuMoCompetition::load(db, competition, competitionId);
}

TuMoDocCreator::~TuMoDocCreator() = default;

QString TuMoDocCreator::fileName()
{
    // Without a loaded competition (type 0), the name is just the heading followed by an
    // underscore.
    QString name = heading() + QLatin1Char('_');
    if (competition.type != 0)
        name += competition.name;
    name = DateiDialog::checkFilename(name, false);
    // After checkFilename, any run of two or more underscores becomes one, so "A__B" gives "A_B".
    // The expression is compiled once for all calls.
    static const QRegularExpression underscores(QStringLiteral("_{2,}"));
    name.replace(underscores, QStringLiteral("_"));
    return name;
}

QString TuMoDocCreator::contactLine(const Person &person)
{
    QString line = person.name().toHtmlEscaped();
    if (!person.street().isEmpty())
        line += QStringLiteral(", ") + person.street().toHtmlEscaped();
    if (!person.city().isEmpty())
        line += QStringLiteral(", ") + person.zip().toHtmlEscaped() + QLatin1Char(' ') + person.city().toHtmlEscaped();
    if (!person.phone().isEmpty())
        line += QStringLiteral(", <a  href=\"%1\">%2</a>")
                    .arg(linkTarget(QStringLiteral("tel:"), person.phone(), "+").toHtmlEscaped(),
                         person.phone().toHtmlEscaped());
    if (!person.email().isEmpty())
        line += QStringLiteral(", <a  href=\"%1\">%2</a>")
                    .arg(linkTarget(QStringLiteral("mailto:"), person.email(), "@+").toHtmlEscaped(),
                         person.email().toHtmlEscaped());
    return line;
}

void TuMoDocCreator::buildHeader()
{
    // Nothing changes while no competition is loaded, so the header stays as it was.
    if (competition.type == 0)
        return;
    Competition record;
    record.name = competition.name;
    createHeader(record);
}

void TuMoDocCreator::buildFooter()
{
    // Cleared first, so a second build never keeps the footer of the first.
    footer.clear();
    if (!competition.footer.isEmpty()) {
        footer = competition.footer.toHtmlEscaped();
    } else {
        // A fresh record, so a failed look-up leaves no earlier name behind.
        Athlete responsible;
        if (competition.getResponsible(responsible))
            footer = contactLine(responsible);
    }
    if (footer.isEmpty())
        footer = tr("erstellt mit TuMo %1").arg(QLatin1String(programVersion));
}

void TuMoDocCreator::setBody()
{
    body.setHtml(bodyHtml);
    QFont font = QApplication::font();
    font.setPointSize(10);
    body.setDefaultFont(font);
}

void TuMoDocCreator::setHeaderHtml(const QString &text)
{
    header.setHtml(text);
    QFont font = QApplication::font();
    font.setPointSize(10);
    header.setDefaultFont(font);
}

void TuMoDocCreator::forEachGroup(const std::function<void(int, const TuMoMatchDay &, int, const TuMoMatchGroup &, int)> &visit) const
{
    int index = 0;
    // The index keeps counting across days. Day 0 with two groups and day 1 with three give 0, 1
    // and then 2, 3, 4, so index 2 is day 1's position 0.
    for (int d = 0; d < competition.m_matchDays.size(); ++d) {
        const TuMoMatchDay &day = competition.m_matchDays.at(d);
        for (int g = 0; g < day.m_groups.size(); ++g)
            visit(index++, day, d, day.m_groups.at(g), g);
    }
}

const TuMoMatchGroup *TuMoDocCreator::groupAt(int index) const
{
    // Walks every group, even after a match; a negative or too large index leaves null.
    const TuMoMatchGroup *found = nullptr;
    forEachGroup([&](int i, const TuMoMatchDay &, int, const TuMoMatchGroup &group, int) {
        if (i == index)
            found = &group;
    });
    return found;
}

bool TuMoDocCreator::offersGroupChoice() const
{
    const QVector<TuMoMatchDay> &days = competition.m_matchDays;
    return days.size() > 1 || (days.size() == 1 && days.first().groupCount() > 1);
}

QList<QPair<QString, int>> TuMoDocCreator::groupChoices() const
{
    QList<QPair<QString, int>> choices;
    forEachGroup([&](int index, const TuMoMatchDay &day, int, const TuMoMatchGroup &, int position) {
        QString text = day.name;
        // Only a day with several groups names the group, numbered from 1 for position 0.
        if (day.groupCount() > 1)
            text += QStringLiteral(", ") + tr("Gruppe %1").arg(position + 1);
        choices << qMakePair(text, index);
    });
    return choices;
}

QComboBox *TuMoDocCreator::addGroupChooser(QBoxLayout *row, QWidget *owner, const QList<QPair<QString, int>> &leading) const
{
    row->addWidget(new QLabel(tr("Spieltag:"), owner));
    auto *chooser = new QComboBox(owner);
    // The leading entries come first, so their data must not clash with a running index from 0 up.
    for (const auto &entry : leading + groupChoices())
        chooser->addItem(entry.first, entry.second);
    row->addWidget(chooser);
    row->addStretch(10);
    return chooser;
}

QString TuMoDocCreator::dateText(const QDateTime &start)
{
    return start.date().isValid() ? start.date().toString(tr("dd.MM.yyyy")) : QStringLiteral("offen");
}

QList<TuMoDocCreator::PlayerRow> TuMoDocCreator::playerRows(int teamId, const TuMoSubstitudeList &substitutes) const
{
    QList<PlayerRow> rows;
    TuMoTeamData team;
    const bool found = db && db->getTeam(team, teamId);
    // A team that is found and passes check gets one row per regular; otherwise the discipline's
    // minimum applies, also with a null database. For example, five regulars of an invalid team
    // with a minimum of four give four filled rows.
    const int count = found && team.check() ? team.regulars.size() : TuMoDB::minPlayers(competition.discipline);
    for (int r = 0; r < count; ++r) {
        PlayerRow row;
        if (found && r < team.regulars.size()) {
            const int regular = team.regulars.at(r);
            const int substitute = substitutes.substituteFor(regular);
            // substituteFor gives 0 where no substitute is recorded, so a non-zero id marks the
            // row and is read in place of the regular.
            row.substitute = substitute != 0;
            if (!db->getAthlete(row.person, row.substitute ? substitute : regular))
                row.person.clear();
        }
        rows << row;
    }
    return rows;
}

QString TuMoDocCreator::playerCells(const PlayerRow &row)
{
    return QStringLiteral("<td>") + (row.substitute ? QStringLiteral("&nbsp;<b>*</b>&nbsp;") : QString())
           + row.person.name().toHtmlEscaped() + QStringLiteral("</td>\n")
           + QStringLiteral("<td align=\"center\" >") + row.person.uciId().toHtmlEscaped() + QStringLiteral("</td>\n")
           + QStringLiteral("<td align=\"center\" >") + row.person.birthdayText(false) + QStringLiteral("</td>");
}
