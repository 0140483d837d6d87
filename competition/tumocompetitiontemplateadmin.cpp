/*
 * Builds the game-system administration: one listing tab of templates, a disabled New button, an
 * import button with a menu of three sources and a disabled export button. Every import path ends
 * the same way: a TuMoCompetition is read from outside, and only when reading succeeds is it
 * handed to TemplateImport::runEditor. The file imports go through TemplateImport's file readers
 * directly. The two online imports share importRows, which gets rows through a callable, parses
 * them as a template and renames the template when a name is given.
 */
#include "tumocompetitiontemplateadmin.h"

#include "actiontexts.h"
#include "kesuicon.h"
#include "keptmenu.h"
#include "prompter.h"
#include "templateimport.h"
#include "tumocompetition.h"
#include "tumocompetitionlisting.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

TuMoCompetitionTemplateAdmin::TuMoCompetitionTemplateAdmin(QWidget *parent, TuMoDB *db)
    : TuMoAdminBase(parent, db), menu(KeptMenu::create(this))
{
    setWindowTitle(tr("Spielsysteme bearbeiten"));
    editorClasses << QStringLiteral("TuMoCompetitionEdit");

    // This is the only tab inserted, so listing() finds it at index 0.
    insertListing(new TuMoCompetitionListing(tabWidget, db, TuMoCompetition::Template));
    // Templates are made only by import.
    newButton->setEnabled(false);

    importer = new QPushButton(kesuIcon(KesuIconImport), ActionTexts::text(KesuActionImport), this);
    importer->setObjectName(QStringLiteral("import"));
    // An import asks for a file or a link, waits for the page or the results service and
    // runs the editor, all inside the menu; the administration may close meanwhile.
    KeptMenu::connectEntry(menu, menu->addAction(kesuIcon(KesuIconFolder), ActionTexts::text(KesuActionFile)), this,
                           [this] { Import(); });
    KeptMenu::connectEntry(menu, menu->addAction(kesuIcon(KesuIconInternet), TemplateImport::resultsSite().name),
                           this, [this] { ImportHttp(); });
    KeptMenu::connectEntry(menu,
                           menu->addAction(QIcon(kesuIcon(KesuIconMast, true).pixmap(36, 36)), QStringLiteral("Vandor")),
                           this, [this] { ImportCycleball(); });
    importer->setMenu(menu);
    buttonRow->addWidget(importer);

    exporter = new QPushButton(kesuIcon(KesuIconExport), ActionTexts::text(KesuActionExport), this);
    exporter->setObjectName(QStringLiteral("export"));
    // Export stays disabled; nothing in this class enables it.
    exporter->setEnabled(false);
    buttonRow->addWidget(exporter);
    buttonRow->addStretch(10);
}

TuMoCompetitionTemplateAdmin::~TuMoCompetitionTemplateAdmin() = default;

TuMoCompetitionListing *TuMoCompetitionTemplateAdmin::listing() const
{
    // qobject_cast yields null when the first tab is missing or is not a competition listing.
    return qobject_cast<TuMoCompetitionListing *>(tabWidget->widget(0));
}

bool TuMoCompetitionTemplateAdmin::importFile(TuMoDB *db, const QString &fileName)
{
    TuMoCompetition competition(db);
    if (!TemplateImport::readFile(fileName, competition))
        return false;
    // True only says that the file was read; whether the user saves the template in the editor
    // does not change the result.
    TemplateImport::runEditor(db, competition);
    return true;
}

bool TuMoCompetitionTemplateAdmin::importChosenFile(QWidget *parent, TuMoDB *db)
{
    TuMoCompetition competition(db);
    if (!TemplateImport::chooseAndRead(parent, competition))
        return false;
    TemplateImport::runEditor(db, competition);
    return true;
}

void TuMoCompetitionTemplateAdmin::Import()
{
    // The result is not used; a cancelled or unreadable choice simply ends the import.
    importChosenFile(this, db);
}

void TuMoCompetitionTemplateAdmin::ImportHttp()
{
    const TemplateImport::ResultsSite &site = TemplateImport::resultsSite();
    // An empty read callable means this build has no reader for the results site; the user is
    // warned and no link is asked for.
    if (!site.read) {
        TemplateImport::warn(tr("Import"), TemplateImport::notAvailableText(tr("Der Import von Liga-Ergebnisseiten")));
        return;
    }
    QString link;
    // A cancelled dialog or a link of only blanks ends the import without a message.
    if (!Prompter::instance()->getText(this, site.name + QStringLiteral(" import"),
                                       tr("Bitte geben Sie den Link zur entsprechenden Ergebnisseite auf %1 ein.<p>"
                                          "Nicht nur '%2' !")
                                           .arg(site.name.toHtmlEscaped(), site.home.toHtmlEscaped()),
                                       &link)
        || link.trimmed().isEmpty())
        return;
    link = link.trimmed();
    const int scheme = link.lastIndexOf(QStringLiteral("://"));
    // site and link are captured by reference; that is enough because importRows calls read before
    // it returns.
    importRows([&site, &link](QList<QStringList> &rows, QString *error) { return site.read(link, rows, error); },
               scheme < 0 ? link : link.mid(scheme + 3));
}

void TuMoCompetitionTemplateAdmin::ImportCycleball()
{
    const TemplateImport::MatchPlanReader &reader = TemplateImport::matchPlanReader();
    if (!reader) {
        TemplateImport::warn(tr("Import"), TemplateImport::notAvailableText(tr("Der Spielplan-Import von Vandor")));
        return;
    }
    // The reader gets no parent widget, and the empty name keeps whatever name parseTemplate gave
    // the competition.
    importRows([&reader](QList<QStringList> &rows, QString *error) { return reader(nullptr, rows, error); }, QString());
}

void TuMoCompetitionTemplateAdmin::importRows(const std::function<bool(QList<QStringList> &, QString *)> &read,
                                              const QString &name)
{
    QList<QStringList> rows;
    QString error;
    // The rows are awaited while the window stays open; it may close meanwhile.
    QPointer<TuMoCompetitionTemplateAdmin> alive(this);
    const bool ok = read(rows, &error);
    // Only after this check may members such as db be used.
    if (!alive)
        return;
    if (!ok) {
        TemplateImport::warn(tr("Import"), error);
        return;
    }
    TuMoCompetition competition(db);
    // A parse failure reports the competition's own message, and no editor opens.
    if (!competition.parseTemplate(rows)) {
        TemplateImport::warn(tr("Import"), competition.message);
        return;
    }
    if (!name.isEmpty())
        competition.setName(name);
    TemplateImport::runEditor(db, competition);
}
