/*
 * Wraps a WettkampfEdit that has no buttons of its own in a parentless dialog with OK and Cancel.
 * OK saves the shown event through the chooser and keeps the ID the chooser then shows, which
 * chosen() returns afterwards. Cancel and a missing register leave that ID at 0.
 */
#include "wettkampfdialog.h"

#include "kesubasetext.h"
#include "wettkampfedit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WettkampfDialog::WettkampfDialog(QWidget *, AddressDB *db)
    : QDialog(nullptr), db(db), chosenID(0)
{
    setWindowTitle(QStringLiteral("Wettkampf Dialog"));
    QVBoxLayout *layout = new QVBoxLayout(this);
    edit = new WettkampfEdit(this, db, false, false);
    layout->addWidget(edit);
    QHBoxLayout *row = new QHBoxLayout;
    row->addStretch(10);
    QPushButton *ok = new QPushButton(kesuBaseText(KesuTextOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    row->addWidget(ok);
    QPushButton *cancel = new QPushButton(kesuBaseText(KesuTextCancel), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    row->addWidget(cancel);
    row->addStretch(10);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &WettkampfDialog::OK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

WettkampfDialog::~WettkampfDialog() = default;

void WettkampfDialog::OK()
{
    if (db) {
        // The save comes first because a new event gets its ID only when it is written, and the
        // chooser then points at that ID.
        edit->save();
        chosenID = edit->currentID();
    }
    accept();
}
