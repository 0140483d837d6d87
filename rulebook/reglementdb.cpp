#include "reglementdb.h"

#include "datehelpers.h"
#include "showmessage.h"

#include <QDebug>

namespace {
const int noYear = -1;

// The year of a version text read as a date; an invalid date gives 0.
QDate versionDate(const QString &version)
{
    return parseDate(version.toUtf8().constData());
}
}

ReglementDB::ReglementDB()
    : reloadDisciplines(true), year(noYear), keepAllAgeClasses(true)
{
    requiredMagic = reglementMagic;
}

ReglementDB::~ReglementDB()
{
    disciplines.clear();
}

bool ReglementDB::checkType()
{
    const bool isRulebook = magic() == reglementMagic;
    if (!isRulebook) {
        checkReadPassword(nullptr);
        qDebug("This is not a Reglement-DB\n");
        setLastError(ErrorWrongType);
    }
    reloadDisciplines = true;
    // Nothing in the program writes to a rulebook.
    checkWritePassword(nullptr);
    year = noYear;
    return isRulebook;
}

bool ReglementDB::openRulebook(const QString &path)
{
    const bool opened = open(path, true);
    // A file without the rulebook's Descriptor (another kind of file, or one that is
    // damaged) is closed before the type check could say why.
    if (!opened && lastErrorText() == errorText(ErrorOk))
        setLastError(ErrorWrongType);
    if (!opened)
        showMessage(path + QStringLiteral("<br>") + lastErrorText(), QMessageBox::Critical);
    return opened;
}

bool ReglementDB::seasonYear()
{
    if (year == noYear) {
        const QDate date = versionDate(version());
        if (!date.isValid()) {
            year = 0;
            return false;
        }
        year = date.year();
    }
    return year > 2007;
}

int ReglementDB::rulebookYear()
{
    if (year == noYear)
        seasonYear();
    return year;
}

int ReglementDB::validityYears()
{
    switch (rulebookYear()) {
    case 2017: return 3;
    case 2020: return 2;
    default: return 1;
    }
}

QString ReglementDB::validityText()
{
    const QString text = version();
    const int lastYear = versionDate(text).year() + validityYears() - 1;
    return text + QStringLiteral(" - 31.12.%1").arg(lastYear);
}

int ReglementDB::basePoints(ReglementDB *db)
{
    if (!db || db->seasonYear())
        return 0;
    return 200;
}

int ReglementDB::athletesPerDiscipline(int diszi)
{
    switch (diszi) {
    case 1: return 1;
    case 2: return 2;
    case 4:
    case 5: return 4;
    case 6:
    case 7: return 6;
    default: return 0;
    }
}
