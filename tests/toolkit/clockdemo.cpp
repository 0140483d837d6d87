// Shows three match clocks as live result entry lays them out, one running and counting
// down, with the setting dialog of the first one open, so that they can be looked at.
#include "peltoclock.h"
#include "peltoclockconfig.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Uhren"));
    auto *layout = new QHBoxLayout(&window);
    PeltoClock *first = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto *clock = new PeltoClock(&window, true, 0);
        clock->setCountDown(i != 2);
        layout->addWidget(clock);
        if (i == 0)
            first = clock;
        if (i == 1)
            clock->start(75);
    }
    auto *scoreboard = new QLabel(&window);
    auto *display = new PeltoClock(scoreboard);
    display->setCountDown(true);
    QFont big = scoreboard->font();
    big.setPointSize(28);
    scoreboard->setFont(big);
    layout->addWidget(scoreboard);
    window.move(40, 40);
    window.show();
    first->config();
    first->configDialog()->move(80, 260);
    return app.exec();
}
