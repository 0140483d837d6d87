/*
 * Edits one club through a club view and a contact view, which both work directly on the working
 * copy. save requires a name and a nation. After a name change it looks for an equal or similar
 * stored club and merges with it instead of writing. After writing, it can pass a changed nation
 * on to all of the club's athletes. Writes that touch many athletes run in writeAsOne, and their
 * change signals are sent only after the commit. Database signals about this club reload or close
 * the editor.
 */
#include "vereinedit.h"

#include "actiontexts.h"
#include "addressdb.h"
#include "ansprechpartnerview.h"
#include "kesuicon.h"
#include "kesutoucharea.h"
#include "prompter.h"
#include "showmessage.h"
#include "texthelpers.h"
#include "vereinview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs a group of writes as one transaction. The database's change signals are held
// back meanwhile, since a later write may still fail and roll everything back; the
// caller announces the changes once the transaction is committed.
bool writeAsOne(AddressDB *db, const std::function<bool()> &writes)
{
    KesuTransaction transaction(db);
    // Without an active transaction nothing is written, and the result is false.
    if (!transaction.isActive())
        return false;
    bool ok;
    {
        // Only the database's own signals are blocked, and only while the writes run. The blocker
        // ends before the rollback or commit.
        const QSignalBlocker quiet(db);
        ok = writes();
    }
    if (!ok) {
        transaction.rollback();
        return false;
    }
    // The commit's result is the result.
    return transaction.commit();
}

} // namespace

VereinEdit::VereinEdit(AddressDB *db, int mode, int id, bool copy)
    : RecordEditor(db, mode), importRecord(nullptr), view(nullptr), contact(nullptr)
{
    if (db) {
        connect(db, &AddressDB::signalVereinChanged, this, &VereinEdit::slotVereinChanged);
        connect(db, &AddressDB::signalVereinRemoved, this, &VereinEdit::slotVereinRemoved);
    }
    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *content = new QWidget;
    QVBoxLayout *box = new QVBoxLayout(content);
    setWindowTitle(tr("%1 Verein").arg(QStringLiteral("DaGi2008-Qt")));
    // Only a positive ID is read; anything else gives a new club.
    if (id > 0 && db && !db->getVerein(working, id))
        reportUnreadable(db);
    saved = working;
    // A copy keeps saved as the source club while working has ID 0 and a "Kopie: " name, so the
    // copy counts as modified.
    if (copy) {
        working.setId(0);
        working.setName(QStringLiteral("Kopie: ") + working.name());
    }

    // Both views get a pointer to working, so they write their edits straight into it.
    view = new VereinView(content, db, &working, false);
    view->setObjectName(QStringLiteral("clubView"));
    box->addWidget(view);
    contact = new AnsprechpartnerView(content, &working, false);
    contact->setObjectName(QStringLiteral("contactView"));
    box->addWidget(contact);
    box->addStretch(10);

    QHBoxLayout *bottom = new QHBoxLayout;
    QPushButton *next = new QPushButton(kesuIcon(KesuIconNew), ActionTexts::text(KesuActionNew), content);
    next->setObjectName(QStringLiteral("newClub"));
    connect(next, &QPushButton::clicked, this, &VereinEdit::editNext);
    bottom->addWidget(next);
    bottom->addStretch(1);
    buttonRow(bottom, SaveButton | HelpButton);
    box->addLayout(bottom);
    area->setWidget(content);
}

VereinEdit::~VereinEdit() = default;

VereinEdit *VereinEdit::open(AddressDB *db, int mode, int id, bool copy)
{
    // A copy passes key 0, so it never raises the open editor of the club it copies.
    return raiseOrCreate<VereinEdit>("VereinEdit", copy ? 0 : id, db, mode, id, copy);
}

VereinEdit *VereinEdit::openRecord(AddressDB *db, Club *record)
{
    VereinEdit *editor = open(db, 0, 0, false);
    editor->importRecord = record;
    if (record) {
        // working now differs from the empty saved, so the editor counts as modified until the
        // record is saved.
        editor->working = *record;
        editor->showData();
    }
    return editor;
}

bool VereinEdit::isModified()
{
    // A different contact person also counts as a modification.
    return RecordEditor::isModified() || working.contact() != saved.contact();
}

void VereinEdit::showData()
{
    view->updateAll();
    contact->updateAll();
}

