#ifndef MASTERDATAFIXTURES_H
#define MASTERDATAFIXTURES_H

// A fresh application database per test, with small helpers to store clubs and persons
// as another window would, and to find the widgets of the master-data windows.

#include "athlete.h"
#include "club.h"
#include "craftedimage.h"
#include "kesubasetext.h"
#include "kesudialog.h"
#include "kesuprops.h"
#include "scriptedprompter.h"
#include "tumodb.h"
#include "tumolocationdata.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

namespace masterdata {

// Unbinds the property store before the database goes.
struct DbCloser
{
    void operator()(TuMoDB *db) const
    {
        if (KesuProps::instance()->database() == db)
            KesuProps::instance()->setDB(nullptr);
        delete db;
    }
};
using DbPointer = std::unique_ptr<TuMoDB, DbCloser>;

// Opens a new database file of that name in the test's working directory and binds the
// property store to it.
inline DbPointer freshDb(const QString &name = QStringLiteral("register.ldb"))
{
    QFile::remove(name);
    DbPointer db(new TuMoDB);
    if (!db->open(name))
        return nullptr;
    KesuProps::instance()->setDB(db.get());
    return db;
}

inline int storeClub(TuMoDB *db, const QString &name, const QString &nation = QStringLiteral("GER"),
                     const QString &federation = QString())
{
    Club club;
    club.setName(name);
    club.setNation(nation);
    club.setFederation(federation);
    return db->addVerein(club);
}

// An athlete that passes every check: name, club, birth year, gender, nation, UCI-ID.
inline Athlete validAthlete(const QString &first, const QString &family, int club,
                            const QString &uci = QStringLiteral("10012345678"))
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    a.setBirthday(QDate(1990, 5, 17));
    a.setGender(1);
    a.setNation(QStringLiteral("GER"));
    a.setUciId(uci);
    a.setAttributeBits(Athlete::RoleAthlete);
    return a;
}

inline int storePerson(TuMoDB *db, const QString &first, const QString &family, int club)
{
    Athlete a = validAthlete(first, family, club);
    return db->addAthlete(a);
}

// A venue that passes every check, in Hallenweg 1, 06108 and the given city.
inline int storeVenue(TuMoDB *db, const QString &name, int club,
                      const QString &city = QStringLiteral("Halle (Saale)"))
{
    TuMoLocationData venue;
    venue.setName(name);
    venue.setStreet(QStringLiteral("Hallenweg 1"));
    venue.setCity(city);
    venue.setCode(QStringLiteral("06108"));
    venue.setClub(club);
    return db->addLocation(venue);
}

// A competition of that state as the competition editor leaves it, without days; its
// options (team slots from index 20, a group's venue, …) are stored one by one.
inline bool storeCompetition(KesuDB *db, int id, int state, const QString &name)
{
    return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITIONS ( ID, Name, Type, state, uuid ) VALUES ( ?, ?, 2, ?, ? );"),
                    {id, name, state, QStringLiteral("host.%1ABCDEF").arg(id)});
}

inline bool storeOption(KesuDB *db, int competition, int day, int area, int index, const QString &value)
{
    return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( ?, ?, ?, ?, ? );"),
                    {competition, day, area, index, value});
}

// Every editor still open is closed without questions, so that nothing of one test stays
// for the next.
inline void closeAllEditors()
{
    // Collected first: deleting an editor deletes its pop-ups, which are top-level too.
    QList<QPointer<KesuDialog>> editors;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (KesuDialog *editor = qobject_cast<KesuDialog *>(widget))
            editors << editor;
    }
    for (const QPointer<KesuDialog> &editor : qAsConst(editors))
        delete editor.data();
}

// Closes an editor as its close button does; true when it went without a question.
inline bool closesWithoutQuestion(KesuDialog *editor)
{
    QPointer<KesuDialog> open(editor);
    const int asked = ScriptedPrompter::current()->asked.size();
    editor->close();
    return QTest::qWaitFor([&open] { return open.isNull(); }) && ScriptedPrompter::current()->asked.size() == asked;
}

// The button a user saves an editor with.
inline QPushButton *saveButton(KesuDialog *editor)
{
    const QList<QPushButton *> buttons = editor->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == kesuBaseText(KesuTextSave))
            return button;
    }
    return nullptr;
}

// Replaces the text of a line edit as a user does.
inline void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A plain picture of that size in that format ("PNG", "JPG"), as a file may bring it.
inline QByteArray imageBytes(int width, int height, const char *format = "PNG")
{
    return crafted::picture(width, height, format);
}

template <class T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace masterdata

#endif // MASTERDATAFIXTURES_H
