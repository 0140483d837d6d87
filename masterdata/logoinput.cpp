#include "logoinput.h"

#include "kesubasetext.h"
#include "kesuicon.h"
#include "logoimage.h"
#include "picturedecoder.h"
#include "picturebudget.h"
#include "picturewait.h"
#include "prompter.h"
#include "texthelpers.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// The local file a drop names, trimmed; empty when it names none.
QString localFile(const QUrl &url)
{
    return url.toLocalFile().trimmed();
}

QByteArray encoded(const QPixmap &picture, const char *format)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

bool namesExistingFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Beside the bytes of any picture another program offers, Qt offers a type of its own,
// "application/x-qt-image", and decodes those bytes in this process when it is asked for:
// a picture of 10000 x 10000 pixels in a PNG of 300 KB would take 400 MB of the window's
// memory and seconds of its time before its size could be refused. The type is only asked
// for of a picture this program put there itself, which is decoded already.
const QString qtImageFormat = QStringLiteral("application/x-qt-image");

// Qt on X11 waits this long for each answer of the program holding the clipboard or the
// dragged data, and hands over empty data when none came, as it does for a refusal, which
// comes at once: empty data after at least this long were not answered.
constexpr qint64 answerTimeoutMs = 5000;

// The types of picture among those offered, in their order, for the worker to read their
// bytes as it reads a file: the same bytes give the same picture by every way in. A
// program offers one picture in many types, each encoded when it is asked for (a bitmap of
// a large picture in hundreds of megabytes): a type is asked for only when the one before
// it gave no picture.
QStringList imageTypes(QStringList types)
{
    types.erase(std::remove_if(types.begin(), types.end(),
                               [](const QString &type) {
                                   return !type.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
                               }),
                types.end());
    return types;
}

// A picture this program put into the data as an image and as nothing else (`ours`: the
// clipboard it owns, a drag from one of its widgets) is taken as it is; only its size is
// checked. False when there is none such.
bool ownImage(const QMimeData *data, bool ours, QImage *out, QString *why)
{
    if (!ours || !data->hasFormat(qtImageFormat))
        return false;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull()) {
        *why = notAPicture();
        return false;
    }
    if (!checkLogoSize(image, why))
        return false;
    *out = image;
    return true;
}

// Whether what was read is no picture at all, so that the next source may hold one.
bool readsAsNoPicture(ImageReader::Status status)
{
    return status == ImageReader::NoData || status == ImageReader::CannotOpen || status == ImageReader::NotAPicture
           || status == ImageReader::UnknownSize;
}

} // namespace

LogoInput::LogoInput(QWidget *parent, const QSize &size, bool withButtons)
    : QWidget(parent), maximum(-1, -1), field(nullptr)
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    field = new QLabel(this);
    field->setObjectName(QStringLiteral("logoField"));
    QPalette palette = field->palette();
    const QColor paper(QStringLiteral("#FEFEFE"));
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Base})
            palette.setColor(QPalette::ColorGroup(group), role, paper);
    }
    field->setPalette(palette);
    field->setAutoFillBackground(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFrameStyle(QFrame::Panel);
    field->setLineWidth(1);
    field->setAlignment(Qt::AlignCenter);
    field->setToolTip(tr("Bild per Drag&Drop oder über das Contextmenü einfügen"));
    layout->addWidget(field);
    setDisplaySize(size);

    if (withButtons) {
        layout->addStretch(10);
        QPushButton *open = new QPushButton(kesuIcon(KesuIconFolder), QString(), this);
        open->setObjectName(QStringLiteral("openLogo"));
        open->setToolTip(tr("Öffnet Dialog zur Dateiauswahl"));
        connect(open, &QPushButton::clicked, this, &LogoInput::loadLogo);
        layout->addWidget(open);
        QPushButton *remove = new QPushButton(kesuIcon(KesuIconDelete), QString(), this);
        remove->setObjectName(QStringLiteral("removeLogo"));
        remove->setToolTip(tr("Löscht as Logo"));
        connect(remove, &QPushButton::clicked, this, &LogoInput::removeLogo);
        layout->addWidget(remove);
    }
    setAcceptDrops(true);
}

LogoInput::~LogoInput()
{
    if (waiting)
        waiting->cancel();
}

void LogoInput::setDisplaySize(const QSize &size)
{
    displaySize = size;
    field->setFixedSize(size);
    updateLabel();
}

