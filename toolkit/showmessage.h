#ifndef SHOWMESSAGE_H
#define SHOWMESSAGE_H

#include "kesudblist.h"

#include <QMessageBox>
#include <QString>

class KesuDB;

// The GUI side of what the headless data store reports and asks: its messages in the
// common box titled "DaGi - Qt" over the active window, the notices and failure of
// opening a file, and the question whether two records are the same.

// The common message box; without a GUI the text goes to the debug log instead.
void showMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::Information);

// Opens the file as KesuDB::open() does, then shows the notices the open collected and,
// when it failed, its error, as the window that opened the file.
bool openDatabaseFile(KesuDB *db, const QString &path, bool readOnly = false);

// Shows and forgets the notices the database has collected, each in an information box.
void showNotices(KesuDB *db);

// Shows that a record already exists ("Verein 'X' existiert bereits!"), as a plain text
// in which a stored name never passes for markup.
void showSameRecord(const QString &notice);

// The entry of the list that is the same as the record; the user is told when there is one.
template <class T>
T *findSameAndTell(KesuDBList<T> &list, const T &record)
{
    QString notice;
    T *same = list.findSame(record, &notice);
    if (same)
        showSameRecord(notice);
    return same;
}

// Has the data store's questions asked through the prompter. The program and the GUI
// tests call it once at start.
void installCoreQuestions();

#endif // SHOWMESSAGE_H
