// Puts the bytes of a file on the clipboard under one type, as another program does when
// it copies a picture, for the paste tests on a real X11 clipboard: it writes "owner" on
// a line once it owns the clipboard, then "asked TYPE" for each type a paster asks it
// for, and serves the clipboard until its input closes. With "image", it also puts the
// picture there as an image, as a Qt program showing pictures does: Qt then offers it in
// every type it writes, each encoded when a paster asks for it.
//   clipboardowner <file> <type> [image]
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// Offers the bytes under the one type and tells which types were asked for, so that the
// paster can be seen asking only for the bytes it reads.
class ToldMimeData : public QMimeData
{
public:
    ToldMimeData(const QByteArray &bytes, const QString &type, bool asImage)
        : m_bytes(bytes), m_type(type), m_asImage(asImage)
    {
        if (asImage)
            setImageData(QImage::fromData(bytes));
    }

    QStringList formats() const override
    {
        return m_asImage ? QStringList{QStringLiteral("application/x-qt-image"), m_type} : QStringList{m_type};
    }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString &type, QVariant::Type wanted) const override
    {
        std::printf("asked %s\n", qPrintable(type));
        std::fflush(stdout);
        return type == m_type ? QVariant(m_bytes) : QMimeData::retrieveData(type, wanted);
    }

private:
    QByteArray m_bytes;
    QString m_type;
    bool m_asImage;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const bool asImage = argc == 4 && qstrcmp(argv[3], "image") == 0;
    if (argc != 3 && !asImage) {
        std::fprintf(stderr, "usage: clipboardowner <file> <type> [image]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "clipboardowner: cannot read %s\n", argv[1]);
        return 3;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(new ToldMimeData(file.readAll(), QString::fromLocal8Bit(argv[2]), asImage));
    if (!clipboard->ownsClipboard()) {
        std::fprintf(stderr, "clipboardowner: the clipboard was not taken\n");
        return 4;
    }
    std::printf("owner\n");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
            input.setEnabled(false);
            QGuiApplication::quit();
        }
    });
    return app.exec();
}
