#ifndef PICTUREFILL_H
#define PICTUREFILL_H

#include "imagereader.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>

#include <atomic>
#include <memory>

struct PictureFillJob;

// The pictures of stored rows that a view shows (the club listing's logos, the icons of
// nations and federations, a competition's team logos), read so that the view's thread
// waits for them no longer than allowanceMs in all for one fill. A logo stored as the
// register keeps it, a PNG within 300 x 300, takes the worker about a millisecond; one
// stored in another format (by an earlier version, or by another program) is drawn again,
// up to the worker's bound of 2 s each. What is not read within the allowance is given as
// none for now and read on a thread of its own; PictureArrivals tells when it has been,
// and the view asks for it again without waiting, or shows it at its next fill.
//
// A fill gives up the pictures it asked for when it begins anew or goes away: those not
// yet begun are not read for it.
class PictureFill
{
public:
    static constexpr int allowanceMs = 1000;

    PictureFill();
    ~PictureFill();
    PictureFill(const PictureFill &) = delete;
    PictureFill &operator=(const PictureFill &) = delete;

    // A new fill: the whole allowance again, and the pictures asked for before are given
    // up unless they are asked for again.
    void begin();
    // The whole allowance again for a part of the view filled anew (a row changed),
    // keeping what was asked for before.
    void allowAgain();

    enum Wait {
        WithinAllowance, // waits while the fill's allowance lasts
        NoWait,          // only what has been read already
        Whole,           // as long as the worker takes (a document, a print)
    };
    // The picture, or a null one: when the data are no picture the worker shows (the
    // reason goes to the debug log, naming `what`), or, with `later` set, when it is still
    // being read; then PictureArrivals tells when it has been.
    QImage picture(const QByteArray &data, const ImageReader::Form &form, const char *what, bool *later = nullptr,
                   Wait wait = WithinAllowance);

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
    // Stands for the fill in the jobs it asked for: a job no living token wants is not run.
    std::shared_ptr<char> m_token;
    // The jobs asked for since begin(), by their picture, until they are taken.
    QHash<QByteArray, std::shared_ptr<PictureFillJob>> m_asked;
    qint64 m_leftNs = 0;
};

// Tells the views when a picture a fill gave as none for now has been read. Lives in the
// application's thread; arrived() is emitted there, once for the arrivals of a moment.
class PictureArrivals : public QObject
{
    Q_OBJECT

public:
    static PictureArrivals *instance();
    // How many arrivals have been told so far, for owners that are no QObject: a change
    // says that pictures they gave as none for now may be there.
    static quint64 count() { return s_count.load(std::memory_order_acquire); }
    // From any thread.
    static void tell();

signals:
    void arrived();

private:
    PictureArrivals() = default;

    static std::atomic<quint64> s_count;
    std::atomic<bool> m_scheduled{false};
};

#endif // PICTUREFILL_H
