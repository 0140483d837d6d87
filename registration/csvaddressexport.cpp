/*
 * Writes chosen persons to a CSV or spreadsheet file: a header row, then one row per person, with
 * each club's contact person written once just before that club's first person. exportAddresses()
 * asks for confirmation and a file name, then picks the output. When ExcelWriter::create gives a
 * writer for the name, rows go to its sheet; otherwise a QSaveFile gets semicolon-separated UTF-8
 * lines. writeRow() sends each row to whichever output is set, and both outputs are released at
 * the end.
 */
#include "csvaddressexport.h"

#include "addressdb.h"
#include "athlete.h"
#include "club.h"
#include "excelwriter.h"
#include "filehelpers.h"
#include "prompter.h"
#include "rulebookcodes.h"
#include "tumocsvimport.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHash>
#include <QSaveFile>

CsvAddressExport::CsvAddressExport(AddressDB *db) : m_db(db) {}

CsvAddressExport::~CsvAddressExport() = default;

QString CsvAddressExport::headerLine()
{
    return QStringLiteral("Familyname;Firstname;Birthday;Gender;Nation;Language;Club;UCI-ID;NationalLicence;"
                          "isAthlete;isCommisaire;isResponsible;isContact;EmergencyContact;EmergencyPhone;"
                          "ZIP;City;Street;Phone;Email");
}

QStringList CsvAddressExport::rowFields(const Athlete *person, const QString &clubName)
{
    // A null person gives the header's fields, so the header goes through writeRow like any row.
    if (!person)
        return headerLine().split(QLatin1Char(';'));
    auto flag = [](bool set) { return set ? QStringLiteral("true") : QStringLiteral("false"); };
    const bool contact = person->isContact();
    return QStringList{person->familyName(),
                       person->firstName(),
                       person->birthdayText(true),
                       QString(QLatin1Char(genderToChar(person->gender()))),
                       person->nation(),
                       person->language(),
                       clubName,
                       person->uciId(),
                       QString(),
                       flag(person->isAthlete()),
                       flag(person->isCommissaire()),
                       flag(!contact && (person->attributes() & Athlete::RoleResponsible)),
                       flag(contact),
                       person->emergencyContact(),
                       person->emergencyPhone(),
                       person->zip(),
                       person->city(),
                       person->street(),
                       person->phone(),
                       person->email()};
}

QString CsvAddressExport::csvField(const QString &text)
{
    // A text that TuMoCsvImport::beginsLikeFormula flags gets a leading apostrophe, so a
    // spreadsheet shows it as text.
    const QString field = TuMoCsvImport::beginsLikeFormula(text) ? QLatin1Char('\'') + text : text;
    // Quotes are added only when the field holds a separator, a quote or a line break. For
    // example, a"b;c becomes "a""b;c".
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool CsvAddressExport::writeRow(const QStringList &fields)
{
    if (m_writer) {
        bool ok = true;
        for (int i = 0; i < fields.size(); ++i)
            ok = m_writer->write(m_row, i, QVariant(fields.at(i))) && ok;
        // The row advances even on failure, so later rows never overwrite it.
        ++m_row;
        return ok;
    }
    if (!m_file)
        return false;
    QStringList line;
    line.reserve(fields.size());
    for (const QString &field : fields)
        line << csvField(field);
    // Each line ends in a newline, so a successful write is never empty.
    return m_file->write((line.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8()) > 0;
}

bool CsvAddressExport::exportAddresses(const QList<int> &personIds)
{
    Prompter *prompter = Prompter::instance();
    if (personIds.isEmpty()) {
        prompter->message(nullptr, QMessageBox::Information, QString(),
                          tr("Bitte wählen Sie die zu exportierenden Personen aus."), QMessageBox::Ok);
        return false;
    }
    const QString question =
        tr("Der Adressenexport umfaßt <b>alle hinterlegten Informationen</b> der ausgwählen Personen und "
           "Vereinsverantwortlichen.<p><b><font color=\"red\">Beachten Sie bei der Weitergabe unbedingt die "
           "Datenschutzrichtlinien!</font></b><p>Wollen Sie die Daten exportieren?");
    if (prompter->message(nullptr, QMessageBox::Question, QString(), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(QCoreApplication::applicationName() + QStringLiteral("_Addresses.csv"));
    dialog.setModal(true);
    dialog.setNameFilters({QStringLiteral("CSV Text document ( *.csv )"), QStringLiteral("Excel 2007  - xslx ( *.xlsx )"),
                           QStringLiteral("Excel 2003  - xsl ( *.xls )")});
    dialog.setViewMode(QFileDialog::List);
    // A cancelled dialog ends the export without a message.
    if (prompter->exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString fileName = dialog.selectedFiles().first();

    // reset() also drops a writer left from an earlier export.
    m_writer.reset(ExcelWriter::create(fileName));
    if (m_writer) {
        m_writer->addSheet(QStringLiteral("addresses"));
        m_row = 0;
    } else {
        m_file = std::make_unique<QSaveFile>(fileName);
        if (!m_file->open(QIODevice::WriteOnly)) {
            prompter->message(nullptr, QMessageBox::Critical, QString(),
                              tr("Die Datei '%1' konnte nicht geöffent werden.").arg(fileName.toHtmlEscaped())
                                  + QStringLiteral("<p>") + m_file->errorString().toHtmlEscaped(),
                              QMessageBox::Ok);
            // The file is released so writeRow() cannot use a device that failed to open.
            m_file.reset();
            return false;
        }
    }

    bool result = writeRow(rowFields(nullptr, QString()));
    // Each club's contact person goes once, right before the first person of the club.
    QHash<int, QString> clubNames;
    int count = 0;
    Athlete person;
    for (int id : personIds) {
        // A person that cannot be read is skipped silently and not counted.
        if (!m_db->getAthlete(person, id))
            continue;
        // The name is cached by club ID, so each club is read at most once; club 0 or an
        // unreadable club is cached with an empty name.
        if (!clubNames.contains(person.clubId())) {
            Club club;
            if (!m_db->getVerein(club, person.clubId()))
                club = Club();
            clubNames.insert(person.clubId(), club.name());
            if (!club.contact().name().isEmpty())
                result = writeRow(rowFields(&club.contact(), club.name())) && result;
        }
        if (writeRow(rowFields(&person, clubNames.value(person.clubId()))))
            ++count;
        else
            result = false;
    }

    if (m_writer) {
        // The output is saved or committed even after row failures, and a failure of either kind
        // makes the result false.
        result = m_writer->save() && result;
        m_writer.reset();
    } else {
        result = commitWhole(*m_file) && result;
        m_file.reset();
    }

    // The count covers person rows only; contact rows are not included.
    QString message = tr("Es wurden %1 Adressen exportiert.").arg(count);
    if (!result)
        message += QStringLiteral("<p>") + tr("Es ist jedoch ein Fehler aufgetreten. Bitte kontrollieren Sie die Daten!");
    prompter->message(nullptr, QMessageBox::Information, QString(), message, QMessageBox::Ok);
    return result;
}
