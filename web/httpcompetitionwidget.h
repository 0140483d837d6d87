#ifndef HTTPCOMPETITIONWIDGET_H
#define HTTPCOMPETITIONWIDGET_H

#include "competition.h"
#include "httpcompetition.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>

class HttpCompetitionReader;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;

// Looks competitions up on the web calendars for a few days around a date and shows what
// each calendar found on a tab of its own, with links to the competitions' documents. For
// announcements each competition has an "OK" button that hands its date, place and name
// on as a Competition record and closes the dialog, which stays for the next search.
//
// Before asking the calendars the dialog tries a connection to the maker's web host and,
// when that fails, asks whether to try anyway. Each search abandons the one before: lists
// that belong to an earlier search never reach the tabs.
class HttpCompetitionWidget : public QDialog
{
    Q_OBJECT

public:
    explicit HttpCompetitionWidget(QWidget *parent = nullptr);
    ~HttpCompetitionWidget() override;

    // Shows the dialog and asks every calendar for the days `from` to `to`; `kind` is the
    // document kind: 0 announcements, 1 start lists, 2 results.
    Q_INVOKABLE void search(const QDate &from, const QDate &to, int kind);
    void clearTabs();

    int kind = 0;
    QLabel *rangeLabel = nullptr;
    QTabWidget *tabs = nullptr;
    QComboBox *kindBox = nullptr;
    QDateEdit *dateEdit = nullptr;
    QList<HttpCompetitionReader *> readers;

    // How long the connection test may take.
    static void setProbeTimeout(int ms);

signals:
    void WettkampfSelected(Competition wettkampf);

public slots:
    void updateFromHttp(QList<HttpCompetition> &result);
    void clicked();
    void go();

private:
    bool internetReachable();
    void openLink(const QString &link);
    QWidget *competitionCell(const HttpCompetition &competition, const QString &link, QWidget *parent);

    // The lookup number each reader was asked with in the current search, and the readers
    // that have delivered for it.
    QHash<HttpCompetitionReader *, quint64> asked;
    QList<HttpCompetitionReader *> delivered;
};

#endif // HTTPCOMPETITIONWIDGET_H
