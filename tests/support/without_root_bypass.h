#pragma once

// Test rows about file permissions (a read-only folder, an unreadable file) mean nothing to root,
// which reads and writes every file whatever its permission bits. Where the tests run as root
// (CI does), such a row runs again in a child process of the same test program with root's
// bypass dropped: the capabilities cap_dac_override and cap_dac_read_search, taken away by
// setpriv (util-linux) before the child starts.
#include <QString>
#include <QTest>

namespace tarvex::test {

// Whether this process is held to files' permission bits: a folder without write permission
// refuses a new file, a file without read permission cannot be opened.
bool permissionsApply();

// The current test function's current row, run in a child process without root's bypass.
struct ChildRun
{
    enum Result
    {
        Passed,
        Failed,
        Skipped,
    };
    Result result = Failed;
    QString output; // the child's output, or why it could not run
};

ChildRun runWithoutRootBypass();

} // namespace tarvex::test

// At the start of a row that needs permissions to hold, before it makes anything: when they do
// not hold here, the row runs in a child where they do, and the child's result is the row's.
#define TARVEX_RUN_WHERE_PERMISSIONS_APPLY()                                                       \
    do {                                                                                           \
        if (!tarvex::test::permissionsApply()) {                                                   \
            const tarvex::test::ChildRun child = tarvex::test::runWithoutRootBypass();             \
            if (child.result == tarvex::test::ChildRun::Skipped)                                   \
                QSKIP(qPrintable(child.output));                                                   \
            QVERIFY2(child.result == tarvex::test::ChildRun::Passed, qPrintable(child.output));    \
            return;                                                                                \
        }                                                                                          \
    } while (false)
