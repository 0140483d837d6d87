// The portable texts that name teams, persons, venues and substitutions between
// databases ("team|discipline|person|club…", "Family, First|Club", "venue|club",
// "team~player~substitute~|~"), resolved against a small register.

#include "fuzzdatabase.h"
#include "fuzzsupport.h"
#include "tumosubstitudelist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    TuMoDB *db = fuzzDatabase();
    const QString text = fuzzText(data, size);
    db->teamFromPortable(text);
    db->personFromPortable(text);
    db->locationFromPortable(text);
    TuMoSubstitudeList substitutes;
    substitutes.fromPortable(db, text);
    substitutes.portableSustitude(db);
    substitutes.fromString(text);
    substitutes.toString();
    return 0;
}