void LogoInput::setMaxSize(const QSize &size)
{
    maximum = size;
    updateLabel();
}

void LogoInput::setLogo(const QByteArray &data)
{
    // Read no larger than the field keeps a picture: a record whose logo was stored at
    // 4096 x 4096 pixels costs the editor no 64 MiB.
    const LogoReading reading = readLogo(data, shownForm());
    QImage image;
    QString why;
    if (!data.isEmpty() && !logoTaken(reading, &image, &why))
        qDebug().noquote() << "LogoInput::setLogo:" << why;
    // A record's PNG is handed out again as it is stored, unless it had to be fitted.
    const bool asStored = !image.isNull() && PictureDecoder::isPng(data) && image.size() == reading.size;
    hold(image.isNull() ? QPixmap() : QPixmap::fromImage(image), asStored ? data : QByteArray());
}

void LogoInput::setPixmap(const QPixmap &newPicture)
{
    hold(newPicture, QByteArray());
}

void LogoInput::hold(const QPixmap &newPicture, const QByteArray &newPng)
{
    // A picture still being read is no longer wanted.
    if (waiting)
        waiting->cancel();
    picture = newPicture;
    png = newPng;
    if (!picture.isNull() && maximum.width() >= 0 && maximum.height() >= 0
        && (picture.width() > maximum.width() || picture.height() > maximum.height())) {
        picture = picture.scaled(maximum, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        png.clear();
    }
    if (png.isEmpty() && !picture.isNull())
        png = encoded(picture, "PNG");
    updateLabel();
    emit logoChanged(picture);
}

QByteArray LogoInput::logoData(const char *format) const
{
    if (!format || qstrcmp(format, "PNG") == 0)
        return png;
    return encoded(picture, format);
}

void LogoInput::updateLabel()
{
    if (picture.isNull()) {
        QString text = QStringLiteral("LOGO");
        if (maximum.width() >= 0 && maximum.height() >= 0)
            text += QStringLiteral("\n%1x%2").arg(maximum.width()).arg(maximum.height());
        field->setPixmap(QPixmap());
        field->setText(text);
    } else {
        field->setText(QString());
        field->setPixmap(picture.scaled(displaySize, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
}

void LogoInput::removeLogo()
{
    setPixmap(QPixmap());
}

void LogoInput::loadLogo()
{
    if (waiting)
        return;
    const QString path = Prompter::instance()->openFileName(this, tr("Open File"), QDir::currentPath(),
                                                            tr("Images (*.png *.xpm *.jpg *.gif)"));
    if (path.isEmpty())
        return;
    choose({{path, QByteArray(), QString()}});
}

ImageReader::Form LogoInput::shownForm() const
{
    if (maximum.width() >= 0 && maximum.height() >= 0)
        return ImageReader::Form::fittedInto(maximum);
    return ImageReader::Form();
}

ImageReader::Form LogoInput::readForm() const
{
    ImageReader::Form form = shownForm();
    form.png = true;
    form.takenIn = true;
    return form;
}

LogoInput::Offer LogoInput::offerOf(const QMimeData *data)
{
    QElapsedTimer asked;
    asked.start();
    Offer offer;
    offer.types = data->formats();
    offer.unanswered = offer.types.isEmpty() && asked.elapsed() >= answerTimeoutMs;
    return offer;
}

bool LogoInput::choose(const QVector<Source> &sources, const Fetch &fetch, const QString &silentOwner)
{
    if (waiting || sources.isEmpty())
        return false;
    PictureBudget budget;
    PictureWait wait(this, &budget, window()->windowTitle());
    wait.setLabel([](int) { return tr("Das Bild wird geprüft …"); });
    const ImageReader::Form form = readForm();
    const QPointer<LogoInput> self(this);
    waiting = &wait;
    QString why;
    for (const Source &source : sources) {
        QByteArray bytes = source.bytes;
        if (!source.type.isEmpty() && fetch) {
            QElapsedTimer asked;
            asked.start();
            bytes = fetch(source.type);
            // A program that left one type unanswered is asked for no other: each would
            // hold the window as long again.
            if (bytes.isEmpty() && asked.elapsed() >= answerTimeoutMs) {
                why = silentOwner;
                break;
            }
        }
        LogoReading reading;
        wait.run(1, [&](int) {
            reading = source.path.isEmpty() ? readLogo(bytes, form, &budget) : readLogoAt(source.path, form, &budget);
            return false;
        });
        // The field went away while it waited.
        if (!self)
            return false;
        // Given up by the user, or by a picture set meanwhile: nothing is taken or told.
        if (budget.isCancelled()) {
            waiting = nullptr;
            return false;
        }
        QImage image;
        if (logoTaken(reading, &image, &why)) {
            waiting = nullptr;
            return takeImage(image, reading.png);
        }
        // A picture refused for what it is, or one that could not be checked, is not
        // looked for in the next source: that is the same picture (a file dropped with its
        // bytes, another type of what a program offers), or a smaller copy of it, an icon.
        if (!readsAsNoPicture(reading.status))
            break;
    }
    waiting = nullptr;
    if (!why.isEmpty())
        tellRefusal(why);
    return false;
}

bool LogoInput::takeImage(const QImage &image, const QByteArray &png)
{
    hold(QPixmap::fromImage(image), png);
    return true;
}

void LogoInput::tellRefusal(const QString &why)
{
    Prompter::instance()->message(this, QMessageBox::Warning, window()->windowTitle(),
                                  plainMessageText(tr("Das Bild wurde nicht übernommen.") + QLatin1Char('\n') + why),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

bool LogoInput::insideField(const QPoint &pos) const
{
    return field->geometry().contains(pos);
}

void LogoInput::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && insideField(event->pos()))
        pressPosition = event->pos();
    else
        pressPosition = QPoint();
    QWidget::mousePressEvent(event);
}

void LogoInput::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || pressPosition.isNull()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if ((event->pos() - pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    QMimeData *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), logoData("PNG"));
    QDrag *drag = new QDrag(this);
    drag->setMimeData(data);
    // Dropped into a field of this program, the picture is read while the drag runs, with
    // the window going on: the editor may close meanwhile and take this field with it.
    const QPointer<LogoInput> self(this);
    drag->exec(Qt::MoveAction);
    if (!self)
        return;
    pressPosition = QPoint();
    event->accept();
}

void LogoInput::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressPosition.isNull()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A click on the picture without a drag asks for a file.
    pressPosition = QPoint();
    event->accept();
    loadLogo();
}

QMenu *LogoInput::createContextMenu()
{
    QMenu *menu = new QMenu(this);
    QAction *copy = menu->addAction(kesuIcon(KesuIconCopy), kesuBaseText(KesuTextCopy));
    copy->setObjectName(QStringLiteral("copyLogo"));
    copy->setEnabled(!picture.isNull());
    connect(copy, &QAction::triggered, this, &LogoInput::copyToClipboard);
    QAction *paste = menu->addAction(kesuIcon(KesuIconPaste), kesuBaseText(KesuTextPaste));
    paste->setObjectName(QStringLiteral("pasteLogo"));
    QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *clip = clipboard->mimeData();
    const Offer offer = clip ? offerOf(clip) : Offer();
    // A program that did not say what it offers may hold a picture; its paste tells the
    // user that it does not answer.
    paste->setEnabled(offer.unanswered
                      || offer.types.join(QLatin1Char(';')).contains(QLatin1String("image"), Qt::CaseInsensitive));
    // The paste goes by what the menu was told, unless other data come meanwhile: the
    // owner's silence is waited for once.
    const auto changed = std::make_shared<bool>(false);
    connect(clipboard, &QClipboard::dataChanged, menu, [changed] { *changed = true; });
    connect(paste, &QAction::triggered, this, [this, offer, changed] { pasteClipboard(*changed ? nullptr : &offer); });
    if (!picture.isNull()) {
        QAction *remove = menu->addAction(kesuIcon(KesuIconDelete), kesuBaseText(KesuTextDelete));
        remove->setObjectName(QStringLiteral("deleteLogo"));
        connect(remove, &QAction::triggered, this, &LogoInput::removeLogo);
    }
    return menu;
}

void LogoInput::contextMenuEvent(QContextMenuEvent *event)
{
    if (!insideField(event->pos()))
        return;
    // A paste chosen from the menu waits for the picture inside exec(), with the window
    // running; the editor closed meanwhile deletes the field while the menu is still at
    // work on the entry chosen, and Qt goes on using the menu after the paste returns. The
    // menu is therefore this event's own, not the field's, and nothing of the field is
    // touched after exec().
    const std::unique_ptr<QMenu> menu(createContextMenu());
    menu->setParent(nullptr, menu->windowFlags());
    menu->exec(QCursor::pos());
}

void LogoInput::copyToClipboard()
{
    auto *data = new QMimeData;
    data->setImageData(picture.toImage());
    // Other programs, and a paste into a field of this one, read the PNG the field holds.
    data->setData(QStringLiteral("image/png"), png);
    QApplication::clipboard()->setMimeData(data);
}

void LogoInput::pasteClipboard(const Offer *known)
{
    if (waiting)
        return;
    QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *clip = clipboard->mimeData();
    if (!clip)
        return;
    const Offer offer = known ? *known : offerOf(clip);
    const QString silentOwner = tr("Das Programm, das die Daten in die Zwischenablage gelegt hat, antwortet nicht.");
    if (offer.unanswered) {
        tellRefusal(silentOwner);
        return;
    }
    QVector<Source> sources;
    for (const QString &type : imageTypes(offer.types))
        sources.append({QString(), QByteArray(), type});
    if (!sources.isEmpty()) {
        // Another picture put on the clipboard while one of its types is read is not
        // asked for in the next type.
        bool changed = false;
        const QMetaObject::Connection watch =
            connect(clipboard, &QClipboard::dataChanged, this, [&changed] { changed = true; });
        choose(
            sources,
            [&changed, clipboard](const QString &type) {
                const QMimeData *offered = clipboard->mimeData();
                return changed || !offered ? QByteArray() : offered->data(type);
            },
            silentOwner);
        disconnect(watch);
        return;
    }
    QImage image;
    QString why;
    if (ownImage(clip, clipboard->ownsClipboard(), &image, &why))
        takeImage(image);
    else
        tellNoPicture(offer.types, why);
}

void LogoInput::tellNoPicture(const QStringList &offered, QString why)
{
    // Data that offer a picture by Qt's type alone are none the worker could read.
    if (why.isEmpty() && offered.contains(qtImageFormat))
        why = notAPicture();
    if (!why.isEmpty())
        tellRefusal(why);
}

void LogoInput::dragEnterEvent(QDragEnterEvent *event)
{
    if (waiting) {
        event->ignore();
        return;
    }
    const QMimeData *data = event->mimeData();
    bool accept = data->hasImage();
    if (!accept && data->hasUrls() && !data->urls().isEmpty())
        accept = namesExistingFile(localFile(data->urls().first()));
    if (!accept && data->hasText())
        accept = namesExistingFile(localFile(QUrl(data->text(), QUrl::TolerantMode)));
    if (!accept)
        accept = data->formats().join(QLatin1Char(';')).contains(QLatin1String("image"), Qt::CaseInsensitive);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void LogoInput::dragMoveEvent(QDragMoveEvent *event)
{
    if (insideField(event->pos()))
        event->accept();
    else
        event->ignore();
}

bool LogoInput::takeDrop(const QMimeData *data, bool ours)
{
    // The data of a drop last as long as the drop: what they name or offer is read before
    // it ends.
    QVector<Source> sources;
    if (data->hasUrls() && !data->urls().isEmpty()) {
        const QString path = localFile(data->urls().first());
        if (!path.isEmpty())
            sources.append({QFileInfo(path).absoluteFilePath(), QByteArray(), QString()});
    }
    if (data->hasText()) {
        QString path = QUrl(data->text(), QUrl::TolerantMode).toLocalFile();
        path.remove(QStringLiteral("\r\n"));
        if (!path.isEmpty())
            sources.append({QFileInfo(path).absoluteFilePath(), QByteArray(), QString()});
    }
    const QStringList offered = data->formats();
    for (const QString &type : imageTypes(offered))
        sources.append({QString(), QByteArray(), type});
    if (!sources.isEmpty())
        return choose(
            sources, [data](const QString &type) { return data->data(type); },
            tr("Das Programm, aus dem die Daten gezogen wurden, antwortet nicht."));
    QImage image;
    QString why;
    if (ownImage(data, ours, &image, &why))
        return takeImage(image);
    tellNoPicture(offered, why);
    return false;
}

void LogoInput::dropEvent(QDropEvent *event)
{
    // Only a drag this program made has a source here.
    const bool ours = qobject_cast<QWidget *>(event->source()) != nullptr;
    if (!waiting && takeDrop(event->mimeData(), ours))
        event->accept();
    else
        event->ignore();
}
