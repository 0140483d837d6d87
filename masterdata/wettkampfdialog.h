#ifndef WETTKAMPFDIALOG_H
#define WETTKAMPFDIALOG_H

#include <QDialog>

class AddressDB;
class WettkampfEdit;

// A dialog around the competition-event chooser: OK saves the shown event and keeps its ID.
class WettkampfDialog : public QDialog
{
    Q_OBJECT

public:
    // The dialog is a window of its own; `parent` is not used.
    WettkampfDialog(QWidget *parent, AddressDB *db);
    ~WettkampfDialog() override;

    int chosen() const { return chosenID; }
    WettkampfEdit *box() const { return edit; }

public slots:
    void OK();

private:
    AddressDB *db;
    WettkampfEdit *edit;
    int chosenID;
};

#endif // WETTKAMPFDIALOG_H
