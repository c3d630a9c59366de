#pragma once
// QTEST_MAIN for the rules' tests that draw text: a QGuiApplication (fonts,
// no widgets) with the programs' font stand-ins, so the text is measured and
// drawn in the same faces as in the programs.

#include "Fonts.h"

#include <QGuiApplication>
#include <QtTest>

#define MOUSE_GUI_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char** argv) {                                                              \
        QGuiApplication app(argc, argv);                                                           \
        fonts::insertSubstitutions();                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
