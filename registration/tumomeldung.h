#ifndef TUMOMELDUNG_H
#define TUMOMELDUNG_H

#include "kesudblist.h"

#include <QObject>
#include <QString>
#include <QTextDocument>

class Club;
class Competition;
class QPrinter;
class TuMoDB;
class TuMoTeamData;

// A club's registration form ("Meldebogen") for a tournament or a league season: the
// club's contact data (and for a season its hall), the registered teams with their
// players and the substitutes of all teams, and a line for date, signature and stamp.
// Built as rich text, shown in the print preview or printed. Used once and dropped.
class TuMoMeldung : public QObject
{
    Q_OBJECT

public:
    explicit TuMoMeldung(TuMoDB *db);
    ~TuMoMeldung() override;

    void previewTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club, const Competition &tournament);
    void previewLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season, int venueId);
    void printTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club, const Competition &tournament);
    void printLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season, int venueId);

    // The form as built last; empty when no team was given.
    QTextDocument *document() { return &m_document; }
    QString html() const { return m_html; }

    // The parts of a form; each appends its HTML to the text.
    void buildTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club, const Competition &tournament);
    void buildLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season, int venueId);
    void tournamentClubTable(QString &html, const Club &club);
    void seasonClubTable(QString &html, const Club &club, const KesuDBList<TuMoTeamData> &teams, int season,
                         int venueId);
    void teamTable(QString &html, const KesuDBList<TuMoTeamData> &teams, bool season);
    void preview();
    void printWithDialog();

public slots:
    void print(QPrinter *printer);

private:
    void setForm(const QString &html);
    // False when the printer refused the form; an empty form is nothing to print.
    bool printForm(QPrinter *printer);

    TuMoDB *m_db;
    QTextDocument m_document;
    QString m_html;
};

#endif // TUMOMELDUNG_H
