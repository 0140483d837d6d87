#ifndef REGLEMENTDB_H
#define REGLEMENTDB_H

#include "kesudb.h"
#include "kesuptrlist.h"
#include "reglementrecords.h"
#include "uebungentry.h"
#include "uebungfilter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

// The rulebook of artistic cycling: a read-only SQLite file, produced outside the
// program, that lists the exercises with their numbers, texts and points, the tactical
// points, the transitions between exercises, the stand turns and single exercises, the
// exercise limits, the age classes and the disciplines. It recognises its files by the
// schema magic 640925, always keeps them write-locked, and knows the rules that follow
// from the rulebook's year (the version text is the date from which it applies).
//
// Every query binds its values; a query on a closed, locked or damaged file fails and
// the caller falls back to built-in limits or disciplines where the rules have them.
class ReglementDB : public KesuDB
{
public:
    static const int reglementMagic = 640925;

    ReglementDB();
    ~ReglementDB() override;

    // Accepts only rulebook files; every run forgets the cached year and disciplines.
    bool checkType() override;
    // Opens a rulebook file read-only. False when the file is missing, damaged or no
    // rulebook, with the reason in the last error text.
    bool openRulebook(const QString &path);

    // Whether the rules from 2008 on apply (the rulebook's year is later than 2007).
    bool seasonYear();
    // The year of the rulebook's version date: 0 when the version is not a date.
    int rulebookYear();
    // How many seasons the rulebook stays valid, and that period as text.
    int validityYears();
    QString validityText();
    // The base points of a score sheet: 200 under the rules before 2008; accepts null.
    static int basePoints(ReglementDB *db);
    static int athletesPerDiscipline(int diszi);

    // Queries. The lists are refilled and own what they get; numbers and age classes
    // of 0 ask for any.
    bool getTaktisch(KesuPtrList<TaktischRecord> &out, const QByteArray &nr);
    // The most exercises of the discipline and age class, with the fewest and most on
    // one wheel; built-in limits where the file defines none, -1 for no discipline.
    int getFigures(int diszi, int ak, int *maxOneWheel = nullptr, int *minOneWheel = nullptr);
    // The numbers of single exercises (stand turns) and how many of them a routine may
    // hold: 0 when no limit is defined, -1 when the query failed.
    int getEinzeln(KesuPtrList<NummerRecord> &out, int diszi);
    int getStanddrehungen(KesuPtrList<NummerRecord> &out, int diszi);
    void getAltersklassen(KesuPtrList<AltersklasseRecord> &out, int diszi, int ak);
    // The disciplines, read once after each open; the six built-in ones when the file
    // has none. The list does not own its entries.
    KesuPtrList<DisziplinRecord> *getDisziplinen();
    bool getUebungen(QList<UebungEntry> &out, const UebungFilter *filter);
    bool getFolgeuebungen(KesuPtrList<FolgeuebungRecord> &out, int diszi);
    // Two entries per age class of each discipline, women first.
    void getCategories(KesuDBStringList &out);
    QString categoryName(int diszi, int gender, int ak);
    QString categoryName(int categoryId);

    // The exercise search as a statement with its values bound to the placeholders.
    static QString uebungenStatement(const UebungFilter *filter, QVariantList *values);

    // Whether the age classes 1 to 4 of the disciplines 4 to 7 are kept; on by default.
    bool keepsAllAgeClasses() const { return keepAllAgeClasses; }
    void setKeepAllAgeClasses(bool keep) { keepAllAgeClasses = keep; }

private:
    int numberList(const char *table, KesuPtrList<NummerRecord> &out, int diszi, const char *failure);

    KesuPtrList<DisziplinRecord> disciplines;
    bool reloadDisciplines;
    int year;
    bool keepAllAgeClasses;
    // The records of the last discipline load, which the cache refers to.
    std::vector<std::unique_ptr<DisziplinRecord>> loadedDisciplines;
};

#endif // REGLEMENTDB_H
