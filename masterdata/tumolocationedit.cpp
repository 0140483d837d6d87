/*
 * Edits one venue through two copies: working, which each field's slot updates on every change,
 * and saved, the state last read or stored. save validates working, writes it with addLocation or
 * updateLocation, then makes saved equal to working and copies the result into the record handed
 * to openRecord, if there was one. Database signals about the same venue either take over its
 * stored state or report that it was removed.
 */
#include "tumolocationedit.h"

#include "addressdb.h"
#include "editorhelpers.h"
#include "kesutoucharea.h"
#include "tumodb.h"
#include "vereinselector.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A label aligned right and centred vertically, used for every field caption.
QLabel *rightLabel(const QString &text, QWidget *parent)
{
    QLabel *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TuMoLocationEdit::TuMoLocationEdit(TuMoDB *db, int id, bool copy)
    : RecordEditor(db, 0), tumoDb(db), outsideRecord(nullptr)
{
    setWindowTitle(tr("Spielstätte bearbeiten"));
    // Only a positive ID is read; ID 0, or no database, starts with an empty venue. A failed read
    // clears the venue and reports it.
    if (id > 0 && db && !db->getLocation(working, id)) {
        working.clear();
        reportUnreadable(db);
    }
    saved = working;
    // saved keeps the original with its ID, while working gets ID 0 and a prefix, so "Halle Nord"
    // becomes "Kopie: Halle Nord".
    if (copy) {
        working.setId(0);
        working.setName(QStringLiteral("Kopie: ") + working.name());
    }

    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *content = new QWidget;
    QVBoxLayout *box = new QVBoxLayout(content);
    QGridLayout *grid = new QGridLayout;
    grid->setSpacing(5);

    auto lineEdit = [content](const char *name, Qt::InputMethodHints hints) {
        QLineEdit *edit = new QLineEdit(content);
        edit->setObjectName(QLatin1String(name));
        edit->setInputMethodHints(hints);
        return edit;
    };
    nameEdit = lineEdit("name", Qt::ImhNoPredictiveText);
    streetEdit = lineEdit("street", Qt::ImhNoPredictiveText);
    codeEdit = lineEdit("code", Qt::ImhNoPredictiveText);
    cityEdit = lineEdit("city", Qt::ImhNoPredictiveText);
    phoneEdit = lineEdit("phone", Qt::ImhNoPredictiveText | Qt::ImhPreferNumbers);

    grid->addWidget(rightLabel(tr("Hallenname"), content), 0, 0);
    grid->addWidget(nameEdit, 0, 1, 1, 2);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelStreet), content), 1, 0);
    grid->addWidget(streetEdit, 1, 1, 1, 2);

    // Postcode and city share a row; the postcode box is as wide as a long postcode.
    QFrame *codeBox = new QFrame(content);
    QHBoxLayout *codeRow = new QHBoxLayout(codeBox);
    codeRow->setContentsMargins(0, 0, 0, 0);
    const QString codeLabel = AddressDB::labelText(AddressDB::LabelPostCode);
    codeRow->addWidget(rightLabel(codeLabel, codeBox));
    codeRow->addWidget(codeEdit);
    const QFontMetrics metrics(font());
    // Each width is 1.2 times its text's advance and is truncated on its own: a 40 px label and a
    // 60 px sample give 48 + 72 = 120 px.
    codeBox->setFixedWidth(int(metrics.horizontalAdvance(codeLabel) * 1.2)
                           + int(metrics.horizontalAdvance(QStringLiteral("D-888888")) * 1.2));
    grid->addWidget(codeBox, 2, 0);
    QWidget *cityBox = new QWidget(content);
    QHBoxLayout *cityRow = new QHBoxLayout(cityBox);
    cityRow->setContentsMargins(0, 0, 0, 0);
    cityRow->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelCity), cityBox));
    cityRow->addWidget(cityEdit);
    grid->addWidget(cityBox, 2, 1, 1, 2);

    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelPhone), content), 3, 0);
    grid->addWidget(phoneEdit, 3, 1, 1, 2);
    grid->addWidget(rightLabel(tr("Verein"), content), 4, 0);
    clubBox = new VereinSelector(this, db, true);
    clubBox->setObjectName(QStringLiteral("club"));
    grid->addWidget(clubBox, 4, 1, 1, 2);
    box->addLayout(grid);
    buttonRow(box, SaveButton | HelpButton);
    area->setWidget(content);

    connect(nameEdit, &QLineEdit::textChanged, this, &TuMoLocationEdit::slotName);
    connect(streetEdit, &QLineEdit::textChanged, this, &TuMoLocationEdit::slotStreet);
    connect(codeEdit, &QLineEdit::textChanged, this, &TuMoLocationEdit::slotCode);
    connect(cityEdit, &QLineEdit::textChanged, this, &TuMoLocationEdit::slotCity);
    connect(phoneEdit, &QLineEdit::textChanged, this, &TuMoLocationEdit::slotPhone);
    connect(clubBox, &VereinSelector::vereinSelected, this, &TuMoLocationEdit::slotClub);
    // Without a database, the editor does not follow changes made elsewhere.
    if (db) {
        connect(db, &TuMoDB::signalLocationChanged, this, &TuMoLocationEdit::slotLocationChanged);
        connect(db, &TuMoDB::signalLocationRemoved, this, &TuMoLocationEdit::slotLocationRemoved);
    }
    // Runs after the connections; the quiet filling in showData keeps these slots from writing
    // back into working.
    showData();
}

