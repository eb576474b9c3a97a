/*
 * Tests appending drops to an existing script: finding where the script ends, which frame its last
 * command plays at, and what an append then writes or refuses. The first tests feed bytes to the
 * reading functions, in memory and through a file. The later ones run a whole request through
 * runDrop and check the resulting script, byte for byte or by its frame numbers, along with the
 * message. A test with a _data method runs once per row, and the script is written into a
 * GameDirectory local to the test function, so rows share no file.
 */
#include "drop/last_line.h"
#include "drop_requests.h"
#include "game_directory.h"
#include "support/standard_header.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace tarvex::drop;
using tarvex::test::fixture;
using tarvex::test::GameDirectory;
using tarvex::test::scriptBytes;
using tarvex::test::StandardHeader;

namespace {

// Fixes append to true, so that every request built here goes after the existing script. A null
// count leaves the count text unset, which the single-drop test relies on.
DropRequest appendOf(const GameDirectory &game, int option, const QString &count)
{
    return tarvex::test::standardRequest(game.path(), option, count, true);
}

} // namespace

// Qt Test calls the private slots as tests and pairs a slot with the one of the same name plus
// _data, so the two must be renamed together. The column names and types in a _data slot must
// match the QFETCH lines of its test.
class TestAppend : public QObject
{
    Q_OBJECT

private slots:
    void lastLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("endsWithLineBreak");

        // A line ends at CR LF, and also at a lone CR or a lone LF.
        // clang-format off
        QTest::newRow("final line break")               << QByteArray("-1 a\r\n-202 b\r\n") << QByteArray("-202 b")    << true;
        QTest::newRow("no final line break")            << QByteArray("-1 a\r\n-202 b")     << QByteArray("-202 b")    << false;
        QTest::newRow("one line")                       << QByteArray("-196 only\r\n")      << QByteArray("-196 only") << true;
        QTest::newRow("one line, no break")             << QByteArray("-196 only")          << QByteArray("-196 only") << false;
        QTest::newRow("blank last line")                << QByteArray("-1 a\r\n\r\n")       << QByteArray()            << true;
        QTest::newRow("two blank lines")                << QByteArray("-1 a\r\n\r\n\r\n")   << QByteArray()            << true;
        QTest::newRow("only a line break")              << QByteArray("\r\n")               << QByteArray()            << true;
        // No bytes means no line break either, unlike the row above, where the one line is empty
        // but ended. An append has to tell these two apart.
        QTest::newRow("empty")                          << QByteArray()                     << QByteArray()            << false;
        QTest::newRow("lone carriage return")           << QByteArray("\r")                 << QByteArray()            << true;
        // The first CR stands alone and ends "-5 x"; the CR LF after it then ends an empty line,
        // which is the last one.
        QTest::newRow("carriage return before a break") << QByteArray("-1 a\r\n-5 x\r\r\n") << QByteArray()            << true;
        QTest::newRow("line feeds only")                << QByteArray("-1 a\n-2 b\n")       << QByteArray("-2 b")      << true;
        QTest::newRow("line feeds, no final break")     << QByteArray("-1 a\n-2 b")         << QByteArray("-2 b")      << false;
        QTest::newRow("carriage returns only")          << QByteArray("-1 a\r-2 b\r")       << QByteArray("-2 b")      << true;
        QTest::newRow("line feed after the last pair")  << QByteArray("-1 a\r\n-2 b\n")     << QByteArray("-2 b")      << true;
        // LF followed by CR is not a pair: the LF ends "-1 a" and the CR ends an empty line of its
        // own.
        QTest::newRow("line feed then carriage return") << QByteArray("-1 a\n\r")           << QByteArray()            << true;
        // clang-format on

