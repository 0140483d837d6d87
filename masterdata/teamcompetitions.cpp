/*
 * Finds the competitions that refer to a team, sorts their names by state into two blocks of
 * detailed text, and asks a modal Yes/No question through the prompter. It asks nothing and allows
 * the action when there is no database, the team is 0, or no competition refers to the team.
 */
#include "teamcompetitions.h"

#include "prompter.h"
#include "tumocompetition.h"
#include "tumodb.h"

#include <QMessageBox>

bool askAboutTeamCompetitions(QWidget *parent, const QString &title, TuMoDB *db, int teamId,
                              const QString &question)
{
    if (!db || teamId == 0)
        return true;
    const QList<int> ids = TuMoCompetition::competitionsOfTeam(db, teamId, 0);
    if (ids.isEmpty())
        return true;
    QString active;
    QString others;
    for (int id : ids) {
        TuMoCompetitionHeader header;
        TuMoCompetition::getHeader(db, header, id);
        const QString line = QStringLiteral("\n  *  ") + header.name;
        // Each name gets its own bulleted line. State 3 puts it under activ: and every other state
        // puts it under andere:.
        if (header.state == 3)
            active += line;
        else
            others += line;
    }
    const QString details = QStringLiteral("activ:%1 \n\nandere:%2").arg(active, others);
    QMessageBox box(QMessageBox::Critical, title, question.arg(ids.size()), QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setDetailedText(details);
    return Prompter::instance()->exec(&box) == QMessageBox::Yes;
}
