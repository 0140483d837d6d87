/*
 * Builds a grid of seven contact fields in a group box and keeps them in step with the club's
 * contact record. Each field's textChanged goes to a slot that calls the matching setter on
 * club->contact(), while updateAll() fills the fields with their signals blocked, so only typing
 * writes the record. In read-only mode, clicks on the fields reach focused() through
 * emitFocused(), and clicks on the box itself through mouseReleaseEvent().
 */
#include "ansprechpartnerview.h"

#include "addressdb.h"
#include "club.h"
#include "kesulineedit.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

AnsprechpartnerView::AnsprechpartnerView(QWidget *parent, Club *club, bool readOnly)
    : QGroupBox(parent), club(club)
{
    setTitle(AddressDB::labelText(AddressDB::LabelContact));
    setFocusPolicy(Qt::ClickFocus);
    QGridLayout *grid = new QGridLayout(this);
    grid->setSpacing(2);

    // Fields made here are parented to the box, so setDisplayOnly() finds the box's emitFocused()
    // slot and connects them to it.
    auto field = [this](const char *objectName) {
        KesuLineEdit *edit = new KesuLineEdit(this);
        edit->setObjectName(QLatin1String(objectName));
        return edit;
    };
    // The owner is passed in because the ZIP and city labels belong to their row containers, not
    // to the box.
    auto label = [this](int number, QWidget *owner) {
        QLabel *text = new QLabel(AddressDB::labelText(number), owner);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return text;
    };

    name = field("contactName");
    grid->addWidget(label(1, this), 0, 0);
    grid->addWidget(name, 0, 1);

    street = field("contactStreet");
    grid->addWidget(label(2, this), 1, 0);
    grid->addWidget(street, 1, 1);

    // ZIP and city share grid row 2, each in its own container with its label, so the ZIP sits in
    // the label column and the city in the field column.
    QWidget *zipBox = new QWidget(this);
    QHBoxLayout *zipRow = new QHBoxLayout(zipBox);
    zipRow->setContentsMargins(0, 0, 0, 0);
    QLabel *zipLabel = label(3, zipBox);
    zip = new KesuLineEdit(zipBox);
    zip->setObjectName(QStringLiteral("contactZip"));
    zipRow->addWidget(zipLabel);
    zipRow->addWidget(zip);
    const QFontMetrics metrics(font());
    // The width is 1.2 times the post-code label's advance plus 1.2 times a sample code's, each
    // truncated: advances of 50 and 70 pixels give 60 + 84 = 144.
    zipBox->setFixedWidth(int(1.2 * metrics.horizontalAdvance(AddressDB::labelText(AddressDB::LabelPostCode)))
                          + int(1.2 * metrics.horizontalAdvance(QStringLiteral("D-888888"))));
    grid->addWidget(zipBox, 2, 0);

    QWidget *cityBox = new QWidget(this);
    QHBoxLayout *cityRow = new QHBoxLayout(cityBox);
    cityRow->setContentsMargins(0, 0, 0, 0);
    city = new KesuLineEdit(cityBox);
    city->setObjectName(QStringLiteral("contactCity"));
    cityRow->addWidget(label(4, cityBox));
    cityRow->addWidget(city);
    grid->addWidget(cityBox, 2, 1);

    phone = field("contactPhone");
    grid->addWidget(label(5, this), 3, 0);
    grid->addWidget(phone, 3, 1);

    fax = field("contactFax");
    grid->addWidget(label(6, this), 4, 0);
    grid->addWidget(fax, 4, 1);

    email = field("contactEmail");
    grid->addWidget(label(7, this), 5, 0);
    grid->addWidget(email, 5, 1);

    for (KesuLineEdit *edit : {name, street, zip, city, phone, fax, email})
        edit->setDisplayOnly(readOnly);
    // The ZIP and city fields sit in containers without the slot; the view listens itself.
    if (readOnly) {
        connect(zip, &KesuLineEdit::focused, this, &AnsprechpartnerView::emitFocused);
        connect(city, &KesuLineEdit::focused, this, &AnsprechpartnerView::emitFocused);
    }

    // The name goes through setFullName(), which splits the text into the contact's names; the
    // other fields map one to one onto a setter.
    connect(name, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotFachwartInput);
    connect(zip, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotPLZInput);
    connect(city, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotOrtInput);
    connect(street, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotStrInput);
    connect(phone, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotTelInput);
    connect(fax, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotFaxInput);
    connect(email, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotEmailInput);
    // Runs after the connections, yet updateAll() blocks each field's signals, so filling does not
    // write back into the record.
    updateAll();
}

// The fields, labels and containers are Qt children of the box and are deleted with it.
AnsprechpartnerView::~AnsprechpartnerView() = default;

void AnsprechpartnerView::updateAll()
{
    const Athlete &contact = club->contact();
    // Shown quietly: the contact's names are split only where the user types a name, so
    // that showing a first name of two words never moves a word into the family name.
    auto show = [](KesuLineEdit *edit, const QString &text) {
        const QSignalBlocker quiet(edit);
        edit->setText(text);
    };
    show(name, contact.name());
    show(zip, contact.zip());
    show(city, contact.city());
    show(street, contact.street());
    show(phone, contact.phone());
    show(fax, contact.fax());
    show(email, contact.email());
}

void AnsprechpartnerView::emitFocused()
{
    // Relays the fields' focused() to the view's own signal, so the window around it listens to
    // one object.
    emit focused();
}

void AnsprechpartnerView::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted whether or not the view is read-only; the base class then handles the release.
    emit focused();
    QGroupBox::mouseReleaseEvent(event);
}

void AnsprechpartnerView::slotFachwartInput(const QString &text)
{
    // Each keystroke rewrites the contact at once; this view keeps no earlier value to go back to.
    club->contact().setFullName(text);
}

void AnsprechpartnerView::slotPLZInput(const QString &text)
{
    club->contact().setZip(text);
}

void AnsprechpartnerView::slotOrtInput(const QString &text)
{
    club->contact().setCity(text);
}

void AnsprechpartnerView::slotStrInput(const QString &text)
{
    club->contact().setStreet(text);
}

void AnsprechpartnerView::slotTelInput(const QString &text)
{
    club->contact().setPhone(text);
}

void AnsprechpartnerView::slotEmailInput(const QString &text)
{
    club->contact().setEmail(text);
}

void AnsprechpartnerView::slotFaxInput(const QString &text)
{
    club->contact().setFax(text);
}
