// The yardstick of the start-up benchmark: a bare Qt program that shows one empty main
// window, at its default size or at the width and height given. With TUMO_STARTUP_PROBE
// set it says so on standard output once the window is painted and ends, as the program
// does.
//
//   bare_window [WIDTH HEIGHT]
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 2)
        window.resize(QString::fromLocal8Bit(argv[1]).toInt(), QString::fromLocal8Bit(argv[2]).toInt());
    window.show();
    if (qEnvironmentVariableIsSet("TUMO_STARTUP_PROBE")) {
        QTimer::singleShot(0, &app, [&window] {
            QCoreApplication::processEvents(); // the first paint
            std::printf("TUMO_STARTUP_PROBE shown %dx%d\n", window.width(), window.height());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
