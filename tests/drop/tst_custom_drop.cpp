/*
 * Runs custom drops in a GameDirectory and checks both the outcome that runDrop() returns and the
 * script bytes left on disk. A drop that works replaces the whole script with a fixed header, the
 * line creating the item and one line per ticked script row; a refused drop must leave the old
 * script as it was. The tests build a request with customRequest(), fill its script rows through
 * customOf() and then run it. Script rows are optional values, where an unset one stands for an
 * unticked box.
 */
#include "code_page_text.h"
#include "drop_requests.h"
#include "game_directory.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;

namespace {

// Its quoted name differs from the one a written script starts with, so a script left in place
// cannot pass for a new one.
const QByteArray OldScript = "-1  Create_Object,      1, \"old\"\r\n";

// Expects each line, the last included, to end in CR LF. Splitting "a\r\nb\r\n" at the line feeds
// gives "a\r", "b\r" and an empty piece; removeLast() drops the empty piece and chop(1) the
// carriage returns. A line without a carriage return would lose its last real character and so
// fail the comparison. The six header lines are then skipped.
QList<QByteArray> linesAfterHeader(const QByteArray &script)
{
    QList<QByteArray> lines = script.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1);
    return lines.mid(6);
}

} // namespace

class TestCustomDrop : public QObject
{
    Q_OBJECT

private slots:
    void workedExample()
    {
        GameDirectory game;
        game.setScript(OldScript); // always replaced
        // The first row's name is typed but its box unticked.
        DropRequest request =
            tarvex::test::customRequest(game.path(), QStringLiteral("CnC_GDI_Humm-Vee"));
        tarvex::test::customOf(request).scripts = {std::nullopt, QStringLiteral("M00_SSM_DLS"),
                                                   std::nullopt};
        const DropOutcome result = runDrop(request);
        // Compared before the script, so a refused drop shows its own message instead of a byte
        // difference.
        QCOMPARE(result.errorString, QString());
        QCOMPARE(result.written,
                 QStringLiteral("Wrote 1 CnC_GDI_Humm-Vee (frame 196) with 1 script "
                                "to %1.")
                     .arg(QDir::toNativeSeparators(game.scriptPath())));
        // QFINDTESTDATA resolves the path from this source file, so moving the file means changing
        // the path.
        QCOMPARE(game.script(), tarvex::test::fixture(
                                    QFINDTESTDATA("../fixtures/custom_humm_vee_second_row.txt")));
    }

    // In the 199-byte row, 42 is the length of the fixed text in the item line: 29 bytes up to and
    // including the opening quote and 13 from the closing quote on. That leaves 157 bytes for the
    // name.
    void rows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QList<QByteArray>>("lines");

