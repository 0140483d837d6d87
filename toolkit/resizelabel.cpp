/*
 * A label that, once fitting is on, sizes itself from its parent's contents rectangle rather than
 * from its contents. sizeHint() computes that box, and refit() either scales the picture into it
 * or searches for the largest font size at which the text fits. A picture takes precedence over
 * text. Every setter, resize and move calls refit(). The size policy tells picture mode (Fixed)
 * from text mode (Preferred).
 */
#include "resizelabel.h"

#include "imagereader.h"

#include <QEvent>
#include <QLayout>
#include <QPalette>
#include <QPixmap>
#include <QTextDocument>
#include <QTextOption>

ResizeLabel::ResizeLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    setScaledContents(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

ResizeLabel::ResizeLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
    setScaledContents(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void ResizeLabel::setContentSize(const QSize &percent)
{
    // A negative value in either dimension turns fitting off and keeps the old percentages; zero
    // is stored, but sizeHint() applies only positive ones, so zero stands for the whole
    // dimension.
    if (percent.width() < 0 || percent.height() < 0) {
        setScaledContents(false);
    } else {
        setScaledContents(true);
        widthPercent = percent.width();
        heightPercent = percent.height();
    }
    refit();
}

void ResizeLabel::setWordWrap(bool on)
{
    QLabel::setWordWrap(on);
    refit();
}

void ResizeLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFrameStyle(QFrame::NoFrame);
    refit();
}

void ResizeLabel::setPixmap(const QPixmap &pixmap)
{
    setImage(pixmap.toImage());
}

void ResizeLabel::setImage(const QImage &image)
{
    source = image;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fitImage();
}

void ResizeLabel::setImage(const QString &fileName)
{
    // The policy is set before reading, so a file that cannot be read still leaves the label in
    // picture mode, and sizeHint() then claims no room.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    source = ImageReader::readFile(fileName, "label picture");
    fitImage();
}

void ResizeLabel::refit()
{
    if (!source.isNull())
        fitImage();
    else if (!text().isEmpty())
        fitText();
}

QSize ResizeLabel::sizeHint() const
{
    const QWidget *parent = parentWidget();
    if (!hasScaledContents() || !parent)
        return QLabel::sizeHint();
    // A picture that failed to load claims no room at all.
    if (source.isNull() && sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
        return QSize(0, 0);

    int width = parent->contentsRect().width();
    int height = parent->contentsRect().height();
    if (const QLayout *layout = parent->layout()) {
        const int spacing = qMax(0, layout->spacing());
        width -= spacing;
        height -= spacing;
    }
    // Example: a contents width of 1000 with spacing 6 at 70 % gives 994 * 70 / 100 = 695 in
    // integer arithmetic.
    if (widthPercent > 0)
        width = width * widthPercent / 100;
    if (heightPercent > 0)
        height = height * heightPercent / 100;
    // The box shrinks to the picture's aspect ratio: a 400x200 picture in a 300x300 box gives 200
    // * 300 / 400 = 150 < 300, so the hint becomes 300x150.
    if (!source.isNull() && source.width() > 0 && source.height() > 0) {
        if (source.height() * width / source.width() < height)
            height = source.height() * width / source.width();
        else
            width = source.width() * height / source.height();
    }
    return QSize(width, height);
}

void ResizeLabel::fitText()
{
    if (!hasScaledContents() || !parentWidget() || text().isEmpty())
        return;
    QFont font(this->font());
    int d = font.pointSize();
    const QSize hint = sizeHint();
    // The text aims at 95 % of the hint, e.g. 190x95 for 200x100; a zero box, or a font set in
    // pixels (pointSize() of -1), stops here.
    const QSizeF target(hint.width() * 95.0 / 100.0, hint.height() * 95.0 / 100.0);
    if (target.width() <= 0 || target.height() <= 0 || d <= 0)
        return;

    QTextDocument document;
    document.setHtml(text());
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    if (wordWrap()) {
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setPageSize(target);
    } else {
        option.setWrapMode(QTextOption::NoWrap);
        document.setDefaultTextOption(option);
        document.setPageSize(QSizeF(-1, -1));
        document.setTextWidth(-1);
    }

    // This searches point sizes between 2 and 500 in at most nine layouts. Each ratio of target to
    // laid-out size raises lo when the text fits with room (ratio above 1), or else lowers hi. The
    // next guess scales the current size by that ratio. For example, 10 points at ratio 2.0 sets
    // lo to 10 and tries 20; at 20 with ratio 0.8, hi becomes 20 and 16 is tried.
    int lo = 2;
    int hi = 500;
    for (int step = 0; step < 9; ++step) {
        qreal ratio;
        if (wordWrap()) {
            // Laid out on a page of the box's size; the height it then needs decides.
            document.setPageSize(target);
            const QSizeF size = document.size();
            ratio = target.height() / qMax<qreal>(1, size.height());
            if (size.width() > target.width())
                ratio = qMin(ratio, target.width() / qMax<qreal>(1, size.width()));
        } else {
            document.adjustSize();
            const QSizeF size = document.size();
            ratio = qMin(target.width() / qMax<qreal>(1, size.width()),
                         target.height() / qMax<qreal>(1, size.height()));
        }
        if (ratio > 1)
            lo = qMax(lo, d);
        else
            hi = qMin(hi, d);
        int next = qRound(d * ratio);
        if ((next <= lo && hi < 500) || next >= hi)
            next = (lo + hi) / 2;
        if (hi - lo == 1)
            break;
        // A guess equal to the size just laid out cannot change the layout, so the search stops
        // with that size.
        if (next == font.pointSize()) {
            lo = next;
            break;
        }
        font.setPointSize(next);
        document.setDefaultFont(font);
        d = next;
    }
    // The result is lo; setFont() is called only when the size changes.
    if (this->font().pointSize() != lo) {
        font.setPointSize(lo);
        setFont(font);
    }
}

void ResizeLabel::fitImage()
{
    if (source.isNull()) {
        shown = QImage();
        QLabel::setPixmap(QPixmap());
        return;
    }
    QSize size = sizeHint();
    if (frameShape() != QFrame::NoFrame) {
        // The frame line grows with the box, one pixel per 80 of width plus height: a 400x200 hint
        // gives 7 and leaves a 386x186 picture.
        const int w = qMax(1, (size.width() + size.height()) / 80);
        setLineWidth(w);
        size -= QSize(2 * w, 2 * w);
        QPalette palette = parentWidget() ? parentWidget()->palette() : this->palette();
        palette.setColor(QPalette::WindowText, QColor(160, 160, 160));
        setPalette(palette);
    }
    // The scaled copy is kept apart from the source, so each refit scales the original rather than
    // an earlier result.
    shown = source.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    QLabel::setPixmap(QPixmap::fromImage(shown));
}

bool ResizeLabel::event(QEvent *event)
{
    // A move refits as well, after the base class has handled the event; its result is returned
    // unchanged.
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Move)
        refit();
    return handled;
}

void ResizeLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refit();
}
