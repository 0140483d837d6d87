// Shows one window of the master data over a throw-away register, so that it can be
// looked at:
//   masterdatademo person|club|persons|clubs|admin|team|teams|venue|venues|cardreasons|
//                  cardreason|names|nameicon|meldung [--min]
// person, club, team (with players and substitutes), venue, cardreason and nameicon open
// an editor (the club with a logo), persons, clubs and teams a listing; admin the
// club-data administration (meldung with its registration panel shown), venues,
// cardreasons and names the administrations of venues, card reasons and of leagues,
// federations and nations. --min shrinks the window to its smallest layout.
#include "kesuprops.h"
#include "nations.h"
#include "kesutoucharea.h"
#include "sportleredit.h"
#include "sportlerlisting.h"
#include "nameiconedit.h"
#include "tumocardreasonadmin.h"
#include "tumocardreasonedit.h"
#include "tumoclubdataadmin.h"
#include "tumolocationadmin.h"
#include "tumolocationedit.h"
#include "tumonationfederationadmin.h"
#include "tumoteamedit.h"
#include "tumoteamlisting.h"
#include "tumodb.h"
#include "vereinedit.h"
#include "vereinlisting.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Paints a 240×160 transparent picture with a blue ellipse inset by 10 pixels and white letters
// centred in it, and returns it encoded as PNG.
QByteArray logo()
{
    QImage image(240, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 90, 160));
    painter.drawEllipse(QRect(10, 10, 220, 140));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(60);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("RVA"));
    painter.end();
    QByteArray bytes;
    // The buffer writes into bytes, so saving the image fills the array that is returned.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Stores five clubs and 24 persons and returns the id of the second person stored (i == 1), the
// one the "person" editor opens.
int fill(TuMoDB *db)
{
    const QStringList clubs{"RV Adler Aachen 1904", "Radsportverein Wanderlust Oberammergau 1898", "RSV Blau-Weiß",
                            "RC Zebra Zürich", "VC Möwe Kiel"};
    // Read in step with clubs by index, and read again for persons by i % 5.
    const QStringList nations{"GER", "GER", "AUT", "SUI", "GER"};
    QList<int> ids;
    for (int i = 0; i < clubs.size(); ++i) {
        Club club;
        club.setName(clubs.at(i));
        club.setNation(nations.at(i));
        // Odd indices get "BDR" and even ones "ÖRV", so club 0 is "ÖRV".
        club.setFederation(i % 2 ? QStringLiteral("BDR") : QStringLiteral("ÖRV"));
        club.setNumber(QString::number(1000 + i));
        club.contact().setFullName(QStringLiteral("Kraus, Karin"));
        club.contact().setZip(QStringLiteral("52062"));
        club.contact().setCity(QStringLiteral("Aachen"));
        club.contact().setStreet(QStringLiteral("Am Radweg 12"));
        club.contact().setPhone(QStringLiteral("0241 123456"));
        club.contact().setEmail(QStringLiteral("info@rv-adler.example"));
        // Only the first club gets the painted logo.
        if (i == 0)
            club.setLogo(logo());
        // The ids the database hands out, in the order the clubs were stored, which persons refer
        // to by i % 5.
        ids << db->addVerein(club);
    }
    const QStringList first{"Anna", "Maximiliane", "Bert", "Jürgen", "Zoë", "Carl"};
    const QStringList family{"Berg", "von Hohenzollern-Sigmaringen", "Zorn", "Müller", "Ågren", "Clou"};
    int person = 0;
    // The first name cycles every person, the family name changes every second person ((i / 2) %
    // 6) and the club cycles by i % 5. For i = 1 that gives Maximiliane Berg of the second club,
    // born 1981-02-02.
    for (int i = 0; i < 24; ++i) {
        Athlete a;
        a.setFirstName(first.at(i % first.size()));
        a.setFamilyName(family.at((i / 2) % family.size()));
        a.setClubId(ids.at(i % ids.size()));
        // The day stays within 1 to 28, so every date exists; i = 23 gives 2003-12-24.
        a.setBirthday(QDate(1980 + i, 1 + i % 12, 1 + i % 28));
        a.setGender(1 + i % 2);
        a.setNation(nations.at(i % nations.size()));
        // "100" followed by 12345670 + i, so i = 0 gives "10012345670".
        a.setUciId(QStringLiteral("100%1").arg(12345670 + i));
        // The bits cycle through 1 to 7, so the persons hold different role mixes; fillTeams keeps
        // only those for which isAthlete holds.
        a.setAttributeBits(1 + i % 7);
        a.setEmail(QStringLiteral("person%1@example.org").arg(i));
        a.setStreet(QStringLiteral("Hauptstraße %1").arg(i + 1));
        a.setCity(QStringLiteral("Aachen"));
        a.setZip(QStringLiteral("52062"));
        a.setEmergencyContact(QStringLiteral("Otto Berg"));
        a.setEmergencyPhone(QStringLiteral("0170 1234567"));
        const int id = db->addAthlete(a);
        if (i == 1)
            person = id;
    }
    return person;
}

