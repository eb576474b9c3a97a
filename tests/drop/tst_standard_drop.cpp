#include "code_page_text.h"
#include "drop/script_file.h"
#include "drop/standard_drop.h"
#include "game_directory.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;

namespace {

const QByteArray OldScript = "-1  Create_Object,      1, \"old\"\r\n-180 keep me\r\n";

StandardDropInput dropOf(const GameDirectory &game, QList<int> options, const QString &count)
{
    StandardDropInput input;
    input.gameDirectory = game.path();
    input.qualifyingOptions = options;
    input.planeType = QStringLiteral("Normal Cargo Plane");
    input.countText = count;
    input.scriptName = QStringLiteral("Combo20");
    return input;
}

DropState stateWithFlag(const QString &flag)
{
    DropState state;
    state.singleDropFlag = flag;
    return state;
}

// The lines after the six header lines.
QList<QByteArray> itemLines(const QByteArray &script)
{
    QList<QByteArray> lines = script.split('\n');
    lines.removeLast(); // after the final line feed
    for (QByteArray &line : lines)
        line.chop(1); // the carriage return
    return lines.mid(6);
}

QList<int> framesOf(const QList<QByteArray> &lines)
{
    QList<int> frames;
    for (const QByteArray &line : lines)
        frames << line.mid(1, line.indexOf(' ') - 1).toInt();
    return frames;
}

} // namespace

class TestStandardDrop : public QObject
{
    Q_OBJECT

private slots:
    void workedExample()
    {
        GameDirectory game;
        const DropOutcome result =
            runStandardDrop(dropOf(game, {1}, QStringLiteral("2")), stateWithFlag("false"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), tarvex::test::fixture(QFINDTESTDATA("fixtures/two_humm_vees.txt")));
        QCOMPARE(result.path, game.scriptPath());
        QCOMPARE(result.written, QStringLiteral("Wrote 8 lines to %1.")
                                     .arg(QDir::toNativeSeparators(game.scriptPath())));
        QCOMPARE(result.state.itemName, QStringLiteral("CnC_GDI_Humm-Vee"));
        QCOMPARE(result.state.dropSpacing, qint16(6));
        QCOMPARE(result.state.countText, QStringLiteral("2"));
        QCOMPARE(result.state.frames[1], qint16(196));
        QCOMPARE(result.state.frames[2], qint16(202));
        QCOMPARE(result.state.frameTexts[2], QStringLiteral("202"));
    }

    void singleDropBlock()
    {
        GameDirectory game;
        // A single-drop item ignores the count, even one that is no number at all.
        const DropOutcome result =
            runStandardDrop(dropOf(game, {6}, QStringLiteral("abc")), stateWithFlag("true"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), tarvex::test::fixture(QFINDTESTDATA("fixtures/one_orca.txt")));
        QCOMPARE(result.state.dropSpacing, qint16(0)); // left as it was
    }

    void frames_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("anticlip");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("frames");

        // clang-format off
        QTest::newRow("humm-vee")               << 1  << false << "3"   << QList<int>{196, 202, 208};
        QTest::newRow("mammoth")                << 5  << false << "3"   << QList<int>{202, 214, 226};
        QTest::newRow("infantry")               << 33 << false << "3"   << QList<int>{192, 194, 196};
        QTest::newRow("weapon")                 << 67 << false << "3"   << QList<int>{190, 190, 190};
        QTest::newRow("powerup")                << 90 << false << "2"   << QList<int>{190, 190};
        QTest::newRow("vehicle, anticlip off")  << 1  << true  << "3"   << QList<int>{191, 192, 193};
        QTest::newRow("infantry, anticlip off") << 33 << true  << "3"   << QList<int>{190, 190, 190};
        QTest::newRow("weapon, anticlip off")   << 67 << true  << "3"   << QList<int>{188, 186, 184};
        QTest::newRow("fraction rounds down")   << 1  << false << "2.7" << QList<int>{196, 202};
        QTest::newRow("blanks around")          << 1  << false << " 2 " << QList<int>{196, 202};
        QTest::newRow("zero")                   << 1  << false << "0"   << QList<int>{};
        QTest::newRow("negative")               << 1  << false << "-3"  << QList<int>{};
        QTest::newRow("fraction below one")     << 1  << false << "0.9" << QList<int>{};
        // clang-format on

