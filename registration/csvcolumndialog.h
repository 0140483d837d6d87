#ifndef CSVCOLUMNDIALOG_H
#define CSVCOLUMNDIALOG_H

#include "tumocsvimport.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class NationSelector;

// The dialog in which the user says which column of a registration list holds which
// person field: one column selector per field, preselected for the three list layouts we
// know by their header names, defaults for gender, nation and club, and which new master
// data to take over.
class CsvColumnDialog : public QDialog
{
    Q_OBJECT

public:
    CsvColumnDialog(QWidget *parent, const QStringList &header);
    ~CsvColumnDialog() override;

    // What the dialog shows as chosen now.
    TuMoCsvImport::Mapping mapping() const;

    // Shows the dialog over the reader's header and, on OK, gives the reader its mapping.
    static void mapColumns(TuMoCsvImport *reader, QWidget *parent);

    QComboBox *selector(int field) const { return m_selectors.value(field); }
    QButtonGroup *genderGroup() const { return m_gender; }
    NationSelector *nationSelector() const { return m_nation; }
    QLineEdit *clubField() const { return m_club; }
    QCheckBox *masterDataBox(int index) const { return m_masterData.value(index); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void preselect(const QStringList &items);

    QList<QComboBox *> m_selectors;
    QList<QCheckBox *> m_masterData;
    QButtonGroup *m_gender;
    NationSelector *m_nation;
    QLineEdit *m_club;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

#endif // CSVCOLUMNDIALOG_H
