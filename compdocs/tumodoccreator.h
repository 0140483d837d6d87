#ifndef TUMODOCCREATOR_H
#define TUMODOCCREATOR_H

#include "athlete.h"
#include "doccreator.h"
#include "tumocompetition.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Person;
class QBoxLayout;
class QComboBox;
class TuMoDB;
class TuMoMatchDay;
class TuMoMatchGroup;
class TuMoSubstitudeList;

// The base of every printable document of one competition: it holds its own copy of the
// competition for as long as it lives (so printing twice gives the same document, whatever
// happens in the database meanwhile), makes the page header and footer from it and
// proposes the file name "heading_competition". Every text of it and of its subclasses is
// translated in its own context, so one block of the translations serves them all.
//
// Texts from the database enter the documents' HTML escaped.
class TuMoDocCreator : public DocCreator
{
    Q_OBJECT

public:
    // The document of the competition as the caller holds it.
    TuMoDocCreator(TuMoDB *db, const TuMoCompetition &competition);
    // The document of the stored competition; one that cannot be loaded leaves a cleared
    // competition (type 0), which every document shows as not found.
    TuMoDocCreator(TuMoDB *db, int competitionId);
    ~TuMoDocCreator() override;

    QString fileName() override;

    // One person on one line as HTML: name, street, postcode and city, a telephone link and
    // a mail link, each part only when its field is set.
    static QString contactLine(const Person &person);

    const TuMoCompetition &competitionData() const { return competition; }
    TuMoDB *database() const { return db; }
    QString footerText() const { return footer; }
    // The HTML the last build set as the body.
    QString bodyText() const { return bodyHtml; }

    // The body text a document shows for a competition that could not be loaded.
    static QString notFoundText() { return QStringLiteral("<html>competion not found"); }

protected:
    // The page header of the competition's name; left as it is while no competition is loaded.
    void buildHeader();
    // The competition's footer option, else the contact line of its responsible person,
    // else the program's version.
    void buildFooter();
    // Sets the body HTML as the body document, in the application's font at 10 points.
    void setBody();
    // A heading of its own as the whole page header, in the application's font at 10 points.
    void setHeaderHtml(const QString &text);

    // Every group of every day in order, with its running index (from 0, counted over all
    // days), its day, the day's index and the group's position within the day (from 0).
    void forEachGroup(const std::function<void(int index, const TuMoMatchDay &day, int dayIndex,
                                               const TuMoMatchGroup &group, int position)> &visit) const;
    // The group of that running index, null when there is none.
    const TuMoMatchGroup *groupAt(int index) const;
    // Whether there is a group to choose: several days, or one day with several groups.
    bool offersGroupChoice() const;
    // {text, running index} of every group for a group chooser: the day's name alone for a
    // day's only group, else the day's name and "Gruppe n".
    QList<QPair<QString, int>> groupChoices() const;
    // Adds the label "Spieltag:", a group chooser (the leading entries, then every group
    // with its running index as data) and a stretch to the row of an options widget.
    QComboBox *addGroupChooser(QBoxLayout *row, QWidget *owner, const QList<QPair<QString, int>> &leading = {}) const;

    // One row of a team's block in a player table: the person shown (empty for a row to
    // be filled in by hand) and whether it is a substitute standing in for a regular.
    struct PlayerRow
    {
        Athlete person;
        bool substitute = false;
    };
    // The rows of a team in a group's player table: one per regular player of a valid team,
    // else the discipline's minimum number (a team that is not found, or an invalid one,
    // whose regulars beyond that are left out). A regular with a substitute recorded in the
    // group shows the substitute. Each person is read into a fresh record, so a failed
    // look-up gives an empty row and never repeats the row before.
    QList<PlayerRow> playerRows(int teamId, const TuMoSubstitudeList &substitutes) const;
    // The name (marked for a substitute), UCI-ID and year-of-birth cells of one row.
    static QString playerCells(const PlayerRow &row);

    // The date of a group's start as the translated date format shows it, "offen" when unset.
    static QString dateText(const QDateTime &start);

    TuMoDB *db;
    TuMoCompetition competition;
    QString bodyHtml;
};

#endif // TUMODOCCREATOR_H
