/*
 * Sets up the competition administration: one listing per state from Preparation to Finished in
 * the base's tabs, and a button that hands the selected competitions to the results service. The
 * current tab decides which actions are open: new competitions only on the first tab, sending only
 * on the second. openNew() asks through TuMoCompetitionAdmin_DialogNew whether to start from a
 * stored template or a file. Both paths end in prepareAndEdit(), which moves the copy to
 * preparation, prefixes its name and runs the editor modally.
 */
#include "tumocompetitionadmin.h"

#include "kesuicon.h"
#include "templateimport.h"
#include "tumocompetition.h"
#include "tumocompetitionadmin_dialognew.h"
#include "tumocompetitionlisting.h"
#include "prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

TuMoCompetitionAdmin::TuMoCompetitionAdmin(QWidget *parent, TuMoDB *db)
    : TuMoAdminBase(parent, db)
{
    setWindowTitle(tr("Wettbewerbe bearbeiten"));
    editorClasses << QStringLiteral("TuMoCompetitionEdit");

    QTabWidget *tabs = tabWidget;
    for (int state = TuMoCompetition::Preparation; state <= TuMoCompetition::Finished; ++state)
        insertListing(new TuMoCompetitionListing(tabs, db, state));
    connect(tabs, &QTabWidget::currentChanged, this, &TuMoCompetitionAdmin::listingChanged);

    send = new QPushButton(QIcon(kesuIcon(KesuIconMast, true).pixmap(36, 36)), QStringLiteral("Vandor"), this);
    send->setObjectName(QStringLiteral("sendCycleball"));
    connect(send, &QPushButton::clicked, this, &TuMoCompetitionAdmin::sendCycleball);
    // Starts disabled; listingChanged() enables it only on the second tab.
    send->setEnabled(false);
    send->setToolTip(tr("erstellt die Stammdaten der ausgewählten Wettbewerbe für Vandor"));
    buttonRow->addWidget(send);
    buttonRow->addStretch(10);

    tabs->setCurrentIndex(0);
    // Called directly because setCurrentIndex() emits currentChanged only when the index changes,
    // and the first tab may already be current.
    listingChanged(0);
}

TuMoCompetitionAdmin::~TuMoCompetitionAdmin() = default;

TuMoCompetitionListing *TuMoCompetitionAdmin::listing(int tab) const
{
    return qobject_cast<TuMoCompetitionListing *>(tabWidget->widget(tab));
}

void TuMoCompetitionAdmin::listingChanged(int index)
{
    newButton->setEnabled(index == 0);
    send->setEnabled(index == 1);
}

void TuMoCompetitionAdmin::openNew()
{
    int id = 0;
    {
        TuMoCompetitionAdmin_DialogNew dialog(this, db);
        if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
            return;
        id = dialog.templateID();
    }
    // A negative ID stands for the file choice, 0 for no template chosen.
    if (id < 0) {
        importTemplate();
        return;
    }
    if (id == 0)
        return;
    TuMoCompetition competition;
    if (!TuMoCompetition::load(db, competition, id)) {
        // A failed load shows the model's reason under the same title the editor would have had.
        TemplateImport::warn(tr("New competition"), competition.message);
        return;
    }
    // Saving the new competition must never write over its template.
    competition.newIdentity();
    prepareAndEdit(competition, tr("New competition"));
}

void TuMoCompetitionAdmin::importTemplate()
{
    TuMoCompetition competition(db);
    if (!TemplateImport::chooseAndRead(this, competition))
        return;
    prepareAndEdit(competition, tr("Import"));
}

bool TuMoCompetitionAdmin::prepareAndEdit(TuMoCompetition &competition, const QString &title)
{
    if (!competition.setState(TuMoCompetition::Preparation)) {
        TemplateImport::warn(title, competition.message);
        return false;
    }
    // A template named "Liga A", for example, becomes "Vorbereitung: Liga A".
    competition.setName(tr("Vorbereitung: ") + competition.name);
    // Reached only when the state move succeeded; runEditor() returns once the editor is closed.
    TemplateImport::runEditor(db, competition);
    return true;
}

void TuMoCompetitionAdmin::sendCycleball()
{
    auto *list = qobject_cast<KesuDBListing *>(tabWidget->currentWidget());
    if (!list)
        return;
    QList<int> ids;
    list->selectedIDs(ids, true);
    const TemplateImport::CompetitionSender &sender = TemplateImport::competitionSender();
    // Without an installed sender the user is told that this export is not available.
    if (!sender) {
        TemplateImport::warn(QStringLiteral("Vandor"), TemplateImport::notAvailableText(tr("Die Übergabe an Vandor")));
        return;
    }
    // No parent is passed, and the result is not looked at, because the sender reports by itself.
    sender(nullptr, db, ids);
}
