#ifndef HOMEPAGEPAGE_H
#define HOMEPAGEPAGE_H

#include <QDate>
#include <QString>

class TuMoCompetition;

// The self-contained page a club puts on its homepage: the competition ranking, the
// teams and, per match day, a fold-out block with every group's ranking and matches.
// The page's own style sheet decides the widths, so the embedded tables lose theirs.
// `resultsServiceUrl` links the league's page on the results service; it is left out
// unless it is an http or https address. `today` is the footer's date.
QString homepagePage(TuMoCompetition &competition, const QString &resultsServiceUrl, const QDate &today);

// Writes the page through a temporary file and a rename, so that a failed write never
// leaves half a page where the old one was. False with the reason in `error`.
bool writeHomepagePage(const QString &fileName, const QString &page, QString *error);

#endif
