#ifndef TUMOCORETEST_H
#define TUMOCORETEST_H

#include "fakeclock.h"
#include "scriptedquestions.h"
#include "testenvironment.h"

#include <QGuiApplication>
#include <QtTest>

// Like QTEST_MAIN for tests of the headless core: the test environment first, then a GUI
// application without widgets (pictures and fonts work, windows are not needed).
#define TUMO_CORE_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        TestEnvironment environment; \
        QGuiApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

#endif // TUMOCORETEST_H
