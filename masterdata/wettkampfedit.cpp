/*
 * Edits the register's competition events through an editable name chooser plus place, organiser
 * and date fields, all mirrored into the Competition `shown` as the user types. The chooser's
 * save, remove and update requests come back as slotSave, slotRemove and slotUpdate. Save and
 * update write `shown` either under the chooser's ID or as a new event, then select the result.
 * checkEntryChanged lists the fields that differ from the stored event. In single mode the chooser
 * offers only the event of singleID. A lookup object, made on first use by a process-wide factory,
 * can search for events around the chosen date and fill the fields with one of them.
 */
#include "wettkampfedit.h"

#include "addressdb.h"
#include "clock.h"
#include "editorhelpers.h"
#include "kesucombobox.h"
#include "kesudbselector.h"
#include "kesuicon.h"
#include "mysave.h"
#include "prompter.h"
#include "showmessage.h"
#include "texthelpers.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

WettkampfEdit::LookupFactory &lookupFactory()
{
    // One factory for every editor of the process; it stays empty until setLookupFactory is
    // called.
    static WettkampfEdit::LookupFactory factory;
    return factory;
}

void showError(AddressDB *db)
{
    showMessage(plainMessageText(db->lastErrorText()), QMessageBox::Critical);
}

} // namespace

void WettkampfEdit::setLookupFactory(const LookupFactory &factory)
{
    lookupFactory() = factory;
}

WettkampfEdit::WettkampfEdit(QWidget *parent, AddressDB *db, bool withButtons, bool singleMode)
    : QGroupBox(tr("Wettbewerb"), parent), singleMode(singleMode), singleID(0), db(db)
{
    const QDate today = Clock::instance()->today();
    shown.date = today;
    QFormLayout *form = new QFormLayout(this);

    QWidget *day = new QWidget(this);
    QHBoxLayout *dayRow = new QHBoxLayout(day);
    dayRow->setContentsMargins(0, 0, 0, 0);
    dateEdit = new QDateEdit(shown.date, day);
    dateEdit->setObjectName(QStringLiteral("date"));
    dateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dateEdit->setCalendarPopup(true);
    dateEdit->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // New events cannot be dated before today; showDate lowers this minimum only for a stored
    // event that already has a past date.
    dateEdit->setMinimumDate(today);
    dayRow->addWidget(dateEdit);
    searchButton = new QToolButton(day);
    searchButton->setObjectName(QStringLiteral("lookup"));
    searchButton->setIcon(kesuIcon(KesuIconInternet));
    searchButton->setToolTip(tr("Sucht im <b>Internet</b> nach <b>Ausschreibungen</b> <br>für das angegebenen Datum"));
    // Whether a factory exists is checked once here, so a factory set later does not enable the
    // button of an existing editor.
    searchButton->setEnabled(bool(lookupFactory()));
    dayRow->addWidget(searchButton);
    form->addRow(tr("Tag:"), day);
    connect(dateEdit, &QDateEdit::dateChanged, this, &WettkampfEdit::slotDatumInput);
    connect(searchButton, &QToolButton::clicked, this, &WettkampfEdit::searchHttp);

    names = new KesuDBSelector(this, 0, -1);
    names->setObjectName(QStringLiteral("chooser"));
    names->comboBox()->setEditable(true);
    // In single mode a typed name does not become a new entry in the list.
    names->comboBox()->setInsertPolicy(singleMode ? QComboBox::NoInsert : QComboBox::InsertAtCurrent);
    form->addRow(tr("Wettbewerb") + QStringLiteral(":"), names);
    connect(names->comboBox(), &QComboBox::editTextChanged, this, &WettkampfEdit::slotWettkampfInput);
    connect(names, &KesuDBSelector::entrySelected, this, &WettkampfEdit::selected);

    auto line = [this](const char *name) {
        QLineEdit *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        // The database keeps 32 characters.
        edit->setMaxLength(31);
        edit->setInputMethodHints(Qt::ImhNoPredictiveText);
        return edit;
    };
    placeEdit = line("place");
    form->addRow(tr("Ort:"), placeEdit);
    connect(placeEdit, &QLineEdit::textChanged, this, &WettkampfEdit::slotOrtInput);
    organiserEdit = line("organiser");
    form->addRow(tr("Veranstalter:"), organiserEdit);
    connect(organiserEdit, &QLineEdit::textChanged, this, &WettkampfEdit::slotVeranstalterInput);

    if (withButtons) {
        mysave *buttons = new mysave(this);
        form->addRow(buttons);
        connect(buttons, &mysave::save, names, &KesuDBSelector::save);
        connect(buttons, &mysave::remove, names, &KesuDBSelector::remove);
    }
    // These connections exist with and without buttons, so save() on the chooser also reaches
    // slotSave or slotUpdate when the box is part of a dialog.
    connect(names, &KesuDBSelector::insertCurrentEntry, this, qOverload<>(&WettkampfEdit::slotSave));
    connect(names, &KesuDBSelector::removeCurrentEntry, this, &WettkampfEdit::slotRemove);
    connect(names, &KesuDBSelector::updateCurrentEntry, this, &WettkampfEdit::slotUpdate);
    connect(names, &KesuDBSelector::checkEntryChanged, this, &WettkampfEdit::checkEntryChanged);
    if (db) {
        connect(db, &AddressDB::signalWettkampfChanged, this, &WettkampfEdit::update);
        connect(db, &AddressDB::signalWettkampfRemoved, this, &WettkampfEdit::update);
        update();
    }
}

