#ifndef SPORTLEREDIT_H
#define SPORTLEREDIT_H

#include "athlete.h"
#include "recordeditor.h"

#include <QString>

class LanguageSelector;
class NationSelector;
class QButtonGroup;
class QCheckBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QPushButton;
class UCIValidator;
class VereinSelector;

// The editor of one person of the register: an athlete, a commissaire or a responsible
// person (roles may be combined), with names, birth date, gender, club, nation, language,
// UCI-ID, emergency contact and address. It creates, changes and copies persons, checks a
// person before storing it, and merges it with an identical person already stored when
// the user agrees. It follows the changes and removals other windows make to its person.
class SportlerEdit : public RecordEditor<Athlete>
{
    Q_OBJECT

public:
    // `club` presets the club of a new person; below 1 the default club of the file.
    SportlerEdit(AddressDB *db, int mode, int id, bool copy, int club);
    ~SportlerEdit() override;

    // The open editor of a stored person is raised; new persons and copies get a new one.
    static SportlerEdit *open(AddressDB *db, int mode, int id, bool copy, int club);
    // A new editor filled with a person of another source (an import); a person that does
    // not pass the check is saved at once, so that its faults or its duplicate show first.
    // A successful save writes the stored person back into *record.
    static SportlerEdit *openRecord(AddressDB *db, Athlete *record);

    // Shows the person (unless null) and makes it the write-back target of save().
    void setRecord(Athlete *record);
    void showData() override;
    // The record check; false with errorText() filled, or with sameID() set to a stored
    // person that is the same.
    bool checkData();
    // Replaces the person by the stored one it is the same as, merging the two records.
    bool joinWithSame();

    const QString &errorText() const { return errors; }
    int sameID() const { return same; }

public slots:
    void slotSportlerChanged(int ID);
    void slotSportlerRemoved(int ID);
    bool save() override;
    // "Neu": settles the changes, then an empty person of the club shown.
    void editNext();

    void slotVornameInput(const QString &text);
    void slotNachnameInput(const QString &text);
    void swapNames();
    void slotGebDateInput(const QDate &date);
    void slotGeschlechtInput(int id);
    void slotVereinInput(int id);
    void slotNationInput(const QString &text);
    void slotLanguageInput(const QString &text);
    void slotLizenseInput();
    void attributeChanged();
    void slotEmergencyPOCInput(const QString &text);
    void slotEmergencyPhoneInput(const QString &text);
    void slotStrInput(const QString &text);
    void slotPLZInput(const QString &text);
    void slotOrtInput(const QString &text);
    void slotTelInput(const QString &text);
    void slotEmailInput(const QString &text);

private:
    void buildWindow();

    Athlete *externalRecord;
    QString errors;
    int same;
    bool joining;

    QLineEdit *firstNameEdit;
    QLineEdit *familyNameEdit;
    QDateEdit *birthdayEdit;
    QButtonGroup *genderGroup;
    VereinSelector *clubSelector;
    NationSelector *nationSelector;
    LanguageSelector *languageSelector;
    QLineEdit *uciEdit;
    UCIValidator *uciValidator;
    QCheckBox *athleteBox;
    QCheckBox *commissaireBox;
    QCheckBox *responsibleBox;
    QLineEdit *emergencyContactEdit;
    QLineEdit *emergencyPhoneEdit;
    QLineEdit *streetEdit;
    QLineEdit *zipEdit;
    QLineEdit *cityEdit;
    QLineEdit *phoneEdit;
    QLineEdit *emailEdit;
};

#endif // SPORTLEREDIT_H
