// The windows of the registration import, to be looked at: "file" the file dialog,
// "mapping" the column mapping of a list with a known header, "xml" or "csv" the whole
// import of a sample file into an empty register (the file dialog comes first, filled
// in and accepted after a moment). Everything lives in a temporary folder.

#include "csvcolumndialog.h"
#include "kesuprops.h"
#include "registrationfixtures.h"
#include "showmessage.h"
#include "tumodateidialog.h"
#include "tumoimportdialog.h"
#include "tumoxmlconverter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installCoreQuestions();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString mode = app.arguments().value(1, QStringLiteral("csv"));

    regfix::writeBytes(QStringLiteral("Meldeliste.csv"),
                       "Vorname;Nachname;Geburtstag;Geschlecht;UCI;Verein;Team;Klasse\n"
                       "Anna;Nordmann;02.01.2000;w;10000000001;RV Nord;Nord 1;Bezirksliga\n"
                       "Bernd;Nordmann;03.02.2001;m;10000000002;RV Nord;Nord 1;Bezirksliga\n");
    regfix::Register reg;
    if (!reg.create(QStringLiteral("verein.ldb")))
        return 1;
    {
        XmlDocument doc;
        TuMoXmlConverter writer;
        const XmlNode root = writer.createRoot(doc);
        Competition tournament;
        tournament.name = QStringLiteral("Stadtpokal <Nord>");
        tournament.date = QDate(2026, 11, 30);
        writer.writeTournament(root, tournament);
        writer.writeResponsible(root, reg.nord);
        KesuDBList<Club> clubs;
        clubs << reg.nord << reg.sued;
        KesuDBList<Athlete> persons;
        for (int id : reg.nordPlayers + reg.suedPlayers + QList<int>{reg.substitute})
            persons << reg.stored(id);
        writer.writeTeams(root, clubs, persons, reg.teams());
        KesuDBList<TuMoLocationData> halls;
        halls << reg.hall;
        writer.writeClubs(root, clubs, halls);
        regfix::writeBytes(QStringLiteral("Meldung.xml"), doc.toByteArray());
    }
    reg.destroy();

    TuMoDB db;
    if (!db.open(QStringLiteral("leer.ldb")))
        return 1;
    KesuProps::instance()->setDB(&db);

    if (mode == QLatin1String("file")) {
        bool interactive = false;
        TuMoDateiDialog files(nullptr, true, TuMoImportDialog::importKinds(), 14, &interactive);
        files.setFilename(QStringLiteral("Meldeliste.csv"));
        return files.exec() == QDialog::Accepted ? 0 : 1;
    }
    if (mode == QLatin1String("mapping")) {
        QStringList header;
        for (int i = 0; i < 23; ++i)
            header << QStringLiteral("Spalte %1").arg(i + 1);
        header[3] = QStringLiteral("Kanton");
        CsvColumnDialog mapping(nullptr, header);
        return mapping.exec() == QDialog::Accepted ? 0 : 1;
    }
    // The file dialog is accepted by itself, so that the windows after it can be looked at.
    QTimer::singleShot(1500, [] {
        if (auto *files = qobject_cast<DateiDialog *>(QApplication::activeModalWidget()))
            files->done(QDialog::Accepted);
    });
    TuMoImportDialog import(false);
    import.setImportFile(mode == QLatin1String("xml") ? QStringLiteral("Meldung.xml") : QStringLiteral("Meldeliste.csv"));
    return import.import(&db, false) ? 0 : 1;
}
