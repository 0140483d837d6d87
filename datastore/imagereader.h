#ifndef IMAGEREADER_H
#define IMAGEREADER_H

#include "blobhelpers.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class PictureBudget;

// Decodes the pictures that come from outside (a file, dropped or pasted bytes, a
// registration) or from a stored row (a club's logo, a nation's or federation's icon, a
// page header's logo), with a cap on their size. Every picture is decoded by the picture
// worker (PictureWorker), a process of its own whose processor time and memory the kernel
// bounds, so that no picture costs the program more than those bounds, whatever it holds:
// the worker decodes with PictureDecoder, which refuses a picture whose header claims
// more than the cap, and draws a vector picture at the size it is shown. What the worker
// gave is kept for the rest of the run by the picture's bytes, so that a logo shown again
// costs nothing, and a refused one is not tried again.
class ImageReader
{
public:
    enum Status {
        Ok,
        NoData,       // empty data, or an empty file
        CannotOpen,   // no regular file that can be read
        TooManyBytes, // more than maxBytes, or a compressed SVG inflating to more
        UnknownSize,  // a picture whose header tells no size
        TooLarge,     // wider or higher than maxSide (a JPEG: eight times that), or an
                      // entry of an icon that is
        NotAPicture,  // no picture of a format Qt reads, or a broken one
        TooComplex,   // within the caps, but its decoding takes more processor time or
                      // memory than the worker may use
        // Nothing was decided about the picture by these: it is not kept, and asked again.
        Unchecked,    // no picture worker runs that could check it
        Unfinished,   // its check did not finish (the worker, and the one started in its
                      // place, were stopped from outside or starved): it may be tried again
        OverBudget,   // the time its budget gives a set of pictures together ran out
        Cancelled,    // the user gave up on its budget
    };

    // How the caller wants the picture.
    struct Form {
        Form(const QSize &shown = defaultLogoSize()) // NOLINT: a size alone is the usual form
            : shown(shown)
        {
        }
        // A vector picture is drawn to fit into it, a large JPEG decoded no smaller.
        QSize shown;
        // A picture larger than `shown` is scaled down (smoothly, keeping its proportions,
        // at least a pixel either way) to fit into it, by the worker.
        bool fit = false;
        // The picture also as PNG (png()), as the register stores logos and icons: a PNG
        // handed over at the size it declares as it came, any other encoded by the worker.
        bool png = false;
        // The picture is taken into the register (a file, dropped or pasted bytes, a
        // registration's logo, an icon of the folder a table is made from), not shown: a
        // PNG whose image data do not check (PngWholeness::Damaged) is no picture, and
        // only a whole one is kept as it came. Views leave it out, and cost no check.
        bool takenIn = false;

        // As a view reads a stored picture: fitted into what it shows at most, so that the
        // view's memory grows with its rows, not with the pixels a stored picture holds (an
        // earlier version, or another program, stored logos of any size).
        static Form fittedInto(const QSize &shown = defaultLogoSize())
        {
            Form form(shown);
            form.fit = true;
            return form;
        }

        // As the register takes in a logo or an icon: fitted into the size the club view
        // shows, as PNG.
        static Form stored()
        {
            Form form = fittedInto();
            form.png = true;
            form.takenIn = true;
            return form;
        }
    };

    // The largest picture decoded: a logo shown at 300 x 300 pixels and a page header's
    // banner at 730 pixels wide fit. The largest picture within it takes 64 MiB while it
    // is decoded. A camera's JPEG beyond it is decoded at a reduced scale.
    static constexpr int maxSide = 4096;
    // A camera's photo of 24 megapixels takes 5 to 12 MiB as JPEG, a logo far less.
    static constexpr qint64 maxBytes = 16 * 1024 * 1024;

    // `shown` is the size the caller shows or stores the picture at: a vector picture is
    // drawn to fit into it. A club's logo is kept at 300 x 300 pixels.
    // With a budget, the decode ends when its time runs out or it is cancelled (OverBudget,
    // Cancelled); the budget is not owned and may be cancelled from another thread.
    explicit ImageReader(const QByteArray &data, const Form &form = Form(), PictureBudget *budget = nullptr);
    // A named pipe or device is refused without waiting for it.
    explicit ImageReader(const QString &fileName, const Form &form = Form(), PictureBudget *budget = nullptr);

    // Whether the picture was decoded (Ok), or why not.
    Status status() const { return m_status; }
    // The size the header claims (for an icon, the largest its entries claim, for a
    // vector picture the size it declares); invalid when it tells none or there is no
    // picture.
    QSize size() const { return m_size; }
    // The picture; a null image when it was not decoded. A second call gives a null image.
    QImage read();
    // With Form::png, the decoded picture as PNG; empty otherwise or when not decoded.
    QByteArray png() const { return m_png; }
    // Whether the status is a judgement of the picture: false for Unchecked, Unfinished,
    // OverBudget and Cancelled, which say nothing about it.
    bool decided() const { return isJudgement(m_status); }
    static bool isJudgement(Status status)
    {
        return status != Unchecked && status != Unfinished && status != OverBudget && status != Cancelled;
    }

    // For callers that only show a picture: the picture, or a null one and a line in the
    // debug log that names `what` and the reason; with Form::png, `png` (when given)
    // receives the picture as PNG.
    static QImage readData(const QByteArray &data, const char *what, const Form &form = Form(),
                           QByteArray *png = nullptr, PictureBudget *budget = nullptr);
    static QImage readFile(const QString &fileName, const char *what, const Form &form = Form(),
                           QByteArray *png = nullptr);

    // The key a picture's reading is kept under, and whether it is kept: the picture read
    // (a null one when it was refused) without asking the worker again.
    static QByteArray keyOf(const QByteArray &data, const Form &form);
    static bool known(const QByteArray &key, QImage *image);

    static bool withinCap(const QSize &size) { return size.width() <= maxSide && size.height() <= maxSide; }
    // The reason of a refusal in a few English words, for the debug log.
    static QString statusText(Status status);

private:
    void decode(const QByteArray &data, const Form &form, PictureBudget *budget);
    QImage logged(const char *what);

    QImage m_image;
    QByteArray m_png;
    QSize m_size;
    Status m_status = Ok;
};

#endif // IMAGEREADER_H
