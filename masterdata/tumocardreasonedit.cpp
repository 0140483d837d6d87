/*
 * Builds the card reason editor inside a touch area: a type selector filled with the card types
 * from Yellow to Red, a plain-text field, and save and help buttons. The input slots write each
 * change straight into the working record. save checks that record, writes it through the database
 * and makes it the saved state. Database signals about the reason shown as stored either take over
 * the stored version with a notice or report its removal.
 */
#include "tumocardreasonedit.h"

#include "kesudbselector.h"
#include "editorhelpers.h"
#include "kesutoucharea.h"
#include "tumodb.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TuMoCardReasonEdit::TuMoCardReasonEdit(TuMoDB *db, const TuMoCardReason &reason)
    : RecordEditor(db, 0, reason), tumoDb(db)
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
    // Tab moves the focus onward instead of typing a tab character, so the field can be left by
    // keyboard.
    textEdit->setTabChangesFocus(true);
    // The field is at least four text lines high.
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
        // The list is set inside a QuietFilling scope that ends at the closing brace, because
        // slotTypeChanged is already connected and would otherwise write the filled selection into
        // the working type.
        const QuietFilling quiet({typeBox});
        typeBox->setList(types);
    }
    if (db) {
        connect(db, &TuMoDB::signalCardReasonChanged, this, &TuMoCardReasonEdit::slotReasonChanged);
        connect(db, &TuMoDB::signalCardReasonRemoved, this, &TuMoCardReasonEdit::slotReasonRemoved);
    }
    // The record given to the constructor is shown only once all widgets and connections exist.
    showData();
}

TuMoCardReasonEdit::~TuMoCardReasonEdit() = default;

TuMoCardReasonEdit *TuMoCardReasonEdit::open(TuMoDB *db, const TuMoCardReason &reason)
{
    return raiseOrCreate<TuMoCardReasonEdit>("TuMoCardReasonEdit", reason.id(), db, reason);
}

void TuMoCardReasonEdit::showData()
{
    // Both widgets are filled quietly, so showing the record does not echo back through the input
    // slots.
    const QuietFilling quiet({typeBox, textEdit});
    typeBox->setCurrentID(working.type());
    // Comparing first avoids setPlainText, which resets the cursor and emits textChanged, when the
    // shown text already matches.
    if (textEdit->toPlainText() != working.text())
        textEdit->setPlainText(working.text());
}

void TuMoCardReasonEdit::slotTypeChanged(int ID)
{
    working.setType(ID);
}

void TuMoCardReasonEdit::slotTextChanged()
{
    working.setText(textEdit->toPlainText());
}

bool TuMoCardReasonEdit::save()
{
    // Validity is checked before any write, and the message names an empty text as the cause.
    if (!working.isValid()) {
        message(QMessageBox::Critical, tr("Der Text darf nicht LEER sein."));
        return false;
    }
    // Both the add and the update call of the database go to writeRecord. If it fails, saved is
    // left as it was and the edits stay in working.
    if (!writeRecord(tumoDb, &TuMoDB::addCardReason, &TuMoDB::updateCardReason))
        return false;
    // After a successful write the working copy becomes the saved state and is shown again.
    saved = working;
    showData();
    return true;
}

void TuMoCardReasonEdit::slotReasonChanged(const TuMoCardReason &item)
{
    // Signals about other reasons are ignored.
    if (!showsStored(item.id()))
        return;
    TuMoCardReason stored;
    // The reason is read back from the database instead of being taken from the signal's argument.
    // If that read fails, the editor stays as it is.
    if (tumoDb->getCardReason(stored, item.id()))
        takeOverStored(stored, tr("Daten NEU aus der Datenbank übernommen !"));
}

void TuMoCardReasonEdit::slotReasonRemoved(int ID)
{
    if (showsStored(ID))
        recordRemovedElsewhere();
}
