#ifndef TEMPLATEIMPORT_H
#define TEMPLATEIMPORT_H

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TuMoCompetition;
class TuMoDB;

// What the competition and template administrations share when a competition or a
// template is made from a file or an outside source: the file choice, the warning that
// names the reason, the modal run of the editor on the result, and the seams through
// which the outside sources (the results service and league results pages) are reached
// once they are built.
class TemplateImport
{
    Q_DECLARE_TR_FUNCTIONS(TemplateImport)

public:
    // Sends the master data of the competitions to the results service; reports itself.
    using CompetitionSender = std::function<bool(QWidget *parent, TuMoDB *db, const QList<int> &ids)>;
    // Reads the match plan of a league of the results service (the user chooses the
    // league) as rows of a league template; false with the reason in `error`.
    using MatchPlanReader = std::function<bool(QWidget *parent, QList<QStringList> &rows, QString *error)>;
    // Reads the match assignments of a league results page as rows of a league template.
    using ResultsPageReader = std::function<bool(const QString &link, QList<QStringList> &rows, QString *error)>;

    struct ResultsSite
    {
        QString name;     // the site's name, shown in the menu and the prompt
        QString home;     // its home address, which is not a results page
        ResultsPageReader read;
    };

    // "alle Vorlagen (*.csv *.lig *.tumo);;Turniersysteme (*.csv);;…"
    static QString fileFilter();
    // Asks for a template file (caption "Vorlagen Import", folder "TUMO_Templates") and
    // reads it into `out`. False when the user cancelled, or after the warning "Import"
    // with the model's reason when the file cannot be read or is no template.
    static bool chooseAndRead(QWidget *parent, TuMoCompetition &out);
    // Reads the named file into `out`; false after the warning "Import".
    static bool readFile(const QString &fileName, TuMoCompetition &out);
    // A modal warning without parent, with the single button Ok.
    static void warn(const QString &title, const QString &text);
    // Opens the competition editor on the competition and waits until it is closed.
    static void runEditor(TuMoDB *db, const TuMoCompetition &competition);

    static void setCompetitionSender(const CompetitionSender &sender);
    static const CompetitionSender &competitionSender();
    static void setMatchPlanReader(const MatchPlanReader &reader);
    static const MatchPlanReader &matchPlanReader();
    static void setResultsSite(const ResultsSite &site);
    static const ResultsSite &resultsSite();

    // Puts the real outside sources behind the seams: the results service's client for the
    // export and the match plan, and the league results page import for the site whose home
    // address is the setting "WebAddresses/LeagueResultsSite".
    static void installOutsideSources();

    // The information that an outside source cannot be reached by this version.
    static QString notAvailableText(const QString &what);
};

#endif // TEMPLATEIMPORT_H
