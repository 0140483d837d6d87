/*
 * A tabbed administration dialog. The constructor puts a tab widget above one button row. Derived
 * dialogs append record listings as tabs through insertListing. The edit, delete and new slots
 * forward to the current tab's listing, and do nothing when currentListing() is null. Every way of
 * closing goes through closeEvent: Escape is routed there through reject(). closeEvent asks
 * closeUnchangedEditors about editorClasses, and when that fails it keeps the dialog open and
 * warns half a second later.
 */
#include "tumoadminbase.h"

#include "actiontexts.h"
#include "editorclosecheck.h"
#include "kesubasetext.h"
#include "kesudblisting.h"
#include "kesuicon.h"
#include "prompter.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TuMoAdminBase::TuMoAdminBase(QWidget *parent, TuMoDB *db)
    : QDialog(parent), db(db)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    layout->addWidget(tabWidget);
    buttonRow = new QHBoxLayout;
    layout->addLayout(buttonRow);

    // Each call appends to buttonRow, so the row reads stretch, open, delete, new, stretch; the
    // equal stretches keep the buttons centred.
    auto add = [this](int icon, const QString &text, const char *name) {
        QPushButton *button = new QPushButton(kesuIcon(icon), text, this);
        button->setObjectName(QLatin1String(name));
        buttonRow->addWidget(button);
        return button;
    };
    buttonRow->addStretch(10);
    QPushButton *open = add(19, kesuBaseText(KesuTextEdit), "openButton");
    // qOverload<> picks the parameterless openSelected, which is needed because the name is
    // overloaded; that overload passes copy = false.
    connect(open, &QPushButton::clicked, this, qOverload<>(&TuMoAdminBase::openSelected));
    QPushButton *remove = add(5, kesuBaseText(KesuTextDelete), "deleteButton");
    connect(remove, &QPushButton::clicked, this, &TuMoAdminBase::delSelected);
    newButton = add(20, ActionTexts::text(KesuActionNew), "newButton");
    connect(newButton, &QPushButton::clicked, this, &TuMoAdminBase::openNew);
    buttonRow->addStretch(10);
}

TuMoAdminBase::~TuMoAdminBase() = default;

int TuMoAdminBase::insertListing(KesuDBListing *listing)
{
    const int index = tabWidget->insertTab(tabWidget->count(), listing, listing->icon(), listing->title());
    tabWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    return index;
}

KesuDBListing *TuMoAdminBase::currentListing() const
{
    // This is null both when there are no tabs (currentWidget() is null) and when the current tab
    // holds another kind of widget.
    return qobject_cast<KesuDBListing *>(tabWidget->currentWidget());
}

void TuMoAdminBase::tellCloseFailed()
{
    Prompter::instance()->message(this, QMessageBox::Warning, QStringLiteral("TuMo-Qt"),
                                  tr("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten."),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

void TuMoAdminBase::delSelected()
{
    if (KesuDBListing *listing = currentListing())
        listing->delSelected();
}

void TuMoAdminBase::openSelected(bool copy)
{
    if (KesuDBListing *listing = currentListing())
        listing->openSelected(copy);
}

void TuMoAdminBase::openSelected()
{
    openSelected(false);
}

void TuMoAdminBase::openNew()
{
    if (KesuDBListing *listing = currentListing())
        listing->neu();
}

void TuMoAdminBase::reject()
{
    // QDialog's own reject() only hides the dialog, which sends no close event; close() does, so
    // Escape cannot skip the editor check.
    close();
}

void TuMoAdminBase::closeEvent(QCloseEvent *event)
{
    if (closeUnchangedEditors(editorClasses)) {
        event->accept();
        return;
    }
    event->ignore();
    // The warning is shown from the event loop after this handler has returned, not inside the
    // refused close.
    QTimer::singleShot(500, this, &TuMoAdminBase::tellCloseFailed);
}
