#ifndef TUMOCSVIMPORT_H
#define TUMOCSVIMPORT_H

#include "tumoimport.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

// The reader of registration lists kept as semicolon-separated text: one person a line,
// a header line naming the columns in no fixed order. The user assigns header columns to
// the person fields (CsvColumnDialog); rows then give clubs, persons and teams. There is
// no quoting: a ";" always separates, quote characters stay in the text. Each line is
// decoded by itself (UTF-8 when valid, else ISO-8859-1), as lists are often pasted
// together from several sources.
class TuMoCsvImport : public TuMoImport
{
    Q_OBJECT

public:
    // The person fields a column can be assigned to; the number is the index into the
    // column map.
    enum Field {
        FirstName = 0, FamilyName, Birthday, Gender, UciId, Nation, Language, Zip, City, Street, Phone,
        Email, ClubName, Federation, TeamName, Sport, TeamClass, AthleteRole, CommissaireRole,
        ResponsibleRole, ClubContact, EmergencyFirstName, EmergencyFamilyName, EmergencyPhone,
        FieldCount
    };

    // What the user chose: for each field the 0-based header column (negative: none),
    // the defaults for rows that lack gender, nation or club, and the master data to take.
    struct Mapping
    {
        QList<int> columns;
        int gender = 0;  // 1 male, 2 female, 0 none
        QString nation;
        QString club;
        unsigned mask = 0;
    };

    // No address list has more columns, no name or address a longer field: a file beyond
    // either is refused, before the mapping dialog would fill its selectors with it.
    static constexpr int maxColumns = 256;
    static constexpr int maxFieldLength = 2000;

    // Opens the file; the mapping is set afterwards (see setMapping). A file that does not
    // open makes every pass fail.
    explicit TuMoCsvImport(const QString &fileName);
    ~TuMoCsvImport() override;

    bool isOpen() const { return m_file.isOpen(); }
    // The first line with at least two columns, from the start of the file; empty when
    // the file is not open.
    QStringList readHeader();
    // Reads the header and checks it against the limits; false with the reason in m_message.
    bool checkHeader();
    void setMapping(const Mapping &mapping);
    const Mapping &mapping() const { return m_mapping; }

    bool importClubs() override;
    bool importAthletes() override;
    bool importTeams() override;
    unsigned masterDataMask() override;

    // The display names of the installed languages, asked once per process when a
    // language cell is first decoded; without a provider cells are taken as they stand.
    static void setLanguageProvider(const std::function<QStringList()> &provider);

    // A yes/no cell: "j…", "y…", anything containing "true", or an integer of at least 1.
    static bool isYes(const QString &text);
    // Whether a spreadsheet would take a cell of this text as a formula: it begins with
    // "=", "+", "-", "@", a tab or a carriage return. The address export writes such a
    // cell after an apostrophe, which this reader takes off again.
    static bool beginsLikeFormula(const QString &text);

private:
    bool readRow();
    // Whether the mapped fields of the current row are within maxFieldLength; else the
    // reason, naming the line, goes to m_message.
    bool checkRow();
    QString fieldTooLong() const;
    QString columnValue(int field) const;
    bool boolValue(int field) const;
    bool decodeClub(Club &club) const;
    bool decodePerson(Athlete &person) const;
    bool decodeTeam(TuMoTeamData &team) const;
    bool mergeTeams(TuMoTeamData &team);

    QStringList m_row;
    // The line of the file the current row was read from, from 1.
    int m_line = 0;
    QFile m_file;
    Mapping m_mapping;
};

#endif // TUMOCSVIMPORT_H
