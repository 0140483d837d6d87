/*
 * Reads competition templates from files and keeps three process-wide hooks: a competition sender,
 * a match plan reader and a results site with a reader for its pages. Each hook is held in a
 * static slot, so a setter replaces what the matching getter returns afterwards.
 * installOutsideSources fills all three with code built on the results-service client and an HTTP
 * page import. Failed reads return false, with the reason either written to the error pointer or
 * shown as a warning.
 */
#include "templateimport.h"

#include "installable.h"
#include "invalidreply.h"
#include "prompter.h"
#include "serviceclient.h"
#include "tumocompetition.h"
#include "tumocompetitionedit.h"
#include "tumohttpimport.h"
#include "vandor.h"
#include "webaddresses.h"

#include <QDebug>
#include <QDir>
#include <QPointer>

namespace {

constexpr auto senderHook = hookSlot<&TemplateImport::setCompetitionSender>;
constexpr auto matchPlanHook = hookSlot<&TemplateImport::setMatchPlanReader>;

// Built on first use with a translated name, an empty home address and no reader;
// installOutsideSources replaces it.
TemplateImport::ResultsSite &siteHook()
{
    static TemplateImport::ResultsSite site{QCoreApplication::translate("TemplateImport", "Liga-Ergebnisseite"),
                                            QString(), {}};
    return site;
}

} // namespace

QString TemplateImport::fileFilter()
{
    // The first entry gathers all three extensions; the entries are joined with ";;", as Qt's file
    // dialogs expect.
    return QStringLiteral("%1 (*.csv *.lig *.tumo)").arg(tr("alle Vorlagen"))
        + QStringLiteral(";;%1 (*.csv)").arg(tr("Turniersysteme"))
        + QStringLiteral(";;%1 (*.lig)").arg(tr("Ligasysteme"))
        + QStringLiteral(";;%1 (*.tumo)").arg(tr("Vor- und Finalrunde"));
}

bool TemplateImport::chooseAndRead(QWidget *parent, TuMoCompetition &out)
{
    const QString filter = fileFilter();
    qDebug().noquote() << "TemplateImport::chooseAndRead" << filter;
    // The shipped game systems lie in the working directory. The desktop's own file
    // dialogs take only a whole path: given a relative one, they open where they were last.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("TUMO_Templates"));
    const QString fileName = Prompter::instance()->openFileName(parent, tr("Vorlagen Import"), folder, filter);
    // A cancelled dialog gives an empty name and returns false without any message.
    if (fileName.isEmpty())
        return false;
    return readFile(fileName, out);
}

bool TemplateImport::readFile(const QString &fileName, TuMoCompetition &out)
{
    if (out.importFile(fileName))
        return true;
    // On failure the competition's own message is shown in a warning that has no parent window.
    warn(tr("Import"), out.message);
    return false;
}

void TemplateImport::warn(const QString &title, const QString &text)
{
    Prompter::instance()->message(nullptr, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TemplateImport::runEditor(TuMoDB *db, const TuMoCompetition &competition)
{
    QPointer<TuMoCompetitionEdit> editor = TuMoCompetitionEdit::open(db, competition);
    // Runs only when open returned an editor.
    if (editor)
        Prompter::instance()->exec(editor);
}

void TemplateImport::setCompetitionSender(const CompetitionSender &sender)
{
    senderHook() = sender;
}

const TemplateImport::CompetitionSender &TemplateImport::competitionSender()
{
    return senderHook();
}

void TemplateImport::setMatchPlanReader(const MatchPlanReader &reader)
{
    matchPlanHook() = reader;
}

const TemplateImport::MatchPlanReader &TemplateImport::matchPlanReader()
{
    return matchPlanHook();
}

void TemplateImport::setResultsSite(const ResultsSite &site)
{
    siteHook() = site;
}

const TemplateImport::ResultsSite &TemplateImport::resultsSite()
{
    return siteHook();
}

void TemplateImport::installOutsideSources()
{
    setCompetitionSender([](QWidget *parent, TuMoDB *db, const QList<int> &ids) {
        // The client tells the user about every outcome itself.
        ServiceClient client(parent);
        return client->exportCompetitions(db, ids);
    });
    setMatchPlanReader([](QWidget *parent, QList<QStringList> &rows, QString *error) {
        ServiceClient client(parent);
        if (client->getMatchPlan(rows))
            return true;
        // The caller may pass a null error pointer. Without a message from the client a fixed text
        // is used; otherwise the client's message is formatted by InvalidReply::errorHtml.
        if (error)
            *error = client->m_error.isEmpty() ? tr("Der Spielplan konnte nicht gelesen werden.")
                                               : InvalidReply::errorHtml(client->m_error);
        return false;
    });
    ResultsSite site;
    site.name = tr("Liga-Ergebnisseite");
    site.home = WebAddresses::value(WebAddresses::LeagueResultsSite);
    site.read = [](const QString &link, QList<QStringList> &rows, QString *error) {
        TuMoHttpImport page;
        QList<QStringList> read;
        if (!page.load(link, read)) {
            if (error)
                *error = page.errorText();
            return false;
        }
        // A page without assignments (a site's home page, say) would make an empty league.
        if (read.isEmpty()) {
            if (error)
                *error = tr("Auf der Seite wurden keine Spielpaarungen gefunden.<br>%1").arg(link.toHtmlEscaped());
            return false;
        }
        // Rows are written only on success, so a failed read leaves the caller's rows untouched.
        rows = read;
        return true;
    };
    setResultsSite(site);
}

QString TemplateImport::notAvailableText(const QString &what)
{
    return tr("%1 ist in dieser Version noch nicht verfügbar.").arg(what);
}
