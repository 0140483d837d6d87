/*
 * Edits one person in a scrolling form. Each widget's change slot writes into the working record,
 * and showData fills every widget from it. save runs checkData, offers to join the person with a
 * matching stored one, then adds or updates the person in the database and takes the result as the
 * saved state. saved holds the state last loaded or stored; checkData skips the search for
 * duplicates while the identity still equals it. Database change and removal signals for the shown
 * person either refresh the form or reach recordRemovedElsewhere, and the joining flag holds back
 * the removal while a join is running.
 */
#include "sportleredit.h"

#include "actiontexts.h"
#include "addressdb.h"
#include "editorhelpers.h"
#include "kesuicon.h"
#include "kesuprops.h"
#include "kesutoucharea.h"
#include "languageselector.h"
#include "nationselector.h"
#include "prompter.h"
#include "showmessage.h"
#include "texthelpers.h"
#include "ucilicence.h"
#include "ucivalidator.h"
#include "vereinselector.h"
#include "wertungsbogen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The licence field's validator. An empty field counts as unfinished rather than wrong,
// so that a licence typed by mistake can be deleted again (a wrong text would be refused
// as the user deletes its last character).
class LicenceFieldValidator : public UCIValidator
{
public:
    explicit LicenceFieldValidator(QObject *parent) : UCIValidator(parent) {}

    State validate(QString &input, int &pos) const override
    {
        const State state = UCIValidator::validate(input, pos);
        return input.isEmpty() ? Intermediate : state;
    }
};

QLabel *rightLabel(const QString &text, QWidget *parent, Qt::Alignment vertical = Qt::AlignVCenter)
{
    QLabel *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | vertical);
    return label;
}

// Number fields ask the input method for digits; every field turns predictive text off.
QLineEdit *lineEdit(QWidget *parent, const char *name, bool numbers = false)
{
    QLineEdit *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setInputMethodHints(numbers ? Qt::ImhNoPredictiveText | Qt::ImhPreferNumbers : Qt::ImhNoPredictiveText);
    return edit;
}

