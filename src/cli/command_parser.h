#pragma once

#include "console.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvex::cli {

// The parser of one command's arguments, with the command's usage line and help text.
class CommandParser
{
public:
    // positionals: the arguments after the options in the usage line, e.g. "ITEM".
    CommandParser(const QString &command, const QString &positionals, const QString &description);

    // A positional argument, listed under "Arguments:" in the help.
    void addArgument(const QString &name, const QString &description);
    void addOption(const QCommandLineOption &option);

    // Parses the arguments after the command name. Returns the exit status when the command is
    // done already: the help was asked for (printed, 0) or the arguments are wrong (said, 2).
    std::optional<int> parse(const QStringList &arguments, Console &console);

    // Says what is wrong with the command line, then the usage line; returns the usage error.
    int usageError(const QString &message, Console &console) const;

    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    QStringList values(const QCommandLineOption &option) const { return m_parser.values(option); }
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }

    QString usageLine() const;
    QString helpText() const;

private:
    QString m_command;
    QString m_positionals;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
};

} // namespace tarvex::cli
