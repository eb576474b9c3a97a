/*
 * Turns a tab-separated text file into numbered rows and words the first place where a list of
 * rows departs from them. A failed read is kept in the table's error, which where() copies along
 * and firstDifference() returns before it compares anything. The line number stored with a row
 * survives selection, so a message about a selected table still points into the file.
 */
#include "support/fixture_table.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvex::test {

namespace {

QString shown(const QStringList &fields)
{
    // The quotes make blanks and empty fields visible in a message: a and an empty field show as
    // ["a", ""].
    QStringList quoted;
    for (const QString &field : fields)
        quoted << u'"' + field + u'"';
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

} // namespace

FixtureTable FixtureTable::where(const QString &key) const
{
    FixtureTable selected{name, {}, error};
    for (const FixtureRow &row : rows)
        if (row.fields.value(0) == key)
            selected.rows << row;
    return selected;
}

QList<QStringList> FixtureTable::fieldRows() const
{
    QList<QStringList> all;
    for (const FixtureRow &row : rows)
        all << row.fields;
    return all;
}

FixtureTable readFixtureTable(const QString &path)
{
    FixtureTable table;
    table.name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.error =
            QStringLiteral("cannot read the fixture %1: %2").arg(path, file.errorString());
        return table;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // Tested after the carriage return is gone, so a blank CRLF line is skipped too, as is the
        // empty piece after a final newline. Skipped lines still count in i + 1.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        table.rows << FixtureRow{i + 1, QString::fromUtf8(line).split(u'\t')};
    }
    // Without this, a file of nothing but comments would equal an empty list of actual rows and
    // the comparison would pass.
    if (table.rows.isEmpty())
        table.error = QStringLiteral("the fixture %1 holds no rows").arg(path);
    return table;
}

QString firstDifference(const FixtureTable &expected, const QList<QStringList> &actual)
{
    if (!expected.error.isEmpty())
        return expected.error;
    const qsizetype common = std::min(expected.rows.size(), actual.size());
    for (qsizetype i = 0; i < common; ++i) {
        const FixtureRow &row = expected.rows[i];
        if (row.fields != actual[i])
            return QStringLiteral("row %1 differs (%2 line %3)\n   expected: %4\n     actual: %5")
                .arg(i + 1)
                .arg(expected.name)
                .arg(row.line)
                .arg(shown(row.fields), shown(actual[i]));
    }
    // With 5 rows expected and 3 shown, common is 3, so the first missing one is index 3, named as
    // row 4.
    if (expected.rows.size() > common) {
        const FixtureRow &row = expected.rows[common];
        return QStringLiteral("%1 rows shown, %2 expected; the first missing is row %3 (%4 line "
                              "%5): %6")
            .arg(actual.size())
            .arg(expected.rows.size())
            .arg(common + 1)
            .arg(expected.name)
            .arg(row.line)
            .arg(shown(row.fields));
    }
    if (actual.size() > common)
        return QStringLiteral("%1 rows shown, %2 expected (%3); the first extra is row %4: %5")
            .arg(actual.size())
            .arg(expected.rows.size())
            .arg(expected.name)
            .arg(common + 1)
            .arg(shown(actual[common]));
    return {};
}

} // namespace tarvex::test
