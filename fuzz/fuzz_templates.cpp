// Template files of game systems (*.csv, *.lig, *.tumo), read as the competition reads them.

#include "fuzzsupport.h"
#include "tumocompetition.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    static const QString path =
        QDir::temp().absoluteFilePath(QStringLiteral("tumo-fuzz-template-%1.csv").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    TuMoCompetition competition(nullptr, QStringLiteral("fuzz"));
    if (competition.importFile(path)) {
        QVector<QVariant> options;
        competition.getOptions(options, false);
        competition.nextMatchNumber();
    }
    return 0;
}