WettkampfEdit::~WettkampfEdit() = default;

void WettkampfEdit::slotWettkampfInput(const QString &input)
{
    shown.name = input.simplified();
}

void WettkampfEdit::slotOrtInput(const QString &input)
{
    shown.place = input.simplified();
}

void WettkampfEdit::slotVeranstalterInput(const QString &input)
{
    shown.organiser = input.simplified();
}

void WettkampfEdit::slotDatumInput(const QDate &date)
{
    shown.date = date;
}

void WettkampfEdit::update()
{
    if (!db)
        return;
    QList<Competition> events;
    db->getCompetitions(events);
    QList<KesuDBString> entries;
    for (const Competition &event : qAsConst(events)) {
        // In single mode only the event of singleID is listed; until setCurrentID sets singleID,
        // that is only an event of ID 0, if one exists.
        if (singleMode && event.id != singleID)
            continue;
        entries.append(KesuDBString(event.name, event.id));
    }
    names->setList(entries);
}

void WettkampfEdit::selected(const KesuDBString *entry)
{
    if (!entry || !db)
        return;
    Competition event;
    // An entry with no stored event behind it, for example a name typed but never saved, clears
    // place, organiser and date but keeps the name.
    if (!db->getCompetition(event, entry->id)) {
        // The selection does not pass through the edit text.
        shown.name = entry->name.simplified();
        showCompetition(nullptr);
        return;
    }
    // A stored event is taken as it is stored, also where the fields cannot show it (a
    // text beyond their length, no date): saving it unchanged writes and asks nothing.
    {
        const QuietFilling quiet({placeEdit, organiserEdit, dateEdit});
        showCompetition(&event);
    }
    shown.name = event.name;
    shown.place = event.place;
    shown.organiser = event.organiser;
    shown.date = event.date;
}

void WettkampfEdit::showDate(const QDate &date)
{
    // A stored date that has passed is shown as it is; new dates start today.
    const QDate today = Clock::instance()->today();
    // A stored date three days ago lowers the minimum to that day so it can still be shown; a
    // future date or no date keeps the minimum at today, and no date shows today.
    dateEdit->setMinimumDate(date.isValid() && date < today ? date : today);
    dateEdit->setDate(date.isValid() ? date : today);
}