TuMoLocationEdit::~TuMoLocationEdit() = default;

TuMoLocationEdit *TuMoLocationEdit::open(TuMoDB *db, int id, bool copy)
{
    // The key is 0 for copies and new venues, so they never match the editor of a stored venue;
    // the constructor still gets the real ID and the copy flag.
    return raiseOrCreate<TuMoLocationEdit>("TuMoLocationEdit", copy ? 0 : id, db, id, copy);
}

TuMoLocationEdit *TuMoLocationEdit::openRecord(TuMoDB *db, TuMoLocationData *record)
{
    // ID 0 means a new editor is always created here, so the record cannot land in an editor that
    // is already open.
    TuMoLocationEdit *editor = open(db, 0, false);
    if (record) {
        editor->saved = *record;
        editor->working = editor->saved;
        editor->showData();
        // An imported venue is not stored yet: closing the editor asks to save it.
        if (editor->saved.id() == 0)
            editor->saved.setId(-1);
    }
    // Set even when record is null, in which case save copies nothing out.
    editor->outsideRecord = record;
    // Validated on a temporary copy, so the flags of the caller's record stay as they were.
    if (record && !TuMoLocationData(*record).validate())
        editor->test();
    return editor;
}

void TuMoLocationEdit::showData()
{
    // Filled quietly: a venue whose club is gone shows no club but keeps its own.
    const QuietFilling quiet({nameEdit, streetEdit, codeEdit, cityEdit, phoneEdit, clubBox});
    nameEdit->setText(working.name());
    streetEdit->setText(working.street());
    codeEdit->setText(working.code());
    cityEdit->setText(working.city());
    phoneEdit->setText(working.phone());
    clubBox->setCurrentVerein(working.club());
}

void TuMoLocationEdit::slotName(const QString &text)
{
    working.setName(text);
}

void TuMoLocationEdit::slotStreet(const QString &text)
{
    working.setStreet(text);
}

void TuMoLocationEdit::slotCode(const QString &text)
{
    working.setCode(text);
}

void TuMoLocationEdit::slotCity(const QString &text)
{
    working.setCity(text);
}

void TuMoLocationEdit::slotPhone(const QString &text)
{
    working.setPhone(text);
}

void TuMoLocationEdit::slotClub(int ID)
{
    working.setClub(ID);
}

void TuMoLocationEdit::test()
{
    // validate() sets the fault flags that are read next; for example, a venue with no name and no
    // club gets two lines, one for each fault.
    working.validate();
    const int flags = working.flags();
    QString text;
    if (flags & TuMoLocationData::NoName)
        text += tr("Die Location MUSS einen Namen haben!") + QStringLiteral("<br>");
    if (flags & TuMoLocationData::NoStreet)
        text += tr("Die Location MUSS ein Strasse haben!") + QStringLiteral("<br>");
    if (flags & TuMoLocationData::NoCity)
        text += tr("Die Location MUSS einen Ort haben!") + QStringLiteral("<br>");
    if (flags & TuMoLocationData::NoClub)
        text += tr("Die Location MUSS einem Verein zugeordnet sein!") + QStringLiteral("<br>");
    message(QMessageBox::Critical, text);
}

bool TuMoLocationEdit::save()
{
    // An invalid venue only shows its faults, and nothing is written.
    if (!working.validate()) {
        test();
        return false;
    }
    if (!writeRecord(tumoDb, &TuMoDB::addLocation, &TuMoDB::updateLocation))
        return false;
    saved = working;
    showData();
    // This gives the caller of openRecord the venue as stored, including its ID.
    if (outsideRecord)
        *outsideRecord = working;
    return true;
}

void TuMoLocationEdit::slotLocationChanged(int ID)
{
    // Only the venue this editor shows counts; if it can't be read again, the editor keeps its
    // state.
    if (!showsStored(ID))
        return;
    TuMoLocationData stored;
    if (tumoDb->getLocation(stored, ID))
        takeOverStored(stored, tr("Daten NEU aus der Datenbank übernommen !"));
}

void TuMoLocationEdit::slotLocationRemoved(int ID)
{
    // Any other venue's removal is ignored.
    if (showsStored(ID))
        recordRemovedElsewhere();
}
