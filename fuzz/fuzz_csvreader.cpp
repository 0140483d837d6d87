// The registration lists: the CSV reader's three passes over any bytes, with a column
// mapping taken from the input's first bytes so that every field meets every column. The
// reader's line and file bounds are lowered so that inputs of a few KiB reach them, while
// a line still holds a field beyond the field limit.

#include "fuzzsupport.h"
#include "tumocsvimport.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    TuMoCsvImport::setReadLimits(3 * TuMoCsvImport::maxFieldLength, 16 * 1024);
    static const QString path =
        QDir::temp().absoluteFilePath(QStringLiteral("tumo-fuzz-csv-%1.csv").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TuMoCsvImport reader(path);
    TuMoCsvImport::Mapping mapping;
    for (int field = 0; field < TuMoCsvImport::FieldCount; ++field)
        mapping.columns << (size_t(field) < size ? int(data[field] % 16) - 2 : field);
    mapping.gender = size > 0 ? data[0] % 3 : 0;
    mapping.club = size > 1 && data[1] % 2 ? QStringLiteral("Vorgabeverein") : QString();
    mapping.nation = QStringLiteral("GER");
    reader.setMapping(mapping);
    reader.readHeader();
    reader.run();
    return 0;
}
