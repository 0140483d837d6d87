#ifndef WEBACCESS_H
#define WEBACCESS_H

class HttpUpdateChecker;
class QAction;
class QObject;

// What the program does once to give itself web access: message boxes for the web
// prompts, the request engine, the update checker with its first check 1000 ms after
// start, and the three menu entries (update settings, check now, internet access).
class WebAccess
{
public:
    // The checker belongs to `owner` (the main window), so its pending first check ends
    // with it.
    static HttpUpdateChecker *start(QObject *owner, QAction *updateSettings, QAction *checkNow,
                                    QAction *internetAccess);
    // After the event loop: hands a downloaded, verified update to the updater.
    static void installUpdateAtExit();
};

#endif // WEBACCESS_H
