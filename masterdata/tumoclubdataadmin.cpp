/*
 * Builds the club-data dialog: five listings as tabs, a button row that hands edit, delete, new
 * and copy to whichever listing's tab is current, a club filter, and a hidden registration panel.
 * The club filter narrows the person, team and venue listings. Printing, exporting and the address
 * export pass the checked records to hooks set with setRegistrationOutput, and nothing happens
 * when a hook is empty. An import button exists only if an importer was set before the dialog was
 * built. tabChanged enables the address export on the person tab and the registration on the team
 * tab. Closing succeeds only when closeUnchangedEditors accepts editorClasses().
 */
#include "tumoclubdataadmin.h"

#include "actiontexts.h"
#include "ansprechpartnerview.h"
#include "clock.h"
#include "installable.h"
#include "competition.h"
#include "editorclosecheck.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "leagueslisting.h"
#include "prompter.h"
#include "sportlerlisting.h"
#include "tumodb.h"
#include "tumolocationlisting.h"
#include "tumolocationselector.h"
#include "tumoteamlisting.h"
#include "vereinedit.h"
#include "vereinlisting.h"
#include "vereinselector.h"
#include "wettkampfedit.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each name stands for the stored hook its setter fills; calling it yields that hook by reference,
// which is why the setters can assign to it.
constexpr auto output = hookSlot<&TuMoClubDataAdmin::setRegistrationOutput>;
constexpr auto importer = hookSlot<&TuMoClubDataAdmin::setImporter>;

} // namespace

void TuMoClubDataAdmin::setRegistrationOutput(const RegistrationOutput &hooks)
{
    // The hooks are read again on every print and export call, so a new set also reaches dialogs
    // that are already open.
    output() = hooks;
}

TuMoClubDataAdmin::TuMoClubDataAdmin(QWidget *parent, TuMoDB *db)
    : QDialog(parent), db(db)
{
    setWindowTitle(tr("Vereinsdaten bearbeiten"));
    QVBoxLayout *layout = new QVBoxLayout(this);

    tabWidget = new QTabWidget(this);
    tabWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    teamListing = new TuMoTeamListing(tabWidget, db);
    teamListing->setObjectName(QStringLiteral("teamListing"));
    persons = new SportlerListing(tabWidget, db);
    persons->setObjectName(QStringLiteral("personListing"));
    clubs = new VereinListing(tabWidget, db);
    clubs->setObjectName(QStringLiteral("clubListing"));
    venues = new TuMoLocationListing(tabWidget, db);
    venues->setObjectName(QStringLiteral("venueListing"));
    LeaguesListing *leagues = new LeaguesListing(tabWidget, db);
    leagues->setObjectName(QStringLiteral("leagueListing"));
    // The order of this list is the tab order, so index 0, made current below, is the team
    // listing.
    const QList<KesuDBListing *> listings = {teamListing, persons, clubs, venues, leagues};
    for (KesuDBListing *listing : listings)
        tabWidget->insertTab(tabWidget->count(), listing, listing->icon(), listing->title());
    tabWidget->setCurrentIndex(0);
    layout->addWidget(tabWidget);

    QHBoxLayout *buttons = new QHBoxLayout;
    // Makes one button with a numbered icon, an object name and a slot of this dialog, and appends
    // it to the button row.
    auto add = [this, buttons](int icon, const QString &text, const char *name, void (TuMoClubDataAdmin::*slot)()) {
        QPushButton *button = new QPushButton(kesuIcon(icon), text, this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    };
    buttons->addStretch(10);
    // openSelected is overloaded; qOverload<> picks the version without arguments so that it fits
    // the lambda's member-pointer type.
    add(19, kesuBaseText(KesuTextEdit), "openButton", qOverload<>(&TuMoClubDataAdmin::openSelected));
    add(5, kesuBaseText(KesuTextDelete), "deleteButton", &TuMoClubDataAdmin::delSelected);
    buttons->addStretch(10);
    add(20, ActionTexts::text(KesuActionNew), "newButton", &TuMoClubDataAdmin::openNew);
    add(1, kesuBaseText(KesuTextDuplicate), "copyButton", &TuMoClubDataAdmin::copySelected);
    buttons->addStretch(10);
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(QStringLiteral("<html><hr></html>"), this));

    QHBoxLayout *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(tr("nur Verein"), this));
    singleClubSelector = new VereinSelector(this, db, true);
    singleClubSelector->setObjectName(QStringLiteral("singleClub"));
    // One club choice narrows three listings at once; the club and league listings are not
    // connected and always show everything.
    connect(singleClubSelector, &VereinSelector::vereinSelected, persons, &SportlerListing::setSingleVerein);
    connect(singleClubSelector, &VereinSelector::vereinSelected, teamListing, &TuMoTeamListing::setSingleClub);
    connect(singleClubSelector, &VereinSelector::vereinSelected, venues, &TuMoLocationListing::setSingleClub);
    filter->addWidget(singleClubSelector);
    filter->addStretch(10);
    addressExportButton = new QPushButton(kesuIcon(KesuIconExport), ActionTexts::text(KesuActionExport), this);
    addressExportButton->setObjectName(QStringLiteral("addressExport"));
    addressExportButton->setToolTip(tr("ermöglicht den Adress export"));
    // Starts disabled because the first tab is the team listing, not the person listing.
    addressExportButton->setEnabled(false);
    connect(addressExportButton, &QPushButton::clicked, this, &TuMoClubDataAdmin::addressExport);
    filter->addWidget(addressExportButton);
    filter->addStretch(10);
    registrationButton = new QPushButton(tr("Meldung"), this);
    registrationButton->setObjectName(QStringLiteral("meldung"));
    connect(registrationButton, &QPushButton::clicked, this, &TuMoClubDataAdmin::toggleMeldung);
    filter->addWidget(registrationButton);
    // Checked only here, so an importer set after construction adds no button to this dialog.
    if (importer()) {
        QPushButton *import = new QPushButton(kesuIcon(KesuIconImport), tr("Import ..."), this);
        import->setObjectName(QStringLiteral("importButton"));
        connect(import, &QPushButton::clicked, this, &TuMoClubDataAdmin::importRegistration);
        filter->addWidget(import);
    }
    layout->addLayout(filter);

    // The panel is built hidden; toggleMeldung shows and hides it.
    registrationPanel = buildPanel();
    layout->addWidget(registrationPanel);
    registrationPanel->hide();
    // Connected only after setCurrentIndex(0), so tabChanged does not run for the starting tab;
    // the starting states set above already match the team tab.
    connect(tabWidget, &QTabWidget::currentChanged, this, &TuMoClubDataAdmin::tabChanged);
}

