#ifndef PROGRAMHOOKS_H
#define PROGRAMHOOKS_H

class TuMoCompetition;
class TuMoDB;

// The libraries below the shell reach windows of libraries above them only through
// hooks; the program fills them here before its first window opens: the registration
// import with the database switch, the competition editor and the team and venue
// editors, and the competition-event chooser with the web-calendar lookup.
namespace ProgramHooks {

// Every hook below.
void installAll();

// The registration import: database switch, competition editor, menu entry and the
// import button of the club-data window.
void installImport();
// The team and venue editors the import opens for teams and venues it cannot store as
// they came, run modally; the import reads the saved record's ID back.
void installRegistrationEditors();
// The lookup dialog of the web calendars behind the chooser's lookup button.
void installCalendarLookup();
// The competition editor behind the centrally managed competition of an alternative
// database: opened at start, and exported when the user closes and switches back.
void installCentralCompetition();

// Writes the centrally managed competition's file through its editor's own XML export
// and closes the editor once the file is written; false when nothing was written (the
// editor then stays open, so that the user sees what was to be exported).
bool exportCentralCompetition(TuMoDB *db, int competitionId);

// Opens the editor on an imported competition. An update of a stored one (it carries
// the stored ID) opens the stored competition and merges the update into it group by
// group, so that nothing the user entered since is overwritten by saving the file's copy.
void openImportedCompetition(TuMoDB *db, const TuMoCompetition &imported);

} // namespace ProgramHooks

#endif // PROGRAMHOOKS_H
