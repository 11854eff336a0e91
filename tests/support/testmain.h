#pragma once

#include "platform/ui/application.h"
#include "tests/support/leakcheck.h"

#include <QTest>

// A QtTest main on the program's own application class, which forms and start-up code expect
// (QTEST_MAIN would make a plain QApplication).
#define VELLORA_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char **argv)                                                                            \
    {                                                                                                          \
        plat::Application app(argc, argv);                                                                     \
        TestClass test;                                                                                        \
        const int failed = QTest::qExec(&test, argc, argv);                                                    \
        LeakCheck::keepLoadedLibraries();                                                                      \
        return failed;                                                                                         \
    }