// The order of steps matters: contactView must exist before meldeVereinSelected runs, since that
// refreshes it, and the kind group and both boxes must exist before meldeTypeSelected runs at the
// end.
QWidget *TuMoClubDataAdmin::buildPanel()
{
    QWidget *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("registrationPanel"));
    panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    QVBoxLayout *box = new QVBoxLayout(panel);
    box->addWidget(new QLabel(QStringLiteral("<html><hr></html>"), panel));

    QHBoxLayout *clubRow = new QHBoxLayout;
    clubRow->addStretch(10);
    clubRow->addWidget(new QLabel(QStringLiteral("<b>") + tr("Meldeverein"), panel));
    registeringClubSelector = new VereinSelector(panel, db, false);
    registeringClubSelector->setObjectName(QStringLiteral("registeringClub"));
    clubRow->addWidget(registeringClubSelector);
    clubRow->addStretch(10);
    box->addLayout(clubRow);

    QHBoxLayout *row = new QHBoxLayout;
    // The view is given the address of the registeringClub member, so it shows whatever
    // meldeVereinSelected copies there.
    contactView = new AnsprechpartnerView(panel, &registeringClub, true);
    contactView->setObjectName(QStringLiteral("contactView"));
    connect(contactView, &AnsprechpartnerView::focused, this, &TuMoClubDataAdmin::editCurVerein);
    // Loads the selector's starting club before the selector's signal is connected below.
    meldeVereinSelected(registeringClubSelector->currentID());
    row->addWidget(contactView);

    tournamentEdit = new WettkampfEdit(panel, db, true, false);
    tournamentEdit->setObjectName(QStringLiteral("tournament"));
    row->addWidget(tournamentEdit);

    leagueBox = new QGroupBox(tr("Liga"), panel);
    leagueBox->setObjectName(QStringLiteral("league"));
    QFormLayout *leagueForm = new QFormLayout(leagueBox);
    const int year = Clock::instance()->today().year();
    seasonSpin = new QSpinBox(leagueBox);
    seasonSpin->setObjectName(QStringLiteral("season"));
    // In year Y the spin offers Y, Y+1 and Y+2 and starts at Y.
    seasonSpin->setRange(year, year + 2);
    seasonSpin->setValue(year);
    leagueForm->addRow(tr("Saison:"), seasonSpin);
    // Starts limited to the venues of the starting registering club and follows every later choice
    // through the connection below.
    venueSelector = new TuMoLocationSelector(leagueBox, db, registeringClubSelector->currentID());
    venueSelector->setObjectName(QStringLiteral("venue"));
    leagueForm->addRow(tr("Spielstätte:"), venueSelector);
    row->addWidget(leagueBox);
    connect(registeringClubSelector, &VereinSelector::vereinSelected, this, &TuMoClubDataAdmin::meldeVereinSelected);
    connect(registeringClubSelector, &VereinSelector::vereinSelected, venueSelector,
            &TuMoLocationSelector::setSingleClub);

    QWidget *column = new QWidget(panel);
    QVBoxLayout *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    QGroupBox *kindBox = new QGroupBox(tr("Meldungsart"), column);
    QVBoxLayout *kindLayout = new QVBoxLayout(kindBox);
    // The button ids LeagueSeason (1) and Tournament (2) are what checkedId() returns, and
    // meldeTypeSelected, print and exportSelected compare against them.
    registrationKind = new QButtonGroup(this);
    QRadioButton *season = new QRadioButton(QStringLiteral("Ligasaison"), kindBox);
    season->setObjectName(QStringLiteral("leagueSeason"));
    QRadioButton *tournament = new QRadioButton(QStringLiteral("Turnier"), kindBox);
    tournament->setObjectName(QStringLiteral("tournamentKind"));
    registrationKind->addButton(season, LeagueSeason);
    registrationKind->addButton(tournament, Tournament);
    kindLayout->addWidget(season);
    kindLayout->addWidget(tournament);
    // Tournament is the starting kind, so the call at the end shows the tournament editor and
    // hides the league box.
    tournament->setChecked(true);
    columnLayout->addWidget(kindBox);
    columnLayout->addStretch(10);
    QPushButton *printButton = new QPushButton(kesuIcon(KesuIconPrint), kesuBaseText(KesuTextPrint), column);
    printButton->setObjectName(QStringLiteral("print"));
    connect(printButton, &QPushButton::clicked, this, &TuMoClubDataAdmin::print);
    columnLayout->addWidget(printButton);
    QPushButton *exportButton = new QPushButton(kesuIcon(KesuIconExport), ActionTexts::text(KesuActionExport), column);
    exportButton->setObjectName(QStringLiteral("export"));
    exportButton->setToolTip(tr("ermöglicht den Export"));
    connect(exportButton, &QPushButton::clicked, this, &TuMoClubDataAdmin::exportSelected);
    columnLayout->addWidget(exportButton);
    columnLayout->addStretch(10);
    row->addWidget(column);
    box->addLayout(row);

    // buttonClicked is emitted for clicks only, not for setChecked, so the starting state has to
    // be applied by the direct call below.
    connect(registrationKind, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &TuMoClubDataAdmin::meldeTypeSelected);
    meldeTypeSelected();
    return panel;
}