void WettkampfEdit::showCompetition(const Competition *c)
{
    if (c) {
        // With a register the chooser already shows the name through its own selection, so the
        // name is set here only without one.
        if (!db)
            names->setCurrentText(c->name, true);
        placeEdit->setText(c->place);
        organiserEdit->setText(c->organiser);
        showDate(c->date);
    } else {
        placeEdit->clear();
        organiserEdit->clear();
        showDate(QDate());
    }
    // The date is read back from the edit because the edit may show something other than the given
    // date, for example today for an event with no date.
    shown.date = dateEdit->date();
}

void WettkampfEdit::WettkampfSelected(const Competition &wettkampf)
{
    names->setCurrentText(wettkampf.name, true);
    shown.name = wettkampf.name.simplified();
    showCompetition(&wettkampf);
}

void WettkampfEdit::searchHttp()
{
    if (!lookup) {
        if (!lookupFactory())
            return;
        // The lookup is created on the first search; a factory that returns null leaves the search
        // without effect, and the next search tries again.
        lookup = lookupFactory()(this);
        if (!lookup)
            return;
        // The connection uses signature strings and the call below goes by name, so the lookup
        // only needs a WettkampfSelected(Competition) signal and a search(QDate, QDate, int)
        // method.
        connect(lookup, SIGNAL(WettkampfSelected(Competition)), this, SLOT(WettkampfSelected(Competition)));
    }
    const QDate day = dateEdit->date();
    // The search covers two days either side of the chosen date, for example the 13th to the 17th
    // for the 15th.
    QMetaObject::invokeMethod(lookup, "search", Q_ARG(QDate, day.addDays(-2)), Q_ARG(QDate, day.addDays(2)),
                              Q_ARG(int, 0));
}

void WettkampfEdit::slotSave(int ID)
{
    if (!db)
        return;
    // The written record carries the given ID, or 0 for a new event, while shown itself stays as
    // typed.
    Competition copy = shown;
    copy.id = ID;
    int result = ID;
    // An ID of 1 or more updates the stored event; 0 or less adds a new one, and a result below 1
    // counts as a failed add.
    if (ID >= 1) {
        if (!db->updateCompetition(copy))
            showError(db);
    } else {
        result = db->addCompetition(copy);
        if (result < 1)
            showError(db);
    }
    // After the write the chooser is pointed at the written ID, which after an add is the new
    // event's ID.
    names->setCurrentID(result);
}

void WettkampfEdit::slotSave()
{
    slotSave(0);
}

void WettkampfEdit::slotUpdate()
{
    // With nothing chosen the current ID is 0, so an update request becomes an add.
    slotSave(names->currentID());
}

void WettkampfEdit::slotRemove()
{
    // After a successful removal the chooser is refilled through the register's removal signal
    // connected in the constructor.
    if (db && !db->removeWettkampf(names->currentID()))
        showError(db);
}

void WettkampfEdit::checkEntryChanged(QString &text)
{
    if (!db)
        return;
    Competition stored;
    // When no event is stored under the current ID, nothing is added to the text.
    if (!db->getCompetition(stored, names->currentID()))
        return;
    // Each differing field appends one HTML line to the caller's text; the name is not compared
    // here.
    if (stored.place != shown.place)
        text += tr("der <b>Ort</b> wurde geändert<br>");
    if (stored.organiser != shown.organiser)
        text += tr("der <b>Veranstalter</b> wurde geändert<br>");
    if (stored.date != shown.date)
        text += tr("das <b>Datum</b> wurde geändert<br>");
}

void WettkampfEdit::save()
{
    names->save();
}

int WettkampfEdit::currentID()
{
    // The chooser is created in the constructor, so the null check matters only before that point.
    return names ? names->currentID() : 0;
}

void WettkampfEdit::setCurrentID(int id)
{
    // In single mode the list is narrowed to this ID before the ID is selected; selecting first
    // would look for it in the old list.
    if (singleMode) {
        singleID = id;
        update();
    }
    names->setCurrentID(id);
}
