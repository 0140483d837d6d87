/*
 * Builds the club group box in one of two layouts, fixed once in the constructor. The editing
 * layout has fields whose change signals each write a simplified value straight into the caller's
 * Club. The selecting layout has a club selector, read-only federation and number, and a
 * single-club check box. Widgets that are not part of the chosen layout stay null, and updateAll
 * and slotSingleVerein check for that. In the selecting layout a selection replaces the whole
 * record from the register, shows it, emits vereinSelected and then re-evaluates the single-club
 * filter.
 */
#include "vereinview.h"

#include "addressdb.h"
#include "blobhelpers.h"
#include "club.h"
#include "editorhelpers.h"
#include "kesulineedit.h"
#include "kesuprops.h"
#include "logoinput.h"
#include "nationselector.h"
#include "wertungsbogen.h"
#include "vereinselector.h"

#include <QCheckBox>
#include <QDebug>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

VereinView::VereinView(QWidget *parent, AddressDB *db, Club *club, bool selectable)
    : QGroupBox(parent), db(db), club(club), name(nullptr), nation(nullptr), federation(nullptr), number(nullptr),
      logo(nullptr), selector(nullptr), singleBox(nullptr), lastSingleVerein(0)
{
    setTitle(Wertungsbogen::text(Wertungsbogen::SheetClub));
    QFormLayout *form = new QFormLayout(this);
    if (!selectable) {
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("clubName"));
        name->setInputMethodHints(Qt::ImhNoPredictiveText);
        connect(name, &QLineEdit::textChanged, this, &VereinView::slotVereinInput);
        form->addRow(Wertungsbogen::text(Wertungsbogen::SheetClub), name);

        nation = new NationSelector(this, QString());
        nation->setObjectName(QStringLiteral("clubNation"));
        connect(nation, &QComboBox::editTextChanged, this, &VereinView::slotNationInput);
        form->addRow(AddressDB::labelText(AddressDB::LabelNation), nation);

        federation = new KesuLineEdit(this);
        federation->setObjectName(QStringLiteral("clubFederation"));
        federation->setDisplayOnly(false);
        connect(federation, &QLineEdit::textChanged, this, &VereinView::slotVerbandInput);
        form->addRow(Wertungsbogen::text(Wertungsbogen::SheetFederation), federation);

        number = new KesuLineEdit(this);
        number->setObjectName(QStringLiteral("clubNumber"));
        number->setDisplayOnly(false);
        connect(number, &QLineEdit::textChanged, this, &VereinView::slotNummerInput);
        form->addRow(tr("Nummer:"), number);

        logo = new LogoInput(this, QSize(75, 75), true);
        logo->setObjectName(QStringLiteral("clubLogo"));
        logo->setMaxSize(defaultLogoSize());
        connect(logo, &LogoInput::logoChanged, this, &VereinView::slotLogoInput);
        form->addRow(new QLabel(QStringLiteral("Logo:"), this), logo);
    } else {
        selector = new VereinSelector(this, db, false);
        selector->setObjectName(QStringLiteral("clubSelector"));
        connect(selector, &VereinSelector::vereinSelected, this, qOverload<int>(&VereinView::vereinSelected));
        // The connection above is made first because setCurrentVerein reports the club right away;
        // the caller's record is therefore loaded with the default club during construction.
        selector->setCurrentVerein(KesuProps::defaultClub());
        form->addRow(Wertungsbogen::text(Wertungsbogen::SheetClub), selector);

        federation = new KesuLineEdit(this);
        federation->setObjectName(QStringLiteral("clubFederation"));
        // In the selecting layout federation and number only show the chosen club's values and
        // have no input slots connected, so nothing typed could reach the record.
        federation->setReadOnly(true);
        form->addRow(Wertungsbogen::text(Wertungsbogen::SheetFederation), federation);

        number = new KesuLineEdit(this);
        number->setObjectName(QStringLiteral("clubNumber"));
        number->setReadOnly(true);
        form->addRow(tr("Nummer:"), number);

        singleBox = new QCheckBox(tr("nur dieser Verein"), this);
        singleBox->setObjectName(QStringLiteral("singleClub"));
        connect(singleBox, &QCheckBox::toggled, this, &VereinView::slotSingleVerein);
        form->addRow(singleBox);
    }
    // Shows the record's current values in whichever widgets this layout created.
    updateAll();
}

VereinView::~VereinView() = default;

void VereinView::updateAll()
{
    // Filled quietly: the record keeps what it holds, also texts with surplus blanks and
    // a logo whose bytes are not what the logo input would write.
    const QuietFilling quiet({nation, name, federation, number, logo});
    if (nation)
        nation->showCode(club->nation());
    if (name)
        name->setText(club->name());
    if (federation)
        federation->setText(club->federation());
    if (number)
        number->setText(club->number());
    if (logo)
        logo->setLogo(club->logo());
}

void VereinView::emitFocused()
{
    emit focused();
}

void VereinView::mouseReleaseEvent(QMouseEvent *event)
{
    // A click anywhere on the box counts as taking focus, not only a click on one of its fields.
    emit focused();
    QGroupBox::mouseReleaseEvent(event);
}

void VereinView::slotNationInput(const QString &text)
{
    // Every text slot stores the simplified text, so "  Mein   Verein " is kept as "Mein Verein",
    // while the field keeps showing what was typed.
    club->setNation(text.simplified());
}

void VereinView::slotVereinInput(const QString &text)
{
    club->setName(text.simplified());
}

void VereinView::slotVerbandInput(const QString &text)
{
    club->setFederation(text.simplified());
}

void VereinView::slotNummerInput(const QString &text)
{
    club->setNumber(text.simplified());
}

void VereinView::slotLogoInput()
{
    // Each change of the logo stores it newly encoded as PNG, whatever format the picture came in.
    club->setLogo(logo->logoData("PNG"));
}

void VereinView::vereinSelected(int ID)
{
    Club chosen;
    // An unknown ID or a missing register gives an empty club with ID 0, so a stale selection
    // clears the record instead of keeping the previous club.
    if (!db || !db->getVerein(chosen, ID))
        chosen = Club();
    *club = chosen;
    updateAll();
    emit vereinSelected();
    // This runs after the record changed, so with the box checked a new club sends the filter to
    // the new club's ID.
    slotSingleVerein();
}

void VereinView::slotSingleVerein()
{
    if (!singleBox)
        return;
    // For example, checked with club 7 gives 7 and unchecked gives 0; lastSingleVerein suppresses
    // repeats, so choosing club 7 again while checked emits nothing.
    const int id = singleBox->isChecked() ? club->id() : 0;
    if (id == lastSingleVerein)
        return;
    lastSingleVerein = id;
    qDebug("slotSingleVerein: %d", id);
    emit singleVerein(id);
}
