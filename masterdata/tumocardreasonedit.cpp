#include "tumocardreasonedit.h"

#include "kesudbselector.h"
#include "editorhelpers.h"
#include "kesutoucharea.h"
#include "prompter.h"
#include "texthelpers.h"
#include "tumodb.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TuMoCardReasonEdit::TuMoCardReasonEdit(TuMoDB *db, const TuMoCardReason &reason)
    : KesuDialog(nullptr, db, 0), tumoDb(db), reason(reason), saved(reason)
{
    setWindowTitle(tr("Karten Ursache"));
    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *content = new QWidget;
    QVBoxLayout *box = new QVBoxLayout(content);
    QGridLayout *grid = new QGridLayout;
    grid->setSpacing(5);
    QLabel *typeLabel = new QLabel(tr("Type:"), content);
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(typeLabel, 0, 0);
    typeBox = new KesuDBSelector(content, 0, 0);
    typeBox->setObjectName(QStringLiteral("type"));
    grid->addWidget(typeBox, 0, 1);
    QLabel *textLabel = new QLabel(tr("Text:"), content);
    textLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(textLabel, 1, 0);
    textEdit = new QPlainTextEdit(content);
    textEdit->setObjectName(QStringLiteral("text"));
    textEdit->setTabChangesFocus(true);
    textEdit->setMinimumHeight(4 * textEdit->fontMetrics().height());
    grid->addWidget(textEdit, 1, 1);
    box->addLayout(grid);
    box->addStretch(10);
    buttonRow(box, SaveButton | HelpButton);
    area->setWidget(content);

    connect(typeBox, &KesuDBSelector::idSelected, this, &TuMoCardReasonEdit::slotTypeChanged);
    connect(textEdit, &QPlainTextEdit::textChanged, this, &TuMoCardReasonEdit::slotTextChanged);
    QList<KesuDBString> types;
    for (int type = TuMoCardReason::Yellow; type <= TuMoCardReason::Red; ++type)
        types.append(KesuDBString(TuMoCardReason(type).typeName(), type));
    {
        const QuietFilling quiet({typeBox});
        typeBox->setList(types);
    }
    if (db) {
        connect(db, &TuMoDB::signalCardReasonChanged, this, &TuMoCardReasonEdit::slotReasonChanged);
        connect(db, &TuMoDB::signalCardReasonRemoved, this, &TuMoCardReasonEdit::slotReasonRemoved);
    }
    showData();
}

TuMoCardReasonEdit::~TuMoCardReasonEdit() = default;

TuMoCardReasonEdit *TuMoCardReasonEdit::open(TuMoDB *db, const TuMoCardReason &reason)
{
    return raiseOrCreate<TuMoCardReasonEdit>("TuMoCardReasonEdit", reason.id(), db, reason);
}

int TuMoCardReasonEdit::currentID()
{
    return reason.id();
}

bool TuMoCardReasonEdit::isModified()
{
    return reason != saved;
}

void TuMoCardReasonEdit::showData()
{
    const QuietFilling quiet({typeBox, textEdit});
    typeBox->setCurrentID(reason.type());
    if (textEdit->toPlainText() != reason.text())
        textEdit->setPlainText(reason.text());
}

void TuMoCardReasonEdit::slotTypeChanged(int ID)
{
    reason.setType(ID);
}

void TuMoCardReasonEdit::slotTextChanged()
{
    reason.setText(textEdit->toPlainText());
}

void TuMoCardReasonEdit::message(QMessageBox::Icon icon, const QString &text)
{
    Prompter::instance()->message(this, icon, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool TuMoCardReasonEdit::save()
{
    if (!reason.isValid()) {
        message(QMessageBox::Critical, tr("Der Text darf nicht LEER sein."));
        return false;
    }
    bool ok;
    if (reason.id() == 0) {
        ok = tumoDb && tumoDb->addCardReason(reason) >= 1;
        // Nothing was stored: the reason stays a new one.
        if (!ok)
            reason.setId(0);
    } else {
        ok = tumoDb && tumoDb->updateCardReason(reason);
    }
    if (!ok) {
        message(QMessageBox::Critical, plainMessageText(tumoDb ? tumoDb->lastErrorText() : QString()));
        return false;
    }
    saved = reason;
    showData();
    return true;
}

void TuMoCardReasonEdit::undoAll()
{
    reason = saved;
    showData();
}

void TuMoCardReasonEdit::slotReasonChanged(const TuMoCardReason &item)
{
    if (item.id() == 0 || item.id() != reason.id())
        return;
    TuMoCardReason stored;
    if (!tumoDb->getCardReason(stored, item.id()))
        return;
    saved = stored;
    if (saved == reason)
        return;
    message(QMessageBox::Warning, tr("Daten NEU aus der Datenbank übernommen !"));
    reason = saved;
    showData();
}

void TuMoCardReasonEdit::slotReasonRemoved(int ID)
{
    if (ID == 0 || ID != reason.id())
        return;
    if (askToKeepRemovedRecord(this)) {
        reason.setId(0);
        save();
        return;
    }
    saved = reason;
    close();
}
