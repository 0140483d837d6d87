#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

// SIGHUP, SIGQUIT, SIGTERM and SIGINT end the program in order, whenever they come.
//
// The handlers are installed first thing in main, before anything that would have to be
// cleaned up (the single-instance socket, its lock, the database) exists: from then on a
// signal is only remembered and written into a self-pipe, so it can never end the process
// in the middle of something. Once the application object exists, the pipe is watched by
// the event loop:
// - while the program starts, a signal abandons the start: every open dialog is rejected
//   and no further question is shown, so that main sees received() and returns instead of
//   showing the main window;
// - once it runs, a signal closes all windows, the same road as the user's "Beenden"
//   (an editor holding unsaved changes may refuse).
class TerminationSignals
{
public:
    // Installs the handlers and makes the pipe; safe before the application object and
    // to call again.
    static void install();
    // Watches the pipe from the event loop; needs the application object, once is enough.
    static void watch();
    // Whether a termination signal has arrived since install().
    static bool received();
    // Start-up runs until the main window is about to be shown.
    static void setStartingUp(bool startingUp);
    static bool startingUp();

private:
    static void abandonStartup();
};

#endif // TERMINATIONSIGNALS_H
