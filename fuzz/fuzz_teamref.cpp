// Team references as template files and match tables give them ("3", "W12", "L4",
// "A2" … "E9"), and their texts.

#include "fuzzsupport.h"
#include "tumomatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    const QString text = fuzzText(data, size);
    const int ref = TuMoMatch::parseTeamRef(text);
    TuMoMatch::teamRefText(ref);
    const QStringList parts = text.split(QLatin1Char(';'));
    TuMoMatch match;
    match.setFromTemplate(parts.value(0), parts.value(1), parts.value(2), parts.value(3));
    match.hasSymbolicTeam();
    TuMoMatch::teamRefText(match.team1());
    TuMoMatch::teamRefText(match.team2());
    return 0;
}
