// The checks of a score sheet against the registration database and the rulebook.

#include "wertungsbogen.h"

#include "addressdb.h"
#include "clock.h"
#include "kesuprops.h"
#include "reglementdb.h"
#include "rulebookcodes.h"

#include <QDebug>

#include <algorithm>

namespace {
// Each number is both the two-digit prefix of a message line and the bit that addLine sets in the
// sheet's errors.
enum CheckNumber {
    TeamCheck = 0,
    AgeClassCheck = 1,
    ExerciseCheck = 2,
    TransitionCheck = 3,
    StandTurnCheck = 4,
    SingleExerciseCheck = 5
};

// The same two-wheel limit is used by exerciseRows(), so the checks and the printed table split
// pair routines alike.
const int lastTwoWheelExercise = 2260;
const char *const noMeldeDatabase = "no Melde-Database";

bool onTwoWheels(int number)
{
    return number <= lastTwoWheelExercise;
}

// After either of these exercises no further exercise may follow in the same wheel group.
bool isFinalExercise(int number)
{
    return number == 1301 || number == 2250;
}
}

void Wertungsbogen::addLine(int check, const QString &text, bool error)
{
    // Example: check 3 with text "x" appends "03: x\n" and, as an error, sets bit 1 << 3 = 8.
    message += QString::asprintf("%02d: ", check) + text + QLatin1Char('\n');
    if (error)
        data->errors |= 1u << check;
}

bool Wertungsbogen::testAll(bool teamOnly)
{
    // Both masks start clear, so bits from an earlier run cannot remain.
    data->errors = 0;
    data->tested = 0;
    // Which code counts as the first is decided by slot order; the first non-empty code fixes the
    // discipline for all the checks that follow.
    if (data->diszi == 0) {
        // A sheet without a discipline takes the one of its first exercise.
        for (const QByteArray &code : data->uebungen) {
            if (code.isEmpty())
                continue;
            data->diszi = disziOfUebungNr(code.constData());
            qDebug("Wertungsbogen::testAll Diszi set to=%d", data->diszi);
            break;
        }
    }
    // Each check clears the message itself, so its lines are collected here after each call.
    QString all;
    checkTeam();
    all += message;
    checkAgeClass();
    all += message;
    if (!teamOnly) {
        checkExercises();
        all += message;
        checkTransitions();
        all += message;
        checkStandTurns();
        all += message;
        checkSingleExercises();
        all += message;
    }
    message = all;
    // True only when no check at all set an error bit; lines marked as notes leave it true.
    return data->errors == 0;
}

bool Wertungsbogen::checkTeam()
{
    // Remembered so that a change of club caused by this check can be signalled at the end.
    const int rememberedClub = data->verein;
    data->errors &= ~quint32(WertungsbogenData::CheckAthletes);
    message.clear();
    if (!meldeDb) {
        message = QString::fromLatin1(noMeldeDatabase);
        data->tested &= ~quint32(WertungsbogenData::CheckAthletes);
        return false;
    }
    data->tested |= WertungsbogenData::CheckAthletes;

    const int rule = genderRule();
    int count = 0;
    bool first = true;
    int lastClub = 0;
    for (int slot = 0; slot < WertungsbogenData::athleteSlots; ++slot) {
        const int id = data->sportler[slot];
        if (id == 0)
            continue;
        ++count;
        Athlete athlete;
        // A missing athlete stops the loop, so later slots are neither checked nor counted.
        if (!meldeDb->getAthlete(athlete, id)) {
            addLine(TeamCheck, tr("Sportler Nummer %1 nicht in der Datenbank!").arg(slot));
            break;
        }
        lastClub = athlete.clubId();
        // Only the first later copy is reported for each slot; an athlete entered three times
        // gives two lines.
        for (int later = slot + 1; later < WertungsbogenData::athleteSlots; ++later) {
            if (data->sportler[later] == id) {
                addLine(TeamCheck, athlete.name() + QStringLiteral("   --- ") + tr("mehrfach enthalten"));
                break;
            }
        }
        // The first athlete fixes the sheet's gender and club. Under rule 2 a sheet already marked
        // male stays male.
        if (first) {
            if (!(rule == 2 && data->gender == 1))
                data->gender = athlete.gender();
            data->verein = athlete.clubId();
            first = false;
            continue;
        }
        // Under rules 1 and 2 a mismatch turns the team into a male (1) team instead of raising an
        // error.
        if (athlete.gender() != data->gender) {
            if (rule == 0)
                addLine(TeamCheck, athlete.name() + QStringLiteral(" --- ") + tr("hat falsches Geschlecht"));
            else
                data->gender = 1;
        }
        // Once negated the club is no longer positive, so no later athlete is compared against it.
        if (data->verein > 0 && data->verein != athlete.clubId()) {
            // A start community is marked once; later athletes are not compared again.
            if (KesuProps::isStartgemeinschaft(data->diszi))
                data->verein = -data->verein;
            else
                addLine(TeamCheck, athlete.name() + QStringLiteral(" --- ") + tr("ist von anderem Verein"));
        }
    }

    // Counted athletes include the ones from slots past those the discipline needs, so extra
    // entries cause "too many".
    const int needed = ReglementDB::athletesPerDiscipline(data->diszi);
    if (count < needed)
        addLine(TeamCheck, tr("zu wenig Sportler"));
    if (count > needed)
        addLine(TeamCheck, tr("zu viele Sportler"));
    // The signal carries the club of the last athlete read, which need not be the sheet's new
    // club.
    if (data->verein != rememberedClub)
        emit VereinChanged(lastClub);
    return !(data->errors & WertungsbogenData::CheckAthletes);
}

