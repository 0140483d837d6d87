#ifndef TUMOCLUBDATAADMIN_H
#define TUMOCLUBDATAADMIN_H

#include <QDialog>
#include <QStringList>

#include <functional>

class KesuDBListing;
class QTabWidget;
class SportlerListing;
class TuMoDB;
class VereinListing;
class VereinSelector;

// The dialog in which a club official keeps the club's register: one listing per tab
// (persons and clubs), buttons that open, delete, create and duplicate the records of
// the current tab, and a filter that narrows the persons to one club. It refuses to
// close while an editor of the records it administers holds unsaved changes.
class TuMoClubDataAdmin : public QDialog
{
    Q_OBJECT

public:
    TuMoClubDataAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoClubDataAdmin() override;

    // The editor classes whose unsaved changes keep the dialog open.
    static QStringList editorClasses();

    // The registration import, which lives above this library; with one installed the
    // dialog offers an import button.
    using Importer = std::function<void(QWidget *parent, TuMoDB *db)>;
    static void setImporter(const Importer &importer);

    QTabWidget *tabs() const { return tabWidget; }
    SportlerListing *personListing() const { return persons; }
    VereinListing *clubListing() const { return clubs; }
    VereinSelector *clubFilter() const { return singleClubSelector; }

public slots:
    void tellCloseFailed();
    void delSelected();
    void openSelected(bool copy);
    void openSelected();
    void openNew();
    void copySelected();
    void importRegistration();
    // Escape takes the road of the close button, through the close check.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    KesuDBListing *currentListing() const;

    TuMoDB *db;
    QTabWidget *tabWidget;
    VereinSelector *singleClubSelector;
    SportlerListing *persons;
    VereinListing *clubs;
};

#endif // TUMOCLUBDATAADMIN_H
