#include "tumoclubdataadmin.h"

#include "actiontexts.h"
#include "editorclosecheck.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "prompter.h"
#include "sportlerlisting.h"
#include "tumodb.h"
#include "vereinlisting.h"
#include "vereinselector.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TuMoClubDataAdmin::Importer &importer()
{
    static TuMoClubDataAdmin::Importer hook;
    return hook;
}

} // namespace

TuMoClubDataAdmin::TuMoClubDataAdmin(QWidget *parent, TuMoDB *db)
    : QDialog(parent), db(db)
{
    setWindowTitle(tr("Vereinsdaten bearbeiten"));
    QVBoxLayout *layout = new QVBoxLayout(this);

    tabWidget = new QTabWidget(this);
    tabWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    persons = new SportlerListing(tabWidget, db);
    persons->setObjectName(QStringLiteral("personListing"));
    tabWidget->insertTab(0, persons, persons->icon(), persons->title());
    clubs = new VereinListing(tabWidget, db);
    clubs->setObjectName(QStringLiteral("clubListing"));
    tabWidget->insertTab(1, clubs, clubs->icon(), clubs->title());
    tabWidget->setCurrentIndex(0);
    layout->addWidget(tabWidget);

    QHBoxLayout *buttons = new QHBoxLayout;
    auto add = [this, buttons](int icon, const QString &text, const char *name, void (TuMoClubDataAdmin::*slot)()) {
        QPushButton *button = new QPushButton(kesuIcon(icon), text, this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    buttons->addStretch(10);
    add(19, kesuBaseText(KesuTextEdit), "openButton", qOverload<>(&TuMoClubDataAdmin::openSelected));
    add(5, kesuBaseText(KesuTextDelete), "deleteButton", &TuMoClubDataAdmin::delSelected);
    buttons->addStretch(10);
    add(20, ActionTexts::text(1), "newButton", &TuMoClubDataAdmin::openNew);
    add(1, kesuBaseText(KesuTextDuplicate), "copyButton", &TuMoClubDataAdmin::copySelected);
    buttons->addStretch(10);
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(QStringLiteral("<html><hr></html>"), this));

    QHBoxLayout *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(tr("nur Verein"), this));
    singleClubSelector = new VereinSelector(this, db, true);
    singleClubSelector->setObjectName(QStringLiteral("singleClub"));
    connect(singleClubSelector, &VereinSelector::vereinSelected, persons, &SportlerListing::setSingleVerein);
    filter->addWidget(singleClubSelector);
    filter->addStretch(10);
    if (importer()) {
        QPushButton *import = new QPushButton(kesuIcon(23), tr("Import ..."), this);
        import->setObjectName(QStringLiteral("importButton"));
        connect(import, &QPushButton::clicked, this, &TuMoClubDataAdmin::importRegistration);
        filter->addWidget(import);
    }
    layout->addLayout(filter);
}

void TuMoClubDataAdmin::setImporter(const Importer &hook)
{
    importer() = hook;
}

void TuMoClubDataAdmin::importRegistration()
{
    if (importer())
        importer()(this, db);
}

TuMoClubDataAdmin::~TuMoClubDataAdmin() = default;

QStringList TuMoClubDataAdmin::editorClasses()
{
    return {QStringLiteral("TuMoTeamEdit"), QStringLiteral("NameIconEdit"), QStringLiteral("VereinEdit"),
            QStringLiteral("SportlerEdit")};
}

KesuDBListing *TuMoClubDataAdmin::currentListing() const
{
    return qobject_cast<KesuDBListing *>(tabWidget->currentWidget());
}

void TuMoClubDataAdmin::tellCloseFailed()
{
    Prompter::instance()->message(this, QMessageBox::Warning, QStringLiteral("TuMo-Qt"),
                                  tr("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten."),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

void TuMoClubDataAdmin::delSelected()
{
    if (KesuDBListing *listing = currentListing())
        listing->delSelected();
}

void TuMoClubDataAdmin::openSelected(bool copy)
{
    if (KesuDBListing *listing = currentListing())
        listing->openSelected(copy);
}

void TuMoClubDataAdmin::openSelected()
{
    openSelected(false);
}

void TuMoClubDataAdmin::copySelected()
{
    openSelected(true);
}

void TuMoClubDataAdmin::openNew()
{
    if (KesuDBListing *listing = currentListing())
        listing->neu();
}

void TuMoClubDataAdmin::reject()
{
    close();
}

void TuMoClubDataAdmin::closeEvent(QCloseEvent *event)
{
    if (closeUnchangedEditors(editorClasses())) {
        event->accept();
        return;
    }
    event->ignore();
    QTimer::singleShot(500, this, &TuMoClubDataAdmin::tellCloseFailed);
}
