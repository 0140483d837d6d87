#ifndef TUMOCOMPETITIONTEMPLATEADMIN_H
#define TUMOCOMPETITIONTEMPLATEADMIN_H

#include "tumoadminbase.h"

#include <QList>
#include <QStringList>

#include <functional>

class QMenu;
class QPushButton;
class TuMoCompetition;
class TuMoCompetitionListing;

// The administration of the game systems: the templates from which competitions are
// made. Templates come in only by import, from a template file, a league results page
// or the match plan of a league of the results service; each import opens the editor on
// the new template, which is stored when the user saves it there.
class TuMoCompetitionTemplateAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    TuMoCompetitionTemplateAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoCompetitionTemplateAdmin() override;

    // Reads the template file and opens the editor on the new template; false (after the
    // warning) when the file is no template. The file menu's import comes here too.
    static bool importFile(TuMoDB *db, const QString &fileName);
    // Asks for a template file first; false when cancelled or unreadable.
    static bool importChosenFile(QWidget *parent, TuMoDB *db);

    TuMoCompetitionListing *listing() const;
    QMenu *importMenu() const { return menu; }
    QPushButton *importButton() const { return importer; }
    QPushButton *exportButton() const { return exporter; }

public slots:
    void Import();
    void ImportHttp();
    void ImportCycleball();

private:
    // Reads the rows of a game system from outside (`read`), then opens an editor on the
    // competition they make, named `name` unless it is empty.
    void importRows(const std::function<bool(QList<QStringList> &, QString *)> &read, const QString &name);

    QMenu *menu;
    QPushButton *importer;
    QPushButton *exporter;
};

#endif // TUMOCOMPETITIONTEMPLATEADMIN_H
