/*
 * Builds a score sheet over the caller's databases, sheet record and competition, and answers
 * questions about its layout and its translated labels. Two defaults are shared by every sheet
 * built afterwards: a competition, used only while its date is valid, and the open-gender rule.
 * The sheet reads its rulebook's season to decide between the rules before and from 2008, which
 * changes how pair routines may group their rows. The check sum of the exercise list is stored in
 * the sheet record only once the sheet has a first exercise or already carries a sum.
 */
#include "wertungsbogen.h"

#include "competition.h"
#include "reglementdb.h"

#include <QCoreApplication>

namespace {

// The competition of sheets built without one; its date is invalid until one is set.
Competition &defaultCompetition()
{
    // A function-local static, so the shared default exists before the first sheet needs it,
    // whatever the order of start-up.
    static Competition competition;
    return competition;
}

bool &defaultOpenGender()
{
    static bool on = true;
    return on;
}

// The order must match the Label enum, because text() picks an entry by that number.
// QT_TRANSLATE_NOOP only marks the strings for translation; the translation happens in text().
const char *const labelTexts[] = {
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wertungsbogen"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Trainingsbogen"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wertungsblatt"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "für Dedivorisport-Wettbewerbe"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "UCI-ID"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wettbewerber"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Pers. Bestl:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Pkt."),
    QT_TRANSLATE_NOOP("Wertungsbogen", "am:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "in"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Verband:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Verein:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wettbewerb:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Datum/Ort:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Veranstalter:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Disziplin:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Startnummer"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Lfd.\nNr."),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Übungs\nNr."),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Übungstext"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Punkt-\nWert"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Takt-\nPunkte"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Schwierigkeit"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Ausführung\nZeichen"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Ausführung"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wertungsbogen geprüft von:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Unterschrift"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Ansager:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Schreiber:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Chief:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "SCHWIERIGKEITS-PUNKTE:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "+ Taktische Punkte:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "GESAMTPUNKTE:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "ERGEBNIS:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "+ Ergebnis Jury 2"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "+ Ergebnis Jury 3"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Jury 1 + 2 (+ 3)"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Abzug Ausführung:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Abzug Schwierigkeit:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "ausgefahren:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Gesamtabzug:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", ": 2 oder 3 ="),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Punkte"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "aufgestellt:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "WB Name:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Prüfsumme:"),
};
// 46 labels, so text() accepts 0 to 45.
const int labelCount = int(sizeof labelTexts / sizeof labelTexts[0]);

// Exercises up to this number are ridden on two wheels, higher ones on one wheel.
const int lastTwoWheelExercise = 2260;
}

// A null sheet record is replaced by the sheet's own blank record, so data is never null
// afterwards. The open-gender rule is copied at construction; changing the default later does not
// reach existing sheets.
Wertungsbogen::Wertungsbogen(AddressDB *meldeDb, WertungsbogenData *data, ReglementDB *reglement,
                             const Competition *competition)
    : meldeDb(meldeDb), data(data ? data : &blankSheet), reglement(reglement), competition(competition),
      openGender(defaultOpenGender()), rules2008(false)
{
    // The age-class candidates are copies made by this sheet and are deleted with the list; the
    // judge records belong to the caller.
    altersklassen.setAutoDelete(true);
    wertungen.setAutoDelete(false);
    // Run through the setter so that rules2008 follows the rulebook from the start.
    setReglementDB(reglement);
    // Only a default whose date is valid is taken; with setDefaultCompetition(nullptr) its date is
    // cleared, and later sheets keep no competition.
    if (!competition && defaultCompetition().date.isValid())
        this->competition = &defaultCompetition();
}

Wertungsbogen::~Wertungsbogen()
{
    wertungen.clear();
    altersklassen.clear();
}

void Wertungsbogen::setReglementDB(ReglementDB *rulebook)
{
    reglement = rulebook;
    // Without a rulebook the previous rules2008 value stays.
    if (reglement)
        rules2008 = reglement->seasonYear();
}

void Wertungsbogen::setDefaultCompetition(const Competition *source)
{
    // The default is copied, so the source may go away afterwards.
    if (source)
        defaultCompetition() = *source;
    else
        defaultCompetition().date = QDate();
}

void Wertungsbogen::setDefaultOpenGender(bool on)
{
    defaultOpenGender() = on;
}

void Wertungsbogen::setWertungen(const KesuPtrList<WertungData> &list)
{
    wertungen = list;
}

int Wertungsbogen::startNumber() const
{
    // A queued first record wins even when its start number is 0.
    if (const WertungData *first = wertungen.first())
        return first->startNumber;
    // Sheet numbers below 100 are not given out as start numbers.
    if (data->startNumber >= 100)
        return data->startNumber;
    return 0;
}

int Wertungsbogen::genderRule() const
{
    const int diszi = data->diszi;
    // With open gender only discipline 1 keeps to one gender; every other discipline gets rule 2.
    if (openGender)
        return diszi == 1 ? 0 : 2;
    switch (diszi) {
    case 2:
    case 4:
    case 5: return 1;
    case 6:
    case 7: return 2;
    default: return 0;
    }
}

int Wertungsbogen::exerciseRows() const
{
    // Without a rulebook the table shows all 30 slots.
    if (!reglement)
        return WertungsbogenData::exerciseSlots;
    // The rulebook's maximum for this discipline and age class; outside discipline 2 that is the
    // whole answer.
    const int most = reglement->getFigures(data->diszi, data->ak);
    if (data->diszi != 2)
        return most;
    // A pair routine leaves empty rows between its two-wheel and its one-wheel group.
    int previous = -1;
    for (int i = 0; i < WertungsbogenData::exerciseSlots; ++i) {
        if (data->uebungen[i].isEmpty())
            continue;
        if (previous >= 0) {
            const bool before = exerciseNumber(data->uebungen[previous]) <= lastTwoWheelExercise;
            const bool now = exerciseNumber(data->uebungen[i]) <= lastTwoWheelExercise;
            // Example: at most 10 exercises, two-wheel exercises in slots 0 to 4 and the next
            // one-wheel exercise in slot 7. The switch gives 10 + (7 - 4 - 1) = 12 rows, capped at
            // 30. From 2008 a switch back from one to two wheels counts too; only the first switch
            // found is added.
            if ((before && !now) || (rules2008 && !before && now))
                return qMin(most + (i - previous - 1), int(WertungsbogenData::exerciseSlots));
        }
        previous = i;
    }
    return most;
}

bool Wertungsbogen::prepareAthletes()
{
    return true;
}

void Wertungsbogen::checkSum()
{
    // The sum is computed before the decision, even when it is not stored.
    const quint32 sum = exerciseCheckSum(*data);
    // A sheet that never had a sum keeps none while its first row is empty.
    if (data->uebungen[0].isEmpty() && data->pruefsumme == 0)
        return;
    data->pruefsumme = sum;
}

QString Wertungsbogen::text(int n)
{
    // Numbers outside the table give a fixed marker instead of an error.
    if (n < 0 || n >= labelCount)
        return QStringLiteral("MSG_WB_????");
    return QCoreApplication::translate("Wertungsbogen", labelTexts[n]);
}

const WertungData *Wertungsbogen::judge(int index) const
{
    return wertungen.at(index);
}
