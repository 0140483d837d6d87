// The registration lists: the CSV reader's three passes over any bytes, with a column
// mapping taken from the input's first bytes so that every field meets every column.

#include "fuzzsupport.h"
#include "tumocsvimport.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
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