QHBoxLayout *rowBox()
{
    QHBoxLayout *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

// mode goes to RecordEditor. An id above 0 loads that person, copy turns the loaded person into a
// new one, and club presets the club of a person who has none.
SportlerEdit::SportlerEdit(AddressDB *db, int mode, int id, bool copy, int club)
    : RecordEditor(db, mode), externalRecord(nullptr), same(-1), joining(false), firstNameEdit(nullptr),
      familyNameEdit(nullptr), birthdayEdit(nullptr), genderGroup(nullptr), clubSelector(nullptr),
      nationSelector(nullptr), languageSelector(nullptr), uciEdit(nullptr), uciValidator(nullptr),
      athleteBox(nullptr), commissaireBox(nullptr), responsibleBox(nullptr), emergencyContactEdit(nullptr),
      emergencyPhoneEdit(nullptr), streetEdit(nullptr), zipEdit(nullptr), cityEdit(nullptr), phoneEdit(nullptr),
      emailEdit(nullptr)
{
    if (db) {
        connect(db, &AddressDB::signalSportlerChanged, this, &SportlerEdit::slotSportlerChanged);
        connect(db, &AddressDB::signalSportlerRemoved, this, &SportlerEdit::slotSportlerRemoved);
    }
    setWindowTitle(tr("%1 Person").arg(QStringLiteral("DaGi2008-Qt")));
    // A failed read is reported, and the editor goes on with whatever working then holds.
    if (id > 0 && db && !db->getAthlete(working, id))
        reportUnreadable(db);
    saved = working;
    // The prefixed names become the saved state, while only working gets ID 0. The copy therefore
    // differs from saved in its ID alone.
    if (copy) {
        working.setFirstName(QStringLiteral("Kopie: ") + working.firstName());
        working.setFamilyName(QStringLiteral("Kopie: ") + working.familyName());
        saved = working;
        working.setId(0);
    }
    // After the saved copy was taken, so that a new person with a preset club counts as
    // modified.
    if (working.clubId() == 0 && club != 0)
        working.setClubId(club);
    buildWindow();
    showData();
}

SportlerEdit::~SportlerEdit()
{
    // QDialog hides the window after this destructor has run; the licence field, when it
    // has the focus, then finishes its editing into a person that is already gone.
    if (uciEdit)
        uciEdit->disconnect(this);
    delete uciValidator;
}

// All fields are created here, before showData, which uses every widget pointer without checking
// it.
void SportlerEdit::buildWindow()
{
    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *content = new QWidget;
    QVBoxLayout *box = new QVBoxLayout(content);
    QGridLayout *grid = new QGridLayout;
    grid->setSpacing(5);
    box->addLayout(grid);

    firstNameEdit = lineEdit(content, "firstName");
    connect(firstNameEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotVornameInput);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelFirstName), content), 0, 0);
    grid->addWidget(firstNameEdit, 0, 1);

    familyNameEdit = lineEdit(content, "familyName");
    connect(familyNameEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotNachnameInput);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelFamilyName), content), 1, 0);
    grid->addWidget(familyNameEdit, 1, 1);

    QPushButton *swap = new QPushButton(content);
    swap->setObjectName(QStringLiteral("swapNames"));
    const QIcon swapIcon = kesuIcon(KesuIconCurvedArrow);
    swap->setIcon(swapIcon);
    swap->setIconSize(swapIcon.actualSize(QSize(100, 100)));
    connect(swap, &QPushButton::clicked, this, &SportlerEdit::swapNames);
    // The swap button spans the first two rows, next to both name fields.
    grid->addWidget(swap, 0, 2, 2, 1);

    QHBoxLayout *birthRow = rowBox();
    birthdayEdit = new QDateEdit(content);
    birthdayEdit->setObjectName(QStringLiteral("birthday"));
    birthdayEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(birthdayEdit, &QDateEdit::dateChanged, this, &SportlerEdit::slotGebDateInput);
    birthRow->addWidget(birthdayEdit, 5);
    genderGroup = new QButtonGroup(this);
    genderGroup->setExclusive(true);
    QRadioButton *male = new QRadioButton(AddressDB::labelText(AddressDB::LabelMale), content);
    male->setObjectName(QStringLiteral("male"));
    QRadioButton *female = new QRadioButton(AddressDB::labelText(AddressDB::LabelFemale), content);
    female->setObjectName(QStringLiteral("female"));
    // Button IDs 1 and 2 are the gender values: showData picks the button by working.gender(), and
    // the slot turns the clicked ID back into a gender.
    genderGroup->addButton(male, 1);
    genderGroup->addButton(female, 2);
    connect(genderGroup, &QButtonGroup::idClicked, this, &SportlerEdit::slotGeschlechtInput);
    birthRow->addWidget(male);
    birthRow->addWidget(female);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelBorn), content), 2, 0);
    grid->addLayout(birthRow, 2, 1, 1, 2);

    clubSelector = new VereinSelector(content, db, false);
    clubSelector->setObjectName(QStringLiteral("club"));
    connect(clubSelector, &VereinSelector::vereinSelected, this, &SportlerEdit::slotVereinInput);
    grid->addWidget(rightLabel(Wertungsbogen::text(Wertungsbogen::SheetClub), content), 3, 0);
    grid->addWidget(clubSelector, 3, 1, 1, 2);

    QHBoxLayout *nationRow = rowBox();
    // The selector starts with the loaded person's code; showData sets it again through showCode.
    nationSelector = new NationSelector(content, working.nation());
    nationSelector->setObjectName(QStringLiteral("nation"));
    // editTextChanged carries chosen entries as well as typed text into working.
    connect(nationSelector, &QComboBox::editTextChanged, this, &SportlerEdit::slotNationInput);
    nationRow->addWidget(nationSelector, 0);
    languageSelector = new LanguageSelector(content, QString());
    languageSelector->setObjectName(QStringLiteral("language"));
    connect(languageSelector, &QComboBox::editTextChanged, this, &SportlerEdit::slotLanguageInput);
    nationRow->addWidget(languageSelector, 2);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelNation) + QStringLiteral(" / ") + tr("Sprache"), content), 4, 0);
    grid->addLayout(nationRow, 4, 1, 1, 2);

    uciEdit = lineEdit(content, "uciId", true);
    uciEdit->setMaxLength(11);
    uciValidator = new LicenceFieldValidator(uciEdit);
    uciEdit->setValidator(uciValidator);
    connect(uciEdit, &QLineEdit::editingFinished, this, &SportlerEdit::slotLizenseInput);
    // Also while typing: an unfinished licence is typed data too and must count as a
    // change, or closing would drop it without a question.
    connect(uciEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotLizenseInput);
    grid->addWidget(rightLabel(Wertungsbogen::text(Wertungsbogen::SheetUciId), content), 5, 0);
    grid->addWidget(uciEdit, 5, 1, 1, 2);

    QVBoxLayout *roles = new QVBoxLayout;
    roles->setContentsMargins(0, 0, 0, 0);
    roles->setSpacing(0);
    // Each role is a check box followed by a 16-pixel icon. Every box calls attributeChanged,
    // which rebuilds all role bits from the three boxes.
    auto roleBox = [this, content](QHBoxLayout *line, const QString &text, const char *name, int icon) {
        QCheckBox *check = new QCheckBox(text, content);
        check->setObjectName(QLatin1String(name));
        connect(check, &QCheckBox::stateChanged, this, &SportlerEdit::attributeChanged);
        line->addWidget(check);
        QLabel *picture = new QLabel(content);
        picture->setPixmap(kesuIcon(icon).pixmap(16, 16));
        line->addWidget(picture);
        line->addStretch(1);
        return check;
    };
    QHBoxLayout *firstRoles = rowBox();
    firstRoles->setSpacing(0);
    athleteBox = roleBox(firstRoles, tr("Sportler"), "roleAthlete", 78);
    commissaireBox = roleBox(firstRoles, tr("Kommissär"), "roleCommissaire", 79);
    QHBoxLayout *secondRoles = rowBox();
    secondRoles->setSpacing(0);
    responsibleBox = roleBox(secondRoles, tr("Verantwortlicher"), "roleResponsible", 80);
    roles->addLayout(firstRoles);
    roles->addLayout(secondRoles);
    grid->addLayout(roles, 6, 1, 1, 2);

    QLabel *emergency = new QLabel(QStringLiteral("<b>") + tr("Notfall"), content);
    emergency->setAlignment(Qt::AlignCenter);
    grid->addWidget(emergency, 7, 0, 1, 3);

    emergencyContactEdit = lineEdit(content, "emergencyContact");
    connect(emergencyContactEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotEmergencyPOCInput);
    grid->addWidget(rightLabel(tr("Kontaktperson") + QLatin1Char(':'), content), 8, 0);
    grid->addWidget(emergencyContactEdit, 8, 1, 1, 2);

    emergencyPhoneEdit = lineEdit(content, "emergencyPhone", true);
    connect(emergencyPhoneEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotEmergencyPhoneInput);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelPhone), content), 9, 0);
    grid->addWidget(emergencyPhoneEdit, 9, 1, 1, 2);

    QLabel *address = new QLabel(QStringLiteral("<b>") + tr("Adresse"), content);
    address->setAlignment(Qt::AlignCenter);
    grid->addWidget(address, 10, 0, 1, 3);

    streetEdit = lineEdit(content, "street");
    connect(streetEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotStrInput);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelStreet), content), 11, 0);
    grid->addWidget(streetEdit, 11, 1, 1, 2);

    QFrame *zipFrame = new QFrame(content);
    QHBoxLayout *zipRow = new QHBoxLayout(zipFrame);
    zipRow->setContentsMargins(0, 0, 0, 0);
    zipRow->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelPostCode), zipFrame));
    zipEdit = lineEdit(zipFrame, "zip");
    connect(zipEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotPLZInput);
    zipRow->addWidget(zipEdit);
    const QFontMetrics metrics(font());
    // The frame is fixed at 1.2 times the width of the post-code label plus 1.2 times that of an
    // eight-character sample, so the field does not grow with the window.
    zipFrame->setFixedWidth(int(1.2 * metrics.horizontalAdvance(AddressDB::labelText(AddressDB::LabelPostCode)))
                            + int(1.2 * metrics.horizontalAdvance(QStringLiteral("D-888888"))));
    grid->addWidget(zipFrame, 12, 0);
    QHBoxLayout *cityRow = rowBox();
    cityRow->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelCity), content));
    cityEdit = lineEdit(content, "city");
    connect(cityEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotOrtInput);
    cityRow->addWidget(cityEdit);
    grid->addLayout(cityRow, 12, 1, 1, 2);

    phoneEdit = lineEdit(content, "phone", true);
    connect(phoneEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotTelInput);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelPhone), content), 13, 0);
    grid->addWidget(phoneEdit, 13, 1, 1, 2);

    emailEdit = lineEdit(content, "email");
    connect(emailEdit, &QLineEdit::textChanged, this, &SportlerEdit::slotEmailInput);
    grid->addWidget(rightLabel(AddressDB::labelText(AddressDB::LabelEmail), content), 14, 0);
    grid->addWidget(emailEdit, 14, 1, 1, 2);

    box->addStretch(10);
    QHBoxLayout *bottom = new QHBoxLayout;
    QPushButton *next = new QPushButton(kesuIcon(KesuIconNew), ActionTexts::text(KesuActionNew), content);
    next->setObjectName(QStringLiteral("newPerson"));
    connect(next, &QPushButton::clicked, this, &SportlerEdit::editNext);
    bottom->addWidget(next);
    bottom->addStretch(1);
    buttonRow(bottom, HelpButton | SaveButton);
    box->addLayout(bottom);
    area->setWidget(content);
}

