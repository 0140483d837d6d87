#ifndef TUMOMAINWINDOW_H
#define TUMOMAINWINDOW_H

#include <QString>
#include <QWidget>

#include <functional>

class PeltoTitle;
class QDialog;
class QMdiArea;
class TuMoDB;

// The common base of the club-data and master-data windows: a title bar, a button panel
// on the left that the subclasses fill, a help button, and an area for sub-windows on the
// right in which the administration dialogs run modally, one at a time.
class TuMoMainWindow : public QWidget
{
    Q_OBJECT

public:
    // Builds an administration dialog for a window and the database.
    using DialogFactory = std::function<QDialog *(QWidget *parent, TuMoDB *db)>;

    TuMoMainWindow(const QString &title, QWidget *parent, TuMoDB *db);

    // Runs the dialog modally inside the sub-window area and returns its result; -1
    // without a dialog. The dialog is deleted when it closes.
    int execModal(QDialog *dialog);

    // The administration dialogs are registered by name by the parts of the program that
    // build them; a button whose dialog is not registered does nothing.
    static void registerDialog(const QString &name, const DialogFactory &factory);
    static void unregisterDialog(const QString &name);

    QWidget *buttons() const { return buttonPanel; }
    QMdiArea *subWindowArea() const { return mdiArea; }
    // The help anchor of the window as it stands: its class, and the class of the active
    // administration dialog when there is one.
    QString helpAnchor() const;

signals:
    void openStartWindow();
    void updateWettkampf();

public slots:
    virtual bool close();
    void help();

protected:
    // Builds the registered dialog of that name (if any) and runs it.
    int runAdmin(const QString &name);

    QMdiArea *mdiArea;
    QWidget *buttonPanel;
    PeltoTitle *title;
    TuMoDB *db;
};

#endif // TUMOMAINWINDOW_H
