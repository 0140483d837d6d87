#ifndef TUMOMELDEEXPORT_H
#define TUMOMELDEEXPORT_H

#include "kesudblist.h"
#include "xmlnode.h"

#include <QObject>
#include <QString>

#include <memory>

class Club;
class Competition;
class QSaveFile;
class TuMoCompetition;
class TuMoDB;
class TuMoLocationData;
class TuMoTeamData;
class XmlDocument;

// Writes a club's registration (for a league season or a tournament) or a whole
// competition as a registration and competition XML file: asks for the file, gathers the
// clubs, persons and venues that the teams and groups name, builds the document through
// the converter and saves it. The file is replaced only when everything was written;
// whatever fails is said in a message box and leaves an existing file as it was.
class TuMoMeldeExport : public QObject
{
    Q_OBJECT

public:
    explicit TuMoMeldeExport(TuMoDB *db);
    ~TuMoMeldeExport() override;

    // Each returns whether the file was written (false also when the user cancelled).
    bool exportLeagueSeason(const KesuDBList<TuMoTeamData> &teams, const Club &club, int season, int venueId);
    bool exportTournament(const KesuDBList<TuMoTeamData> &teams, const Club &club, const Competition &tournament);
    bool exportCompetition(const TuMoCompetition &competition);

    // The file of the last export, kept after it was written.
    QString fileName() const { return m_fileName; }

    // After a competition file was written: asks whether to send it to the organisers'
    // contacts and the competition's responsible person, and if so prepares that mail
    // with the written file as its only attachment.
    void offerMail(const TuMoCompetition &competition);

    // The steps of an export.
    QString getSaveFileName(const QString &defaultName, const QString &suffix);
    bool writeLeagueSeason(const QString &fileName, const KesuDBList<TuMoTeamData> &teams, const Club &club,
                           int season, int venueId);
    bool writeTournament(const QString &fileName, const KesuDBList<TuMoTeamData> &teams, const Club &club,
                         const Competition &tournament);
    bool writeCompetition(const QString &fileName, const TuMoCompetition &competition);
    bool openDocument();
    bool writeRegistration(const KesuDBList<TuMoTeamData> &teams, const Club &club,
                           const KesuDBList<TuMoLocationData> &venues);
    bool writeFile();

private:
    // Shows the message and drops what was written so far.
    bool fail(const QString &text);

    TuMoDB *m_db;
    std::unique_ptr<XmlDocument> m_document;
    XmlNode m_root;
    std::unique_ptr<QSaveFile> m_file;
    QString m_fileName;
};

#endif // TUMOMELDEEXPORT_H