bool Wertungsbogen::checkAgeClass()
{
    data->errors &= ~quint32(WertungsbogenData::CheckAgeClass);
    message.clear();
    if (!meldeDb) {
        message = QString::fromLatin1(noMeldeDatabase);
        data->tested &= ~quint32(WertungsbogenData::CheckAgeClass);
        return false;
    }
    data->tested |= WertungsbogenData::CheckAgeClass;

    // A competition without a date is judged by today, like a sheet without one.
    const QDate reference = (competition && competition->date.isValid()) ? competition->date
                                                                          : Clock::instance()->today();
    KesuPtrList<AltersklasseRecord> rows;
    // The rows are a fresh copy for this run, so counting down their limits leaves the rulebook
    // untouched.
    if (reglement)
        reglement->getAltersklassen(rows, data->diszi, 0);

    // Only as many slots as the discipline needs are looked at here.
    const int athletes = qMin(ReglementDB::athletesPerDiscipline(data->diszi), int(WertungsbogenData::athleteSlots));
    QList<AK> common;
    for (int slot = 0; slot < athletes; ++slot) {
        const int id = data->sportler[slot];
        if (id == 0)
            continue;
        Athlete athlete;
        if (!meldeDb->getAthlete(athlete, id)) {
            addLine(AgeClassCheck, tr("Sportler Nummer %1 nicht in der Datenbank!").arg(slot));
            break;
        }
        // Age counts calendar years only: anyone born in a given year has the same age for the
        // whole competition year.
        const int age = reference.year() - athlete.birthday().year();
        // Ages outside 3 to 70 give an error, and the athlete is left out of the common classes.
        if (age < 3 || age > 70) {
            addLine(AgeClassCheck, athlete.name() + QStringLiteral("  --- ")
                                       + tr("kein/falscher Jahrgang (Alter=%1)").arg(age));
            continue;
        }
        QList<AK> classes;
        for (AltersklasseRecord *row : rows) {
            // A row already used up (limit -1) no longer takes members.
            if (row->limit < 0 || age < row->minAge || age > row->maxAge)
                continue;
            classes << row->ak;
            // A row for a limited number of team members is used up member by member.
            if (row->limit > 0) {
                // Example: a row with limit 2 takes the first member (1 left), the second (0,
                // marked -1), and no third.
                --row->limit;
                if (row->limit == 0)
                    row->limit = -1;
            }
        }
        // The first slot sets the candidate classes; every later athlete can only narrow them by
        // intersection.
        if (slot == 0) {
            common = classes;
        } else {
            QList<AK> kept;
            for (AK ak : qAsConst(common)) {
                if (classes.contains(ak))
                    kept << ak;
            }
            common = kept;
        }
    }

    altersklassen.clear();
    // Candidates stay empty after an error, so ageClassCandidates() offers none.
    if (data->errors & WertungsbogenData::CheckAgeClass)
        return false;
    // Without a rulebook there were no rows, so the check is marked untested and ends with a note,
    // not an error.
    if (!reglement) {
        data->tested &= ~quint32(WertungsbogenData::CheckAgeClass);
        addLine(AgeClassCheck, tr("Altersklasse nicht getestet --- no Reglement-Database"), false);
        return true;
    }
    for (const AltersklasseRecord *row : rows) {
        // Only rows without a member limit become candidates; a limited row counts as used whether
        // or not its limit ran out.
        if (row->limit != 0 || !common.contains(row->ak))
            continue;
        // A failed allocation leaves that row out.
        if (AltersklasseRecord *candidate = altersklassen.allocate()) {
            *candidate = *row;
            altersklassen.append(candidate);
        }
    }
    if (altersklassen.isEmpty()) {
        addLine(AgeClassCheck, tr("Keine gemeinsame Altersklasse"));
        return false;
    }
    // A class that all athletes share is kept as it is.
    if (common.contains(data->ak))
        return true;
    // Otherwise the first candidate in rulebook order is chosen; the correction is a note, not an
    // error, and the change is signalled.
    const AltersklasseRecord *chosen = altersklassen.first();
    data->ak = chosen->ak;
    addLine(AgeClassCheck,
            tr("Altersklasse korrigiert auf '%1'").arg(data->gender == 1 ? chosen->maleName : chosen->femaleName),
            false);
    emit AkChanged(data->ak);
    return true;
}