bool VereinEdit::save()
{
    QString text = QStringLiteral("<html>");
    bool ok = true;
    // The name is measured after simplified(). For example, " A " becomes "A", which has length 1
    // and is refused.
    if (working.name().simplified().size() < 2) {
        text += tr("Der Verein MUSS einen Namen haben!") + QStringLiteral("<br>");
        ok = false;
    }
    if (working.nation().simplified().size() < 2) {
        text += tr("Der Verein MUSS eine Nationalität  haben!") + QStringLiteral("<br>");
        ok = false;
    }
    if (!ok) {
        message(QMessageBox::Critical, text);
        return false;
    }

    // The duplicate search runs only when the name differs from saved. For a new club saved is
    // empty, so the search always runs.
    if (!working.isSameName(saved)) {
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        const Club *found = findSameAndTell(clubs, working);
        if (!found)
            found = clubs.findSimilar(working);
        if (found) {
            const Club other = *found;
            return merge(&other);
        }
    }

    if (!writeRecord(db, &AddressDB::addVerein, &AddressDB::updateVerein))
        return false;

    // Runs only for a club that was stored before. saved still holds the old nation here, because
    // saved = working comes after this step.
    if (saved.id() != 0 && saved.nation() != working.nation()) {
        if (Prompter::instance()->message(this, QMessageBox::Question, windowTitle(),
                                          tr("<html>Sie haben die Nationalität geändert.<br><br>Soll auch bei allen "
                                             "Sportlern dieses Vereins die Nationalität geändert werden?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            propagateNation();
    }
    saved = working;
    if (importRecord)
        *importRecord = working;
    return true;
}

bool VereinEdit::propagateNation()
{
    Athlete filter;
    filter.setClubId(working.id());
    KesuDBList<Athlete> persons;
    QList<int> changed;
    const bool ok = writeAsOne(db, [&]() {
        if (!db->getPersons(persons, &filter))
            return false;
        for (Athlete &person : persons) {
            // Athletes that already have the nation are neither written nor announced.
            if (person.nation() == working.nation())
                continue;
            person.setNation(working.nation());
            if (!db->updateAthlete(person))
                return false;
            changed << person.id();
        }
        return true;
    });
    if (!ok) {
        message(QMessageBox::Critical,
                plainMessageText(tr("Die Nationalität der Sportler konnte nicht geändert werden:\n")
                                 + db->lastErrorText()));
        return false;
    }
    // One change signal per updated athlete, sent only after the commit.
    for (int id : qAsConst(changed))
        emit db->signalSportlerChanged(id);
    return true;
}

bool VereinEdit::merge(const Club *other)
{
    if (!other)
        return false;
    const int previous = working.id();
    const QString otherName = other->name().toHtmlEscaped();
    // A stored club merges into the other one. A new club instead drops its typed data and shows
    // the other club.
    if (previous != 0) {
        if (Prompter::instance()->message(
                this, QMessageBox::Question, windowTitle(),
                tr("<html>Es werden jetzt die beiden Vereine zusammengeführt und:<ul><li>die Sporler dem bestehenden "
                   "Verein '%1' zugwiesen</li>    <li>der aktuelle Verein gelöscht</li>    <li>die Daten des Vereins "
                   "'%1' übernommen</li></ul>")
                    .arg(otherName),
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
            != QMessageBox::Ok)
            return false;
    } else if (Prompter::instance()->message(
                   this, QMessageBox::Question, windowTitle(),
                   tr("<html>Der Verein '%1' ist bereits gespeichert.<br><br>Die hier eingegebenen Daten werden "
                      "verworfen und die Daten des Vereins '%1' angezeigt.")
                       .arg(otherName),
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               != QMessageBox::Ok) {
        // A new club's typed data are dropped only when the user agrees.
        return false;
    }

    QList<int> moved;
    if (previous != 0) {
        Athlete filter;
        filter.setClubId(previous);
        KesuDBList<Athlete> persons;
        const bool ok = writeAsOne(db, [&]() {
            // Every member moves, or the clubs stay apart.
            if (!db->readWhole([&] { return db->getPersons(persons, &filter); }))
                return false;
            for (Athlete &person : persons) {
                person.setClubId(other->id());
                if (!db->updateAthlete(person))
                    return false;
                moved << person.id();
            }
            // Refused while anything else still names the club; then nothing is merged.
            return db->removeVerein(previous);
        });
        if (!ok) {
            message(QMessageBox::Critical,
                    plainMessageText(tr("Die Vereine konnten nicht zusammengeführt werden:\n") + db->lastErrorText()));
            return false;
        }
    }

    // The editor now edits the other club; its own edits are dropped.
    working.setId(other->id());
    // Loads the other club into working and saved whenever it differs from what is shown.
    slotVereinChanged(other->id());
    // Nothing to take over when the edited data equal the other club's already.
    if (saved.id() != other->id())
        saved = working;
    // The moves and the removal are announced only after the editor has switched to the other
    // club, so the removal signal no longer matches working's ID.
    for (int id : qAsConst(moved))
        emit db->signalSportlerChanged(id);
    if (previous != 0)
        emit db->signalVereinRemoved(previous);
    return true;
}

void VereinEdit::slotVereinChanged(int ID)
{
    // IDs below 1 and other clubs are ignored.
    if (ID < 1 || ID != working.id())
        return;
    Club stored;
    // An unreadable club is compared, and if it differs shown, as an empty Club.
    if (!db->getVerein(stored, ID))
        stored = Club();
    // Unlike the other editors, the saved state stays while the stored club equals the
    // one shown: a change elsewhere of only the contact person is not taken over.
    if (!(stored != working))
        return;
    message(QMessageBox::Warning, tr("Vereinsdaten NEU aus der Datenbank übernommen !"));
    working = stored;
    saved = stored;
    showData();
}

void VereinEdit::slotVereinRemoved(int ID)
{
    // A club that was never stored cannot be removed elsewhere.
    if (working.id() < 1)
        return;
    // The removal of every club at once is announced with ID 0.
    Club stillThere;
    // With working ID 7: ID 7 closes the editor; ID 0 closes it only if club 7 can no longer be
    // read; ID 9 is ignored.
    if (ID != working.id() && !(ID == 0 && !db->getVerein(stillThere, working.id())))
        return;
    recordRemovedElsewhere();
}

void VereinEdit::editNext()
{
    if (!askForSave())
        return;
    // Everything is cleared for the next club, with nothing carried over.
    working.clear();
    saved = working;
    showData();
}
