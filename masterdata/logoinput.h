#ifndef LOGOINPUT_H
#define LOGOINPUT_H

#include "imagereader.h"

#include <QByteArray>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class PictureWait;
class QImage;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;

// The small field through which a picture (a club logo, a federation's, nation's or
// league's icon) is put into a record: from a file (also by a click on the picture), by
// drag and drop, or from the clipboard; it can be copied, dragged out as PNG and removed.
// A new picture is shrunk into the maximum size and announced through logoChanged(); the
// owner takes the bytes with logoData(), as PNG: a PNG within the maximum as it came, any
// other picture encoded once when it is taken. A picture that the user brings in but that
// cannot be read leaves the held picture as it is, and the user is told why.
//
// A picture the user brings in is read by the picture worker, already fitted into the
// maximum, while the window goes on (PictureWait), and can be given up: a file, or the
// bytes a paste or drop offers, as another program put them there. Only a picture this
// program put there itself as nothing but an image is taken as the image it is. While one is
// read, no other is taken in; a picture set meanwhile (another record shown, the picture
// removed) gives it up, and so does the field going away. A program that offers data but
// does not answer when they are asked for holds the window for one of Qt's waits, not one
// for each type, and the user is told that it does not answer.
class LogoInput : public QWidget
{
    Q_OBJECT

public:
    LogoInput(QWidget *parent, const QSize &displaySize, bool withButtons);
    ~LogoInput() override;

    void setDisplaySize(const QSize &size);
    // A negative width or height means no limit. A held picture is not shrunk again.
    void setMaxSize(const QSize &size);
    QSize maxSize() const { return maximum; }
    // Shows the picture of a record: undecodable or refused bytes give the empty picture.
    void setLogo(const QByteArray &data);
    // The road of every new picture: shrink, show, announce.
    void setPixmap(const QPixmap &picture);
    const QPixmap &pixmap() const { return picture; }
    // The picture encoded in that format ("PNG" for null: the PNG held); empty bytes for no
    // picture.
    QByteArray logoData(const char *format = nullptr) const;

    QLabel *pictureField() const { return field; }
    // The context menu as offered at a click into the picture (copy, paste, delete).
    QMenu *createContextMenu();

signals:
    void logoChanged(QPixmap pixmap);

public slots:
    void removeLogo();
    void loadLogo();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Where a picture the user brings in comes from: a file, else bytes, else a type of
    // the data a paste or drop offers, whose bytes are asked for when its turn comes.
    struct Source {
        QString path;
        QByteArray bytes;
        QString type;
    };
    // The bytes the data offered offer of a type, on the window's thread.
    using Fetch = std::function<QByteArray(const QString &type)>;
    // The types data offer, asked for once: Qt asks a program holding the X11 clipboard
    // anew on each question about its types while it has had no answer, and waits for
    // each. `unanswered` when the program did not say.
    struct Offer {
        QStringList types;
        bool unanswered = false;
    };

    static Offer offerOf(const QMimeData *data);
    // Takes the picture of the first source that gives one, read while the window runs;
    // tells why when none does, `silentOwner` when the program offering the data did not
    // answer for a type. False when none was taken.
    bool choose(const QVector<Source> &sources, const Fetch &fetch = Fetch(), const QString &silentOwner = QString());
    // The form the worker reads a record's picture in: fitted into the maximum.
    ImageReader::Form shownForm() const;
    // The form the worker reads a new picture in: fitted into the maximum, taken in.
    ImageReader::Form readForm() const;
    void updateLabel();
    // Takes a picture the user brought in, checked already, with its PNG when the worker
    // gave one.
    bool takeImage(const QImage &image, const QByteArray &png = QByteArray());
    // Holds and shows the picture, shrunk into the maximum, with the PNG of it (made here
    // when it is none, or the picture had to be shrunk), and announces it.
    void hold(const QPixmap &picture, const QByteArray &png);
    // The picture of a drop, from the first source that gives one (the user is told why
    // none does); `ours` when one of this program's widgets dragged it.
    bool takeDrop(const QMimeData *data, bool ours);
    void tellRefusal(const QString &why);
    // Tells why data offering those types gave no picture: `why`, or that a picture they
    // offer could not be read.
    void tellNoPicture(const QStringList &offered, QString why);
    bool insideField(const QPoint &pos) const;
    // Pastes by the types the clipboard was found to offer, when they are known still.
    void pasteClipboard(const Offer *known = nullptr);
    void copyToClipboard();

    QSize displaySize;
    QSize maximum;
    QPixmap picture;
    // The picture as PNG, as a record stores it.
    QByteArray png;
    QLabel *field;
    QPoint pressPosition;
    // The wait for a picture being read, while there is one.
    PictureWait *waiting = nullptr;
};

#endif // LOGOINPUT_H
