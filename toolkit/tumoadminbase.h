#ifndef TUMOADMINBASE_H
#define TUMOADMINBASE_H

#include <QDialog>
#include <QStringList>

class KesuDBListing;
class QCloseEvent;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class TuMoDB;

// The frame of the administration dialogs (card reasons, venues, leagues with federations
// and nations, competitions, game systems, ranking points): record listings as tabs above
// one row of buttons that open, delete and create records of the current tab's listing.
// It refuses to close while an editor of the kinds it administers holds unsaved changes,
// wherever that editor was opened; unchanged ones are closed with it.
//
// A derived dialog, in its constructor:
//   setWindowTitle(tr("…"));
//   editorClasses << QStringLiteral("TuMoLocationEdit");   // class names of its editors
//   insertListing(new TuMoLocationListing(tabWidget, db)); // tab i, with icon and title
//   buttonRow->addWidget(…);                               // optional, after the buttons
// The buttons act on currentListing(); a tab whose widget is no KesuDBListing makes them
// do nothing. newButton may be enabled and disabled by the derived dialog, and openNew()
// overridden. The buttons carry the object names "openButton", "deleteButton" and
// "newButton".
class TuMoAdminBase : public QDialog
{
    Q_OBJECT

public:
    TuMoAdminBase(QWidget *parent, TuMoDB *db);
    ~TuMoAdminBase() override;

    // Appends the listing as the next tab with its own icon() and title(); returns the
    // tab's index. The listing should have been made with tabWidget as its parent.
    int insertListing(KesuDBListing *listing);
    // The listing of the current tab; null without a tab or for a tab of another kind.
    KesuDBListing *currentListing() const;
    QTabWidget *tabs() const { return tabWidget; }
    // The editor classes that the close check covers.
    const QStringList &editorClassNames() const { return editorClasses; }
    QPushButton *newRecordButton() const { return newButton; }

public slots:
    void tellCloseFailed();
    void delSelected();
    void openSelected(bool copy);
    void openSelected();
    virtual void openNew();
    // Escape takes the road of the close button, through the close check.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

    TuMoDB *db;
    QStringList editorClasses;
    QTabWidget *tabWidget;
    QHBoxLayout *buttonRow;
    QPushButton *newButton;
};

#endif // TUMOADMINBASE_H
