/*
 * A read-only text view sizes its font to fit and, in fit mode 1 with a pace set, pages through
 * the text on a 100 ms timer. refit() measures a clone of the shown document in at most five steps
 * and then shows that clone, so each refit starts from the last fitted size. timeout() runs the
 * paging: startWait counts ticks down before scrolling (-2: not yet computed), the scroll bar then
 * moves a fraction of a line per tick, and at the bottom endWait counts down before endPage() is
 * emitted and paging starts over.
 */
#include "kesutextview.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

KesuTextView::KesuTextView(QWidget *parent, double pace)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setReadOnly(true);
    // textChanged goes to the overload that only resets the paging, so any new text starts again
    // at the top.
    connect(this, &QTextEdit::textChanged, this, QOverload<>::of(&KesuTextView::newText));
    connect(&pageTimer, &QTimer::timeout, this, &KesuTextView::timeout);
    setPace(pace);
    newText(QString());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

KesuTextView::~KesuTextView() = default;

void KesuTextView::setPace(double seconds)
{
    // A negative pace counts as 0, which switches paging off; while hidden, showEvent() starts the
    // timer instead.
    readingPace = seconds < 0 ? 0 : seconds;
    if (isVisible())
        updateTimer();
}

void KesuTextView::setFitMode(int mode)
{
    if (mode == fit)
        return;
    fit = mode;
    refit();
}

void KesuTextView::setContentSize(const QSize &percent)
{
    // Nothing is refitted here; the shares apply from the next refit() or sizeHint().
    widthPercent = percent.width();
    heightPercent = percent.height();
}

void KesuTextView::setTextFont(const QFont &font)
{
    setCurrentFont(font);
    // One line of the default font becomes the unit of the scroll speed and the end wait.
    verticalScrollBar()->setSingleStep(QFontMetrics(document()->defaultFont()).height());
}

void KesuTextView::updateTimer()
{
    if (fit == 1 && readingPace > 0) {
        if (!pageTimer.isActive())
            pageTimer.start(100);
    } else {
        pageTimer.stop();
    }
}

QSize KesuTextView::sizeHint() const
{
    const QWidget *parent = parentWidget();
    if (parent && widthPercent >= 0 && heightPercent >= 0)
        return QSize(widthPercent * parent->width() / 100, heightPercent * parent->height() / 100);
    return QTextEdit::sizeHint();
}

void KesuTextView::newText(const QString &text)
{
    if (text.isNull()) {
        resetPaging();
        return;
    }
    setText(text); // textChanged() resets the paging
    refit();
}

void KesuTextView::newText()
{
    resetPaging();
}

void KesuTextView::resetPaging()
{
    if (QScrollBar *bar = verticalScrollBar()) {
        bar->setValue(0);
        bar->setEnabled(false);
    }
    atEnd = false;
    endWait = 0;
    startWait = -2;
}

bool KesuTextView::scaleImages(QTextDocument *document)
{
    bool scaled = false;
    QSet<QTextObject *> seen;
    const QVector<QTextFormat> formats = document->allFormats();
    const qreal lineHeight = QFontMetricsF(document->defaultFont()).height();
    for (const QTextFormat &format : formats) {
        if (!format.isImageFormat())
            continue;
        QTextImageFormat image = format.toImageFormat();
        QTextObject *object = document->objectForFormat(image);
        // Several formats may name one image object; each is scaled once, and only when a frame
        // holds it.
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        auto *frame = qobject_cast<QTextFrame *>(object);
        if (!frame || image.width() <= 0 || image.height() <= 0)
            continue;
        // The height becomes one line, keeping the shape: 200 by 100 at a 16-pixel line becomes 32
        // by 16.
        image.setWidth(image.width() * lineHeight / image.height());
        image.setHeight(lineHeight);
        QTextCursor cursor(frame->firstCursorPosition());
        cursor.setBlockCharFormat(image);
        scaled = true;
    }
    return scaled;
}

