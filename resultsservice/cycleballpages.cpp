/*
 * Reads the results service's JSON pages into records and picks the federation links out of its
 * HTML home page. Each JSON reader runs the shared parse step, which refuses an empty or
 * unparseable page, then checks the document's shape, walks an array, skips entries that are not
 * objects and appends records to the caller's lists. Text values pass through fromServiceText, so
 * a value starting with "*" becomes empty. Errors go only into the optional error string; nothing
 * is sent or asked.
 */
#include "cycleballpages.h"

#include "noresourcedocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFrame>
#include <QUrl>

namespace {

// Every occurrence is removed, wherever it stands in the name, but only for teams marked
// non-competitive.
const QString outOfCompetitionSuffix = QStringLiteral(" a.K.");

// A missing key or a value that is not a string reads as an empty text.
QString text(const QJsonObject &object, const char *key)
{
    return CycleballPages::fromServiceText(object.value(QLatin1String(key)).toString());
}

// Returns false so that callers can return it directly; a null pointer just drops the message.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Only checks that the page is JSON at all; whether it is an array or an object is left to each
// caller.
bool parse(const QString &page, QJsonDocument &document, QString *error)
{
    // A service that answers with nothing has sent no data, not an empty list.
    if (page.trimmed().isEmpty())
        return fail(error, CycleballPages::tr("Die Antwort von Vandor ist leer."));
    QJsonParseError failure;
    document = QJsonDocument::fromJson(page.toUtf8(), &failure);
    if (failure.error == QJsonParseError::NoError)
        return true;
    // Offset and numeric parse code are kept in the message so that a broken answer can be
    // located.
    return fail(error, CycleballPages::tr("Die Antwort von Vandor ist kein lesbares JSON:") + QLatin1Char(' ')
                           + failure.errorString() + QStringLiteral(" offset=") + QString::number(failure.offset)
                           + QStringLiteral(" code=") + QString::number(int(failure.error)));
}

// Overwrites all seven fields; a missing object reads as an empty one and so clears them.
void readAddress(const QJsonObject &object, Person &person)
{
    person.setFullName(text(object, "name"));
    person.setEmail(text(object, "email"));
    person.setStreet(text(object, "street"));
    person.setZip(text(object, "zip"));
    person.setCity(text(object, "city"));
    person.setPhone(text(object, "phone"));
    person.setFax(text(object, "fax"));
}

// Only a JSON number counts: a string such as "3" or a non-integral number such as 2.5 gives the
// fallback.
int number(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

// Walks child frames, such as tables, where they stand, so the fragments come out in document
// order.
void collectFragments(QTextFrame *frame, QList<QTextFragment> &out)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            collectFragments(child, out);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        for (QTextBlock::iterator f = block.begin(); !f.atEnd(); ++f) {
            if (f.fragment().isValid())
                out << f.fragment();
        }
    }
}

} // namespace

QString CycleballPages::fromServiceText(const QString &text)
{
    return text.startsWith(QLatin1Char('*')) ? QString() : text;
}

// "RV Musterstadt 2" gives "RV Musterstadt"; "RV Musterstadt" gives itself, since its last word is
// no number; "3" gives an empty name; "Team 0" stays whole, because 0 is not taken as a team
// number.
QString CycleballPages::clubNameOfTeam(const QString &teamName)
{
    const QString name = teamName.trimmed();
    // Without a blank the whole name is the number's part, and the club's part before it
    // is empty.
    const int blank = name.lastIndexOf(QLatin1Char(' '));
    bool ok = false;
    const int teamNumber = name.mid(blank < 0 ? 0 : blank).trimmed().toInt(&ok);
    if (!ok || teamNumber == 0)
        return name;
    return blank < 0 ? QString() : name.left(blank).trimmed();
}

bool CycleballPages::parseLeagues(const QString &page, QList<CycleballLeague> &out, QString *error)
{
    QJsonDocument document;
    if (!parse(page, document, error))
        return false;
    if (!document.isArray())
        return fail(error, tr("Die Antwort von Vandor enthält keine Liste der Ligen/Turniere."));
    const QJsonArray leagues = document.array();
    for (const QJsonValue &value : leagues) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        CycleballLeague league;
        league.longName = text(object, "longName");
        league.shortName = text(object, "shortName");
        league.season = text(object, "season");
        // A missing or non-ISO time leaves an invalid QDateTime.
        league.lastImport = QDateTime::fromString(object.value(QLatin1String("lastImport")).toString(), Qt::ISODate);
        const QJsonArray rules = object.value(QLatin1String("rules")).toArray();
        // Entries that are not strings are still appended, as empty texts, so the rule count
        // matches the array's size.
        for (const QJsonValue &rule : rules)
            league.rules << fromServiceText(rule.toString());
        readAddress(object.value(QLatin1String("manager")).toObject(), league.manager);
        out << league;
    }
    return true;
}

bool CycleballPages::parseTeams(const QString &page, QList<CycleballTeam> &out, QString *error)
{
    QJsonDocument document;
    if (!parse(page, document, error))
        return false;
    // For an array, document.object() is empty, so the second test only matters for an object
    // page.
    if (!document.isArray() && !document.object().value(QLatin1String("teams")).isArray())
        return fail(error, tr("Die Antwort von Vandor enthält keine Liste der Mannschaften."));
    const QJsonArray teams = document.isArray() ? document.array()
                                                : document.object().value(QLatin1String("teams")).toArray();
    for (const QJsonValue &value : teams) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        CycleballTeam team;
        team.name = text(object, "name");
        team.nonCompetitive = object.value(QLatin1String("nonCompetitive")).toBool();
        if (team.nonCompetitive)
            team.name.remove(outOfCompetitionSuffix);
        // Taken after the suffix is gone, so "RV X 2 a.K." gives "RV X".
        team.clubName = clubNameOfTeam(team.name);
        const QJsonArray players = object.value(QLatin1String("players")).toArray();
        // A player entry that is not an object still adds an athlete, with an empty name.
        for (const QJsonValue &player : players) {
            Athlete athlete;
            athlete.setFullName(fromServiceText(player.toObject().value(QLatin1String("name")).toString()));
            team.players << athlete;
        }
        out << team;
    }
    return true;
}