SportlerEdit *SportlerEdit::open(AddressDB *db, int mode, int id, bool copy, int club)
{
    // A club below 1 means none was given, and the default club from KesuProps is used instead.
    if (club < 1)
        club = KesuProps::defaultClub();
    // A copy passes 0 as the ID to raise by, not the original person's ID.
    return raiseOrCreate<SportlerEdit>("SportlerEdit", copy ? 0 : id, db, mode, id, copy, club);
}

SportlerEdit *SportlerEdit::openRecord(AddressDB *db, Athlete *record)
{
    // The editor opens empty and is then filled from the record. A record that fails checkData
    // goes straight into save, which shows its errors or offers to join it with the matching
    // person.
    SportlerEdit *editor = open(db, 0, 0, false, 0);
    editor->setRecord(record);
    if (record && !editor->checkData())
        editor->save();
    return editor;
}

void SportlerEdit::setRecord(Athlete *record)
{
    // A null record leaves the form as it is but still replaces the record that save writes back
    // into.
    if (record) {
        working = *record;
        showData();
    }
    externalRecord = record;
}

void SportlerEdit::showData()
{
    {
        // Quiet filling covers only this block; the gender and club steps below run after it has
        // ended.
        const QuietFilling quiet({firstNameEdit, familyNameEdit, streetEdit, zipEdit, cityEdit, phoneEdit, emailEdit,
                                  clubSelector, nationSelector, languageSelector, uciEdit, emergencyContactEdit,
                                  emergencyPhoneEdit, athleteBox, commissaireBox, responsibleBox, birthdayEdit});
        firstNameEdit->setText(working.firstName());
        familyNameEdit->setText(working.familyName());
        streetEdit->setText(working.street());
        zipEdit->setText(working.zip());
        cityEdit->setText(working.city());
        phoneEdit->setText(working.phone());
        emailEdit->setText(working.email());
        qDebug().noquote() << "VEREIN: " << working.clubId() << working.nation();
        clubSelector->setCurrentVerein(working.clubId());
        nationSelector->showCode(working.nation());
        languageSelector->setCurrentLanguage(working.language());
        uciEdit->setText(working.uciId());
        emergencyContactEdit->setText(working.emergencyContact());
        emergencyPhoneEdit->setText(working.emergencyPhone());
        athleteBox->setChecked(working.attributes() & Athlete::RoleAthlete);
        commissaireBox->setChecked(working.attributes() & Athlete::RoleCommissaire);
        responsibleBox->setChecked(working.attributes() & Athlete::RoleResponsible);
        // Something must show; the shown date is taken only once the user changes it.
        birthdayEdit->setDate(working.birthday().isValid() ? working.birthday() : QDate(1900, 1, 1));
    }

    // Gender 1 or 2 checks its button. Any other value clears the checked button, which an
    // exclusive group allows only while exclusivity is briefly off.
    if (QAbstractButton *button = genderGroup->button(working.gender())) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = genderGroup->checkedButton()) {
        genderGroup->setExclusive(false);
        checked->setChecked(false);
        genderGroup->setExclusive(true);
    }

    // A new person, and one whose club is not listed, takes the club shown, and with it
    // the club's nation when it has none; a stored person stays as it is.
    if (working.id() <= 0 || working.clubId() != clubSelector->currentID())
        slotVereinInput(clubSelector->currentID());
}