        // clang-format off
        QTest::newRow("no row ticked")                     << "Nod_Turret_MP" << QList<bool>{false, false, false} << QList<QByteArray>{"-196 Create_Real_Object, 8, \"Nod_Turret_MP\", 1, \"Cargo\""};
        QTest::newRow("all rows, in row order")            << "X"             << QList<bool>{true, true, true}    << QList<QByteArray>{"-196 Create_Real_Object, 8, \"X\", 1, \"Cargo\"", "-196 Attach_Script, 8, \"A_1\"", "-196 Attach_Script, 8, \"B_2\"", "-196 Attach_Script, 8, \"C_3\""};
        // Unticked rows before a ticked one leave no gap and no empty line in the script.
        QTest::newRow("third row only")                    << "X"             << QList<bool>{false, false, true}  << QList<QByteArray>{"-196 Create_Real_Object, 8, \"X\", 1, \"Cargo\"", "-196 Attach_Script, 8, \"C_3\""};
        // The "%1" must reach the script untouched; building the line with chained QString::arg()
        // calls could replace it.
        QTest::newRow("commas and percent signs as typed") << "a b, %1 c"     << QList<bool>{false, false, false} << QList<QByteArray>{"-196 Create_Real_Object, 8, \"a b, %1 c\", 1, \"Cargo\""};
        // clang-format on
        // The longest line the game reads whole: 199 bytes before its line break.
        const QByteArray longest(199 - 42, 'n');
        // clang-format off
        QTest::newRow("item line of 199 bytes") << QString::fromLatin1(longest) << QList<bool>{false, false, false} << QList<QByteArray>{"-196 Create_Real_Object, 8, \"" + longest + "\", 1, \"Cargo\""};
        // Each of the two characters takes one byte in windows-1252: U+00E9 becomes E9 and U+20AC
        // becomes 80. In UTF-8 they would take two and three.
        QTest::newRow("code page characters")   << "Caf\u00e9 \u20ac"           << QList<bool>{false, false, false} << QList<QByteArray>{"-196 Create_Real_Object, 8, \"Caf\xe9 \x80\", 1, \"Cargo\""};
        // clang-format on
    }

    void rows()
    {
        QFETCH(QString, item);
        QFETCH(QList<bool>, ticked);
        QFETCH(QList<QByteArray>, lines);

        GameDirectory game;
        DropRequest request = tarvex::test::customRequest(game.path(), item);
        const QStringList names{"A_1", "B_2", "C_3"};
        // Only ticked rows get a name; the others stay as customRequest() made them.
        for (int row = 0; row < 3; ++row)
            if (ticked.at(row))
                tarvex::test::customOf(request).scripts[row] = names.at(row);
        QCOMPARE(runDrop(request).errorString, QString());
        QCOMPARE(linesAfterHeader(game.script()), lines);
        // linesAfterHeader() discards the header unchecked, so its first line is compared here.
        QVERIFY(game.script().startsWith("-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"));
    }

    // Each message names the field at fault; script rows are counted from 1 there, while the test
    // fills scripts[0].
    void failureLeavesScript_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("missingDirectory");
        QTest::addColumn<QString>("message"); // a prefix

        // clang-format off
        QTest::newRow("item outside the code page")   << "\u4e2d" << ""           << false << "The item to drop holds \"\u4e2d\" (U+4E2D), a character the game's code page (windows-1252) cannot hold; nothing was written.";
        QTest::newRow("script outside the code page") << "X"      << "M00_\u0142" << false << "Script 1 holds \"\u0142\" (U+0142), a character the game's code page (windows-1252) cannot hold; nothing was written.";
        // clang-format on
        const QString misread =
            QStringLiteral(", which the game misreads in a script line; nothing "
                           "was written.");
        // clang-format off
        QTest::newRow("line break in the item")       << "X\n-1 Destroy_Object, 3" << "S"     << false << "The item to drop holds a line feed (U+000A)" + misread;
        // Inside a quoted argument this text would close the quote early and add arguments of its
        // own to the line.
        QTest::newRow("double quote in the item")     << "a\", 9, \"b"             << "S"     << false << "The item to drop holds a double quote (U+0022)" + misread;
        QTest::newRow("tab in a script")              << "X"                       << "M\tS"  << false << "Script 1 holds a tab (U+0009)" + misread;
        // The carriage return is reported because it comes first. The row also shows that a
        // trailing line break is refused, not trimmed.
        QTest::newRow("line break at a script's end") << "X"                       << "S\r\n" << false << "Script 1 holds a carriage return (U+000D)" + misread;
        // clang-format on
        // clang-format off
        QTest::newRow("item line of 200 bytes") << QString(199 - 42 + 1, u'n') << "S" << false << "The item to drop makes a script line 200 bytes long, but the game reads only the first 199 bytes of a line; nothing was written.";
        // The expected text stops after the first words, which is why the test compares with
        // startsWith().
        QTest::newRow("missing directory")      << "X"                         << ""  << true  << "Cannot write ";
        QTest::newRow("empty item")             << ""                          << ""  << false << "The item to drop (\"Drop this item:\") is empty; give the preset name of an object. Nothing was written.";
        // clang-format on
    }

    void failureLeavesScript()
    {
        QFETCH(QString, item);
        QFETCH(QString, script);
        QFETCH(bool, missingDirectory);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript(OldScript);
        DropRequest request = tarvex::test::customRequest(QString(), item);
        // Replaces the empty path given to customRequest() above, so that one row can point at a
        // directory that does not exist.
        request.gameDirectory =
            missingDirectory ? game.path() + QStringLiteral("/missing") : game.path();
        tarvex::test::customOf(request).scripts[0] = script;
        const QString error = runDrop(request).errorString;
        QVERIFY2(error.startsWith(tarvex::test::onThisSystem(message)), qPrintable(error));
        QCOMPARE(game.script(), OldScript);
        // A failed write must not create the directory it was pointed at.
        QVERIFY(!QFile::exists(game.path() + QStringLiteral("/missing")));
    }
};

QTEST_GUILESS_MAIN(TestCustomDrop)
#include "tst_custom_drop.moc"
