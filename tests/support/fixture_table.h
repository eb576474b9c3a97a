#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvex::test {

// One line of a fixture table: its fields, and the line number in the file for messages.
struct FixtureRow
{
    int line = 0;
    QStringList fields;
};

// A table typed into a text file: one row a line, fields separated by tabs and kept exactly as
// written (blanks included). Lines that start with '#' and empty lines are skipped.
struct FixtureTable
{
    QString name; // the file's name, for messages
    QList<FixtureRow> rows;
    QString error; // why the file could not be read; empty when it was

    // The rows whose first field is key, in file order.
    FixtureTable where(const QString &key) const;
    QList<QStringList> fieldRows() const;
};

// Reads a fixture table, usually one compiled in as a resource (":/fixtures/name.tsv").
FixtureTable readFixtureTable(const QString &path);

// Compares a whole table with what the program shows, row by row. Empty when they are equal;
// otherwise a message that names the first differing row (with its line in the fixture) and both
// versions of it, or the first row that one side has and the other lacks.
QString firstDifference(const FixtureTable &expected, const QList<QStringList> &actual);

} // namespace tarvex::test

// Fails the test with the first difference between the fixture table and the rows shown.
#define TARVEX_COMPARE_TABLE(expected, actual)                                                     \
    do {                                                                                           \
        const QString difference_ = tarvex::test::firstDifference((expected), (actual));           \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                  \
    } while (false)
