#include "tumolocationedit.h"

#include "addressdb.h"
#include "editorhelpers.h"
#include "kesutoucharea.h"
#include "prompter.h"
#include "texthelpers.h"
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

QLabel *rightLabel(const QString &text, QWidget *parent)
{
    QLabel *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TuMoLocationEdit::TuMoLocationEdit(TuMoDB *db, int id, bool copy)
    : KesuDialog(nullptr, db, 0), tumoDb(db), outsideRecord(nullptr)
{
    setWindowTitle(tr("Spielstätte bearbeiten"));
    if (id > 0 && db && !db->getLocation(current, id))
        current.clear();
    saved = current;
    if (copy) {
        current.setId(0);
        current.setName(QStringLiteral("Kopie: ") + current.name());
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
    grid->addWidget(rightLabel(AddressDB::labelText(2), content), 1, 0);
    grid->addWidget(streetEdit, 1, 1, 1, 2);

    // Postcode and city share a row; the postcode box is as wide as a long postcode.
    QFrame *codeBox = new QFrame(content);
    QHBoxLayout *codeRow = new QHBoxLayout(codeBox);
    codeRow->setContentsMargins(0, 0, 0, 0);
    const QString codeLabel = AddressDB::labelText(3);
    codeRow->addWidget(rightLabel(codeLabel, codeBox));
    codeRow->addWidget(codeEdit);
    const QFontMetrics metrics(font());
    codeBox->setFixedWidth(int(metrics.horizontalAdvance(codeLabel) * 1.2)
                           + int(metrics.horizontalAdvance(QStringLiteral("D-888888")) * 1.2));
    grid->addWidget(codeBox, 2, 0);
    QWidget *cityBox = new QWidget(content);
    QHBoxLayout *cityRow = new QHBoxLayout(cityBox);
    cityRow->setContentsMargins(0, 0, 0, 0);
    cityRow->addWidget(rightLabel(AddressDB::labelText(4), cityBox));
    cityRow->addWidget(cityEdit);
    grid->addWidget(cityBox, 2, 1, 1, 2);

    grid->addWidget(rightLabel(AddressDB::labelText(5), content), 3, 0);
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
    if (db) {
        connect(db, &TuMoDB::signalLocationChanged, this, &TuMoLocationEdit::slotLocationChanged);
        connect(db, &TuMoDB::signalLocationRemoved, this, &TuMoLocationEdit::slotLocationRemoved);
    }
    updateWidgets();
}

TuMoLocationEdit::~TuMoLocationEdit() = default;

TuMoLocationEdit *TuMoLocationEdit::open(TuMoDB *db, int id, bool copy)
{
    return raiseOrCreate<TuMoLocationEdit>("TuMoLocationEdit", copy ? 0 : id, db, id, copy);
}

TuMoLocationEdit *TuMoLocationEdit::openRecord(TuMoDB *db, TuMoLocationData *record)
{
    TuMoLocationEdit *editor = open(db, 0, false);
    if (record) {
        editor->saved = *record;
        editor->current = editor->saved;
        editor->updateWidgets();
        // An imported venue is not stored yet: closing the editor asks to save it.
        if (editor->saved.id() == 0)
            editor->saved.setId(-1);
    }
    editor->outsideRecord = record;
    if (record && !TuMoLocationData(*record).validate())
        editor->test();
    return editor;
}

int TuMoLocationEdit::currentID()
{
    return current.id();
}

bool TuMoLocationEdit::isModified()
{
    return current != saved;
}

void TuMoLocationEdit::updateWidgets()
{
    // Filled quietly: a venue whose club is gone shows no club but keeps its own.
    const QuietFilling quiet({nameEdit, streetEdit, codeEdit, cityEdit, phoneEdit, clubBox});
    nameEdit->setText(current.name());
    streetEdit->setText(current.street());
    codeEdit->setText(current.code());
    cityEdit->setText(current.city());
    phoneEdit->setText(current.phone());
    clubBox->setCurrentVerein(current.club());
}

void TuMoLocationEdit::slotName(const QString &text)
{
    current.setName(text);
}

void TuMoLocationEdit::slotStreet(const QString &text)
{
    current.setStreet(text);
}

void TuMoLocationEdit::slotCode(const QString &text)
{
    current.setCode(text);
}

void TuMoLocationEdit::slotCity(const QString &text)
{
    current.setCity(text);
}

void TuMoLocationEdit::slotPhone(const QString &text)
{
    current.setPhone(text);
}

void TuMoLocationEdit::slotClub(int ID)
{
    current.setClub(ID);
}

void TuMoLocationEdit::message(QMessageBox::Icon icon, const QString &text)
{
    Prompter::instance()->message(this, icon, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void TuMoLocationEdit::test()
{
    current.validate();
    const int flags = current.flags();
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
    if (!current.validate()) {
        test();
        return false;
    }
    bool ok;
    if (current.id() == 0) {
        ok = tumoDb && tumoDb->addLocation(current) >= 1;
        // Nothing was stored: the venue stays a new one.
        if (!ok)
            current.setId(0);
    } else {
        ok = tumoDb && tumoDb->updateLocation(current);
    }
    if (!ok) {
        message(QMessageBox::Critical, plainMessageText(tumoDb ? tumoDb->lastErrorText() : QString()));
        return false;
    }
    saved = current;
    updateWidgets();
    if (outsideRecord)
        *outsideRecord = current;
    return true;
}

void TuMoLocationEdit::undoAll()
{
    current = saved;
    updateWidgets();
}

void TuMoLocationEdit::slotLocationChanged(int ID)
{
    if (ID == 0 || ID != current.id())
        return;
    TuMoLocationData stored;
    if (!tumoDb->getLocation(stored, ID))
        return;
    saved = stored;
    if (saved == current)
        return;
    message(QMessageBox::Warning, tr("Daten NEU aus der Datenbank übernommen !"));
    current = saved;
    updateWidgets();
}

void TuMoLocationEdit::slotLocationRemoved(int ID)
{
    if (ID == 0 || ID != current.id())
        return;
    if (askToKeepRemovedRecord(this)) {
        current.setId(0);
        save();
        return;
    }
    saved = current;
    close();
}
