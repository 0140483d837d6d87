#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What every fuzz target needs before its first input: a Qt core application (translations,
// file names, the headless prompter that answers every question with its default) and no
// debug output, which would otherwise cost more time than the parsing itself. A target
// that draws text asks for a GUI application (on the offscreen platform), for its fonts.

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

inline void fuzzSetUp(bool fonts = false)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A target whose parser meets pictures (a registration's logos) has them decoded by the
    // picture worker of its build, as the program does.
    qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (fonts) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// The input as bytes, without copying them.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

// The input as text: UTF-8, as the files and fields it stands for mostly are.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

#endif // FUZZSUPPORT_H
