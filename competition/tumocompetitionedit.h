#ifndef TUMOCOMPETITIONEDIT_H
#define TUMOCOMPETITIONEDIT_H

#include "kesudbstring.h"
#include "kesudialog.h"
#include "tumocompetition.h"
#include "tumorankinglist.h"

#include <QList>
#include <QString>

#include <functional>

class Athlete;
class DetailToggleButton;
class KesuDBSelector;
class PersonSelector;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class TuMoDB;
class TuMoMatchDayEdit;
class TuMoRankingTable;
class TuMoSubstitudeViewer;

// The window in which one competition is edited as a whole: its name, state, team slots
// and options, and through the match-day editors its groups, matches and results. It
// keeps a working copy and the copy last loaded or saved and compares the two to know
// whether anything changed; nothing is written before the user saves. Every match change
// rebuilds the competition from the day editors, shows the competition ranking and sends
// it back down to the days and groups, which then refresh their own rankings.
class TuMoCompetitionEdit : public KesuDialog
{
    Q_OBJECT

public:
    TuMoCompetitionEdit(TuMoDB *db, const TuMoCompetition &competition);
    ~TuMoCompetitionEdit() override;

    // The open editor of a stored competition, or a new one; shown and raised.
    static TuMoCompetitionEdit *open(TuMoDB *db, const TuMoCompetition &competition);
    // The editor of the stored competition with that ID, loaded first; null (after a
    // message) when it cannot be loaded.
    static TuMoCompetitionEdit *openStored(TuMoDB *db, int id);
    // Loads a stored competition; false (after a message) when it cannot be loaded.
    static bool loadStored(TuMoDB *db, int id, TuMoCompetition &out);
    static TuMoCompetitionEdit *ofWidget(QWidget *widget);

    // The working copy with the days as the day editors hold them.
    TuMoCompetition buildCompetition() const;
    int nextMatchNumber() const;
    const TuMoCompetition &savedCopy() const { return saved; }
    const TuMoCompetition &workingCopy() const { return working; }

    int currentID() override;
    bool isModified() override;

    const QList<TuMoMatchDayEdit *> &dayEditors() const { return days; }
    // Takes over, day by day, what an imported update of this competition changed; the
    // user is asked per group. True when anything was taken over (an unsaved change).
    bool merge(const TuMoCompetition &update);
    TuMoRankingTable *rankingTable() const { return ranking; }
    TuMoSubstitudeViewer *substitutesViewer() const { return substitutes; }
    QLineEdit *nameField() const { return nameEdit; }
    QList<QToolButton *> stateButtons() const { return stateButtonList; }
    QPushButton *printButton() const;
    QPushButton *saveButton() const;
    QWidget *optionsGrid() const { return options; }
    KesuDBSelector *disciplineSelector() const { return disciSelector; }
    KesuDBSelector *ageClassSelector() const { return ageSelector; }
    KesuDBSelector *rankingPointsSelector() const { return pointsSelector; }
    KesuDBSelector *displayNameSelector() const { return nameKindSelector; }
    KesuDBSelector *logoSelector() const { return logoKindSelector; }
    QCheckBox *strictBox() const { return strict; }
    QComboBox *classBox() const { return classCombo; }
    QSpinBox *regularTimeBox() const { return regularTime; }
    QDoubleSpinBox *entryFeeBox() const { return entryFee; }
    QComboBox *currencyBox() const { return currency; }
    QLineEdit *oidField() const { return oid; }
    QTextEdit *footerField() const { return footer; }
    PersonSelector *responsibleSelector() const { return responsible; }
    QCheckBox *ignoreOOCBox() const { return ignoreOOC; }

signals:
    void newCompetitionRanking(TuMoRankingList ranking);

public slots:
    void undoAll() override;
    void print() override;
    // The certificate list of the working copy as last rebuilt; unsaved changes count.
    void createCertificate();
    // The exports work on the stored state only: an unsaved or never stored competition
    // is refused with a message.
    void createHtml();
    bool createXML();
    void createCycleball();
    bool save() override;
    // The save button and the day protection: a failed save says why.
    bool saveAndReport();