// Two teams, the first with a full line-up, and a venue of the first club.
int fillTeams(TuMoDB *db)
{
    KesuDBList<Athlete> athletes;
    // Read back ordered by family name, so each team's line-up follows that order rather than the
    // order the persons were stored in.
    db->getPersons(athletes, nullptr, Athlete::ByFamilyName);
    QList<int> ids;
    for (const Athlete &a : qAsConst(athletes)) {
        if (a.isAthlete())
            ids << a.id();
    }
    TuMoTeamData five;
    five.setName(QStringLiteral("RV Adler Aachen 1"));
    five.discipline = TuMoDB::Radball5;
    five.ageClass = 6;
    five.storedClass = QStringLiteral("Oberliga");
    // Athletes 0 to 5 play and 6 to 8 are substitutes in the first team, 9 and 10 play and 11
    // substitutes in the second; mid returns fewer ids when the list is shorter.
    five.regulars = ids.mid(0, 6);
    five.substitutes = ids.mid(6, 3);
    const int id = db->addTeam(five);
    TuMoTeamData two;
    two.setName(QStringLiteral("RSV Blau-Weiß 2"));
    two.discipline = TuMoDB::Radball2;
    two.ageClass = 6;
    two.regulars = ids.mid(9, 2);
    two.substitutes = ids.mid(11, 1);
    db->addTeam(two);
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Sporthalle am Lousberg"));
    venue.setStreet(QStringLiteral("Kupferstraße 3"));
    venue.setCode(QStringLiteral("52070"));
    venue.setCity(QStringLiteral("Aachen"));
    venue.setPhone(QStringLiteral("0241 987654"));
    venue.setClub(1);
    db->addLocation(venue);
    // The first team's id, which the "team" editor opens.
    return id;
}

// The smallest size at which the window lays its contents out without scrolling.
void shrink(QWidget *window)
{
    // Without a touch area, the window's own hint is used.
    QSize size = window->minimumSizeHint();
    if (KesuTouchArea *area = window->findChild<KesuTouchArea *>()) {
        if (QWidget *content = area->widget())
            size = content->minimumSizeHint() + QSize(2 * area->frameWidth(), 2 * area->frameWidth());
    }
    window->resize(size);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // With no argument, the club-data administration is shown.
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("admin");
    const bool minimum = argc > 2 && qstrcmp(argv[2], "--min") == 0;
    // Declared before the database, so the database is destroyed first and the folder holding its
    // file is removed after it.
    QTemporaryDir folder;
    TuMoDB db;
    // Exits with 1 when the database file cannot be opened.
    if (!db.open(folder.filePath(QStringLiteral("demo.ldb"))))
        return 1;
    // Bound before filling and unbound after the event loop ends, while the database still exists.
    KesuProps::instance()->setDB(&db);
    const int person = fill(&db);
    const int team = fillTeams(&db);

    QWidget *window = nullptr;
    if (what == QLatin1String("person")) {
        window = SportlerEdit::open(&db, 0, person, false, 0);
    } else if (what == QLatin1String("club")) {
        window = VereinEdit::open(&db, 0, 1, false);
    } else if (what == QLatin1String("persons")) {
        window = new SportlerListing(nullptr, &db);
        window->setWindowTitle(QStringLiteral("Personen"));
    } else if (what == QLatin1String("clubs")) {
        window = new VereinListing(nullptr, &db);
        window->setWindowTitle(QStringLiteral("Vereine"));
    } else if (what == QLatin1String("team")) {
        window = TuMoTeamEdit::open(&db, team, false);
    } else if (what == QLatin1String("teams")) {
        window = new TuMoTeamListing(nullptr, &db);
        window->setWindowTitle(QStringLiteral("Teams"));
    } else if (what == QLatin1String("venue")) {
        window = TuMoLocationEdit::open(&db, 1, false);
    } else if (what == QLatin1String("venues")) {
        window = new TuMoLocationAdmin(nullptr, &db);
    } else if (what == QLatin1String("cardreasons")) {
        window = new TuMoCardReasonAdmin(nullptr, &db);
    } else if (what == QLatin1String("cardreason")) {
        TuMoCardReason reason;
        db.getCardReason(reason, 1);
        window = TuMoCardReasonEdit::open(&db, reason);
    } else if (what == QLatin1String("names")) {
        window = new TuMoNationFederationAdmin(nullptr, &db);
    } else if (what == QLatin1String("nameicon")) {
        KesuDBList<NameIcon> nations;
        Nations().select(&db, nations, nullptr);
        // Falls back to an empty Nations when the select returns nothing.
        window = NameIconEdit::open(&db, nations.value(0, Nations()), 7, QStringLiteral("Nationen"));
    } else {
        auto *admin = new TuMoClubDataAdmin(nullptr, &db);
        if (what == QLatin1String("meldung"))
            admin->toggleMeldung();
        window = admin;
    }
    window->move(20, 20);
    window->show();
    if (minimum)
        QTimer::singleShot(0, window, [window]() { shrink(window); });
    const int result = app.exec();
    KesuProps::instance()->setDB(nullptr);
    return result;
}
