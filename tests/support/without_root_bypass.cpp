/*
 * Finds out by trial whether permission bits bind this process, and if not, runs the current test
 * row again in a child of the same program that has lost root's bypass. The macro in the header
 * calls permissionsApply() first and runWithoutRootBypass() only when that is false. The child's
 * exit state and log are then turned into one result for the row.
 */
#include "support/without_root_bypass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tarvex::test {

namespace {

#ifdef Q_OS_UNIX
// When root starts a program, the new process gets its capabilities from the inheritable and the
// bounding set together, so both must lose the two entries. The last "--" ends setpriv's options;
// the command follows it.
const QStringList DropBypass = {
    QStringLiteral("--inh-caps=-dac_override,-dac_read_search"),
    QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
    QStringLiteral("--"),
};

// A child run without root's bypass lasts as long as the row itself; this is far beyond it.
constexpr int ChildMs = 120000;
#endif

} // namespace

bool permissionsApply()
{
#ifdef Q_OS_UNIX
    // Tried once per process and then remembered. If the trial files cannot be made the answer is
    // true, and the row simply runs in this process.
    static const bool apply = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            return true;
        const QString folder = dir.filePath(QStringLiteral("read-only"));
        const QString file = dir.filePath(QStringLiteral("unreadable"));
        QFile made(file);
        if (!QDir().mkdir(folder) || !made.open(QIODevice::WriteOnly))
            return true;
        made.close();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile::setPermissions(file, {});
        QFile inFolder(QDir(folder).filePath(QStringLiteral("new")));
        QFile unreadable(file);
        // One success is enough to show the bypass.
        const bool bypassed =
            inFolder.open(QIODevice::WriteOnly) || unreadable.open(QIODevice::ReadOnly);
        // Entries in a folder can be removed only with write permission on it, so it is given back
        // before the temporary folder is cleaned up.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return !bypassed;
    }();
    return apply;
#else
    return true;
#endif
}

ChildRun runWithoutRootBypass()
{
    // The result starts as Failed, so a return that sets nothing reports a failure.
    ChildRun run;
#ifdef Q_OS_UNIX
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        run.result = ChildRun::Skipped;
        run.output =
            QStringLiteral("Needs permissions that hold: run as a user other than root, or "
                           "install setpriv (util-linux) to drop root's capabilities "
                           "cap_dac_override and cap_dac_read_search.");
        return run;
    }
    // Whether setpriv may drop them here at all (a container may not grant it).
    {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::MergedChannels);
        // The harmless command "true" runs with the same options as the real child, so a refusal
        // by setpriv becomes a skip and not a failed test.
        probe.start(setpriv, DropBypass + QStringList{QStringLiteral("true")});
        if (!probe.waitForFinished(ChildMs) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0) {
            run.result = ChildRun::Skipped;
            run.output = QStringLiteral("Needs permissions that hold: run as a user other than "
                                        "root, or let setpriv drop the capabilities "
                                        "cap_dac_override and cap_dac_read_search (it said: %1).")
                             .arg(QString::fromLocal8Bit(probe.readAll()).trimmed());
            return run;
        }
    }
    // QtTest takes "function:tag" as an argument to run a single data row; without a tag the
    // function name alone is passed.
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag(); tag && *tag)
        function += u':' + QString::fromUtf8(tag);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // With the bypass gone, permissionsApply() is true in the child, so the macro lets the row run
    // there instead of starting a further child.
    child.start(setpriv,
                DropBypass + QStringList{QCoreApplication::applicationFilePath(), function});
    const bool finished = child.waitForFinished(ChildMs);
    run.output = QStringLiteral("Run without root's bypass of permissions (%1):\n%2")
                     .arg(function, QString::fromLocal8Bit(child.readAll()));
    if (!finished) {
        child.kill();
        child.waitForFinished();
        run.output += QStringLiteral("\n(did not end within %1 s)").arg(ChildMs / 1000);
        return run;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return run;
    // A skipped row also exits with 0, so only the log tells it from a passed one.
    run.result =
        run.output.contains(QStringLiteral("SKIP   :")) ? ChildRun::Skipped : ChildRun::Passed;
#else
    run.output = QStringLiteral("Root's bypass of permissions is dropped only on Unix.");
    run.result = ChildRun::Skipped;
#endif
    return run;
}

} // namespace tarvex::test