        // A last line far longer than the piece read from the end of the file at a time, and a line
        // break pair split by that piece's start.
        const QByteArray longLine = "-7 " + QByteArray(10000, 'x');
        QTest::newRow("long last line") << "-1 a\r\n" + longLine + "\r\n" << longLine << true;
        // The prefix takes 3 bytes, so this line is 4095 bytes long. With the LF before it that
        // makes 4096, so a piece of 4096 bytes read from the end starts exactly at the LF and
        // leaves its CR in the piece before. The line must still come back whole, without the LF.
        const QByteArray pieceLong = "-9 " + QByteArray(4096 - 1 - 3, 'z');
        // clang-format off
        QTest::newRow("pair split by the piece read") << "-1 a\r\n" + pieceLong << pieceLong << false;
        // clang-format on
    }

    void lastLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, line);
        QFETCH(bool, endsWithLineBreak);
        // The same row checks the in-memory function first and the file reader below, so the two
        // must agree on what ends a line.
        QCOMPARE(lastLineOf(content), line);

        GameDirectory game;
        game.setScript(content);
        const ScriptEnd end = readLastLine(game.scriptPath());
        QVERIFY2(end.ok(), qPrintable(end.errorString));
        QCOMPARE(end.lastLine, QString::fromLatin1(line));
        QCOMPARE(end.endsWithLineBreak, endsWithLineBreak);
        // The size counts the whole file, line breaks included, not the length of the last line.
        QCOMPARE(end.size, content.size());
    }

    void readLastLineNeverCreates()
    {
        // setScript is not called, so there is no script to read. The read must fail with an error
        // naming the path, and must not leave an empty file behind that a later append would take
        // for a script.
        GameDirectory game;
        const ScriptEnd end = readLastLine(game.scriptPath());
        QVERIFY(!end.ok());
        QVERIFY(end.errorString.contains(QDir::toNativeSeparators(game.scriptPath())));
        QVERIFY(!game.hasScript());
    }

    // The time at which the game plays the last command line, by the game's own rule.
    void lastCommandFrame_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<double>("frame"); // -1: none

        // Each comment line is 66 bytes with its line break, so 300 of them make 19800 bytes. The
        // command before them lies several pieces of 4096 bytes away from the end, and the
        // backward read has to go on through pieces that hold no command.
        QByteArray comments;
        for (int i = 0; i < 300; ++i)
            comments += "; a comment line long enough to pass the piece read from the end\r\n";
        // clang-format off
        QTest::newRow("drop line")               << scriptBytes({"-202 Create_Real_Object, 8, \"x\", 1, \"Cargo\""})              << 202.0;
        QTest::newRow("four digits")             << scriptBytes({"-1001 Create_Real_Object, 8, \"x\""})                             << 1001.0;
        QTest::newRow("lower-case command")      << scriptBytes({"-301 attach_to_bone, 5, 4, \"turret\""})                          << 301.0;
        QTest::newRow("leading blanks")          << scriptBytes({"  -200 Create_Object, 1, \"x\""})                                 << 200.0;
        QTest::newRow("a fraction")              << scriptBytes({"-200.9 Create_Object, 1, \"x\""})                                << 200.9;
        // A time without a minus sign is in seconds, at 30 frames a second: 7 becomes frame 210.
        // With the minus sign the number is the frame itself.
        QTest::newRow("seconds")                 << scriptBytes({"7 Create_Object, 1, \"x\""})                                      << 210.0;
        // The last comment has blanks before its semicolon and a command after it; it must still
        // count as a comment, or the answer would be 400.
        QTest::newRow("trailing comments")       << scriptBytes({"-202 Destroy_Object, 8", "; note", "  ;-400 Destroy_Object, 8"}) << 202.0;
        QTest::newRow("trailing blank lines")    << scriptBytes({"-202 Destroy_Object, 8", "", "   \t"})                           << 202.0;
        // A line whose command is not known does not count, however late its time, so the search
        // goes back to frame 202.
        QTest::newRow("unknown command")         << scriptBytes({"-202 Destroy_Object, 8", "-400 No_Such_Command, 8"})               << 202.0;
        // The command is known, so the line counts, but its time has no digits to read and comes
        // out as 0. That differs from having no command at all, which is -1 in this table.
        QTest::newRow("time the game misreads")  << scriptBytes({"-abc Destroy_Object, 8"})                                          << 0.0;
        QTest::newRow("no line break at the end") << QByteArray("-1 Destroy_Object, 9\r\n-202 Destroy_Object, 8")                    << 202.0;
        QTest::newRow("comments far past a piece") << scriptBytes({"-202 Destroy_Object, 8"}) + comments                             << 202.0;
        QTest::newRow("only comments")           << scriptBytes({"; a", "; b"})                                                      << -1.0;
        QTest::newRow("hand-written note")       << scriptBytes({"hand-written note"})                                               << -1.0;
        QTest::newRow("empty")                   << QByteArray()                                                                     << -1.0;
        // clang-format on
    }

    void lastCommandFrame()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, frame);
        // A negative frame in the table stands for no value. Frame 0 is a real result and must
        // stay distinct from it.
        const std::optional<double> expected = frame < 0 ? std::nullopt : std::optional(frame);
        // The game keeps a time as a 32-bit float of seconds: a frame read back is as exact as
        // that.
        const auto same = [](std::optional<double> a, std::optional<double> b) {
            // Two missing values are equal, and testing a first keeps the dereference from
            // reaching an empty optional. The tolerance grows with the frame: about 0.01 at frame
            // 1001, and never less than 0.00001, so that frame 0 can be compared too.
            return a.has_value() == b.has_value() &&
                   (!a || std::abs(*a - *b) <= 1e-5 * std::max(1.0, std::abs(*b)));
        };
        // The full name is needed: inside the class the plain name finds the test slot and hides
        // the function under test.
        const std::optional<double> read = tarvex::drop::lastCommandFrame(content);
        QVERIFY2(same(read, expected), qPrintable(QString::number(read.value_or(-1))));

        // Read from the end of the file, in pieces.
        GameDirectory game;
        game.setScript(content);
        QFile file(game.scriptPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The search runs back from the given size, here the end of the file, and must give the
        // same frame as the in-memory search above.
        const LastCommand last = readLastCommand(file, file.size());
        QVERIFY2(last.ok(), qPrintable(last.errorString));
        QVERIFY2(same(last.frame, expected), qPrintable(QString::number(last.frame.value_or(-1))));
    }

    void workedExample()
    {
        GameDirectory game;
        game.setScript(tarvex::test::fixture(QFINDTESTDATA("../fixtures/two_humm_vees.txt")));
        // Option 36 is spaced 2 frames apart, so two items after last frame 202 fall at 204 and
        // 206, the range the message below reports.
        const DropOutcome result = runDrop(appendOf(game, 36, QStringLiteral("2")));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), tarvex::test::fixture(
                                    QFINDTESTDATA("../fixtures/two_humm_vees_two_grenadiers.txt")));
        QCOMPARE(result.written,
                 QStringLiteral("Appended 2 GDI Grenadier (frames 204 to 206) to %1.")
                     .arg(QDir::toNativeSeparators(game.scriptPath())));
    }

    void continuesAfterLastFrame_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("option");
        QTest::addColumn<QList<int>>("frames");

        // clang-format off
        QTest::newRow("header only")                    << StandardHeader                                                                                                  << 1  << QList<int>{186, 192};
        QTest::newRow("after a single-drop block")      << StandardHeader + scriptBytes({"-220 Create_Real_Object, 4, \"CnC_GDI_Orca\"", "-250    Destroy_Object,     6"}) << 1  << QList<int>{256, 262};
        QTest::newRow("after frame 1001")               << StandardHeader + scriptBytes({"-1001 Create_Real_Object, 8, \"x\", 1, \"Cargo\""})                              << 33 << QList<int>{1003, 1005};
        QTest::newRow("after a header line of frame 1") << scriptBytes({"-1  Attach_To_Bone,     3, 1, \"cargo\""})                                                << 1  << QList<int>{7, 13};
        // Option 67 has a spacing of 0, so both drops share the frame of the last command, 202.
        // Option 33 in the row on frame 1001 has a spacing of 2.
        QTest::newRow("last line without a line break") << StandardHeader + "-202 Create_Real_Object, 8, \"x\", 1, \"Cargo\""                                              << 67 << QList<int>{202, 202};
        QTest::newRow("leading blanks")                 << StandardHeader + scriptBytes({"  -200 Create_Real_Object, 8, \"x\", 1, \"Cargo\""})                                << 1  << QList<int>{206, 212};
        // The fraction is kept while adding and rounded at the end: 200.9 + 6 = 206.9 gives 207,
        // and 212.9 gives 213. Cutting it off would give 206 and 212.
        QTest::newRow("a fraction, to the nearest")     << StandardHeader + scriptBytes({"-200.9 Create_Real_Object, 8, \"x\", 1, \"Cargo\""})                                << 1  << QList<int>{207, 213};
        QTest::newRow("seconds instead of frames")      << StandardHeader + scriptBytes({"7 Create_Real_Object, 8, \"x\", 1, \"Cargo\""})                                     << 1  << QList<int>{216, 222};
        QTest::newRow("trailing comment and blanks")    << StandardHeader + scriptBytes({"-202 Destroy_Object, 8", "; hand edit", "", "  "})                                 << 1  << QList<int>{208, 214};
        QTest::newRow("blank last line")                << StandardHeader + "\r\n"                                                                                         << 1  << QList<int>{186, 192};
        // The misread time counts as frame 0, so the drops start at 6 and not after 202, nor after
        // the header's last frame.
        QTest::newRow("time the game misreads")         << StandardHeader + scriptBytes({"-x202 Destroy_Object, 8"})                                                         << 1  << QList<int>{6, 12};
        // clang-format on
    }

    void continuesAfterLastFrame()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, option);
        QFETCH(QList<int>, frames);

        GameDirectory game;
        game.setScript(script);
        const DropOutcome result = runDrop(appendOf(game, option, QStringLiteral("2")));
        QVERIFY2(result.ok(), qPrintable(result.errorString));

        // The old bytes stay as they were; the new lines follow them.
        const QByteArray written = game.script();
        // This must hold before the old length is used to cut off the new part below.
        QVERIFY(written.startsWith(script));
        QList<int> appended;
        for (const QByteArray &line : written.mid(script.size()).split('\n')) {
            // Skips the empty piece after the final line break, and the lone CR left when the
            // append first had to end an open last line.
            if (!line.trimmed().isEmpty())
                appended << line.mid(1, line.indexOf(' ') - 1).toInt();
        }
        QCOMPARE(appended, frames);
    }

    void newLinesStartOnTheirOwnLine_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("added"); // the bytes after the old ones

        const QByteArray drops =
            scriptBytes({"-208 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                         "-214 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\""});
        // The game ends a line at a line feed only: with carriage returns alone the whole script is
        // one line, played at frame 1.
        const QByteArray afterFrame1 =
            scriptBytes({"-7 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                         "-13 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\""});
        // The last command is b at frame 202, so option 1 gives 208 and 214 in the rows where b is
        // on a line of its own.
        const QByteArray a = "-1 Destroy_Object, 9";
        const QByteArray b = "-202 Destroy_Object, 8";
        // clang-format off
        QTest::newRow("line break pairs")                << a + "\r\n" + b + "\r\n" << drops;
        // An open last line is ended with a full CR LF first; otherwise the first new command
        // would run on in the same line. The LF-only script below gets CR LF as well, since the
        // append does not adopt the script's own style.
        QTest::newRow("no line break after the last")    << a + "\r\n" + b          << "\r\n" + drops;
        QTest::newRow("line feeds only")                 << a + "\n" + b + "\n"     << drops;
        QTest::newRow("line feeds, none after the last") << a + "\n" + b            << "\r\n" + drops;
        // The final CR already counts as a line break for lastLineOf, but the game needs an LF.
        // Adding just the LF completes the pair without an extra blank line. Since b is then part
        // of the line at frame 1, the drops fall at 1 + 6 = 7 and 13.
        QTest::newRow("carriage returns only")           << a + "\r" + b + "\r"     << "\n" + afterFrame1;
        QTest::newRow("carriage return after the last")  << a + "\r\n" + b + "\r"   << "\n" + drops;
        // clang-format on
    }

    // The old bytes stay as they are; the new lines follow the last frame, each on a line of its
    // own.
    void newLinesStartOnTheirOwnLine()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, added);

        GameDirectory game;
        game.setScript(script);
        const DropOutcome result = runDrop(appendOf(game, 1, QStringLiteral("2")));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), script + added);
    }

    // Frames below 1 would be written "-0" or "--2", which the game plays before anything exists.
    void frameBelowOneWritesNothing()
    {
        GameDirectory game;
        // Seconds 0: a weapon, spaced 0 frames, would fall at frame 0.
        const QByteArray script = scriptBytes({"0 Destroy_Object, 8"});
        game.setScript(script);
        // The spacing of 0 is what makes this case: option 1 would fall at frame 6 from the same
        // start and be written.
        const DropOutcome result = runDrop(appendOf(game, 67, QStringLiteral("1")));
        QCOMPARE(result.errorString,
                 QStringLiteral("A drop would fall at frame 0, before frame 1, when the plane and "
                                "the bought vehicle do not exist yet; nothing was written."));
        QCOMPARE(game.script(), script);
    }

    // Appended, a single-drop item writes its block without the user's script line.
    void singleDropBlock()
    {
        GameDirectory game;
        game.setScript(StandardHeader);
        // The null count leaves the count text unset. Comparing the whole script also shows that
        // nothing follows the block's last line.
        const DropOutcome result = runDrop(appendOf(game, 6, QString()));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(),
                 StandardHeader + scriptBytes({
                                      "-220 Create_Real_Object, 4, \"CnC_GDI_Orca\"",
                                      "-220  Attach_Script,      4, \"M02_Player_Vehicle\", \"5\"",
                                      "-220    Create_Real_Object, 6, \"CnC_GDI_Orca\"",
                                      "-250    Destroy_Object,     6",
                                  }));
    }

    void failureLeavesScript_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message"); // %1: the script's path

        // clang-format off
        QTest::newRow("missing script")            << false << QByteArray()                                                                << "1"   << "There is no drop script to append to at %1.";
        // An existing file of no bytes gets its own message, apart from the missing script above
        // and from a script that has text but no command below.
        QTest::newRow("empty script")              << true  << QByteArray()                                                                << "1"   << "The drop script %1 is empty, so there is no last frame to append after; nothing was appended.";
        QTest::newRow("no command line")           << true  << scriptBytes({"hand-written note", "; and a comment", ""})                       << "1"   << "%1 holds no command line, so there is no last frame to append after; nothing was appended.";
        QTest::newRow("not a number")              << true  << StandardHeader                                                                      << "two" << "\"two\" is not a number of items to drop. Type a whole number from 1 to 50.";
        // The first drop would fit at 32760 + 6 = 32766, but the second falls at 32772. The whole
        // append is refused then, so that no partial drop is left in the script.
        QTest::newRow("frame beyond 32767")        << true  << StandardHeader + scriptBytes({"-32760 Create_Real_Object, 8, \"x\", 1, \"Cargo\""}) << "2"   << "A drop would fall at frame 32772, beyond the last frame a script can name (32767); nothing was written. Drop fewer items or start a new script.";
        // clang-format on
    }

    void failureLeavesScript()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, script);
        QFETCH(QString, count);
        QFETCH(QString, message);

        GameDirectory game;
        // Without this call the script does not exist, and the check of hasScript below also
        // proves that the failed append did not create it.
        if (exists)
            game.setScript(script);
        const DropOutcome result = runDrop(appendOf(game, 1, count));
        // QString::arg prints a warning when the text has no place marker, so it is called just
        // for the messages that contain one.
        QCOMPARE(result.errorString, message.contains(QLatin1String("%1"))
                                         ? message.arg(QDir::toNativeSeparators(game.scriptPath()))
                                         : message);
        QCOMPARE(game.hasScript(), exists);
        QCOMPARE(game.script(), script);
    }

    // The custom drop and the vehicle attach drop appended: their lines fall as far after the
    // script's last command as they fall after frame 190 in a replaced script, the old bytes kept.
    void customAndAttach_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("kind");     // custom or attach
        QTest::addColumn<QByteArray>("after"); // null: refused, nothing written
        QTest::addColumn<QString>("message");  // written or refused; %1: the script's path

        const QByteArray twoHummVees = fixture(QFINDTESTDATA("../fixtures/two_humm_vees.txt"));
        // The last line is a comment without a line break, and the command before it has a
        // fraction. In the row that uses it, the empty first line of the expected bytes is the
        // line break that ends the note, and 200.4 + 6 = 206.4 rounds to 206.
        const QByteArray lastLineOpen = StandardHeader + "-200.4 Destroy_Object, 8\r\n; note";
        // clang-format off
        QTest::newRow("custom after two Humm-Vees")   << twoHummVees   << "custom" << fixture(QFINDTESTDATA("../fixtures/two_humm_vees_custom_appended.txt"))        << "Appended 1 CnC_GDI_Humm-Vee (frame 208) with 1 script to %1.";
        QTest::newRow("attach after two Humm-Vees")   << twoHummVees   << "attach" << fixture(QFINDTESTDATA("../fixtures/two_humm_vees_buggy_turret_appended.txt")) << "Appended CnC_Nod_Buggy with Nod_Turret_MP welded to its bone \"turret\" (frames 307 to 313) to %1.";
        QTest::newRow("custom after a fraction")      << lastLineOpen  << "custom" << lastLineOpen + scriptBytes({"", "-206 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"", "-206 Attach_Script, 8, \"M00_SSM_DLS\""}) << "Appended 1 CnC_GDI_Humm-Vee (frame 206) with 1 script to %1.";
        // The attach drop starts 105 frames after the last command, as 202 + 105 = 307 in the row
        // on two Humm-Vees shows. From 32700 that is 32805, so even its first line is past the
        // limit.
        QTest::newRow("attach past the last frame")   << StandardHeader + scriptBytes({"-32700 Destroy_Object, 8"}) << "attach" << QByteArray() << "A drop would fall at frame 32805, beyond the last frame a script can name (32767); nothing was written. Drop fewer items or start a new script.";
        QTest::newRow("custom without a command")     << scriptBytes({"; a comment"}) << "custom" << QByteArray() << "%1 holds no command line, so there is no last frame to append after; nothing was appended.";
        // clang-format on
    }

    void customAndAttach()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, kind);
        QFETCH(QByteArray, after);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript(before);
        DropRequest request;
        // The two builders take no append argument, unlike standardRequest, so the flag is set
        // after building. A kind other than "custom" builds the attach drop, so a new kind in the
        // table needs a branch here.
        if (kind == QLatin1String("custom")) {
            request = tarvex::test::customRequest(game.path(), QStringLiteral("CnC_GDI_Humm-Vee"));
            CustomRequest &custom = tarvex::test::customOf(request);
            custom.scripts[0] = QStringLiteral("M00_SSM_DLS");
            custom.append = true;
        } else {
            request = tarvex::test::attachRequest(game.path(), QStringLiteral("CnC_Nod_Buggy"),
                                                  QStringLiteral("Nod_Turret_MP"),
                                                  QStringLiteral("turret"));
            std::get<VehicleAttachRequest>(request.drop).append = true;
        }
        const DropOutcome result = runDrop(request);
        const QString expected = message.contains(QLatin1String("%1"))
                                     ? message.arg(QDir::toNativeSeparators(game.scriptPath()))
                                     : message;
        // The null in the after column picks which text the message is compared with, and for a
        // refused drop the script must equal the old bytes. A null array is meant, so a row that
        // expects an empty script would need a non-null empty one.
        QCOMPARE(after.isNull() ? result.errorString : result.written, expected);
        QCOMPARE(game.script(), after.isNull() ? before : after);
    }
};

// Runs the tests on a QCoreApplication, without a display. The moc include below is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAppend)
#include "tst_append.moc"
