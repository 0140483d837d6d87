/*
 * Builds one card row of a result dialog and reads it back: a kind box whose item data are the
 * card kinds from Yellow to Red with their condition icons, an editable person box and a
 * plain-text reason. A change of kind is passed on as typeChanged(), and the dustbin button
 * reaches the parent's removeCard() slot. A double click into the reason opens a modal list of the
 * stored reasons whose type reasonType() derives from the current kind. Double-clicking one of
 * them copies it into the reason and closes the list.
 */
#include "tumocardinput.h"

#include "kesuicon.h"
#include "prompter.h"
#include "tumocardreason.h"
#include "tumodb.h"
#include "tumomatch.h"
#include "tumotextedit.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

TuMoCardInput::TuMoCardInput(QWidget *parent, int kind, TuMoDB *db)
    : QWidget(parent), database(db)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout *first = new QHBoxLayout;
    kindBox = new QComboBox(this);
    // Item data carry the kind number, so kind() and setKind() work by value, not by position in
    // the box.
    for (int k = TuMoMatchCard::Yellow; k <= TuMoMatchCard::Red; ++k)
        kindBox->addItem(QIcon(QPixmap::fromImage(TuMoMatch::conditionIcon(k))), QString(), k);
    const int index = kindBox->findData(kind);
    // An unknown kind falls back to the first item here, whereas setKind() then selects none.
    kindBox->setCurrentIndex(index >= 0 ? index : 0);
    // The index argument is dropped; listeners read kind() again.
    connect(kindBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &TuMoCardInput::typeChanged);
    first->addWidget(kindBox);
    personBox = new QComboBox(this);
    personBox->setEditable(true);
    // A person typed in is inserted into the list in alphabetical order.
    personBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    first->addWidget(personBox, 10);
    QToolButton *remove = new QToolButton(this);
    remove->setIcon(kesuIcon(KesuIconDelete));
    // Connected by name at run time, so only a parent that has a removeCard() slot reacts; without
    // a parent the button does nothing.
    if (parent)
        connect(remove, SIGNAL(clicked()), parent, SLOT(removeCard()));
    first->addWidget(remove);
    layout->addLayout(first);

    QHBoxLayout *second = new QHBoxLayout;
    second->addWidget(new QLabel(tr("Grund") + QStringLiteral(": "), this));
    reasonEdit = new TuMoTextEdit(this);
    // Two ninths of the suggested height: a hint of 192 pixels, for example, caps the editor at
    // 42.
    reasonEdit->setMaximumHeight(reasonEdit->sizeHint().height() * 2 / 9);
    connect(reasonEdit, &TuMoTextEdit::doubleClicked, this, &TuMoCardInput::editorDoubleClicked);
    second->addWidget(reasonEdit);
    layout->addLayout(second);
}

void TuMoCardInput::setPersons(const QStringList &names)
{
    personBox->clear();
    personBox->addItems(names);
}

void TuMoCardInput::setKind(int kind)
{
    kindBox->setCurrentIndex(kindBox->findData(kind));
}

int TuMoCardInput::kind() const
{
    // Reads the item data, so a box with nothing selected (index -1) gives 0.
    return kindBox->currentData().toInt();
}

void TuMoCardInput::setPerson(const QString &name)
{
    personBox->setCurrentText(name);
}

QString TuMoCardInput::person() const
{
    return personBox->currentText();
}

void TuMoCardInput::setReason(const QString &text)
{
    reasonEdit->setPlainText(text);
}

QString TuMoCardInput::reason() const
{
    return reasonEdit->toPlainText();
}

int TuMoCardInput::reasonType(int kind)
{
    switch (kind) {
    case TuMoMatchCard::Yellow:
        return 1;
    case TuMoMatchCard::YellowRed:
        return 2;
    case TuMoMatchCard::Red:
        return 3;
    default:
        return 0;
    }
}

QStringList TuMoCardInput::reasonTexts() const
{
    QStringList texts;
    // Without a database no reasons are offered, and a double click into the reason then does
    // nothing.
    if (!database)
        return texts;
    KesuDBList<TuMoCardReason> reasons;
    database->getCardReasonsOfType(reasons, reasonType(kind()));
    for (const TuMoCardReason &reason : qAsConst(reasons))
        texts << reason.text();
    return texts;
}

void TuMoCardInput::editorDoubleClicked(QTextEdit *editor)
{
    // Only double clicks into this row's own reason editor open the list.
    if (editor != reasonEdit)
        return;
    const QStringList texts = reasonTexts();
    // With no stored reason of this type, no dialog is shown.
    if (texts.isEmpty())
        return;
    QDialog dialog(this);
    QVBoxLayout *layout = new QVBoxLayout(&dialog);
    QListWidget *list = new QListWidget(&dialog);
    list->addItems(texts);
    layout->addWidget(list);
    // The two connections run in this order, so the text is copied into the reason before accept()
    // ends the dialog's run.
    connect(list, &QListWidget::itemDoubleClicked, this, &TuMoCardInput::itemInput);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // The dialog lives on the stack; its list and layout are its children and go with it when the
    // method returns.
    Prompter::instance()->exec(&dialog);
}

void TuMoCardInput::itemInput(QListWidgetItem *item)
{
    // A stored reason is taken as it is written: read as markup, "<" and what follows
    // would be lost.
    if (item)
        reasonEdit->setPlainText(item->text());
}
