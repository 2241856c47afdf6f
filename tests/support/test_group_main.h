#pragma once

// Every test's main() as QTest makes it, under a name of its test class as well
// (tvp_test_main_TestClass), for the test groups of tvp_add_test: their own main() runs the test
// named on the command line. A test of its own keeps this main(); in a group, the group's wins.

#include <QTest>

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    int tvp_test_main_##TestObject(int argc, char* argv[])                                         \
    {                                                                                              \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    TVP_TEST_OWN_MAIN(TestObject)

#ifdef TVP_TEST_GROUP_MAIN
// Compiled with the other tests of the group in one unit: the group's main() alone.
#define TVP_TEST_OWN_MAIN(TestObject)
#else
#define TVP_TEST_OWN_MAIN(TestObject)                                                              \
    __attribute__((weak)) int main(int argc, char* argv[])                                         \
    {                                                                                              \
        return tvp_test_main_##TestObject(argc, argv);                                             \
    }
#endif
