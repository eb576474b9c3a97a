/*
 * Prints the item catalogue as an aligned table, whole or for the one page that --page names. The
 * rows, heading included, are gathered as text before anything is printed, because a column's
 * width is that of its longest cell. A stray argument or an unknown page ends in a usage error
 * before any row is built.
 */
#include "command_parser.h"
#include "command_table.h"
#include "item_lookup.h"

#include <algorithm>

namespace tarvex::cli {

namespace {

// One row of the table; the columns are set apart by at least two blanks, which no caption holds.
void printRow(Console &console, const QStringList &cells, const QList<qsizetype> &widths)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        line += cells[i];
        // Each cell but the last is filled up to its column's width plus two: a cell of 4
        // characters in a column 7 wide gets 5 blanks. No width may be smaller than its cell, and
        // the last cell gets no blanks, so lines have no padding at their end.
        if (i + 1 < cells.size())
            line += QString(widths[i] - cells[i].size() + 2, u' ');
    }
    console.out << line << '\n';
}

} // namespace

int runItems(const QStringList &arguments, Console &console)
{
    QStringList pageNames;
    for (const drop::ItemPage page : drop::itemPages())
        pageNames << pageName(page);
    const QCommandLineOption pageOption(
        QStringLiteral("page"),
        QStringLiteral("Only the items of one page: %1.").arg(pageNames.join(QStringLiteral(", "))),
        QStringLiteral("PAGE"));

    CommandParser parser(QStringLiteral("items"), QString(),
                         QStringLiteral("Lists the items of the item pages: page, caption, preset "
                                        "name, drop spacing in frames, single drop."));
    parser.addOption(pageOption);
    if (const auto status = parser.parse(arguments, console))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return parser.usageError(QStringLiteral("unexpected argument \"%1\"")
                                     .arg(parser.positionalArguments().constFirst()),
                                 console);

    QList<drop::ItemPage> pages(drop::itemPages().begin(), drop::itemPages().end());
    if (parser.isSet(pageOption)) {
        const auto page = pageNamed(parser.value(pageOption));
        if (!page)
            return parser.usageError(
                QStringLiteral("unknown page \"%1\"; the pages are %2.")
                    .arg(parser.value(pageOption), pageNames.join(QStringLiteral(", "))),
                console);
        pages = {*page};
    }

    QList<QStringList> rows{{QStringLiteral("page"), QStringLiteral("caption"),
                             QStringLiteral("preset name"), QStringLiteral("drop spacing"),
                             QStringLiteral("single drop")}};
    // Going through the catalogue once for each page groups the rows by page, in the order of
    // itemPages(), and keeps the catalogue's order within a page.
    for (const drop::ItemPage page : pages) {
        for (const drop::CatalogueItem &item : drop::catalogue()) {
            if (item.page != page)
                continue;
            // The spacing is tested for being there, not for its value, so a spacing of 0 would
            // print as 0 and not as "none".
            rows << QStringList{pageName(page), QString::fromLatin1(item.caption),
                                QString::fromLatin1(item.presetName),
                                item.spacing ? QString::number(*item.spacing)
                                             : QStringLiteral("none"),
                                item.isSingleDrop() ? QStringLiteral("yes") : QStringLiteral("no")};
        }
    }
    QList<qsizetype> widths(rows.constFirst().size(), 0);
    // The heading row counts too: "drop spacing" keeps its column at least 12 wide however short
    // the numbers are.
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    for (const QStringList &row : rows)
        printRow(console, row, widths);
    console.out << Qt::flush;
    return Success;
}

} // namespace tarvex::cli
