#ifndef SHEETFIXTURE_H
#define SHEETFIXTURE_H

// A small registration database for the score-sheet tests: two clubs and a handful of
// invented athletes.

#include "addressdb.h"
#include "wertungdata.h"
#include "wertungsbogendata.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QString>

#include <array>

namespace sheetfixture {

struct Register
{
    int blauWeiss = 0;
    int morgenrot = 0;
    QMap<QString, int> athletes;  // by first name
    QMap<QString, QString> names; // display name by first name
};

inline int addClub(AddressDB &db, const QString &name, const QString &federation)
{
    Club club;
    club.setName(name);
    club.setFederation(federation);
    return db.addVerein(club);
}

inline int addAthlete(AddressDB &db, Register &reg, const QString &first, const QString &family, int gender,
                      int birthYear, int club, const QString &uci = QString())
{
    Athlete athlete;
    athlete.setFirstName(first);
    athlete.setFamilyName(family);
    athlete.setGender(gender);
    athlete.setBirthday(QDate(birthYear, 3, 14));
    athlete.setClubId(club);
    athlete.setUciId(uci);
    athlete.setAttributeBits(Athlete::RoleAthlete);
    const int id = db.addAthlete(athlete);
    reg.athletes.insert(first, id);
    reg.names.insert(first, athlete.name());
    return id;
}

// Opens a fresh registration database at path and fills it.
inline bool fill(AddressDB &db, const QString &path, Register &reg)
{
    QFile::remove(path);
    if (!db.open(path))
        return false;
    reg.blauWeiss = addClub(db, QString::fromUtf8("RV Blau-Weiß Talheim"), QStringLiteral("BDR"));
    reg.morgenrot = addClub(db, QStringLiteral("RSV Morgenrot Kirchdorf"), QStringLiteral("SRB"));
    addAthlete(db, reg, QStringLiteral("Anna"), QStringLiteral("Berger"), 2, 2008, reg.blauWeiss, QStringLiteral("10012345678"));
    addAthlete(db, reg, QStringLiteral("Clara"), QStringLiteral("Dorn"), 2, 2009, reg.blauWeiss, QStringLiteral("10012345679"));
    addAthlete(db, reg, QStringLiteral("David"), QStringLiteral("Eck"), 1, 2007, reg.morgenrot);
    addAthlete(db, reg, QStringLiteral("Emil"), QStringLiteral("Fuchs"), 1, 1990, reg.blauWeiss);
    return reg.blauWeiss > 0 && reg.morgenrot > 0 && !reg.athletes.values().contains(-1);
}

// Exercise codes into the slots of a sheet, from the first; "" leaves a slot empty.
inline void setExercises(WertungsbogenData &data, const QStringList &codes)
{
    for (int i = 0; i < WertungsbogenData::exerciseSlots; ++i)
        data.uebungen[i] = i < codes.size() ? codes.at(i).toLatin1() : QByteArray();
}

// A pair's sheet of two juniors of one club with five exercises and an empty row.
inline void fillPairSheet(WertungsbogenData &data, const Register &reg)
{
    data.name = QStringLiteral("Berger/Dorn");
    data.verein = reg.blauWeiss;
    data.sportler = {reg.athletes.value(QStringLiteral("Anna")), reg.athletes.value(QStringLiteral("Clara")), 0, 0, 0, 0};
    data.gender = 2;
    data.diszi = 2;
    data.ak = 5;
    data.bestPoints = 11250;
    data.bestPlace = QStringLiteral("Talheim");
    data.bestDate = quint32(QDateTime(QDate(2025, 10, 4), QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
    data.startNumber = 123;
    setExercises(data, {"2101a", "2102a", "2103a", "", "2301a", "2302a"});
}

// The jury's three records of one start: judge 1 with tactical points, marks and time
// ridden; judges 2 and 3 with other deductions.
inline void fillJury(std::array<WertungData, 3> &jury, int competitionId, quint32 time)
{
    for (int j = 0; j < 3; ++j) {
        WertungData &judge = jury[j];
        judge.startId = 7;
        judge.wettkampf = competitionId;
        judge.startNumber = 123;
        judge.time = time;
        judge.kampfrichter = j + 1;
        judge.ansager = QStringLiteral("Paul Ruf");
        judge.schreiber = QStringLiteral("Rita Stift");
        judge.chief = QStringLiteral("Karl Obmann");
        judge.abzugSchwierigkeit = 30 + 10 * j;
        judge.abzugAusfuehrung = 120 + 20 * j;
        judge.marks[0] = {1, 0, 0, 0, 100};
        judge.marks[1] = {0, 1, 0, 0, 100};
        judge.marks[2] = {2, 0, 1, 0, 80};
        judge.marks[4] = {0, 0, 0, 1, 100};
        judge.marks[5] = {quint8(1 + j), 0, 0, 0, 100};
        judge.extraMarks[0] = {1, 0, 0, 0, 0};
        judge.fahrzeit = 290;
        judge.markiert = {3, 0, 0, 0, 0, 0};
    }
    jury[0].taktPunkte[0] = {50, 2};
}

} // namespace sheetfixture

#endif // SHEETFIXTURE_H
