#ifndef WETTKAMPFEDIT_H
#define WETTKAMPFEDIT_H

#include "competition.h"

#include <QDate>
#include <QGroupBox>
#include <QList>
#include <QPointer>

#include <functional>

class AddressDB;
class KesuDBSelector;
class QDateEdit;
class QLineEdit;
class QToolButton;
struct KesuDBString;

// The box in which a competition event of the register is chosen by name, and its date,
// place and organiser are shown and edited; it saves the event as a new one or over the
// chosen one, removes it, and can look events of the shown date up on the web calendars.
// The registration panel names the tournament of a registration with it. A stored event
// whose date has passed is shown with its own date: the box never moves a stored date
// without the user changing it.
class WettkampfEdit : public QGroupBox
{
    Q_OBJECT

public:
    // Builds the web lookup dialog. It has the slot search(QDate from, QDate to, int kind)
    // and the signal WettkampfSelected(Competition). Filled by the program when the web
    // calendars are there; without it the lookup button is disabled.
    using LookupFactory = std::function<QWidget *(QWidget *parent)>;
    static void setLookupFactory(const LookupFactory &factory);

    // `db` may be null: then the box only edits its record.
    WettkampfEdit(QWidget *parent, AddressDB *db, bool withButtons, bool singleMode);
    ~WettkampfEdit() override;

    // Runs the chooser's save (with its questions).
    void save();
    int currentID();
    void setCurrentID(int id);
    // Shows an event, or clears the fields for null.
    void showCompetition(const Competition *c);
    // The event as shown, saved or not.
    const Competition &competition() const { return shown; }

    KesuDBSelector *chooser() const { return names; }
    QDateEdit *dateField() const { return dateEdit; }
    QLineEdit *placeField() const { return placeEdit; }
    QLineEdit *organiserField() const { return organiserEdit; }
    QToolButton *lookupButton() const { return searchButton; }
    QWidget *lookupDialog() const { return lookup; }

public slots:
    void slotWettkampfInput(const QString &input);
    void slotOrtInput(const QString &input);
    void slotVeranstalterInput(const QString &input);
    void slotDatumInput(const QDate &date);
    void update();
    void selected(const KesuDBString *entry);
    void checkEntryChanged(QString &text);
    void slotSave(int ID);
    void slotSave();
    void slotRemove();
    void slotUpdate();
    void searchHttp();
    void WettkampfSelected(const Competition &wettkampf);

private:
    void showDate(const QDate &date);

    Competition shown;
    bool singleMode;
    int singleID;
    AddressDB *db;
    QDateEdit *dateEdit;
    QLineEdit *placeEdit;
    QLineEdit *organiserEdit;
    KesuDBSelector *names;
    QToolButton *searchButton;
    QPointer<QWidget> lookup;
};

#endif // WETTKAMPFEDIT_H
