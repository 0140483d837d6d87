// The registration import of an XML file: the reader over any bytes, then the merge into
// a small database, inside a transaction that is rolled back, so that every input meets
// the same register.

#include "fuzzdatabase.h"
#include "fuzzsupport.h"
#include "tumoimportengine.h"
#include "tumoxmlimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    TuMoDB *db = fuzzDatabase();
    TuMoXmlImport reader{QString()};
    // The long texts' bounds lowered to where an input of 64 KiB reaches them.
    XmlTextLimits limits;
    limits.longText = 3000;
    limits.icon = 4000;
    reader.setTextLimits(limits);
    reader.readBytes(fuzzBytes(data, size));
    Competition competition;
    Club club;
    reader.readCompetitionHeader(competition, club);
    KesuTransaction transaction(db);
    TuMoImportEngine engine;
    engine.m_skipFaultyAthletes = size > 0 && data[0] % 2;
    if (engine.ImportMeldung(&reader, db, true))
        engine.run(db, TuMoImport::NewNations | TuMoImport::NewFederations | TuMoImport::NewLeagues);
    transaction.rollback();
    return 0;
}
