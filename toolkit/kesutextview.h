#ifndef KESUTEXTVIEW_H
#define KESUTEXTVIEW_H

#include <QSize>
#include <QTextEdit>
#include <QTimer>

class QTextDocument;

// A read-only rich-text view for unattended displays: it picks the largest font at which
// its text fits the view, and can page through a text that is too long: wait long enough
// to read the first screen, scroll down slowly, wait at the end, say so with endPage()
// and start again at the top. The reading pace (seconds per line) drives all of it.
class KesuTextView : public QTextEdit
{
    Q_OBJECT

public:
    KesuTextView(QWidget *parent, double pace);
    ~KesuTextView() override;

    // Seconds of reading time per line; 0 switches paging off.
    void setPace(double seconds);
    double pace() const { return readingPace; }
    // 0 no fitting; 1 the unwrapped text to the width; 2 to the width and, when too tall,
    // to the height; any other value the wrapped text to the height.
    void setFitMode(int mode);
    int fitMode() const { return fit; }
    // Shares of the parent's width and height in percent (-1: not set).
    void setContentSize(const QSize &percent);
    virtual void setTextFont(const QFont &font);
    void updateTimer();
    void refit();
    QSize sizeHint() const override;

    bool isPaging() const { return pageTimer.isActive(); }
    bool atEndOfPage() const { return atEnd; }
    int startTicks() const { return startWait; }
    int endTicks() const { return endWait; }

signals:
    void endPage();

public slots:
    void newText(const QString &text);
    void newText();
    void timeout();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void resetPaging();
    void computeEndWait();
    static bool scaleImages(QTextDocument *document);

    QTimer pageTimer;
    double readingPace = 0;
    bool atEnd = false;
    int endWait = 0;
    int startWait = -2;
    int fit = 0;
    int widthPercent = -1;
    int heightPercent = -1;
    QTextDocument *fitted = nullptr; // the clone the view shows, owned by the view
};

#endif // KESUTEXTVIEW_H
