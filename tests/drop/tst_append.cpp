#include "drop/catalogue.h"
#include "drop/last_line.h"
#include "drop/standard_drop.h"
#include "game_directory.h"
#include "support/standard_header.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;
using tarvex::test::scriptBytes;
using tarvex::test::StandardHeader;

namespace {

StandardDropInput appendOf(const GameDirectory &game, QList<int> options, const QString &count)
{
    StandardDropInput input;
    input.gameDirectory = game.path();
    input.qualifyingOptions = options;
    input.append = true;
    input.countText = count;
    // Read in replace mode only: an append leaves them alone.
    input.planeType = QStringLiteral("Lear Jet");
    input.disableAnticlip = true;
    input.clearingRun = true;
    return input;
}

DropState stateWithFlag(const QString &flag)
{
    DropState state;
    state.singleDropFlag = flag;
    return state;
}

} // namespace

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
        QTest::newRow("empty")                          << QByteArray()                     << QByteArray()            << false;
        QTest::newRow("lone carriage return")           << QByteArray("\r")                 << QByteArray()            << true;
        QTest::newRow("carriage return before a break") << QByteArray("-1 a\r\n-5 x\r\r\n") << QByteArray()            << true;
        QTest::newRow("line feeds only")                << QByteArray("-1 a\n-2 b\n")       << QByteArray("-2 b")      << true;
        QTest::newRow("line feeds, no final break")     << QByteArray("-1 a\n-2 b")         << QByteArray("-2 b")      << false;
        QTest::newRow("carriage returns only")          << QByteArray("-1 a\r-2 b\r")       << QByteArray("-2 b")      << true;
        QTest::newRow("line feed after the last pair")  << QByteArray("-1 a\r\n-2 b\n")     << QByteArray("-2 b")      << true;
        QTest::newRow("line feed then carriage return") << QByteArray("-1 a\n\r")           << QByteArray()            << true;
        // clang-format on

        // A last line far longer than the piece read from the end of the file at a time, and a line
        // break pair split by that piece's start.
        const QByteArray longLine = "-7 " + QByteArray(10000, 'x');
        QTest::newRow("long last line") << "-1 a\r\n" + longLine + "\r\n" << longLine << true;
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
        QCOMPARE(lastLineOf(content), line);

        GameDirectory game;
        game.setScript(content);
        const ScriptEnd end = readLastLine(game.scriptPath());
        QVERIFY2(end.ok(), qPrintable(end.errorString));
        QCOMPARE(end.lastLine, QString::fromLatin1(line));
        QCOMPARE(end.endsWithLineBreak, endsWithLineBreak);
        QCOMPARE(end.size, content.size());
    }

    void readLastLineNeverCreates()
    {
        GameDirectory game;
        const ScriptEnd end = readLastLine(game.scriptPath());
        QVERIFY(!end.ok());
        QVERIFY(end.errorString.contains(QDir::toNativeSeparators(game.scriptPath())));
        QVERIFY(!game.hasScript());
    }

    void frameOfLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("frame"); // -1: none

        // clang-format off
        QTest::newRow("drop line")        << "-202 Create_Real_Object, 8, \"x\", 1, \"Cargo\"" << qint64(202);
        QTest::newRow("header line")      << "-1  Attach_To_Bone,     3, 1, \"cargo\""         << qint64(1);
        QTest::newRow("single-drop end")  << "-250    Destroy_Object,     6"                   << qint64(250);
        QTest::newRow("four digits")      << "-1001 Create_Real_Object, 8, \"x\""              << qint64(1001);
        QTest::newRow("semicolon form")   << "-1; Attach_To_Bone, 3, 1, \"cargo\""             << qint64(1);
        QTest::newRow("digits only")      << "-180"                                            << qint64(180);
        QTest::newRow("empty")            << ""                                                << qint64(-1);
        QTest::newRow("minus only")       << "-"                                               << qint64(-1);
        QTest::newRow("no minus")         << "202 Create_Real_Object"                          << qint64(-1);
        QTest::newRow("blank before")     << " -202 x"                                         << qint64(-1);
        QTest::newRow("word after minus") << "-x 12"                                           << qint64(-1);
        QTest::newRow("non-ASCII digit")  << "-\u0663 x"                                       << qint64(-1);
        QTest::newRow("too long")         << "-99999999999999999999 x"                         << qint64(-1);
        // clang-format on
    }

    void frameOfLine()
    {
        QFETCH(QString, line);
        QFETCH(qint64, frame);
        QCOMPARE(tarvex::drop::frameOfLine(line),
                 frame < 0 ? std::nullopt : std::optional<qint64>(frame));
    }

    void workedExample()
    {
        GameDirectory game;
        game.setScript(tarvex::test::fixture(QFINDTESTDATA("fixtures/two_humm_vees.txt")));
        const DropOutcome result =
            runStandardDrop(appendOf(game, {36}, QStringLiteral("2")), stateWithFlag("false"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(),
                 tarvex::test::fixture(QFINDTESTDATA("fixtures/two_humm_vees_two_grenadiers.txt")));
        QCOMPARE(result.written, QStringLiteral("Appended 2 lines to %1.")
                                     .arg(QDir::toNativeSeparators(game.scriptPath())));
        QCOMPARE(result.state.lastFrameText, QStringLiteral("202"));
        QCOMPARE(result.state.frames[1], qint16(204));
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
        QTest::newRow("last line without a line break") << StandardHeader + "-202 Create_Real_Object, 8, \"x\", 1, \"Cargo\""                                              << 67 << QList<int>{202, 202};
        // clang-format on
    }

    void continuesAfterLastFrame()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, option);
        QFETCH(QList<int>, frames);

        GameDirectory game;
        game.setScript(script);
        const DropOutcome result =
            runStandardDrop(appendOf(game, {option}, QStringLiteral("2")), stateWithFlag("false"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));

        // The old bytes stay as they were; the new lines follow them.
        const QByteArray written = game.script();
        QVERIFY(written.startsWith(script));
        QList<int> appended;
        for (const QByteArray &line : written.mid(script.size()).split('\n')) {
            if (!line.trimmed().isEmpty())
                appended << line.mid(1, line.indexOf(' ') - 1).toInt();
        }
        QCOMPARE(appended, frames);
        QCOMPARE(result.state.dropSpacing, *catalogueItem(option)->spacing);
    }

    void newLinesStartOnTheirOwnLine_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("added"); // the bytes after the old ones

        const QByteArray drops =
            scriptBytes({"-208 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                         "-214 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\""});
        // clang-format off
        QTest::newRow("line break pairs")                << QByteArray("-1 a\r\n-202 b\r\n") << drops;
        QTest::newRow("no line break after the last")    << QByteArray("-1 a\r\n-202 b")     << "\r\n" + drops;
        QTest::newRow("line feeds only")                 << QByteArray("-1 a\n-202 b\n")     << drops;
        QTest::newRow("line feeds, none after the last") << QByteArray("-1 a\n-202 b")       << "\r\n" + drops;
        QTest::newRow("carriage returns only")           << QByteArray("-1 a\r-202 b\r")     << "\n" + drops;
        QTest::newRow("carriage return after the last")  << QByteArray("-1 a\r\n-202 b\r")   << "\n" + drops;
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
        const DropOutcome result =
            runStandardDrop(appendOf(game, {1}, QStringLiteral("2")), stateWithFlag("false"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), script + added);
    }

    // Frames below 1 would be written "-0" or "--2", which the game plays before anything exists.
    void frameBelowOneWritesNothing()
    {
        GameDirectory game;
        const QByteArray script = scriptBytes({"-1  Attach_To_Bone,     3, 1, \"cargo\""});
        game.setScript(script);
        DropState state = stateWithFlag("false");
        state.dropSpacing = -2; // left by drops with anticlip off; no option qualifies now
        const DropOutcome result = runStandardDrop(appendOf(game, {}, QStringLiteral("1")), state);
        QCOMPARE(
            result.errorString,
            QStringLiteral("A drop would fall at frame -1, before frame 1, when the plane and the "
                           "bought vehicle do not exist yet; nothing was written. Choose the item "
                           "again to reset its drop spacing."));
        QCOMPARE(result.state, state);
        QCOMPARE(game.script(), script);
    }

    void singleDropBlockWithoutUserScript()
    {
        GameDirectory game;
        game.setScript(StandardHeader);
        StandardDropInput input = appendOf(game, {6}, QStringLiteral("abc"));
        input.attachScript = true;
        input.scriptName = QStringLiteral("M00_SSM_DLS");
        QVERIFY(runStandardDrop(input, stateWithFlag("true")).ok());
        QCOMPARE(game.script(),
                 StandardHeader + scriptBytes({
                                      "-220 Create_Real_Object, 4, \"CnC_GDI_Orca\"",
                                      "-220  Attach_Script,      4, \"M02_Player_Vehicle\", \"5\"",
                                      "-220    Create_Real_Object, 6, \"CnC_GDI_Orca\"",
                                      "-250    Destroy_Object,     6",
                                  }));
    }

    void nothingToAppend_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("count");

        // clang-format off
        QTest::newRow("no item clicked yet") << ""      << "3";
        QTest::newRow("count zero")          << "false" << "0";
        QTest::newRow("negative count")      << "false" << "-2";
        // clang-format on
    }

    void nothingToAppend()
    {
        QFETCH(QString, flag);
        QFETCH(QString, count);

        GameDirectory game;
        game.setScript(StandardHeader);
        const DropOutcome result = runStandardDrop(appendOf(game, {1}, count), stateWithFlag(flag));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(result.written, QStringLiteral("Nothing to append; %1 is unchanged.")
                                     .arg(QDir::toNativeSeparators(game.scriptPath())));
        QCOMPARE(game.script(), StandardHeader);
    }

    void failureLeavesScript_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message"); // %1: the script's path

        // clang-format off
        QTest::newRow("missing script")            << false << QByteArray()                                                                << "1"   << "There is no drop script to append to at %1.";
        QTest::newRow("empty script")              << true  << QByteArray()                                                                << "1"   << "The drop script %1 is empty, so there is no last frame to append after; nothing was appended.";
        QTest::newRow("blank last line")           << true  << StandardHeader + "\r\n"                                                             << "1"   << "The last line of %1 holds no frame number; nothing was appended.";
        QTest::newRow("last line without a frame") << true  << StandardHeader + "hand-written note\r\n"                                            << "1"   << "The last line of %1 holds no frame number; nothing was appended.";
        QTest::newRow("not a number")              << true  << StandardHeader                                                                      << "two" << "\"two\" is not a number of items to drop. Type a whole number from 1 to 50.";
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
        if (exists)
            game.setScript(script);
        const DropState before = stateWithFlag("false");
        const DropOutcome result = runStandardDrop(appendOf(game, {1}, count), before);
        QCOMPARE(result.errorString, message.contains(QLatin1String("%1"))
                                         ? message.arg(QDir::toNativeSeparators(game.scriptPath()))
                                         : message);
        QCOMPARE(result.state, before);
        QCOMPARE(game.hasScript(), exists);
        QCOMPARE(game.script(), script);
    }
};

QTEST_GUILESS_MAIN(TestAppend)
#include "tst_append.moc"