// Returns true when the person passes its own check, has a role, and either kept its identity
// since the last save or matches nobody stored. When it matches someone, same gets that ID and the
// result is false. Otherwise errors collects one line per failed check.
bool SportlerEdit::checkData()
{
    errors.clear();
    // same is reset on every call, so a match from an earlier check never reaches save.
    same = -1;
    const bool ok = working.check();
    if (ok && working.attributes() != 0) {
        // The identity did not change since the last load or save.
        if (working.isSame(saved))
            return true;
        KesuDBList<Athlete> persons;
        db->getPersons(persons);
        // An exact match from findSameAndTell takes precedence over a similar one from
        // findSimilar.
        const Athlete *found = findSameAndTell(persons, working);
        if (!found)
            found = persons.findSimilar(working);
        if (found) {
            same = found->id();
            return false;
        }
        return true;
    }

    // Each set check flag adds its message: flags with BadName and NoClub give two lines, each
    // ending in <br>.
    const quint16 flags = working.checkFlags();
    const struct {
        int flag;
        const char *text;
    } messages[] = {
        {Person::BadName, QT_TR_NOOP("Der Sportler MUSS einen Namen und Vornamen haben!")},
        {Athlete::NoClub, QT_TR_NOOP("Der Sportler MUSS einem Verein zugeordnet sein!")},
        {Person::BadBirthday, QT_TR_NOOP("Der Sportler hat keinen gültigen Jahrgang!")},
        {Person::BadGender, QT_TR_NOOP("Der Sportler hat kein gültiges Geschlecht!")},
        {Person::BadNation, QT_TR_NOOP("Der Sportler hat keine gültige Nation!")},
        {Athlete::BadLicence, QT_TR_NOOP("Der Sportler hat keine gültige UCI-ID!")},
        {Athlete::NoEmail, QT_TR_NOOP("Verantwortliche benötigen eine gültige email!")},
    };
    for (const auto &message : messages) {
        if (flags & message.flag)
            errors += tr(message.text) + QStringLiteral("<br>");
    }
    // A missing role is an error of its own, added even when every check flag is clear.
    if (working.attributes() == 0)
        errors += tr("Die Person MUSS eine Funktion (Sportler/Kommissär/Verantwortlicher) haben!") + QStringLiteral("<br>");
    return false;
}

