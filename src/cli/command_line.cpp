/*
 * Dispatches the program's arguments to one command and turns the result into an exit status. Raw
 * argument bytes are checked first, so an argument that cannot be held as text stops the run
 * before a command starts. The first argument is then tried as a help or version option, and after
 * that against the command table, which also feeds the program help. Results pass through a last
 * step that flushes standard output and turns success into failure when the output was lost.
 */
#include "command_line.h"

#include "command_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarvex::cli {

namespace {

// The order here is the order of the help listing. The lookup compares names exactly, so it is
// case-sensitive.
const std::array<Command, 7> Commands{{
    {"items", "Lists the items of the item pages.", runItems},
    {"drop", "The standard drop of an item page.", runDrop},
    {"custom", "The custom drop: any object, with up to three scripts.", runCustom},
    {"attach", "The vehicle attach drop: one object welded to a bone of another.", runAttach},
    {"edit", "Deletes, retimes or renames lines of a script where it stands.", runEdit},
    {"check", "Reads cinematic scripts as the game does and says what it will do.", runCheck},
    {"presets", "Lists the presets of the game that the cinematic can create.", runPresets},
}};

const QString UsageLine = QStringLiteral("Usage: tarvex [COMMAND [options] [arguments]]");

QString programHelp()
{
    QString text =
        UsageLine + QStringLiteral("\nWithout a command, opens the editor.\n\nCommands:\n");
    // The width -8 pads names on the right: "items" gets three blanks, "presets" one. A name of
    // eight or more characters would run into its summary and needs a larger width.
    for (const Command &command : Commands)
        text += QStringLiteral("  %1%2\n")
                    .arg(QLatin1String(command.name), -8)
                    .arg(QLatin1String(command.summary));
    text += QStringLiteral("\nOptions:\n"
                           "  -h, --help     Shows this help; \"tarvex COMMAND --help\" shows the "
                           "options of a command.\n"
                           "  -v, --version  Shows the version.\n");
    return text;
}

// The bytes shown as text, those that are not printable ASCII as \xnn.
QString escaped(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        // char may be signed, so the cast comes before the range test and the hex digits: the byte
        // 0xE9 is shown as \xe9, not as a negative number.
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x20 && byte < 0x7f
                    ? QString(QLatin1Char(c))
                    : QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

// The first argument that the system's encoding of file names cannot carry as text.
std::optional<QByteArray> unrepresentable(const QList<QByteArray> &systemArguments)
{
    for (const QByteArray &bytes : systemArguments) {
        // Bytes that do not decode turn into a replacement character, so encoding gives back other
        // bytes: under UTF-8 a lone 0xE9 comes back as EF BF BD.
        if (QFile::encodeName(QFile::decodeName(bytes)) != bytes)
            return bytes;
    }
    return std::nullopt;
}

// The exit status once the command's output is written out: a command whose results cannot be
// printed has failed, whatever it did.
int finished(int status, Console &console)
{
    // Two buffers are emptied in order: the text stream into stdout, then stdout into the system.
    // errno is cleared between them so that a nonzero value read afterwards stems from fflush.
    console.out.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    // ferror also catches a write that failed earlier, while the command was running, even when
    // this last flush has nothing left to do.
    if (console.out.status() == QTextStream::Ok && flushed && !std::ferror(stdout))
        return status;
    QString reason = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
#ifdef Q_OS_UNIX
    // The program holds a stream it was started without open read-only.
    if (const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
        flags == -1 || (flags & O_ACCMODE) == O_RDONLY)
        reason = QStringLiteral("it is closed");
#endif
    if (reason.isEmpty() && console.out.device())
        reason = console.out.device()->errorString();
    console.err << "tarvex: cannot write to standard output: " << reason;
    if (!console.writtenScript.isEmpty())
        console.err << "; the script " << QDir::toNativeSeparators(console.writtenScript)
                    << " was written all the same";
    console.err << '\n' << Qt::flush;
    // A status of 0 becomes 1, while a 2 stays 2.
    return std::max<int>(status, Failure);
}

} // namespace

std::span<const Command> commands()
{
    return Commands;
}

int runCommandLine(const QStringList &arguments, const QList<QByteArray> &systemArguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    Console console{out, err, {}};

    if (const auto bytes = unrepresentable(systemArguments)) {
        err << "tarvex: the argument \"" << escaped(*bytes)
            << "\" is not valid UTF-8, the encoding of names on this system: Tarvex cannot "
               "represent it without naming another file, so nothing was done. Rename the file "
               "or folder.\n"
            << Qt::flush;
        return UsageError;
    }

    const QString first = arguments.value(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        out << programHelp();
        return finished(Success, console);
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        out << "tarvex " << QCoreApplication::applicationVersion() << '\n';
        return finished(Success, console);
    }
    for (const Command &command : Commands) {
        if (first == QLatin1String(command.name))
            return finished(command.run(arguments.mid(2), console), console);
    }
    err << "tarvex: unknown command \"" << first << "\"\n"
        << UsageLine << "\nRun \"tarvex --help\" for the commands.\n"
        << Qt::flush;
    return UsageError;
}

} // namespace tarvex::cli
