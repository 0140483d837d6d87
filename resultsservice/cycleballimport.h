#ifndef CYCLEBALLIMPORT_H
#define CYCLEBALLIMPORT_H

#include "tumoimport.h"

class QWidget;
class Vandor;

// The registration reader of the cycle-ball results service: the clubs of one federation
// with their contact persons and gyms, and on request the clubs of a league's teams that
// the service's club list lacks. Federation, nation and league are chosen when the
// reader is made; run() then only reads.
class CycleballImport : public TuMoImport
{
    Q_OBJECT

public:
    enum Mode { Confirmed = 1, LeagueClubs = 2 };

    CycleballImport(const QString &fileName, QWidget *parent);
    ~CycleballImport() override;

    bool importClubs() override;
    bool importAthletes() override { return true; }
    bool importTeams() override { return true; }

    int mode() const { return m_mode; }
    Vandor *client() const { return m_client; }

private:
    void setUp(QWidget *parent);
    // Whether the client's last read went well; if not, the import is emptied and
    // m_message says why.
    bool readSucceeded();

    int m_mode = 0;
    Vandor *m_client = nullptr;
};

#endif // CYCLEBALLIMPORT_H