bool CycleballPages::parseClubs(const QString &page, const QString &nation, KesuDBList<Club> &clubs,
                                QList<CycleballGym> &gyms, QString *error)
{
    QJsonDocument document;
    if (!parse(page, document, error))
        return false;
    if (!document.isArray())
        return fail(error, tr("Die Antwort von Vandor enthält keine Liste der Vereine."));
    const QJsonArray list = document.array();
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        Club club;
        club.setName(text(object, "name"));
        // The service's club data carry no nation; the caller's value is used for every club.
        club.setNation(nation);
        readAddress(object.value(QLatin1String("contact")).toObject(), club.contact());
        clubs << club;
        const QJsonArray clubGyms = object.value(QLatin1String("gyms")).toArray();
        for (const QJsonValue &gymValue : clubGyms) {
            if (!gymValue.isObject())
                continue;
            const QJsonObject g = gymValue.toObject();
            CycleballGym gym;
            // The gym is tied to its club by name only.
            gym.clubName = club.name();
            gym.venue.setName(text(g, "name"));
            gym.venue.setStreet(text(g, "street"));
            gym.venue.setCode(text(g, "zip"));
            gym.venue.setCity(text(g, "city"));
            gym.venue.setPhone(text(g, "phone"));
            gyms << gym;
        }
    }
    return true;
}

bool CycleballPages::parseMatchday(const QString &page, CycleballMatchday &out, QList<CycleballTeam> &teams,
                                   QStringList *notices, QString *error)
{
    QJsonDocument document;
    if (!parse(page, document, error))
        return false;
    if (!document.isObject())
        return fail(error, tr("Die Antwort von Vandor enthält keinen Spieltag."));
    // Built locally and assigned whole at the end: `out` is replaced, not appended to.
    CycleballMatchday day;
    const QJsonObject object = document.object();
    day.start = QDateTime::fromString(object.value(QLatin1String("start")).toString(), Qt::ISODate);
    const QJsonArray games = object.value(QLatin1String("games")).toArray();
    for (int i = 0; i < games.size(); ++i) {
        if (!games.at(i).isObject())
            continue;
        const QJsonObject g = games.at(i).toObject();
        CycleballGame game;
        game.teamA = text(g, "teamA");
        game.teamB = text(g, "teamB");
        // A result sent for a made-up number would land on another game of the service.
        if (!g.value(QLatin1String("number")).isDouble()) {
            if (notices) {
                *notices << tr("Das Spiel %1 - %2 hat auf Vandor keine Nummer und wird übergangen.")
                                .arg(game.teamA, game.teamB);
            }
            continue;
        }
        game.number = number(g, "number", -1);
        // Missing goals stay -1, the records' mark for "not sent".
        game.goalsA = number(g, "goalsA", -1);
        game.goalsB = number(g, "goalsB", -1);
        game.goalsAHalf = number(g, "goalsAHalf", -1);
        game.goalsBHalf = number(g, "goalsBHalf", -1);
        game.bothLost = g.value(QLatin1String("bothLost")).toBool();
        day.games << game;
    }
    out = day;
    // The match day page carries its teams in "teams"; a page without them leaves `teams`
    // unchanged, and that failure is ignored.
    parseTeams(page, teams, nullptr);
    return true;
}

bool CycleballPages::isServiceLink(const QUrl &url, const QString &domain)
{
    // The domain may carry a port, as "host:port", which the parsed address then holds.
    const QUrl service(QStringLiteral("https://") + domain + QLatin1Char('/'));
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || service.host().isEmpty())
        return false;
    // Both sides default to 443, so an explicit ":443" equals none.
    if (url.port(443) != service.port(443))
        return false;
    const QString host = url.host().toLower();
    const QString serviceHost = service.host().toLower();
    // Requiring the dot keeps a host like "notexample.org" from passing for "example.org", while
    // "nrw.example.org" passes.
    return host == serviceHost || host.endsWith(QLatin1Char('.') + serviceHost);
}

bool CycleballPages::isPlainIdentifier(const QString &text)
{
    // \A and \z anchor the whole text, so a trailing newline fails too; "+" rejects the empty
    // text.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z0-9-]+\\z"));
    return plain.match(text).hasMatch();
}

QStringList CycleballPages::federationChoices(const QString &html, const QString &domain)
{
    NoResourceDocument document;
    document.setHtml(html);
    QList<QTextFragment> fragments;
    collectFragments(document.rootFrame(), fragments);
    QStringList choices;
    QString name;
    for (const QTextFragment &fragment : fragments) {
        QString target = fragment.charFormat().anchorHref();
        // Plain text longer than three characters becomes the name for the links after it; shorter
        // pieces such as separators are passed over, and a link's own text is never used as its
        // name.
        if (target.isEmpty()) {
            if (fragment.text().length() > 3)
                name = fragment.text();
            continue;
        }
        // Added before the check so that every choice ends in "/" as the service addresses expect.
        if (!target.endsWith(QLatin1Char('/')))
            target += QLatin1Char('/');
        if (!isServiceLink(QUrl(target), domain))
            continue;
        // "|" separates name and address in a choice, so it cannot stay in the name.
        name.remove(QLatin1Char('|'));
        choices << name + QLatin1Char('|') + target;
    }
    return choices;
}
