/*
 * Edits one team's part of a match: its condition and its cards. The constructor builds two
 * checkable condition buttons, coloured when on and greyed when off, then one add-card button per
 * kind from Yellow to Red, each carrying its kind in the "condition" property. setMatch copies a
 * match, sets the buttons from the team's condition and rebuilds one TuMoCardInput row per stored
 * card. getConditions reads the buttons and rows back into another match. Toggling a button,
 * adding or removing a row, or changing a row's type emits changed.
 */
#include "tumomatchconditionedit.h"

#include "teambase.h"
#include "tumocardinput.h"
#include "tumoteam.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The picture in grey, its transparent parts kept transparent: the unchecked state.
QPixmap greyed(const QImage &picture)
{
    // Conversion to Grayscale8 drops the alpha channel, so the mask of the original picture is put
    // back to keep the transparent parts.
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QPixmap pixmap = QPixmap::fromImage(grey);
    pixmap.setMask(QPixmap::fromImage(picture).mask());
    return pixmap;
}

// The condition buttons grow while checked; the sizes are the same for every dialog.
QSize normalIconSize;
// Both stay invalid until the first toggle, which takes that button's icon size as normal and
// twice it as enlarged.
QSize enlargedIconSize;

} // namespace

TuMoMatchConditionEdit::TuMoMatchConditionEdit(QWidget *parent, const TuMoMatch &source, bool team1)
    : QWidget(parent), match(source), firstTeam(team1)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    QHBoxLayout *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    layout->addLayout(buttons, 132);
    buttons->addStretch(10);
    condition1 = conditionToolButton(TuMoMatch::conditionIcon(TuMoMatch::Condition1));
    buttons->addWidget(condition1);
    condition2 = conditionToolButton(TuMoMatch::conditionIcon(TuMoMatch::Condition2));
    buttons->addWidget(condition2);
    buttons->addSpacing(20);
    // The buttons are appended in kind order, so cardButton finds a kind's button at kind minus
    // Yellow.
    for (int kind = TuMoMatchCard::Yellow; kind <= TuMoMatchCard::Red; ++kind) {
        QToolButton *button = new QToolButton(this);
        button->setIcon(QIcon(QPixmap::fromImage(TuMoMatch::conditionIcon(kind))));
        button->setProperty("condition", kind);
        connect(button, &QToolButton::clicked, this, &TuMoMatchConditionEdit::addCard);
        buttons->addWidget(button);
        cardButtons << button;
    }
    buttons->addStretch(10);

    cardList = new QVBoxLayout;
    cardList->setSpacing(10);
    cardList->setContentsMargins(0, 10, 0, 0);
    layout->addLayout(cardList);
    layout->addStretch(10);
    // Runs on the copy just made; the changed signals it emits reach no outside receiver yet,
    // since none can be connected during construction.
    setMatch(match);
}

QToolButton *TuMoMatchConditionEdit::conditionToolButton(const QImage &picture)
{
    QToolButton *button = new QToolButton(this);
    button->setCheckable(true);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(picture), QIcon::Normal, QIcon::On);
    icon.addPixmap(greyed(picture), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    connect(button, &QToolButton::toggled, this, &TuMoMatchConditionEdit::toggled);
    return button;
}

QToolButton *TuMoMatchConditionEdit::cardButton(int kind) const
{
    const int index = kind - TuMoMatchCard::Yellow;
    // Kinds outside the range of the add-card buttons give null instead of an out-of-range access.
    return index >= 0 && index < cardButtons.size() ? cardButtons.at(index) : nullptr;
}

