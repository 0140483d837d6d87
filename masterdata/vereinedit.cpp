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
    if (!transaction.isActive())
        return false;
    bool ok;
    {
        const QSignalBlocker quiet(db);
        ok = writes();
    }
    if (!ok) {
        transaction.rollback();
        return false;
    }
    return transaction.commit();
}

} // namespace

VereinEdit::VereinEdit(AddressDB *db, int mode, int id, bool copy)
    : KesuDialog(nullptr, db, mode), importRecord(nullptr), view(nullptr), contact(nullptr)
{
    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *content = new QWidget;
    QVBoxLayout *box = new QVBoxLayout(content);
    setWindowTitle(tr("%1 Verein").arg(QStringLiteral("DaGi2008-Qt")));
    if (id > 0 && db)
        db->getVerein(club, id);
    savedClub = club;
    if (copy) {
        club.setId(0);
        club.setName(QStringLiteral("Kopie: ") + club.name());
    }

    view = new VereinView(content, db, &club, false);
    view->setObjectName(QStringLiteral("clubView"));
    box->addWidget(view);
    contact = new AnsprechpartnerView(content, &club, false);
    contact->setObjectName(QStringLiteral("contactView"));
    box->addWidget(contact);
    box->addStretch(10);

    QHBoxLayout *bottom = new QHBoxLayout;
    QPushButton *next = new QPushButton(kesuIcon(20), ActionTexts::text(1), content);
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
    if (id != 0 && !copy) {
        if (VereinEdit *found = qobject_cast<VereinEdit *>(findOpen("VereinEdit", id))) {
            found->activate();
            return found;
        }
    }
    VereinEdit *editor = new VereinEdit(db, mode, id, copy);
    editor->activate();
    return editor;
}

VereinEdit *VereinEdit::openRecord(AddressDB *db, Club *record)
{
    VereinEdit *editor = open(db, 0, 0, false);
    editor->importRecord = record;
    if (record) {
        editor->club = *record;
        editor->updateViews();
    }
    return editor;
}

int VereinEdit::currentID()
{
    return club.id();
}

bool VereinEdit::isModified()
{
    return club != savedClub || club.contact() != savedClub.contact();
}

void VereinEdit::updateViews()
{
    view->updateAll();
    contact->updateAll();
}

void VereinEdit::critical(const QString &text)
{
    Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool VereinEdit::save()
{
    QString message = QStringLiteral("<html>");
    bool ok = true;
    if (club.name().simplified().size() < 2) {
        message += tr("Der Verein MUSS einen Namen haben!") + QStringLiteral("<br>");
        ok = false;
    }
    if (club.nation().simplified().size() < 2) {
        message += tr("Der Verein MUSS eine Nationalität  haben!") + QStringLiteral("<br>");
        ok = false;
    }
    if (!ok) {
        critical(message);
        return false;
    }

    if (!club.isSameName(savedClub)) {
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        const Club *found = findSameAndTell(clubs, club);
        if (!found)
            found = clubs.findSimilar(club);
        if (found) {
            const Club other = *found;
            return merge(&other);
        }
    }

    if (club.id() != 0) {
        if (!db->updateVerein(club)) {
            critical(plainMessageText(db->lastErrorText()));
            return false;
        }
    } else if (db->addVerein(club) < 1) {
        // Nothing was stored: the club stays a new one.
        club.setId(0);
        critical(plainMessageText(db->lastErrorText()));
        return false;
    }

    if (savedClub.id() != 0 && savedClub.nation() != club.nation()) {
        if (Prompter::instance()->message(this, QMessageBox::Question, windowTitle(),
                                          tr("<html>Sie haben die Nationalität geändert.<br><br>Soll auch bei allen "
                                             "Sportlern dieses Vereins die Nationalität geändert werden?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            propagateNation();
    }
    savedClub = club;
    if (importRecord)
        *importRecord = club;
    return true;
}

bool VereinEdit::propagateNation()
{
    Athlete filter;
    filter.setClubId(club.id());
    KesuDBList<Athlete> persons;
    QList<int> changed;
    const bool ok = writeAsOne(db, [&]() {
        if (!db->getPersons(persons, &filter))
            return false;
        for (Athlete &person : persons) {
            if (person.nation() == club.nation())
                continue;
            person.setNation(club.nation());
            if (!db->updateAthlete(person))
                return false;
            changed << person.id();
        }
        return true;
    });
    if (!ok) {
        critical(plainMessageText(tr("Die Nationalität der Sportler konnte nicht geändert werden:\n")
                                  + db->lastErrorText()));
        return false;
    }
    for (int id : qAsConst(changed))
        emit db->signalSportlerChanged(id);
    return true;
}

bool VereinEdit::merge(const Club *other)
{
    if (!other)
        return false;
    const int previous = club.id();
    const QString otherName = other->name().toHtmlEscaped();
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
            if (!db->getPersons(persons, &filter))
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
            critical(plainMessageText(tr("Die Vereine konnten nicht zusammengeführt werden:\n") + db->lastErrorText()));
            return false;
        }
    }

    // The editor now edits the other club; its own edits are dropped.
    club.setId(other->id());
    slotVereinChanged(other->id());
    // Nothing to take over when the edited data equal the other club's already.
    if (savedClub.id() != other->id())
        savedClub = club;
    for (int id : qAsConst(moved))
        emit db->signalSportlerChanged(id);
    if (previous != 0)
        emit db->signalVereinRemoved(previous);
    return true;
}

void VereinEdit::slotVereinChanged(int ID)
{
    if (ID < 1 || ID != club.id())
        return;
    Club stored;
    if (!db->getVerein(stored, ID))
        stored = Club();
    if (!(stored != club))
        return;
    Prompter::instance()->message(this, QMessageBox::Warning, windowTitle(),
                                  tr("Vereinsdaten NEU aus der Datenbank übernommen !"), QMessageBox::Ok,
                                  QMessageBox::Ok);
    club = stored;
    savedClub = stored;
    updateViews();
}

void VereinEdit::slotVereinRemoved(int ID)
{
    if (club.id() < 1)
        return;
    // The removal of every club at once is announced with ID 0.
    Club stillThere;
    if (ID != club.id() && !(ID == 0 && !db->getVerein(stillThere, club.id())))
        return;
    const QMessageBox::StandardButton answer = Prompter::instance()->message(
        this, QMessageBox::Warning, windowTitle(),
        tr("Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen mit den hier angezeigten/eingegebenen Werten "
           "passieren? "),
        QMessageBox::Discard | QMessageBox::Save, QMessageBox::Discard);
    if (answer == QMessageBox::Save) {
        club.setId(0);
        save();
        return;
    }
    savedClub = club;
    close();
}

void VereinEdit::undoAll()
{
    club = savedClub;
    updateViews();
}

void VereinEdit::editNext()
{
    if (!askForSave())
        return;
    club.clear();
    savedClub = club;
    updateViews();
}
