#pragma once
// Tests are built several to a program (one per folder and set of libraries),
// each test file compiled into one unity source. This header comes before
// every file of such a source: it turns the file's QTEST_*MAIN into an entry
// of the program's table, and the program's main() runs the entry that its
// first argument names (the test's file name without .cpp).

#include <QtTest/qtest.h>

namespace test_bundle {

using Run = int (*)(int argc, char** argv);

// Adds the test whose QTEST_*MAIN is in `file`; returns a dummy for a static.
int add(const char* file, Run run);

}  // namespace test_bundle

#define TORAVIN_BUNDLE_JOIN2(a, b) a##b
#define TORAVIN_BUNDLE_JOIN(a, b) TORAVIN_BUNDLE_JOIN2(a, b)

// Qt's own wrapper, with the body of its main() in a function of the table.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                \
  static const int TORAVIN_BUNDLE_JOIN(toravinBundledTest, __COUNTER__) =  \
      test_bundle::add(__FILE__, [](int argc, char** argv) -> int {        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__                                                        \
        TestObject tc;                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                         \
        return QTest::qExec(&tc, argc, argv);                              \
      });
