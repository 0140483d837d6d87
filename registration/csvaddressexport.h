#ifndef CSVADDRESSEXPORT_H
#define CSVADDRESSEXPORT_H

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class AddressDB;
class Athlete;
class ExcelWriter;
class QSaveFile;

// Writes chosen persons of the register, each with the contact person of their club
// before the first of them, as one row per person to a CSV file (UTF-8, ";" between the
// fields) or to an XLSX or XLS workbook, the kind chosen by the file's suffix. The header
// line is fixed, so that other programs can read the file.
class CsvAddressExport : public QObject
{
    Q_OBJECT

public:
    explicit CsvAddressExport(AddressDB *db);
    ~CsvAddressExport() override;

    // The whole export with its questions and messages; true when every row and the
    // file itself were written.
    bool exportAddresses(const QList<int> &personIds);
    // One row to the open file or workbook.
    bool writeRow(const QStringList &fields);
    // The header fields without a person, else the person's fields with that club name.
    static QStringList rowFields(const Athlete *person, const QString &clubName);
    static QString headerLine();
    // One field as the CSV file holds it: quoted when it holds ";", '"' or a line break,
    // and with a leading apostrophe when it begins like a spreadsheet formula, so that a
    // spreadsheet opening the file takes it as text and runs nothing.
    static QString csvField(const QString &text);

private:
    AddressDB *m_db;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<ExcelWriter> m_writer;
    int m_row = 0;
};

#endif // CSVADDRESSEXPORT_H
