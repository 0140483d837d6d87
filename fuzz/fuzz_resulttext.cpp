// Results as typed into a match table ("3:2"), for every stage, and what follows from
// them: final scores with the forfeit rule and the result texts.

#include "fuzzsupport.h"
#include "tumomatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    const QStringList parts = fuzzText(data, size).split(QLatin1Char('\n'));
    TuMoMatch match(nullptr, 1);
    match.setTeam1(-1);
    match.setTeam2(-2);
    for (int stage = 0; stage < TuMoMatch::StageCount && stage < parts.size(); ++stage)
        match.setResult(parts.at(stage), stage);
    if (parts.size() > 4)
        match.setTeamCondition1(parts.at(4).toInt());
    match.finalScore1();
    match.finalScore2();
    for (int stage = 0; stage <= TuMoMatch::Final; ++stage)
        match.resultText(stage);
    return 0;
}
