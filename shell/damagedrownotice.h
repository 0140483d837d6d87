#ifndef DAMAGEDROWNOTICE_H
#define DAMAGEDROWNOTICE_H

#include <QObject>
#include <QStringList>

class KesuDB;
class QWidget;

// Tells the user, through the prompter, of the damaged rows that the list reads of a
// database leave out (KesuDB::damagedRowFound). It tells them once the event loop runs
// again, so that no message opens inside a read or while a window fills, and tells the
// rows that one read met in one message.
class DamagedRowNotice : public QObject
{
    Q_OBJECT

public:
    // Listens to the database for as long as `window`, over which the messages open, lives.
    DamagedRowNotice(KesuDB *db, QWidget *window);

private slots:
    void note(const QString &text);
    void tell();

private:
    QWidget *window;
    QStringList rows;
};

#endif // DAMAGEDROWNOTICE_H
