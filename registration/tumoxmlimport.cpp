#include "tumoxmlimport.h"

#include "teamdatabase.h"
#include "tumocompetition.h"

TuMoXmlImport::TuMoXmlImport(const QString &fileName, LogoChecks logoChecks)
    : TuMoImport(fileName), m_logoChecks(logoChecks)
{
    const bool parsed = m_document.load(fileName);
    if (m_document.failure() == XmlDocument::CannotOpen) {
        m_message = tr("file couldn't be opened");
        return;
    }
    checkParsed(parsed);
}

TuMoXmlImport::~TuMoXmlImport() = default;

void TuMoXmlImport::readBytes(const QByteArray &bytes)
{
    m_message.clear();
    m_syntaxWarning.clear();
    checkParsed(m_document.setContent(bytes));
}

void TuMoXmlImport::checkParsed(bool parsed)
{
    if (!parsed) {
        // The file's name and the parser's words on its content are outside text.
        m_message = m_document.errorText().toHtmlEscaped();
        if (m_document.failure() == XmlDocument::SyntaxError) {
            m_syntaxWarning = tr("Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:<br>%1<br><br>"
                                 "Sollten im anschließendenImport <b>unerwartete Fehler</b> auftreten, ist die "
                                 "<b>Datei beschädigt</b>. Anderenfalls konnte die Meldung trotzdem gelesen werden.<br>")
                                  .arg(m_message);
        } else {
            // Too large, too deep, too many attributes, with declarations or no file at
            // all: nothing of it is looked at.
            m_document.clear();
            return;
        }
    }
    if (!m_converter.checkDocument(m_document)) {
        m_message = tr("Die Datei enthält nicht das erwartete Datenformat.");
        m_document.clear();
        return;
    }
    // Refused before anything of it is shown, asked about or stored; what came before a
    // syntax error is not read either.
    const bool passed = m_logoChecks == LogosByCaller ? m_converter.checkTexts(m_document)
                                                      : m_converter.checkTextLengths(m_document);
    if (!passed)
        refuse(m_converter.errorText);
}

void TuMoXmlImport::refuse(const QString &why)
{
    m_message = why;
    m_syntaxWarning.clear();
    m_document.clear();
}

bool TuMoXmlImport::takeLogoChecks(const PictureBudget &budget)
{
    if (m_converter.takeLogoChecks(budget))
        return true;
    refuse(m_converter.errorText);
    return false;
}

bool TuMoXmlImport::importClubs()
{
    // An unreadable file or one of another kind holds nothing to import; its message stands.
    if (m_document.documentElement().isNull()) {
        if (m_message.isEmpty())
            m_message = tr("Die Datei enthält nicht das erwartete Datenformat.");
        return false;
    }
    return m_converter.readClubs(m_document.documentNode(), m_clubs, m_venues, &m_venueLines);
}

bool TuMoXmlImport::importAthletes()
{
    return m_converter.readAthletes(m_document.documentNode(), m_clubs, m_athletes);
}

bool TuMoXmlImport::importTeams()
{
    KesuDBList<TeamDataBase> teams;
    const bool ok = m_converter.readTeams(m_document.documentNode(), m_clubs, m_athletes, teams, &m_teamLines);
    for (const TeamDataBase &team : qAsConst(teams))
        m_teams.append(TuMoTeamData(team));
    return ok;
}

bool TuMoXmlImport::readCompetitionHeader(Competition &competition, Club &club)
{
    // A file that could not be read has no header: nothing to show, nothing to ask.
    if (m_document.documentElement().isNull())
        return false;
    const XmlNode node = m_document.documentNode();
    const bool haveCompetition = m_converter.readCompetition(node, competition);
    const bool haveResponsible = m_converter.readResponsible(node, club);
    return haveCompetition || haveResponsible;
}

unsigned TuMoXmlImport::masterDataMask()
{
    return 0;
}

bool TuMoXmlImport::readCompetition(TuMoCompetition &competition)
{
    const bool ok = m_converter.readCompetitionData(m_document.documentNode(), competition);
    m_message = m_converter.errorText;
    return ok;
}

bool TuMoXmlImport::readCompetitionFile(const QString &fileName, TuMoCompetition &competition, QString *message)
{
    TuMoXmlImport reader(fileName);
    // An unreadable file says so, not that the competition is incomplete.
    if (reader.m_document.documentElement().isNull() && !reader.m_message.isEmpty()) {
        if (message)
            *message = reader.m_message;
        return false;
    }
    const bool ok = reader.readCompetition(competition);
    if (message)
        *message = ok ? QString() : reader.m_message;
    return ok;
}
