// The value helpers behind dates and points: date texts of files and fields, stored date
// numbers, numbers at the start of a text, and point values with a decimal separator.

#include "datehelpers.h"
#include "fuzzsupport.h"
#include "person.h"
#include "rulebookcodes.h"
#include "texthelpers.h"
#include "tumorankingpoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));  // zero-terminated copy
    const QString text = fuzzText(data, size);
    parseDate(bytes.constData());
    dateTextToSeconds(text);
    dateFromDb(stringToInt64(text));
    dateToDb(dateFromDb(stringToInt(text)));
    Person person;
    person.setBirthday(text);
    person.birthdayText(true);
    const int points = pointsFromString(text);
    formatPoints(points);
    parsePoints(bytes.constData());
    TuMoRankingPoints system;
    system.setPoints(text);
    system.pointsText();
    return 0;
}