bool SportlerEdit::save()
{
    const bool ok = checkData();
    // A failure without a match shows the errors. A failure with a match (same of 1 or more)
    // instead asks whether to join the two.
    if (!ok && same < 1) {
        message(QMessageBox::Critical, errors);
        return false;
    }
    if (!ok) {
        if (Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
                                          tr("Sind die Sportler identisch und können zusammengeführt werden ?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return false;
        // After a join, working holds the kept person with its ID, so the update below writes to
        // that person.
        if (!joinWithSame())
            return false;
    }
    // A positive ID updates and ID 0 adds; a negative ID writes nothing but is still taken as
    // saved.
    if (working.id() > 0) {
        if (!db->updateAthlete(working)) {
            message(QMessageBox::Critical, plainMessageText(db->lastErrorText()));
            return false;
        }
    } else if (working.id() == 0) {
        // A result below 1 counts as failure.
        if (db->addAthlete(working) < 1) {
            // Nothing was stored: the person stays a new one, so that the next save
            // tries again.
            working.setId(0);
            message(QMessageBox::Critical, plainMessageText(db->lastErrorText()));
            return false;
        }
    }
    saved = working;
    // The caller's record from openRecord receives the stored state as well.
    if (externalRecord)
        *externalRecord = working;
    return true;
}

// Joins the edited person with the match in same. A stored person is joined in the database, where
// joinSportler gives the ID kept; a new person simply takes over the match. Either way the kept
// person is read back and becomes both working and saved.
bool SportlerEdit::joinWithSame()
{
    // joining keeps slotSportlerRemoved from reacting while the join removes one of the two
    // persons.
    joining = true;
    int kept = same;
    const int own = working.id();
    if (own > 0) {
        kept = db->joinSportler(same, own);
        const QString refusal = db->lastErrorText();
        // The register refuses to remove a person that is still in use; then the two
        // stay apart and the editor keeps what it shows.
        const int removed = kept == own ? same : own;
        Athlete stillThere;
        if (removed != kept && db->getAthlete(stillThere, removed)) {
            joining = false;
            message(QMessageBox::Critical,
                    plainMessageText(tr("Die Sportler konnten nicht zusammengeführt werden:\n") + refusal));
            return false;
        }
    }
    Athlete stored;
    if (!db->getAthlete(stored, kept)) {
        joining = false;
        message(QMessageBox::Critical, plainMessageText(db->lastErrorText()));
        return false;
    }
    working = stored;
    working.setId(kept);
    saved = working;
    showData();
    joining = false;
    return true;
}

// A change of the shown person is taken into working and shown with a warning. A stored record
// equal to working changes nothing.
void SportlerEdit::slotSportlerChanged(int ID)
{
    if (!showsStored(ID))
        return;
    Athlete stored;
    if (!db->getAthlete(stored, ID) || !(stored != working))
        return;
    // Unlike the other editors, the saved state stays as it was.
    message(QMessageBox::Warning, tr("Sportlerdaten NEU aus der Datenbank übernommen !"));
    working = stored;
    showData();
}

void SportlerEdit::slotSportlerRemoved(int ID)
{
    // During a join the removal is expected and ignored.
    if (showsStored(ID) && !joining)
        recordRemovedElsewhere();
}

void SportlerEdit::editNext()
{
    // Working and saved are cleared for a new person only when askForSave lets the editor go on.
    if (!askForSave())
        return;
    working.clear();
    saved.clear();
    showData();
}

void SportlerEdit::slotVornameInput(const QString &text)
{
    working.setFirstName(text);
}

void SportlerEdit::slotNachnameInput(const QString &text)
{
    working.setFamilyName(text);
}

void SportlerEdit::swapNames()
{
    // The texts are swapped in the fields, whose change slots then write both names into working.
    const QString first = firstNameEdit->text();
    firstNameEdit->setText(familyNameEdit->text());
    familyNameEdit->setText(first);
}

void SportlerEdit::slotGebDateInput(const QDate &date)
{
    working.setBirthday(date);
    qDebug() << "SportlerEdit::slotGebDateInput" << date;
}

void SportlerEdit::slotGeschlechtInput(int id)
{
    // Button 2 gives gender 2; any other ID gives 1.
    working.setGender(id == 2 ? 2 : 1);
}

void SportlerEdit::slotVereinInput(int)
{
    const Club &club = clubSelector->currentVerein();
    // A club with an empty name is ignored, leaving the club and nation in working untouched.
    if (club.name().isEmpty())
        return;
    working.setClubId(club.id());
    qDebug().noquote() << "slotVereinInput: " << club.nation() << working.nation();
    // Only a person without a nation takes the club's nation.
    if (working.nation().isEmpty()) {
        nationSelector->showCode(club.nation());
        // Also when the selector showed that code already and so reported nothing.
        working.setNation(nationSelector->currentText());
    }
}

void SportlerEdit::slotNationInput(const QString &text)
{
    working.setNation(text);
}

void SportlerEdit::slotLanguageInput(const QString &text)
{
    working.setLanguage(text);
}

void SportlerEdit::slotLizenseInput()
{
    QString licence;
    // The field's text passes through cleanLicence before it is stored. This runs on every
    // keystroke and again when editing finishes.
    cleanLicence(licence, uciEdit->text());
    working.setUciId(licence);
}

void SportlerEdit::attributeChanged()
{
    // The bits are rebuilt from all three boxes, so any change yields the full set: athlete and
    // responsible checked give RoleAthlete | RoleResponsible.
    int bits = 0;
    if (athleteBox->isChecked())
        bits |= Athlete::RoleAthlete;
    if (commissaireBox->isChecked())
        bits |= Athlete::RoleCommissaire;
    if (responsibleBox->isChecked())
        bits |= Athlete::RoleResponsible;
    working.setAttributeBits(bits);
}

void SportlerEdit::slotEmergencyPOCInput(const QString &text)
{
    working.setEmergencyContact(text);
}

void SportlerEdit::slotEmergencyPhoneInput(const QString &text)
{
    working.setEmergencyPhone(text);
}

void SportlerEdit::slotStrInput(const QString &text)
{
    working.setStreet(text);
}

void SportlerEdit::slotPLZInput(const QString &text)
{
    working.setZip(text);
}

void SportlerEdit::slotOrtInput(const QString &text)
{
    working.setCity(text);
}

void SportlerEdit::slotTelInput(const QString &text)
{
    working.setPhone(text);
}

void SportlerEdit::slotEmailInput(const QString &text)
{
    working.setEmail(text);
}
