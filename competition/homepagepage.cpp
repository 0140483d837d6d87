/*
 * Assembles the homepage as one HTML string: fixed head, style and script texts, the competition's
 * name, an optional link to the results service, an overview of the ranking, remarks and teams,
 * one fold-out block per match day with each group's ranking and matches, and a footer with the
 * date. The tables come from the competition's own HTML builders and lose their width attributes
 * in withoutWidths. writeHomepagePage only encodes the finished page as UTF-8 and saves it.
 */
#include "homepagepage.h"

#include "filehelpers.h"
#include "pagescraping.h"
#include "tumocompetition.h"
#include "tumorankinglist.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Leaves the head open; homepagePage closes it after the style and script texts.
const char *const pageHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"> \n<html> <head> \n"
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"> \n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\"> \n";

// The element selectors style the custom tags homepagePage writes. Below 85em the overview stacks
// ranking, info and teams; wider screens put ranking and teams side by side above info. The two
// links then load a TuMo.css from the server's root and from the page's folder.
const char *const pageStyle =
    "<style>\n"
    "h2 { text-align: center; margin-bottom: 0em }\n"
    "details > summary { padding: 5px; font-weight: bold }\n"
    "td { padding-right: 10px; padding-left: 10px }\n"
    ".cycleball { text-align: center }\n"
    ".footer { text-align: center; font-size: 8pt }\n"
    ".teams tr:nth-child(odd) { background-color: #E0E0E0 }\n"
    ".ranking tr { background-color: #FFFFFF }\n"
    ".points { background-color: #E0E0E0; color: blue; font-weight: bold }\n"
    "th.points { color: black }\n"
    "th { background-color: #FFFFFF }\n"
    "table { border: 1px solid black; border-collapse: collapse }\n"
    "overview { display: grid; grid-template-columns: repeat(1, auto); "
    "grid-template-areas: \"ranglist\" \"info\" \"teams\"; justify-items: center }\n"
    "@media (min-width: 85em) { overview { grid-template-columns: repeat(2, auto); "
    "grid-template-areas: \"ranglist  teams\" \"info info\" } }\n"
    "ranglist { grid-area: ranglist }\n"
    "teams { grid-area: teams }\n"
    "info { text-align: center; grid-area: info }\n"
    "resultlist { display: grid; grid-template-columns: repeat(1, 1fr) }\n"
    "@media (min-width: 70em) { resultlist { grid-template-columns: repeat(2, 1fr) } }\n"
    "@media (min-width: 140em) { resultlist { grid-template-columns: repeat(3, 1fr) } }\n"
    "result { margin: .9em; margin-left: 2em; grid-column-start: auto }\n"
    ".date { display: inline }\n"
    "</style>\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"/TuMo.css\">\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"TuMo.css\">\n";

// Opens the match day named by the address's anchor ("#day2"), or else the day of the
// first date still to come, or the last day when all are past.
const char *const pageScript =
    "<script type=\"text/javascript\">\n"
    "function openDetails() {\n"
    "  var parts = window.location.href.split('#');\n"
    "  var anchor = parts.length > 1 ? parts[1] : '';\n"
    "  if (anchor == '') {\n"
    "    var dates = document.getElementsByClassName('date');\n"
    "    var now = new Date();\n"
    "    var index = dates.length;\n"
    "    for (var i = 0; i < dates.length; i++) {\n"
    "      var d = dates[i].textContent.split('.');\n"
    "      var when = new Date(parseInt(d[2], 10), parseInt(d[1], 10) - 1, parseInt(d[0], 10));\n"
    "      if (when > now) { index = i; break; }\n"
    "    }\n"
    "    anchor = 'day' + index;\n"
    "  }\n"
    "  var details = document.getElementById(anchor);\n"
    "  if (details) details.open = true;\n"
    "}\n"
    "</script>\n";

// Strips every width="…" attribute so that the page's style sheet sizes the tables; the pattern is
// compiled once as a function-local static.
QString withoutWidths(const QString &table)
{
    static const QRegularExpression width(QStringLiteral("width=\"\\S+\""));
    QString text = table;
    text.remove(width);
    return text;
}

} // namespace

