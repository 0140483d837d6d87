#ifndef PICTUREWAIT_H
#define PICTUREWAIT_H

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class PictureBudget;

// Waits for pictures the picture worker reads, with the window going on: the reads
// (ImageReader calls under one PictureBudget) run in turn on a thread of their own while
// the window's thread runs its events. A progress dialog appears only when they take
// longer than a moment; its cancel cancels the budget, which ends the picture under way
// with the worker at once. Until the dialog shows, the window repaints but keeps the
// user's input for later, so that nothing the user does starts a second wait inside the
// first.
//
// Whatever runs during the wait may delete the object that waits (its window closed): a
// caller guards itself (QPointer) after run() and cancels the wait when it goes away.
class PictureWait
{
public:
    // The dialog is modal to `parent`'s window; without a parent, to the application.
    PictureWait(QWidget *parent, PictureBudget *budget, const QString &title);
    ~PictureWait();

    // The dialog's text while the read of that index runs.
    void setLabel(const std::function<QString(int index)> &label) { m_label = label; }
    // The dialog counts the reads done; else it shows only that it is busy.
    void setCountsReads(bool counts) { m_countsReads = counts; }

    // Calls read(0), read(1), … in turn on another thread until one returns false, all
    // `count` are done or the budget is cancelled, while this thread runs its events;
    // returns how many were called. `read` runs on the other thread.
    int run(int count, const std::function<bool(int index)> &read);
    bool isRunning() const { return m_running; }
    // Ends the wait from the window's thread: the read under way ends at once, no other
    // starts, and run() returns.
    void cancel();

    // How long the reads run before the dialog shows: a real logo takes milliseconds.
    static constexpr int showAfterMs = 400;

private:
    Q_DISABLE_COPY(PictureWait)

    QPointer<QWidget> m_parent;
    PictureBudget *m_budget;
    QString m_title;
    std::function<QString(int index)> m_label;
    bool m_countsReads = false;
    bool m_running = false;
};

#endif // PICTUREWAIT_H