        QList<int> ssm;
        for (int i = 1; i <= 50; ++i)
            ssm << 190 + 13 * i;
        QTest::newRow("ssm launcher, 50") << 21 << false << "50" << ssm;
    }

    void frames()
    {
        QFETCH(int, option);
        QFETCH(bool, anticlip);
        QFETCH(QString, count);
        QFETCH(QList<int>, frames);

        GameDirectory game;
        StandardDropInput input = dropOf(game, {option}, count);
        input.disableAnticlip = anticlip;
        const DropOutcome result = runStandardDrop(input, stateWithFlag("false"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(framesOf(itemLines(game.script())), frames);
    }

    void planeHeader_data()
    {
        QTest::addColumn<QString>("planeType");
        QTest::addColumn<bool>("clearingRun");
        QTest::addColumn<QByteArray>("line1");
        QTest::addColumn<QByteArray>("line6");

        const QByteArray release = "-180    Attach_To_Bone,     3, -1, \"cargo\"";
        const QByteArray clearing = "-180    Attach_To_Bone,     3, ;-1, \"cargo\"";
        // clang-format off
        QTest::newRow("normal")       << "Normal Cargo Plane"              << false << QByteArray("-1  Create_Object,      1, \"V_NOD_cargop_sm\"") << release;
        QTest::newRow("lear jet")     << "Lear Jet"                        << false << QByteArray("-1  Create_Object,      1, \"v_jet\"")           << release;
        QTest::newRow("hovercraft")   << "Hovercraft"                      << false << QByteArray("-1  Create_Object,      1, \"v_gdi_hcraft\"")    << release;
        QTest::newRow("nuke missile") << "Nuke Missile"                    << false << QByteArray("-1  Create_Object,      1, \"v_ag_nod_ssm_ms\"") << release;
        QTest::newRow("large")        << "Large Cargo Plane"               << false << QByteArray("-1  Create_Object,      1, \"va_nod c-130\"")    << release;
        QTest::newRow("giant")        << "Giant Cargo Plane w/Wing Lights" << false << QByteArray("-1  Create_Object,      1, \"v_nod_cplane\"")    << release;
        QTest::newRow("typed model")  << "my model  x"                     << false << QByteArray("-1  Create_Object,      1, \"my model  x\"")     << release;
        QTest::newRow("other case")   << "lear jet"                        << false << QByteArray("-1  Create_Object,      1, \"lear jet\"")        << release;
        QTest::newRow("empty")        << ""                                << false << QByteArray("-1  Create_Object,      1, \"\"")                << release;
        QTest::newRow("clearing run") << "Normal Cargo Plane"              << true  << QByteArray("-1  Create_Object,      1, \"V_NOD_cargop_sm\"") << clearing;
        // clang-format on
    }

    void planeHeader()
    {
        QFETCH(QString, planeType);
        QFETCH(bool, clearingRun);
        QFETCH(QByteArray, line1);
        QFETCH(QByteArray, line6);

        GameDirectory game;
        StandardDropInput input = dropOf(game, {1}, QStringLiteral("1"));
        input.planeType = planeType;
        input.clearingRun = clearingRun;
        input.disableAnticlip = clearingRun; // the clearing run goes with anticlip off
        const DropOutcome result = runStandardDrop(input, stateWithFlag("false"));
        QVERIFY2(result.ok(), qPrintable(result.errorString));

        const QList<QByteArray> lines = game.script().split('\n');
        QCOMPARE(lines.at(0), line1 + '\r');
        QCOMPARE(lines.at(5), line6 + '\r');
        QCOMPARE(lines.at(6).left(5), clearingRun ? QByteArray("-191 ") : QByteArray("-196 "));
    }

    void attachScript()
    {
        GameDirectory game;
        StandardDropInput input = dropOf(game, {1}, QStringLiteral("2"));
        input.attachScript = true;
        input.scriptName = QStringLiteral("M00_SSM_DLS");
        QVERIFY(runStandardDrop(input, stateWithFlag("false")).ok());
        QCOMPARE(
            itemLines(game.script()),
            (QList<QByteArray>{"-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                               "-196 Attach_Script, 8, \"M00_SSM_DLS\"",
                               "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                               "-202 Attach_Script, 8, \"M00_SSM_DLS\""}));

        // A single-drop item takes the script on slot 4 inside its block.
        input.qualifyingOptions = {6};
        QVERIFY(runStandardDrop(input, stateWithFlag("true")).ok());
        QCOMPARE(itemLines(game.script()).at(2),
                 QByteArray("-220  Attach_Script,      4, \"M00_SSM_DLS\", \"5\""));
    }

    void nothingChosenWritesHeaderOnly()
    {
        // Before any option click the flag is empty; an unknown flag writes no item either.
        for (const QString &flag : {QString(), QStringLiteral("maybe")}) {
            GameDirectory game;
            QVERIFY(
                runStandardDrop(dropOf(game, {1}, QStringLiteral("2")), stateWithFlag(flag)).ok());
            QCOMPARE(game.script().count("\r\n"), 6);
            QVERIFY(itemLines(game.script()).isEmpty());
        }
    }

    void stateCarriesOver()
    {
        GameDirectory game;

        // Anticlip compounds while no option qualifies: a vehicle goes to 1, then to -1.
        StandardDropInput input = dropOf(game, {1}, QStringLiteral("2"));
        input.disableAnticlip = true;
        DropOutcome result = runStandardDrop(input, stateWithFlag("false"));
        QCOMPARE(result.state.dropSpacing, qint16(1));
        input.qualifyingOptions.clear();
        result = runStandardDrop(input, result.state);
        QCOMPARE(result.state.dropSpacing, qint16(-1));
        QCOMPARE(framesOf(itemLines(game.script())), (QList<int>{189, 188}));

        // Frames of an earlier drop have no influence.
        input = dropOf(game, {1}, QStringLiteral("3"));
        result = runStandardDrop(input, stateWithFlag("false"));
        input.qualifyingOptions = {5};
        result = runStandardDrop(input, result.state);
        QCOMPARE(framesOf(itemLines(game.script())), (QList<int>{202, 214, 226}));

        // The flag comes from the last click, the item from the page on display: the engineer is
        // chosen on the infantry page while the Orca click left the flag "true".
        input.qualifyingOptions = {33};
        result = runStandardDrop(input, stateWithFlag("true"));
        QCOMPARE(itemLines(game.script()).at(0),
                 QByteArray("-220 Create_Real_Object, 4, \"GDI_Engineer_0\""));
    }

    void failureLeavesScript_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("planeType");
        QTest::addColumn<bool>("attachScript");
        QTest::addColumn<QString>("scriptName");
        QTest::addColumn<qint16>("spacing"); // the spacing left by earlier drops
        QTest::addColumn<QList<int>>("options");
        QTest::addColumn<QString>("message");

        const QString normal = QStringLiteral("Normal Cargo Plane");
        // clang-format off
        QTest::newRow("not a number")                      << "abc" << normal << false << ""           << qint16(0) << QList<int>{1} << "\"abc\" is not a number of items to drop. Type a whole number from 1 to 50.";
        QTest::newRow("empty count")                       << ""    << normal << false << ""           << qint16(0) << QList<int>{1} << "\"\" is not a number of items to drop. Type a whole number from 1 to 50.";
        QTest::newRow("more than 50")                      << "51"  << normal << false << ""           << qint16(0) << QList<int>{1} << "\"51\" is more items than one drop can hold. Type a whole number from 1 to 50.";
        QTest::newRow("plane type outside the code page")  << "1"   << "Łódź" << false << ""           << qint16(0) << QList<int>{1} << "The cargo plane type holds \"Ł\" (U+0141), a character the game's code page (windows-1252) cannot hold; nothing was written.";
        QTest::newRow("script name outside the code page") << "1"   << normal << true  << "M00_\u2603" << qint16(0) << QList<int>{1} << "The script name holds \"\u2603\" (U+2603), a character the game's code page (windows-1252) cannot hold; nothing was written.";
        // clang-format on
        const QString before1 =
            QStringLiteral(", before frame 1, when the plane and the bought vehicle "
                           "do not exist yet; nothing was written. Choose the item "
                           "again to reset its drop spacing.");
        // clang-format off
        QTest::newRow("frame 0")                 << "1"  << normal << false << "" << qint16(-190) << QList<int>{} << "A drop would fall at frame 0" + before1;
        QTest::newRow("frames reaching below 1") << "50" << normal << false << "" << qint16(-4)   << QList<int>{} << "A drop would fall at frame -2" + before1;
        // clang-format on
        const QString misread =
            QStringLiteral(", which the game misreads in a script line; nothing "
                           "was written.");
        // clang-format off
        QTest::newRow("line break in the script name")   << "1" << normal        << true  << "X\n-1 Destroy_Object, 3" << qint16(0) << QList<int>{1} << "The script name holds a line feed (U+000A)" + misread;
        QTest::newRow("carriage return in the script")   << "1" << normal        << true  << "X\r"                     << qint16(0) << QList<int>{1} << "The script name holds a carriage return (U+000D)" + misread;
        QTest::newRow("tab in the script name")          << "1" << normal        << true  << "M00\tX"                  << qint16(0) << QList<int>{1} << "The script name holds a tab (U+0009)" + misread;
        QTest::newRow("control character in the script") << "1" << normal        << true  << "M00\x1b"                 << qint16(0) << QList<int>{1} << "The script name holds a control character (U+001B)" + misread;
        QTest::newRow("double quote in the plane type")  << "1" << "a\", 9, \"b" << false << ""                        << qint16(0) << QList<int>{1} << "The cargo plane type holds a double quote (U+0022)" + misread;
        QTest::newRow("line break in the plane type")    << "0" << "v_jet\n"     << false << ""                        << qint16(0) << QList<int>{1} << "The cargo plane type holds a line feed (U+000A)" + misread;
        // clang-format on
        // clang-format off
        QTest::newRow("script line beyond 199 bytes") << "1" << normal << true  << QString(176, u's') << qint16(0)     << QList<int>{1} << "The script name makes a script line 201 bytes long, but the game reads only the first 199 bytes of a line; nothing was written.";
        QTest::newRow("frame beyond 32767")           << "2" << normal << false << ""                 << qint16(32000) << QList<int>{}  << "A drop would fall at frame 64190, beyond the last frame a script can name (32767); nothing was written. Drop fewer items or start a new script.";
        // clang-format on
    }

    void failureLeavesScript()
    {
        QFETCH(QString, count);
        QFETCH(QString, planeType);
        QFETCH(bool, attachScript);
        QFETCH(QString, scriptName);
        QFETCH(qint16, spacing);
        QFETCH(QList<int>, options);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript(OldScript);
        StandardDropInput input = dropOf(game, options, count);
        input.planeType = planeType;
        input.attachScript = attachScript;
        input.scriptName = scriptName;
        DropState state = stateWithFlag("false");
        state.dropSpacing = spacing;

        const DropOutcome result = runStandardDrop(input, state);
        QCOMPARE(result.errorString, tarvex::test::onThisSystem(message));
        QCOMPARE(result.state, state);
        QCOMPARE(game.script(), OldScript);
    }

    void missingDirectoryCreatesNothing()
    {
        GameDirectory game;
        StandardDropInput input = dropOf(game, {1}, QStringLiteral("1"));
        input.gameDirectory = game.path() + QStringLiteral("/no such folder");
        const DropOutcome result = runStandardDrop(input, stateWithFlag("false"));
        QVERIFY(!result.ok());
        // The message names the file the way the system writes paths.
        QVERIFY2(result.errorString.startsWith(
                     QStringLiteral("Cannot write ") +
                     QDir::toNativeSeparators(input.gameDirectory + "/data/cnc_c130drop.txt: ")),
                 qPrintable(result.errorString));
        QVERIFY(!QDir(input.gameDirectory).exists());
    }

    void scriptPath_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");

        const QString tail = QStringLiteral("/data/cnc_c130drop.txt");
        // clang-format off
        QTest::newRow("as typed")           << "C:\\Westwood\\Renegade"   << "C:\\Westwood\\Renegade" + tail;
        QTest::newRow("trailing backslash") << "C:\\Westwood\\Renegade\\" << "C:\\Westwood\\Renegade\\" + tail;
        QTest::newRow("blanks kept")        << " /games/r "               << " /games/r " + tail;
        QTest::newRow("tilde inside")       << "/games/~/r"               << "/games/~/r" + tail;
        QTest::newRow("tilde alone")        << "~"                        << "~" + tail;
    #ifdef Q_OS_WIN
        QTest::newRow("leading tilde kept") << "~/Renegade"               << "~/Renegade" + tail;
    #else
        QTest::newRow("leading tilde")      << "~/.wine/drive_c/Westwood" << QDir::homePath() + "/.wine/drive_c/Westwood" + tail;
    #endif
        // clang-format on
    }

    void scriptPath()
    {
        QFETCH(QString, directory);
        QFETCH(QString, path);
        QCOMPARE(tarvex::drop::scriptPath(directory), path);
    }
};

QTEST_GUILESS_MAIN(TestStandardDrop)
#include "tst_standard_drop.moc"
