#pragma once
// QTEST_MAIN with the programs' own start-up (fonts, translations), so the
// widgets under test look up the same fonts as in the programs.

#include "Startup.h"

#include <QApplication>
#include <QtTest>

#define MOUSE_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        startup::initApplication(app);                                                             \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
