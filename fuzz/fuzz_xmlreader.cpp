// The registration and competition files: parsing, every reader of the converter, and
// writing back what was read.

#include "competition.h"
#include "fuzzdatabase.h"
#include "fuzzsupport.h"
#include "teamdatabase.h"
#include "tumocompetition.h"
#include "tumoxmlconverter.h"
#include "xmldocument.h"

#include <climits>
#include <cstdlib>

namespace {

// Whether the text holds a character XML does not allow, a lone surrogate among them.
bool holdsBadCharacter(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || QChar::isSurrogate(c) || c >= 0xFFFE)
            return true;
    }
    return false;
}

// The scan refuses every such character in the encoding the parser reads the file in, so
// none reaches the tree, whether the file was read whole or up to a syntax error.
void checkCharacters(const XmlDocument &doc)
{
    XmlNode node = doc.documentNode().firstChild();
    while (!node.isNull()) {
        bool bad = holdsBadCharacter(node.tagName()) || holdsBadCharacter(node.ownText());
        for (const auto &attribute : node.attributes())
            bad = bad || holdsBadCharacter(attribute.first) || holdsBadCharacter(attribute.second);
        if (bad)
            abort();
        if (!node.firstChild().isNull()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && !node.isDocument() && node.nextSibling().isNull())
            node = node.parentNode();
        node = node.isNull() || node.isDocument() ? XmlNode() : node.nextSibling();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    TuMoDB *db = fuzzDatabase();
    // The long texts' bounds lowered to where an input of 64 KiB reaches them.
    XmlTextLimits limits;
    limits.longText = 3000;
    limits.icon = 4000;
    XmlDocument doc;
    doc.setTextLimits(limits);
    // The import goes on over what was parsed before a syntax error; so does this.
    const QByteArray bytes = fuzzBytes(data, size);
    doc.setContent(bytes);
    checkCharacters(doc);
    TuMoXmlConverter converter;
    converter.setTextLimits(limits);
    // The scan before parsing refuses no file the tree would take whole for its texts: a
    // text it finds past its bound is past it in the tree too. (A character XML does not
    // allow is refused wherever it stands, also where the parser would let it pass, as in
    // an attribute's name.)
    if (doc.failure() == XmlDocument::TooLong) {
        XmlTextLimits unbounded;
        unbounded.field = unbounded.longText = unbounded.icon = INT_MAX;
        XmlDocument whole;
        whole.setTextLimits(unbounded);
        if (whole.setContent(bytes) && converter.checkTextLengths(whole))
            abort();
        return 0;
    }
    converter.checkDocument(doc);
    // A document the import would refuse for a text too long is not read, as there.
    if (!converter.checkTextLengths(doc))
        return 0;
    const XmlNode node = doc.documentNode();
    Competition header;
    Club registering;
    converter.readCompetition(node, header);
    converter.readResponsible(node, registering);
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    KesuDBList<Athlete> athletes;
    KesuDBList<TeamDataBase> teams;
    if (converter.readClubs(node, clubs, venues) && converter.readAthletes(node, clubs, athletes))
        converter.readTeams(node, clubs, athletes, teams);
    TuMoCompetition competition(db);
    converter.readCompetitionData(node, competition);

    XmlDocument out;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(out);
    writer.writeCompetitionHeader(root, competition.header());
    KesuDBList<TuMoTeamData> written;
    for (const TeamDataBase &team : qAsConst(teams))
        written << TuMoTeamData(team);
    writer.writeTeams(root, clubs, athletes, written);
    writer.writeClubs(root, clubs, venues);
    writer.writeCompetitionData(root, competition);
    XmlDocument again;
    again.setContent(out.toByteArray());
    return 0;
}
