#ifndef PERSONSELECTOR_H
#define PERSONSELECTOR_H

#include "kesudbselector.h"

class AddressDB;
class QCompleter;

// A selector of the register's persons in chosen roles (1 athletes, 2 commissaires,
// 4 responsible persons, 7 everybody). With responsible persons it also offers the
// contact persons of the clubs, under minus the club's ID.
class PersonSelector : public KesuDBSelector
{
    Q_OBJECT

public:
    enum Roles { Athletes = 1, Commissaires = 2, Responsibles = 4, AllPersons = 7 };

    // `db` is not owned and must outlive the selector.
    PersonSelector(QWidget *parent, AddressDB *db, int mode);
    ~PersonSelector() override;

public slots:
    void initList();

private:
    AddressDB *db;
    int mode;
    QCompleter *completer;
};

#endif // PERSONSELECTOR_H
