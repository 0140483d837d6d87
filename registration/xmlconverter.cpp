/*
 * Default team hooks: every node counts as a team, and reading one succeeds without changing the
 * team.
 */
#include "xmlconverter.h"

XmlConverter::XmlConverter() = default;

XmlConverter::~XmlConverter() = default;

bool XmlConverter::isTeam(const XmlNode &)
{
    return true;
}

bool XmlConverter::readTeam(const XmlNode &, const KesuDBList<Club> &, KesuDBList<Athlete> &, TeamDataBase &)
{
    return true;
}
