#ifndef PICTUREFILL_H
#define PICTUREFILL_H

#include "imagereader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QVector>

#include <atomic>
#include <memory>

struct PictureFillJob;
struct PictureFillState;

// The pictures of stored rows that a view shows (the club listing's logos, the icons of
// nations and federations, a competition's team logos), read so that the view's thread
// waits for them no longer than allowanceMs in all. A logo stored as the register keeps
// it, a PNG within 300 x 300, takes the worker about a millisecond; one stored in another
// format (by an earlier version, or by another program) is drawn again, up to the
// worker's bound of 2 s each. What is not read within the allowance is given as none for
// now and read on a thread of its own; PictureArrivals tells when it has been, and the
// view takes it from arrivals() without waiting, or shows it at its next fill.
//
// The allowance is the view's, not a fill's or a row's: a fill, and the rows refreshed
// one after another after it (an import's writes, a club changed elsewhere), share it,
// and what they waited comes back at a tenth of the time that passes. While the view's
// logos are still being read, a burst of changes thus holds its thread about a second,
// not a second a row. The pictures read in the background give way to any picture
// another part of the program waits for (PictureWorker::readInBackground).
//
// A fill gives up the pictures it asked for when it begins anew or goes away: those not
// yet begun are not read for it. What it hands over it no longer holds: the view's rows
// do. A copy of a fill waits for what the fill waits for, and hands it over to its own
// owner (a competition copied for a table takes its late logos as the one it was copied
// from does).
class PictureFill
{
public:
    static constexpr int allowanceMs = 1000;
    // What the view waited comes back at one part in this of the time that passes.
    static constexpr int regainShare = 10;

    PictureFill();
    ~PictureFill();
    PictureFill(const PictureFill &other);
    PictureFill &operator=(const PictureFill &other);

    // A new fill: the pictures asked for before are given up unless they are asked for
    // again, and those that arrived and were not taken are dropped.
    void begin();

    enum Wait {
        WithinAllowance, // waits while the view's allowance lasts
        NoWait,          // only what has been read already
        Whole,           // as long as the worker takes (a document, a print)
    };
    // The picture, or a null one: when the data are no picture the worker shows (the
    // reason goes to the debug log, naming `what`), or, with `later` given, when it is
    // still being read; `later` then receives the key its arrival is told by (arrivals()),
    // and is cleared otherwise.
    QImage picture(const QByteArray &data, const ImageReader::Form &form, const char *what,
                   QByteArray *later = nullptr, Wait wait = WithinAllowance);

    struct Arrival {
        QByteArray key;
        QImage image;
    };
    // The pictures this fill gave as none for now that have been read since the owner
    // last asked, handed over: the fill keeps none of them. With Whole it first waits for
    // every picture still being read. What an arrival costs is what arrived, whatever
    // else still waits.
    QVector<Arrival> arrivals(Wait wait = NoWait);
    // The pictures the fill holds: those that arrived and were not taken yet.
    int picturesHeld() const;

    // While one lives, every fill of this thread waits for its pictures as long as the
    // worker takes: a document shows every logo.
    class WholeScope
    {
    public:
        WholeScope();
        ~WholeScope();
        WholeScope(const WholeScope &) = delete;
        WholeScope &operator=(const WholeScope &) = delete;
        static bool active();
    };

private:
    // What is left of the allowance, with what came back since it was last looked at.
    qint64 leftNs();

    // Stands for the fill in the jobs it asked for: a job no living fill wants is not
    // read. It holds what arrived for the fill until it is taken, in the order it came.
    std::shared_ptr<PictureFillState> m_state;
    // The jobs asked for since begin(), by their picture, until they are taken.
    QHash<QByteArray, std::shared_ptr<PictureFillJob>> m_asked;
    qint64 m_leftNs = 0;
    // When the allowance was last looked at, on m_clock, leaving out the view's waits.
    qint64 m_regainedAtNs = 0;
    QElapsedTimer m_clock;
};

// Tells the views when a picture a fill gave as none for now has been read. Lives in the
// application's thread; arrived() is emitted there, once for the arrivals of a moment.
class PictureArrivals : public QObject
{
    Q_OBJECT

public:
    static PictureArrivals *instance();
    // From any thread.
    static void tell();

signals:
    void arrived();

private:
    PictureArrivals() = default;

    std::atomic<bool> m_scheduled{false};
};

#endif // PICTUREFILL_H
