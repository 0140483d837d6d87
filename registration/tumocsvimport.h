#ifndef TUMOCSVIMPORT_H
#define TUMOCSVIMPORT_H

#include "tumoimport.h"
#include "xmldocument.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

// The reader of registration lists kept as semicolon-separated text: one person a line,
// a header line naming the columns in no fixed order. The user assigns header columns to
// the person fields (CsvColumnDialog); rows then give clubs, persons and teams. There is
// no quoting: a ";" always separates, quote characters stay in the text. Each line is
// decoded by itself (UTF-8 when valid, else ISO-8859-1), as lists are often pasted
// together from several sources. A NUL byte, which no text of a list holds, is dropped
// rather than ending the line's text there.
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
    // A valid line holds at most maxColumns fields of maxFieldLength characters of up to
    // four UTF-8 bytes each, about 2 MB; twice that leaves room for long columns nobody
    // maps. A file without line breaks is refused after this many bytes, never read whole.
    static constexpr int maxLineBytes = 4 * 1024 * 1024;
    // As for registrations in XML: many times the largest address list.
    static constexpr qint64 maxFileSize = XmlDocument::maxFileSize;
    // Rows that give no person are named in the report; a file with more of them than
    // this is no address list (or its columns were assigned wrongly) and is refused,
    // instead of being read to its end to list millions of lines.
    static constexpr int maxFaultyLines = 10000;

    // Reads files with lower bounds than the above, so that the fuzzer and tests reach
    // them with small inputs; called without arguments it restores the real bounds.
    static void setReadLimits(int lineBytes = maxLineBytes, qint64 fileBytes = maxFileSize);

    // Opens the file, without waiting when it is a pipe or a device, which is refused; the
    // mapping is set afterwards (see setMapping). A file that does not open makes every
    // pass fail with the reason.
    explicit TuMoCsvImport(const QString &fileName);
    ~TuMoCsvImport() override;

    bool isOpen() const { return m_file.isOpen(); }
    // The first line with at least two columns, from the start of the file; empty when
    // the file is not open or a line before it is beyond the bounds.
    QStringList readHeader();
    // Checks the file against the limits: its size, the length of each line, the header's
    // columns and names. It reads the file once but keeps no more than a line of it, so a
    // hostile file is refused before the mapping dialog is shown. False with the reason
    // in m_message.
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
    // The next line, read within the bounds; false at the end of the file, or beyond a
    // bound, which m_message then names and m_refused records.
    bool readLine(QByteArray *line);
    // The next row of at least two columns; false at the end or beyond a bound.
    bool readRow();
    // Whether the mapped fields of the current row are within maxFieldLength; else the
    // reason, naming the line, goes to m_message.
    bool checkRow();
    QString fieldTooLong() const;
    // Counts the current line among those that gave no person; false, with the reason in
    // m_message, when there are too many of them.
    bool dropLine();
    QString fileTooLarge() const;
    QString columnValue(int field) const;
    bool boolValue(int field) const;
    bool decodeClub(Club &club) const;
    bool decodePerson(Athlete &person) const;
    bool decodeTeam(TuMoTeamData &team) const;
    bool mergeTeams(TuMoTeamData &team);

    QStringList m_row;
    // The line of the file the current row was read from, from 1.
    int m_line = 0;
    // Whether reading stopped at a bound of the file or its lines.
    bool m_refused = false;
    // Whether every line was found within the bound.
    bool m_linesChecked = false;
    QFile m_file;
    // Why the file did not open, as rich text.
    QString m_openError;
    Mapping m_mapping;
};

#endif // TUMOCSVIMPORT_H
