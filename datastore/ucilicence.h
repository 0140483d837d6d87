#ifndef UCILICENCE_H
#define UCILICENCE_H

#include <QString>

class Athlete;

// The sporting licence number of an athlete. The system wants the 11-digit UCI-ID of the
// international cycling union; older data and imports also bring national numbers
// (three capital letters of the nation, eight digits), which are kept as they come.
class UciLicence
{
public:
    UciLicence() = default;
    UciLicence(const QString &text) : licence(text) {}

    // Takes the text unchanged, as it is read from the database.
    UciLicence &operator=(const QString &text)
    {
        licence = text;
        return *this;
    }

    const QString &text() const { return licence; }
    bool isEmpty() const { return licence.isEmpty(); }
    // Exactly eleven digits.
    bool isValid() const { return isUciId(licence); }

    // The rule of the UCI-ID: exactly eleven digits 0 to 9.
    static bool isUciId(const QString &text);
    // Whether typing on could still make the text a UCI-ID: it begins with a digit.
    static bool couldBecomeUciId(const QString &text);

    bool operator==(const UciLicence &other) const { return licence == other.licence; }
    bool operator!=(const UciLicence &other) const { return licence != other.licence; }

private:
    QString licence;
};

// The licence from a text typed by the user or read from a file: every white-space
// character removed, wherever it stands.
void cleanLicence(QString &licence, const QString &text);
void cleanLicence(UciLicence &licence, const QString &text);

// The nation code of a national licence number ("GER12345678" gives "GER"); null for
// anything else.
QString nationOfLicence(const QString &licence);

// The warning for an athlete without a valid UCI-ID; empty when the licence is one. The
// window that checks shows it (see checkUciLicence()).
QString uciLicenceWarning(const Athlete &athlete);

#endif // UCILICENCE_H