QList<TuMoCardInput *> TuMoMatchConditionEdit::cardRows() const
{
    QList<TuMoCardInput *> rows;
    for (int i = 0; i < cardList->count(); ++i) {
        // Only card rows are collected; a layout item that holds no TuMoCardInput is skipped.
        if (TuMoCardInput *row = qobject_cast<TuMoCardInput *>(cardList->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

void TuMoMatchConditionEdit::toggled()
{
    QToolButton *button = qobject_cast<QToolButton *>(sender());
    if (button) {
        if (!normalIconSize.isValid()) {
            normalIconSize = button->iconSize();
            enlargedIconSize = normalIconSize * 2;
        }
        // Checking one button unchecks the other, whose own toggled call then shrinks it, so at
        // most one condition is ever checked; that path emits changed twice.
        if (button->isChecked()) {
            button->setIconSize(enlargedIconSize);
            (button == condition1 ? condition2 : condition1)->setChecked(false);
        } else {
            button->setIconSize(normalIconSize);
        }
    }
    emit changed();
}

QStringList TuMoMatchConditionEdit::teamPersons() const
{
    TuMoDB *db = match.database();
    const int teamID = firstTeam ? match.team1ID() : match.team2ID();
    // Without a database or a valid team ID the card rows get no names to choose from.
    if (!db || teamID <= 0)
        return {};
    TuMoTeam team(db, teamID);
    // Regular players come first, then substitutes.
    return team.getAthleteNames(TeamBase::Regulars) + team.getAthleteNames(TeamBase::Substitutes);
}

TuMoCardInput *TuMoMatchConditionEdit::addCard()
{
    QObject *from = sender();
    // Called directly, with no sender, it adds a yellow card.
    return appendCard(from ? from->property("condition").toInt() : int(TuMoMatchCard::Yellow));
}

TuMoCardInput *TuMoMatchConditionEdit::appendCard(int kind)
{
    TuMoCardInput *row = new TuMoCardInput(this, kind, match.database());
    row->setPersons(teamPersons());
    cardList->addWidget(row);
    connect(row, &TuMoCardInput::typeChanged, this, &TuMoMatchConditionEdit::changed);
    emit changed();
    return row;
}

void TuMoMatchConditionEdit::removeCard()
{
    QWidget *button = qobject_cast<QWidget *>(sender());
    // The sender must be a widget placed directly in a card row, so its parent is the row; if no
    // row matches, nothing is deleted, but changed is still emitted.
    QWidget *row = button ? button->parentWidget() : nullptr;
    qDebug("removeCard %p --> %p", static_cast<void *>(sender()), static_cast<void *>(row));
    for (int i = 0; row && i < cardList->count(); ++i) {
        if (cardList->itemAt(i)->widget() == row) {
            delete cardList->takeAt(i);
            delete row;
            break;
        }
    }
    emit changed();
}

void TuMoMatchConditionEdit::setMatch(const TuMoMatch &source)
{
    match = source;
    const int condition = firstTeam ? match.teamCondition1() : match.teamCondition2();
    // Any condition value other than 1 or 2 leaves both buttons unchecked.
    condition1->setChecked(condition == 1);
    condition2->setChecked(condition == 2);
    // takeAt(0) returns null once the layout is empty, which ends the loop; each row widget is
    // deleted together with its layout item.
    while (QLayoutItem *item = cardList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const TuMoMatchCard &card : firstTeam ? match.cards1() : match.cards2()) {
        // Each row starts as yellow and then takes the stored card's kind, person and reason;
        // every appended row emits changed.
        TuMoCardInput *row = appendCard(TuMoMatchCard::Yellow);
        row->setKind(card.type);
        row->setPerson(card.person);
        row->setReason(card.reason);
    }
}

void TuMoMatchConditionEdit::getConditions(TuMoMatch &target) const
{
    // 1 or 2 for the checked button, 0 when neither is checked.
    const int condition = condition1->isChecked() ? 1 : condition2->isChecked() ? 2 : 0;
    QList<TuMoMatchCard> cards;
    for (TuMoCardInput *row : cardRows()) {
        TuMoMatchCard card;
        card.type = row->kind();
        card.person = row->person();
        card.reason = row->reason();
        cards << card;
    }
    if (firstTeam) {
        target.setTeamCondition1(condition);
        target.setCards1(cards);
    } else {
        target.setTeamCondition2(condition);
        target.setCards2(cards);
    }
}