bool Wertungsbogen::checkExercises()
{
    // The rulebook's exercises for the current discipline are fetched once, before the counting
    // starts.
    const QList<UebungEntry> *cache = reglementUebungen();
    data->errors &= ~quint32(WertungsbogenData::CheckExercises);
    message.clear();
    data->tested |= WertungsbogenData::CheckExercises;

    enum Order { Free, TwoWheelsFirst, OneWheelFirst };
    // Before 2008 a pair routine must start on two wheels; otherwise the first exercise decides
    // the order.
    Order order = (!rules2008 && data->diszi == 2) ? TwoWheelsFirst : Free;
    int onTwo = 0;
    int onOne = 0;
    int count = 0;
    int previous = -1;
    bool afterFinal = false;
    for (int i = 0; i < WertungsbogenData::exerciseSlots; ++i) {
        const QByteArray &code = data->uebungen[i];
        if (code.isEmpty())
            continue;
        const int k = i + 1;
        ++count;
        const int number = exerciseNumber(code);
        const bool twoWheels = onTwoWheels(number);

        // Empty rows in front of the first exercise count as a gap too: with previous -1 and i 2
        // the line reads "exercise 1 to 2 not defined".
        if (i - previous > 1) {
            // A pair routine may leave rows empty between its groups.
            bool betweenGroups = false;
            if (data->diszi == 2 && previous >= 0) {
                const bool previousTwo = onTwoWheels(exerciseNumber(data->uebungen[previous]));
                // A pair may leave rows empty where it changes from two to one wheel, and from
                // 2008 also from one wheel back to two.
                betweenGroups = (previousTwo && !twoWheels) || (rules2008 && !previousTwo && twoWheels);
            }
            if (!betweenGroups)
                addLine(ExerciseCheck, tr("Übung %1 bis %2 nicht definiert").arg(previous + 2).arg(i));
        }
        if (disziOfUebungNr(code.constData()) != data->diszi)
            addLine(ExerciseCheck, tr("Übung '%1' von anderer Disziplin").arg(QString::fromLatin1(code)));

        if (twoWheels) {
            if (order == Free && onOne == 0)
                order = TwoWheelsFirst;
            // The start of each wheel group clears the final-exercise mark, so a final ends only
            // its own group.
            if (onTwo == 0)
                afterFinal = false;
            ++onTwo;
            if (order == TwoWheelsFirst && onOne > 0)
                addLine(ExerciseCheck, tr("Übung %1 auf zwei Rädern '%2' nach Übung auf einem Rad.").arg(k).arg(number));
        } else {
            if (order == Free && onTwo == 0)
                order = OneWheelFirst;
            if (onOne == 0)
                afterFinal = false;
            ++onOne;
            if (order == OneWheelFirst && onTwo > 0)
                addLine(ExerciseCheck, tr("Übung %1 auf einem Rad '%2' nach Übung auf zwei Rädern.").arg(k).arg(number));
            if (order == TwoWheelsFirst && onTwo == 0)
                addLine(ExerciseCheck, tr("Übung %1 auf einem Rad '%2' vor Übung auf zwei Rädern.").arg(k).arg(number));
        }

        // Codes are compared by their number only, so two variants of one exercise group count as
        // the same group.
        for (int later = i + 1; later < WertungsbogenData::exerciseSlots; ++later) {
            if (!data->uebungen[later].isEmpty() && exerciseNumber(data->uebungen[later]) == number) {
                addLine(ExerciseCheck,
                        tr("Übungsgruppe '%1' mehrfach enthalten (%2 + %3)").arg(number).arg(k).arg(later + 1));
                break;
            }
        }
        if (afterFinal)
            addLine(ExerciseCheck, tr("Übung %1 nach der Schlußübung!").arg(k));
        if (isFinalExercise(number))
            afterFinal = true;
        previous = i;
    }

    // The sum is updated even when the rows have errors.
    checkSum();
    if (!reglement) {
        // Without a rulebook the sheet counts as untested only when the row checks found nothing.
        const bool clean = !(data->errors & WertungsbogenData::CheckExercises);
        addLine(ExerciseCheck, tr("Übungen nicht getestet --- no Reglement-Database"), false);
        if (clean)
            data->tested &= ~quint32(WertungsbogenData::CheckExercises);
        return clean;
    }

    int mostOnOneWheel = 0;
    int fewestOnOneWheel = 0;
    // The two one-wheel bounds are written by the rulebook; a 0 means no bound.
    const int most = reglement->getFigures(data->diszi, data->ak, &mostOnOneWheel, &fewestOnOneWheel);
    if (count > most)
        addLine(ExerciseCheck, tr("mehr als die erlaubten %1 Übungen definiert").arg(most));
    if (rules2008) {
        if (mostOnOneWheel != 0 && mostOnOneWheel < onOne)
            addLine(ExerciseCheck, tr("mehr als die erlaubten %1 Übungen auf einem Rad").arg(mostOnOneWheel));
        if (fewestOnOneWheel != 0 && fewestOnOneWheel > onOne)
            addLine(ExerciseCheck, tr("weniger als die erforderlichen %1 Übungen auf einem Rad").arg(fewestOnOneWheel));
        if (data->diszi == 2 && onTwo == 0)
            addLine(ExerciseCheck, tr("keine Übung auf zwei Rädern"));
    }

    // The total starts from the rulebook's base points; an exercise not found in the rulebook adds
    // nothing and gives an error line.
    double total = ReglementDB::basePoints(reglement);
    for (int i = 0; i < WertungsbogenData::exerciseSlots; ++i) {
        const QByteArray &code = data->uebungen[i];
        if (code.isEmpty())
            continue;
        const QString nr = QString::fromLatin1(code);
        bool found = false;
        for (const UebungEntry &entry : *cache) {
            if (entry.nr == nr) {
                total += entry.points;
                found = true;
                break;
            }
        }
        if (!found)
            addLine(ExerciseCheck, tr("Nr %1: Übung '%2' nicht im Reglement").arg(i + 1).arg(nr));
    }
    // Stored in hundredths, rounded: a total of 123.456 becomes 12346.
    data->points = quint16(int(total * 100 + 0.5));
    return !(data->errors & WertungsbogenData::CheckExercises);
}