void KesuTextView::refit()
{
    if (fit == 0)
        return;
    pageTimer.stop();
    QFont font = document()->defaultFont();
    const int start = font.pointSize();

    qreal availableWidth = width() - 15;
    qreal availableHeight = height() - 15;
    if (widthPercent >= 0 && heightPercent >= 0) {
        availableWidth = int(widthPercent * int(availableWidth) / 100);
        availableHeight = int(heightPercent * int(availableHeight) / 100);
    }

    QTextDocument *clone = document()->clone(this);
    if (fit == 1 || fit == 2) {
        clone->setPageSize(QSizeF(-1, -1));
        clone->setTextWidth(-1);
    }

    int best = -1;
    int size = start;
    for (int step = 0; step < 5; ++step) {
        const bool scaled = scaleImages(clone);
        qreal ratio;
        if (fit == 1 || fit == 2) {
            clone->setTextWidth(-1);
            clone->adjustSize();
            ratio = availableWidth / qMax<qreal>(1, clone->size().width());
            if (fit == 2 && clone->size().height() > availableHeight) {
                // Too tall: wrapped as the view wraps, the height decides as well.
                clone->setPageSize(document()->pageSize());
                ratio = qMin(ratio, availableHeight / qMax<qreal>(1, clone->size().height()));
                clone->setPageSize(QSizeF(-1, -1));
                clone->setTextWidth(-1);
            }
        } else {
            ratio = availableHeight / qMax<qreal>(1, clone->size().height());
        }
        // best is the largest size measured to fit.
        if (ratio > 1)
            best = qMax(best, font.pointSize());
        // Text with images changes size more slowly: a ratio of 2 becomes about 1.61.
        if (scaled)
            ratio = (ratio - 1) / 1.65 + 1;
        int next = int(size * ratio);
        // A guess above a size known to fit goes halfway back: from 10 point with twice the room,
        // 20 becomes 15.
        if (best >= 0 && next > best)
            next = (next + best + 1) / 2;
        if (next <= 2) {
            best = 2;
            break;
        }
        if (next > 500) {
            best = 500;
            break;
        }
        if (next == font.pointSize()) {
            best = next;
            break;
        }
        font.setPointSize(next);
        clone->setDefaultFont(font);
        size = next;
    }
    // When nothing fitted, the last size tried is kept.
    if (best != font.pointSize()) {
        if (best != -1)
            font.setPointSize(best);
        clone->setDefaultFont(font);
        scaleImages(clone);
    }

    QTextDocument *previous = fitted;
    fitted = clone;
    setDocument(clone);
    // Later, not now: a refit runs within resize events, also while Qt walks this view's
    // children to show them, and a child deleted under that walk is used after it is gone.
    if (previous && previous != clone)
        previous->deleteLater();
    if (isVisible())
        updateTimer();
}

void KesuTextView::computeEndWait()
{
    // About half a screen of lines at the reading pace, at least two; a short text counts by its
    // own height. A 400-pixel page of 20-pixel lines at 2 seconds a line gives 200 ticks, 20
    // seconds.
    int factor = 10;
    QScrollBar *bar = verticalScrollBar();
    if (document() && bar) {
        const int h = qMin(int(document()->size().height()), bar->pageStep());
        const int single = bar->singleStep();
        factor = single > 0 ? h / (2 * single) : 0;
        if (factor <= 1)
            factor = 2;
    }
    endWait = int(factor * readingPace * 1000 / 100);
}

void KesuTextView::timeout()
{
    QScrollBar *bar = verticalScrollBar();
    if (startWait == -2) {
        if (!document() || !bar) {
            startWait = 0;
        } else {
            // The first tick after a reset, with the layout known, turns one screen of lines (the
            // whole text when it does not scroll) into ticks: 20 lines at 1.5 seconds give 300.
            const int page = bar->maximum() != 0 ? bar->pageStep() : int(document()->size().height());
            const int lineHeight = QFontMetrics(document()->defaultFont()).height();
            const int lines = lineHeight > 0 ? page / lineHeight : 0;
            startWait = int(lines * readingPace * 1000 / 100);
        }
    }
    if (startWait > 0) {
        --startWait;
        if (atEnd)
            computeEndWait();
        return;
    }
    if (atEnd) {
        // endWait runs down through 0 to -1, so a wait of N lasts N + 2 ticks before endPage().
        const int before = endWait--;
        if (before >= 0)
            return;
        emit endPage();
        resetPaging();
        return;
    }
    if (!bar) {
        atEnd = true;
    } else {
        // A tenth of a line per tick divided by the pace, at least 1 pixel, so a line passes every
        // pace seconds: 20-pixel lines at 2 seconds move 1 pixel a tick.
        int step = bar->singleStep() * 100 / 1000;
        if (readingPace > 0)
            step = int(step / readingPace);
        if (step < 1)
            step = 1;
        if (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + step);
            return;
        }
        atEnd = true;
    }
    computeEndWait();
}

bool KesuTextView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // An unattended display: nobody scrolls or selects by hand.
        return true;
    case QEvent::Move:
        refit();
        break;
    default:
        break;
    }
    return QTextEdit::event(event);
}

void KesuTextView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    refit();
}

void KesuTextView::contextMenuEvent(QContextMenuEvent *event)
{
    // Ignored, so the view shows no context menu of its own.
    event->ignore();
}

void KesuTextView::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    updateTimer();
}

void KesuTextView::hideEvent(QHideEvent *event)
{
    QTextEdit::hideEvent(event);
    pageTimer.stop();
}