    void updateMatches();
    // The competition's ranking and the groups', as a team logo that has come since
    // changes nothing else; the competition as it stands in the editors.
    void updateRankings(TuMoCompetition &competition);
    void slotName(QString text);
    void slotCompetitionChanged(TuMoCompetitionHeader header);
    void slotCompetitionRemoved(int ID);
    void toggleContent(bool open);
    void toggleOptions(bool open);
    void toggleSubstitudes(bool open);
    void disciSelected(const KesuDBString *entry);
    void ageSelected(const KesuDBString *entry);
    void toggleStrict(int state);
    void classSelected(QString text);
    void rankingPointsSelected(const KesuDBString *entry);
    void displayNameSelected(const KesuDBString *entry);
    void logoTypeSelected(const KesuDBString *entry);
    void regularTimeSelected(int minutes);
    void breakTimeSelected(int minutes);
    void injuryTimeSelected(int minutes);
    void mapTeam(int index, int ID);
    void setTeamname(int row, QString name);
    void setOOC(QList<int> rows);
    void unsetOOC(QList<int> rows);
    void toggleIgnoreOOC(bool checked);
    void responsibleSelected(int ID);
    void remarkChanged();
    void footerChanged();
    void entryFeeChanged(double fee);
    void currencyChanged(QString text);
    void subdomainChanged(QString text);
    void oidChanged(QString text);
    void saisonChanged(QString text);
    void transitSate();
    void dayBuilt(const TuMoMatchDay &before, const TuMoMatchDay &after);
    // A result dialog wrote the match to the database.
    void matchStored(const TuMoMatch &match);

private:
    bool refuseUnsaved(const QString &title, const QString &lineBreak);
    QString resultsServiceUrl() const;
    QWidget *optionsPanel();
    QWidget *bottomRow();
    // The substitutions of all groups, while the competition runs.
    QWidget *substitutesPanel(QWidget *parent);
    // Shows the working copy in the controls without changing it.
    void refresh();
    // The age classes of the working copy's discipline, in the age-class selector.
    void fillAgeClasses();
    // The responsible's contact line, shown greyed in an empty footer.
    void showResponsible();
    // One day editor per day of the working copy, in its place on the page.
    void createDays();
    void updateTeamChoice();
    // The state change to `target`, after the model's check; false when refused or the
    // save failed.
    bool transitTo(int target);
    void reportSaveFailure();

    TuMoDB *tumoDb;
    TuMoCompetition working;
    TuMoCompetition saved;
    QLineEdit *nameEdit = nullptr;
    TuMoRankingTable *ranking = nullptr;
    QList<TuMoMatchDayEdit *> days;
    QVBoxLayout *pageLayout = nullptr;
    int firstDayIndex = 0;
    QWidget *content = nullptr;
    QWidget *options = nullptr;
    KesuDBSelector *disciSelector = nullptr;
    KesuDBSelector *ageSelector = nullptr;
    KesuDBSelector *pointsSelector = nullptr;
    QCheckBox *strict = nullptr;
    QComboBox *classCombo = nullptr;
    QSpinBox *regularTime = nullptr;
    QSpinBox *breakTime = nullptr;
    QSpinBox *injuryTime = nullptr;
    KesuDBSelector *nameKindSelector = nullptr;
    KesuDBSelector *logoKindSelector = nullptr;
    PersonSelector *responsible = nullptr;
    QTextEdit *remark = nullptr;
    QTextEdit *footer = nullptr;
    QComboBox *currency = nullptr;
    QDoubleSpinBox *entryFee = nullptr;
    QLineEdit *subdomain = nullptr;
    QLineEdit *oid = nullptr;
    QLineEdit *season = nullptr;
    QCheckBox *ignoreOOC = nullptr;
    DetailToggleButton *optionsButton = nullptr;
    QList<QToolButton *> stateButtonList;
    TuMoSubstitudeViewer *substitutes = nullptr;
};

#endif // TUMOCOMPETITIONEDIT_H
