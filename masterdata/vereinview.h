#ifndef VEREINVIEW_H
#define VEREINVIEW_H

#include <QGroupBox>
#include <QString>

class AddressDB;
class Club;
class KesuLineEdit;
class LogoInput;
class NationSelector;
class QCheckBox;
class QLineEdit;
class VereinSelector;

// The group box that shows one club record and writes every change straight into it:
// name, nation, federation, number and logo when editing; in its selecting mode a club
// selector that loads the chosen club into the record, read-only federation and number,
// and a check box that narrows other windows to that club.
class VereinView : public QGroupBox
{
    Q_OBJECT

public:
    // `club` belongs to the caller and must outlive the view; `db` serves the selecting
    // mode only.
    VereinView(QWidget *parent, AddressDB *db, Club *club, bool selectable);
    ~VereinView() override;

    QLineEdit *nameEdit() const { return name; }
    NationSelector *nationSelector() const { return nation; }
    KesuLineEdit *federationEdit() const { return federation; }
    KesuLineEdit *numberEdit() const { return number; }
    LogoInput *logoInput() const { return logo; }
    VereinSelector *clubSelector() const { return selector; }
    QCheckBox *singleClubBox() const { return singleBox; }

signals:
    void vereinSelected();
    void focused();
    void singleVerein(int ID);

public slots:
    // Shows the record again; what is shown is written back, simplified and re-encoded.
    void updateAll();
    void emitFocused();
    void slotNationInput(const QString &text);
    void slotVereinInput(const QString &text);
    void slotVerbandInput(const QString &text);
    void slotNummerInput(const QString &text);
    void vereinSelected(int ID);
    void slotSingleVerein();
    void slotLogoInput();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AddressDB *db;
    Club *club;
    QLineEdit *name;
    NationSelector *nation;
    KesuLineEdit *federation;
    KesuLineEdit *number;
    LogoInput *logo;
    VereinSelector *selector;
    QCheckBox *singleBox;
    int lastSingleVerein;
};

#endif // VEREINVIEW_H
