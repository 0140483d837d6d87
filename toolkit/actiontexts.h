#ifndef ACTIONTEXTS_H
#define ACTIONTEXTS_H

#include <QList>
#include <QString>

class QAction;

// The action-text table: every menu entry and many buttons carry a number (the action
// ID, kept in QAction::data()), and this table turns the number into its German text,
// translated at the moment of the call. The main-window frame's actionText() reads it;
// the re-labelling after a language change walks the entries and asks it again.
using KesuActionId = int;

// The action IDs by name; the number is what menus keep as the entry's data.
enum KesuActionName : KesuActionId {
    KesuActionFile = 0,
    KesuActionNew = 1,
    KesuActionClub = 2,
    KesuActionAthlete = 3,
    KesuActionScoreSheet = 4,
    KesuActionImport = 10,
    KesuActionConnect = 11,
    KesuActionOpen = 12,
    KesuActionSave = 13,
    KesuActionCompare = 14,
    KesuActionProtect = 15,
    KesuActionExport = 16,
    KesuActionPrint = 90,
    KesuActionQuit = 99,
    KesuActionSettings = 100,
    KesuActionFont = 101,
    KesuActionStyle = 103,
    KesuActionForeground = 104,
    KesuActionBackground = 105,
    KesuActionLanguage = 110,
    KesuActionKeyBindings = 120,
    KesuActionFullScreen = 130,
    KesuActionNameFormat = 140,
    KesuActionFirstNameFirst = 141,
    KesuActionFamilyNameFirst = 142,
    KesuActionDecimalSeparator = 145,
    KesuActionDecimalComma = 146,
    KesuActionDecimalPoint = 147,
    KesuActionStartingCommunities = 150,
    KesuActionTeamsU13U11 = 151,
    KesuActionLayout = 155,
    KesuActionExerciseNumber = 156,
    KesuActionPoints = 157,
    KesuActionPrinter = 160,
    KesuActionCompetition = 170,
    KesuActionJury = 171,
    KesuActionCurrentExercise = 172,
    KesuActionEndSignal = 180,
    KesuActionNetworkWarnings = 181,
    KesuActionUpdateCheck = 182,
    KesuActionHomeClub = 183,
    KesuActionWebAccess = 198,
    KesuActionWindowsBugfix = 199,
    KesuActionTools = 200,
    KesuActionRulebook = 201,
    KesuActionForms = 202,
    KesuActionCheckAllScoreSheets = 203,
    KesuActionRegisterTeams = 204,
    KesuActionResetNetwork = 205,
    KesuActionUpdate = 206,
    KesuActionInternetAdapter = 207,
    KesuActionApplication = 300,
    KesuActionChief = 301,
    KesuActionAthletes = 302,
    KesuActionCorrect = 303,
    KesuActionSendScoreSheet = 304,
    KesuActionSyncDialog = 305,
    KesuActionHelp = 900,
    KesuActionHelpContents = 901,
    KesuActionAboutDaGi = 910,
    KesuActionAboutPelto = 912,
    KesuActionAboutTuMo = 913,
    KesuActionTutorials = 980,
    KesuActionAboutQt = 990,
    KesuActionTooltips = 991,
    KesuActionRestartNotice = 1000,
};

class ActionTexts
{
public:
    // The text of the ID, translated now; "unknown id" for a number outside the table.
    static QString text(int id);
    // Every ID of the table, ascending.
    static QList<int> ids();
    // Gives every action that carries a valid ID and is not a separator the table's text
    // for it; actions without an ID keep their text.
    static void relabel(const QList<QAction *> &actions);
};

#endif // ACTIONTEXTS_H
