// A league results page as the template administration reads it: the match assignments
// become template rows; nothing else of the page is looked at.

#include "fuzzsupport.h"
#include "tumohttpimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    TuMoHttpImport import;
    import.parse(fuzzText(data, size));
    for (const QStringList &row : import.rows()) {
        if (row.size() != 5)
            __builtin_trap();
    }
    return 0;
}
