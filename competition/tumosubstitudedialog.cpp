/*
 * Shows the substitute table of a match group in a window-modal dialog, with a button beside it
 * for a new athlete and a centred OK that only accepts.
 */
#include "tumosubstitudedialog.h"

#include "sportleredit.h"
#include "tumodb.h"
#include "tumomatchgroup.h"
#include "tumosubstitudeedit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TuMoSubstitudeDialog::TuMoSubstitudeDialog(QWidget *parent, TuMoMatchGroup *matchGroup)
    : QDialog(parent), group(matchGroup)
{
    setWindowTitle(tr("Ersatzspieler"));
    setWindowModality(Qt::WindowModal);
    QVBoxLayout *layout = new QVBoxLayout(this);
    QHBoxLayout *first = new QHBoxLayout;
    table = new TuMoSubstitudeEdit(group, this);
    first->addWidget(table);
    QPushButton *person = new QPushButton(tr("neuer\nSportler"), this);
    person->setObjectName(QStringLiteral("newAthlete"));
    connect(person, &QPushButton::clicked, this, &TuMoSubstitudeDialog::newAthlete);
    first->addWidget(person);
    layout->addLayout(first);
    QHBoxLayout *second = new QHBoxLayout;
    second->addStretch(10);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    second->addWidget(ok);
    second->addStretch(10);
    layout->addLayout(second);
}

void TuMoSubstitudeDialog::newAthlete()
{
    // Without a group or a database the button does nothing; otherwise the person editor opens on
    // the group's database.
    if (TuMoDB *db = group ? group->database() : nullptr)
        SportlerEdit::open(db, 0, 0, false, 0);
}
