#pragma once

#include <QStringList>
#include <QTest>

// The tests of one folder share one program: each test registers its entry under the name of its file (tst_x),
// and the program runs the test named by its first argument. The further arguments go to QtTest as usual. The
// benchmarks share one program the same way, each called through a link of its name.
namespace TestMain {

using Entry = int (*)(int argc, char** argv);

// Registers the entry of the test defined in `file` (its __FILE__).
bool add(const char* file, Entry entry);

// The test this process runs.
QString name();

// The arguments that start this same test again as a process of its own: its name, then `arguments`.
QStringList childArguments(const QStringList& arguments = {});

} // namespace TestMain

#define QUORVEL_TEST_MAIN_WITH(TestObject, ...)                                                                        \
    static int quorvelRun##TestObject(int argc, char** argv) {                                                         \
        QTest::Internal::callInitMain<TestObject>();                                                                   \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    static const bool quorvelRegistered##TestObject = TestMain::add(__FILE__, quorvelRun##TestObject);

// In place of QTEST_MAIN and QTEST_GUILESS_MAIN.
#define QUORVEL_TEST_MAIN(TestObject) QUORVEL_TEST_MAIN_WITH(TestObject, QTEST_MAIN_SETUP())
#define QUORVEL_TEST_GUILESS_MAIN(TestObject) QUORVEL_TEST_MAIN_WITH(TestObject, QTEST_QAPP_SETUP(QCoreApplication))

// For a test with a main function of its own (one that also plays a second process, say).
#define QUORVEL_TEST_ENTRY(function) static const bool quorvelRegistered##function = TestMain::add(__FILE__, function);
