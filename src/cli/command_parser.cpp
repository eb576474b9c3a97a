/*
 * Wraps Qt's command line parser for one command, so that faults and help come back as an exit
 * status instead of ending the process. Options and positional arguments are registered first,
 * then parse() runs, and the values can be read after that. Usage errors and help share one usage
 * line.
 */
#include "command_parser.h"

namespace tarvex::cli {

CommandParser::CommandParser(const QString &command, const QString &positionals,
                             const QString &description)
    : m_command(command), m_positionals(positionals),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
             QStringLiteral("Shows this help."))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
}

void CommandParser::addArgument(const QString &name, const QString &description)
{
    m_parser.addPositionalArgument(name, description);
}

void CommandParser::addOption(const QCommandLineOption &option)
{
    m_parser.addOption(option);
}

std::optional<int> CommandParser::parse(const QStringList &arguments, Console &console)
{
    // Qt takes the first element for the program name and skips it, so one is put before the
    // command's own arguments.
    if (!m_parser.parse(QStringList{QStringLiteral("tarvex")} + arguments))
        return usageError(m_parser.errorText(), console);
    if (m_parser.isSet(m_help)) {
        console.out << helpText() << Qt::flush;
        return Success;
    }
    return std::nullopt;
}

int CommandParser::usageError(const QString &message, Console &console) const
{
    console.err << "tarvex " << m_command << ": " << message << '\n'
                << usageLine() << '\n'
                << "Run \"tarvex " << m_command << " --help\" for the options.\n"
                << Qt::flush;
    return UsageError;
}

QString CommandParser::usageLine() const
{
    QString line = QStringLiteral("Usage: tarvex %1 [options]").arg(m_command);
    if (!m_positionals.isEmpty())
        line += u' ' + m_positionals;
    return line;
}

QString CommandParser::helpText() const
{
    // Qt's help starts with a usage line that names the program file; ours names the command.
    QString text = m_parser.helpText();
    // The cut starts at the line break itself, so the rest of Qt's text still begins on a new
    // line.
    const qsizetype firstLineEnd = text.indexOf(u'\n');
    return usageLine() + text.mid(firstLineEnd);
}

} // namespace tarvex::cli
