#ifndef TUMOTEST_H
#define TUMOTEST_H

#include "fakeclock.h"
#include "scriptedprompter.h"
#include "showmessage.h"
#include "svgpicture.h"
#include "testenvironment.h"

#include <QApplication>
#include <QtTest>

// Like QTEST_MAIN, with the test environment and the scripted prompter in place first;
// the data store's questions are asked through the prompter and its vector pictures
// drawn by the toolkit, as in the program.
#define TUMO_TEST_MAIN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        TestEnvironment environment; \
        QApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        ScriptedPrompter prompter; \
        installCoreQuestions(); \
        SvgPicture::install(); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

#endif // TUMOTEST_H
