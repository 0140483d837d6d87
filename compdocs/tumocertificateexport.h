#ifndef TUMOCERTIFICATEEXPORT_H
#define TUMOCERTIFICATEEXPORT_H

#include <QCoreApplication>
#include <QString>

class TuMoCompetition;

// Writes the final placings of a competition as the data of its certificates: a UTF-8
// text file, fields separated by ";", one line per athlete of every ranked team, in which
// that athlete stands first among the team's athletes. A field never holds the separator
// or a line break, so every line has its full number of fields.
class TuMoCertificateExport
{
    Q_DECLARE_TR_FUNCTIONS(TuMoCertificateExport)

public:
    // Asks for the file and writes it; false when the user cancelled or it failed (which
    // was then reported).
    static bool exportCertificates(const TuMoCompetition &competition);
    // Writes the file without asking; false after the error message.
    static bool writeCertificates(const TuMoCompetition &competition, const QString &fileName);

    // A text made fit for one field: ";" becomes "," and line breaks become blanks.
    static QString field(const QString &text);
};

#endif // TUMOCERTIFICATEEXPORT_H
