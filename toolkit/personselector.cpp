#include "personselector.h"

#include "addressdb.h"
#include "kesucombobox.h"
#include "nameorder.h"

#include <QCompleter>
#include <QSignalBlocker>

#include <algorithm>

PersonSelector::PersonSelector(QWidget *parent, AddressDB *db, int mode)
    : KesuDBSelector(parent, 0, -1), db(db), mode(mode), completer(nullptr)
{
    combo->setEditable(true);
    initList();
    if (db) {
        connect(db, &AddressDB::signalNameChanged, this, &PersonSelector::initList);
        connect(db, &AddressDB::signalNameRemoved, this, &PersonSelector::initList);
    }
}

PersonSelector::~PersonSelector() = default;

void PersonSelector::initList()
{
    QList<KesuDBString> list;
    list.append(KesuDBString(QString(), 0));
    if (db) {
        auto append = [&list](KesuDBList<Athlete> &persons) {
            // By family name as a reader orders it, then by first name.
            sortByNames(persons, [](const Athlete &person) {
                return QStringList{person.familyName(), person.firstName()};
            });
            for (const Athlete &person : qAsConst(persons))
                list.append(KesuDBString(person.name(), person.id()));
        };
        KesuDBList<Athlete> persons;
        if (mode == AllPersons) {
            if (db->getPersons(persons, nullptr, Athlete::ByFamilyName))
                append(persons);
        } else {
            // A person with several of these roles is listed once per role.
            if ((mode & Athletes) && db->getAthletes(persons, nullptr, Athlete::ByFamilyName))
                append(persons);
            if ((mode & Commissaires) && db->getCommissaires(persons, nullptr, Athlete::ByFamilyName))
                append(persons);
            if ((mode & Responsibles) && db->getResponsibles(persons, nullptr, Athlete::ByFamilyName))
                append(persons);
        }
        if (mode & Responsibles) {
            // A club's contact person is reached through the club: minus its ID.
            KesuDBList<Club> clubs;
            if (db->getVereine(clubs, nullptr, Club::Unordered)) {
                for (const Club &club : qAsConst(clubs)) {
                    const QString name = club.contact().name();
                    if (!name.isEmpty() && !club.contact().email().isEmpty())
                        list.append(KesuDBString(name, -club.id()));
                }
            }
        }
    }
    // The chosen person stays chosen when the list is filled anew, also under a new name or
    // beside a namesake: a selection kept by name alone would hand the owner another
    // person, or none. A person no longer listed is looked for by name, as always.
    const int chosen = currentID();
    const bool listed = chosen != 0 && std::any_of(list.cbegin(), list.cend(), [chosen](const KesuDBString &entry) {
                            return entry.id == chosen;
                        });
    if (listed) {
        {
            // The owner hears of the choice once, when it is made again below.
            const QSignalBlocker quiet(this);
            setList(list);
        }
        setCurrentID(chosen);
    } else {
        setList(list);
    }

    QStringList names;
    for (const KesuDBString &entry : qAsConst(list))
        names.append(entry.name);
    QCompleter *old = completer;
    completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    combo->setCompleter(completer);
    delete old;
}