void TuMoClubDataAdmin::setImporter(const Importer &hook)
{
    importer() = hook;
}

void TuMoClubDataAdmin::importRegistration()
{
    // The hook is checked again because the slot is public and can be called without the button.
    if (importer())
        importer()(this, db);
}

TuMoClubDataAdmin::~TuMoClubDataAdmin() = default;

// These class names are passed to closeUnchangedEditors when the dialog is asked to close.
QStringList TuMoClubDataAdmin::editorClasses()
{
    return {QStringLiteral("TuMoTeamEdit"), QStringLiteral("NameIconEdit"), QStringLiteral("VereinEdit"),
            QStringLiteral("SportlerEdit")};
}

KesuDBListing *TuMoClubDataAdmin::currentListing() const
{
    // Null when the current tab holds no KesuDBListing or there is no tab; the action slots below
    // then do nothing.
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

void TuMoClubDataAdmin::tabChanged()
{
    QWidget *current = tabWidget->currentWidget();
    // inherits() compares class names through the meta-object. The panel's enabled state follows
    // the registration button, but its visibility is left as it is.
    addressExportButton->setEnabled(current && current->inherits("SportlerListing"));
    registrationButton->setEnabled(current && current->inherits("TuMoTeamListing"));
    registrationPanel->setEnabled(registrationButton->isEnabled());
}

void TuMoClubDataAdmin::addressExport()
{
    KesuDBListing *listing = currentListing();
    // Checked again because the slot is public and may run while another tab is current.
    if (!listing || !listing->inherits("SportlerListing"))
        return;
    QList<int> ids;
    listing->selectedIDs(ids, true);
    if (output().exportAddresses)
        output().exportAddresses(db, ids);
}

void TuMoClubDataAdmin::toggleMeldung()
{
    if (registrationPanel->isVisible()) {
        registrationPanel->hide();
        // The layout lets go of the panel's room first, so that the dialog can shrink.
        layout()->activate();
        // Only shrinking needs this extra work; when the panel is shown, the layout grows the
        // dialog by itself.
        resize(sizeHint());
    } else {
        registrationPanel->show();
    }
    // The enclosing window, if any, is resized to fit the dialog's new size.
    if (QWidget *frame = parentWidget())
        frame->adjustSize();
}

void TuMoClubDataAdmin::meldeVereinSelected(int id)
{
    Club club;
    // With no database or an unreadable ID, the previous registering club and its contact display
    // stay unchanged.
    if (!db || !db->getVerein(club, id))
        return;
    registeringClub = club;
    contactView->updateAll();
}

void TuMoClubDataAdmin::editCurVerein()
{
    // Runs when the contact view reports focus and opens the club editor on the current
    // registering club.
    VereinEdit *editor = VereinEdit::open(db, 0, registeringClub.id(), false);
    editor->show();
}

void TuMoClubDataAdmin::meldeTypeSelected()
{
    if (registrationKind->checkedId() == Tournament) {
        leagueBox->hide();
        tournamentEdit->show();
    } else {
        tournamentEdit->hide();
        leagueBox->show();
    }
}

KesuDBList<TuMoTeamData> TuMoClubDataAdmin::selectedTeams()
{
    QList<int> ids;
    teamListing->selectedIDs(ids, true);
    KesuDBList<TuMoTeamData> teams;
    // Each team is read from the database at call time, in the order of the checked IDs, so
    // changes made since it was listed are included.
    for (int id : qAsConst(ids)) {
        TuMoTeamData team;
        db->getTeam(team, id);
        teams.append(team);
    }
    return teams;
}

void TuMoClubDataAdmin::print()
{
    const KesuDBList<TuMoTeamData> teams = selectedTeams();
    // The checked kind chooses the hook: a tournament registration passes the competition from the
    // editor, and a league season passes the season year and the chosen venue ID.
    if (registrationKind->checkedId() == Tournament) {
        if (output().printTournament)
            output().printTournament(db, teams, registeringClub, tournamentEdit->competition());
    } else if (output().printLeagueSeason) {
        output().printLeagueSeason(db, teams, registeringClub, seasonSpin->value(), venueSelector->currentID());
    }
}

void TuMoClubDataAdmin::exportSelected()
{
    const KesuDBList<TuMoTeamData> teams = selectedTeams();
    // Uses the same choice as print, but calls the export hooks.
    if (registrationKind->checkedId() == Tournament) {
        if (output().exportTournament)
            output().exportTournament(db, teams, registeringClub, tournamentEdit->competition());
    } else if (output().exportLeagueSeason) {
        output().exportLeagueSeason(db, teams, registeringClub, seasonSpin->value(), venueSelector->currentID());
    }
}

void TuMoClubDataAdmin::reject()
{
    close();
}

void TuMoClubDataAdmin::closeEvent(QCloseEvent *event)
{
    // When the check fails, the close is refused and the warning is shown half a second later from
    // the event loop. The timer is bound to this, so no message appears if the dialog is gone by
    // then.
    if (closeUnchangedEditors(editorClasses())) {
        event->accept();
        return;
    }
    event->ignore();
    QTimer::singleShot(500, this, &TuMoClubDataAdmin::tellCloseFailed);
}