bool Wertungsbogen::checkTransitions()
{
    data->errors &= ~quint32(WertungsbogenData::CheckTransitions);
    data->tested |= WertungsbogenData::CheckTransitions;
    message.clear();
    if (!reglement) {
        data->tested &= ~quint32(WertungsbogenData::CheckTransitions);
        addLine(TransitionCheck, tr("Übergänge nicht getestet --- no Reglement-Database"), false);
        return true;
    }
    KesuPtrList<FolgeuebungRecord> rows;
    // Failing to read the transition table gives an error; an empty table means nothing to check
    // and leaves the sheet untested.
    if (!reglement->getFolgeuebungen(rows, data->diszi)) {
        addLine(TransitionCheck, tr("Reglement-Database Fehler"));
        return false;
    }
    if (rows.isEmpty()) {
        data->tested &= ~quint32(WertungsbogenData::CheckTransitions);
        return true;
    }
    const int last = WertungsbogenData::exerciseSlots - 1;
    for (int i = 0; i <= last; ++i) {
        const QByteArray &code = data->uebungen[i];
        if (code.isEmpty())
            continue;
        for (const FolgeuebungRecord *row : rows) {
            // Only the first eight bytes of the code are compared with the rule's exercise number.
            if (row->nr.left(8) != code.left(8))
                continue;
            // An exercise with a transition rule in the last slot, or followed by an empty row,
            // always has a wrong transition.
            bool wrong = i == last;
            if (!wrong) {
                const QByteArray &following = data->uebungen[i + 1];
                const int next = following.isEmpty() ? 0 : exerciseNumber(following);
                // Rows with no follow-up are 0, and next must be above 0, so the zero padding
                // never matches.
                wrong = next <= 0 || std::find(row->next.begin(), row->next.end(), next) == row->next.end();
            }
            // Each matching rule row adds its own line.
            if (wrong)
                addLine(TransitionCheck, tr("Übung %1 '%2' --- keine/falsche Folgeübung")
                                             .arg(i + 1)
                                             .arg(QString::fromLatin1(code)));
        }
    }
    return !(data->errors & WertungsbogenData::CheckTransitions);
}

