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
    // Lowered, so that inputs of a few kilobytes reach every limit: the file size, the line
    // length, the matches and the groups in all (still above the 1000 groups one line makes).
    static const bool limited = [] {
        TuMoCompetition::TemplateLimits limits;
        limits.fileBytes = 16 * 1024;
        limits.lineBytes = 256;
        limits.matches = 500;
        limits.groups = 1500;
        TuMoCompetition::setTemplateLimits(limits);
        return true;
    }();
    Q_UNUSED(limited)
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