QString homepagePage(TuMoCompetition &competition, const QString &resultsServiceUrl, const QDate &today)
{
    // A page shows every logo, as a document does.
    const PictureFill::WholeScope whole;
    QString page = QString::fromLatin1(pageHead) + QString::fromLatin1(pageStyle) + QString::fromLatin1(pageScript);
    page += QStringLiteral("</head> <body onLoad=\"openDetails()\">\n");
    page += QStringLiteral("<h2>") + competition.name.toHtmlEscaped() + QStringLiteral("</h2>\n");
    // The link is added only when isWebAddress accepts the tolerantly parsed address; the href
    // uses the encoded form, escaped once more so that an & in a query becomes &amp;.
    if (isWebAddress(QUrl(resultsServiceUrl, QUrl::TolerantMode))) {
        const QString href = QString::fromLatin1(QUrl(resultsServiceUrl).toEncoded()).toHtmlEscaped();
        page += QStringLiteral("<div class=\"cycleball\">") + QCoreApplication::translate("TuMoCompetitionEdit", "tagesaktuelle Ergebnisse auf ")
                + QStringLiteral("&nbsp;<a href=\"") + href + QStringLiteral("\">Vandor</a></div>\n");
    }

    TuMoRankingList ranking;
    competition.ranking(ranking);
    QString rankingHtml;
    ranking.toHtml(rankingHtml, 0, 0, competition.rankingPoints());
    QString teamsHtml;
    competition.htmlTeams(teamsHtml, 4);
    page += QStringLiteral("<p> <overview> <ranglist><br>\n") + withoutWidths(rankingHtml)
            + QStringLiteral("</ranglist> <info>\n") + QStringLiteral("<br>") + competition.remark.toHtmlEscaped()
            + QStringLiteral("</info> <teams> <br>\n") + QCoreApplication::translate("TuMoCompetitionEdit", "Mannschaften") + QStringLiteral(":<br>\n")
            + withoutWidths(teamsHtml) + QStringLiteral("</teams> </overview> </p> <p> </p>\n");

    const QVector<TuMoMatchDay> &days = competition.m_matchDays;
    for (int n = 0; n < days.size(); ++n) {
        const TuMoMatchDay &day = days.at(n);
        // Each day becomes a details block with the id "day" plus its number counted from one,
        // matching the anchors the script opens; when there is only one day, the block is open
        // from the start.
        page += QStringLiteral("<details id=\"day%1\" ").arg(n + 1);
        if (days.size() == 1)
            page += QStringLiteral(" open=\"1\"");
        page += QStringLiteral(">\n<summary>") + day.name.toHtmlEscaped();
        QDate lastDate;
        // Lists a date only when it differs from the previous one: groups on the 5th, 5th and 6th
        // give two dates, but 5th, 6th, 5th gives three. Invalid dates are skipped.
        for (const TuMoMatchGroup &group : day.m_groups) {
            const QDate date = group.dateTime.date();
            if (date.isValid() && date != lastDate) {
                page += QStringLiteral(",  <div class=\"date\">") + date.toString(QStringLiteral("dd.MM.yyyy"))
                        + QStringLiteral("</div>");
                lastDate = date;
            }
        }
        page += QStringLiteral("</summary>\n<resultlist>\n");
        for (const TuMoMatchGroup &group : day.m_groups) {
            // Unlike the summary, a group with an invalid date or time gets empty text here,
            // because Qt's toString gives an empty string for invalid values.
            page += QStringLiteral("<result> ") + group.locationText(true)
                    + group.dateTime.date().toString(QCoreApplication::translate("TuMoCompetitionEdit", ",  dd.MM.yyyy")) + QStringLiteral(",  ")
                    + group.dateTime.time().toString(QStringLiteral("hh:mm")) + QStringLiteral("<br><br>\n");
            TuMoRankingList groupRanking;
            group.ranking(groupRanking);
            QString groupHtml;
            groupRanking.toHtml(groupHtml, 0, 0, nullptr);
            page += withoutWidths(groupHtml) + QStringLiteral("<br>");
            QString matches;
            group.htmlMatches(matches, 0, false);
            page += withoutWidths(matches) + QStringLiteral("</result>\n");
        }
        page += QStringLiteral("</resultlist> </details>\n");
    }
    page += QStringLiteral("<p class=\"footer\">---  ") + today.toString(QStringLiteral("dd.MM.yyyy"))
            + QStringLiteral("  ---</p>");
    return page;
}

bool writeHomepagePage(const QString &fileName, const QString &page, QString *error)
{
    // UTF-8 matches the charset declared in pageHead.
    return saveWhole(fileName, page.toUtf8(), error);
}