bool Wertungsbogen::checkStandTurns()
{
    return countedExerciseCheck(false);
}

bool Wertungsbogen::checkSingleExercises()
{
    return countedExerciseCheck(true);
}

bool Wertungsbogen::countedExerciseCheck(bool single)
{
    const int check = single ? SingleExerciseCheck : StandTurnCheck;
    const quint32 bit = single ? WertungsbogenData::CheckSingleExercises : WertungsbogenData::CheckStandTurns;
    // Both masks are cleared first; the check counts as tested only once the rulebook has
    // answered.
    data->errors &= ~bit;
    data->tested &= ~bit;
    message.clear();
    if (!reglement) {
        addLine(check,
                single ? tr("Einzeln nicht getestet --- no Reglement-Database")
                       : tr("Standdrehungen nicht getestet --- no Reglement-Database"),
                false);
        return true;
    }
    if (single && !rules2008) {
        addLine(check, tr("'Einzeln' gibt es erst ab 2008"), false);
        return true;
    }
    KesuPtrList<NummerRecord> rows;
    const int limit = single ? reglement->getEinzeln(rows, data->diszi) : reglement->getStanddrehungen(rows, data->diszi);
    // The rulebook answers with a limit: -1 on a database error, 0 when the discipline has none of
    // these exercises.
    if (limit == -1) {
        data->tested |= bit;
        addLine(check, tr("Reglement-Database Fehler"));
        return false;
    }
    if (limit == 0)
        return true;
    data->tested |= bit;
    int count = 0;
    for (const QByteArray &code : data->uebungen) {
        if (code.isEmpty())
            continue;
        for (const NummerRecord *row : rows) {
            // A code counts when it starts with any listed number, and counts only once even if
            // several numbers match.
            if (code.startsWith(row->nr)) {
                ++count;
                break;
            }
        }
    }
    if (count > limit)
        addLine(check, single ? tr("mehr als die erlaubten %1 Einzel Übungen").arg(limit)
                              : tr("mehr als die erlaubten %1 Standdrehungen").arg(limit));
    return !(data->errors & bit);
}

QList<UebungEntry> *Wertungsbogen::reglementUebungen()
{
    if (!reglement) {
        uebungCache.clear();
        return &uebungCache;
    }
    // The cache is fetched again when it is empty or belongs to another discipline; a discipline
    // without exercises is fetched on every call.
    if (uebungCache.isEmpty() || disziOfUebung(uebungCache.first().nr) != data->diszi) {
        UebungFilter filter;
        filter.diszi = data->diszi;
        // A failed fetch leaves the cache empty, so every exercise then counts as unknown.
        if (!reglement->getUebungen(uebungCache, &filter))
            uebungCache.clear();
    }
    return &uebungCache;
}

bool Wertungsbogen::uebungRows(QList<UebungEntry> &out)
{
    out.clear();
    const QList<UebungEntry> *cache = reglementUebungen();
    int previous = -1;
    for (int i = 0; i < WertungsbogenData::exerciseSlots; ++i) {
        const QByteArray &code = data->uebungen[i];
        if (code.isEmpty())
            continue;
        // Empty rows before the first exercise and between exercises give blank entries; empty
        // rows after the last exercise give none.
        for (int empty = previous + 1; empty < i; ++empty)
            out.append(UebungEntry());
        // An exercise missing from the rulebook keeps an empty text and 0 points.
        UebungEntry entry(QString::fromLatin1(code), QString(), 0.0);
        for (const UebungEntry &known : *cache) {
            if (known.nr == entry.nr) {
                entry.text = known.text;
                entry.points = known.points;
                break;
            }
        }
        out.append(entry);
        previous = i;
    }
    return true;
}
