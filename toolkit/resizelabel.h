#ifndef RESIZELABEL_H
#define RESIZELABEL_H

#include <QImage>
#include <QLabel>
#include <QSize>

// A label whose contents grow and shrink with the room its parent gives it: it claims a
// set share of the parent's width and height and chooses the largest font at which its
// (rich) text fits that box, or scales its picture into it with the aspect ratio kept.
// Displays read from a distance (the audience scoreboard) are built from these.
class ResizeLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ResizeLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ResizeLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Percentages of the parent's width and height; a negative one switches fitting off.
    void setContentSize(const QSize &percent);
    void setWordWrap(bool on);
    void refit();
    QSize sizeHint() const override;

    QSize contentPercent() const { return QSize(widthPercent, heightPercent); }
    QImage sourceImage() const { return source; }
    QImage displayedImage() const { return shown; }

public slots:
    virtual void setText(const QString &text);
    virtual void setPixmap(const QPixmap &pixmap);
    virtual void setImage(const QImage &image);
    virtual void setImage(const QString &fileName);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitText();
    void fitImage();

    int widthPercent = -1;
    int heightPercent = -1;
    QImage source;
    QImage shown;
};

#endif // RESIZELABEL_H
