#ifndef TUMOTEST_H
#define TUMOTEST_H

#include "fakeclock.h"
#include "scriptedprompter.h"
#include "showmessage.h"
#include "testenvironment.h"

#include <QApplication>
#include <QtTest>

// Like QTEST_MAIN, with the test environment and the scripted prompter in place first;
// the data store's questions are asked through the prompter, as in the program, and its
// pictures decoded by the picture worker of the build.
#define TUMO_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        TestEnvironment environment; \
        QApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        ScriptedPrompter prompter; \
        installCoreQuestions(); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

#endif // TUMOTEST_H
