/*
 * Runs standard drops through runDrop() and compares the script left in the game directory, byte
 * for byte or line by line, along with the message returned. A test starts from dropOf(), changes
 * single fields through standardOf(), runs the drop and reads the script back; itemLines() and
 * framesOf() cut that script down to the part a test is about. The functions ending in _data
 * supply the rows for the test of the same name. Other tests cover refused values, which must
 * leave an existing script alone, a missing game directory, and the path built from the directory
 * as typed.
 */
#include "code_page_text.h"
#include "drop/script_file.h"
#include "drop_requests.h"
#include "game_directory.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;

namespace {

// Stands in the game directory before a drop that must fail. It differs from what a drop writes,
// so a partial or complete write would show.
const QByteArray OldScript = "-1  Create_Object,      1, \"old\"\r\n-180 keep me\r\n";

// The smallest request the tests share: one option, the normal plane and no extras. The count
// stays a null string unless given, which is what a single-drop item needs.
DropRequest dropOf(const GameDirectory &game, int option, const QString &count = QString())
{
    DropRequest request = tarvex::test::standardRequest(game.path(), option, count);
    tarvex::test::standardOf(request).planeType = QStringLiteral("Normal Cargo Plane");
    return request;
}

// The lines after the six header lines.
QList<QByteArray> itemLines(const QByteArray &script)
{
    // The script ends with a line feed, so split() returns one empty piece after it, which has to
    // go before the carriage returns are cut. The function relies on CR LF line ends: with bare
    // line feeds, chop() would eat the last character of each line.
    QList<QByteArray> lines = script.split('\n');
    lines.removeLast(); // after the final line feed
    for (QByteArray &line : lines)
        line.chop(1); // the carriage return
    return lines.mid(6);
}

// Takes the number between the minus sign and the first blank: in "-196 Create_Real_Object" the
// blank is at index 4, so mid(1, 3) gives 196. Text that is no number comes out as 0 and shows up
// as a wrong frame.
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
        const DropOutcome result = runDrop(dropOf(game, 1, QStringLiteral("2")));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        // Compares the complete file, header, spacing and line ends included, so a change to the
        // format of any line has to be made in the fixture as well.
        QCOMPARE(game.script(),
                 tarvex::test::fixture(QFINDTESTDATA("../fixtures/two_humm_vees.txt")));
        QCOMPARE(result.path, game.scriptPath());
        QCOMPARE(result.written, QStringLiteral("Wrote 2 GDI Humm-Vee (frames 196 to 202) to %1.")
                                     .arg(QDir::toNativeSeparators(game.scriptPath())));
    }

    void singleDropBlock()
    {
        GameDirectory game;
        // A single-drop item takes no count.
        const DropOutcome result = runDrop(dropOf(game, 6));
        // Prints the drop's own error text when it fails, which says more than a false condition
        // would.
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), tarvex::test::fixture(QFINDTESTDATA("../fixtures/one_orca.txt")));
        QCOMPARE(result.written, QStringLiteral("Wrote 1 GDI Orca (frame 220) to %1.")
                                     .arg(QDir::toNativeSeparators(game.scriptPath())));
    }

    void frames_data()
    {
        QTest::addColumn<int>("option");
        // True means that anticlip is off: the value goes straight into disableAnticlip.
        QTest::addColumn<bool>("anticlip");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("frames");

        // clang-format off
        QTest::newRow("humm-vee")               << 1  << false << "3"   << QList<int>{196, 202, 208};
        // Items are spaced from frame 190 on by a step that depends on the item: item i plays at
        // 190 + 12 * i here, at 190 + 6 * i for the Humm-Vee and at 190 + 2 * i for infantry.
        // Weapons and powerups all stay at 190.
        QTest::newRow("mammoth")                << 5  << false << "3"   << QList<int>{202, 214, 226};
        QTest::newRow("infantry")               << 33 << false << "3"   << QList<int>{192, 194, 196};
        QTest::newRow("weapon")                 << 67 << false << "3"   << QList<int>{190, 190, 190};
        QTest::newRow("powerup")                << 90 << false << "2"   << QList<int>{190, 190};
        // With anticlip off the step shrinks to one frame, 190 + i, whatever the vehicle's usual
        // spacing of 6.
        QTest::newRow("vehicle, anticlip off")  << 1  << true  << "3"   << QList<int>{191, 192, 193};
        QTest::newRow("infantry, anticlip off") << 33 << true  << "3"   << QList<int>{190, 190, 190};
        // The one case that runs backwards: 190 - 2 * i, so later items get earlier frames and the
        // lines of the script are not in ascending order.
        QTest::newRow("weapon, anticlip off")   << 67 << true  << "3"   << QList<int>{188, 186, 184};
        // The count is text as typed: 2.7 gives two items and is not refused. The next row shows
        // that blanks around the number do not matter.
        QTest::newRow("fraction rounds down")   << 1  << false << "2.7" << QList<int>{196, 202};
        QTest::newRow("blanks around")          << 1  << false << " 2 " << QList<int>{196, 202};
        // clang-format on

        QList<int> ssm;
        // Computed because fifty frames are too many to list: the first is 190 + 13 = 203, the
        // last 190 + 650 = 840.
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
        DropRequest request = dropOf(game, option, count);
        tarvex::test::standardOf(request).disableAnticlip = anticlip;
        const DropOutcome result = runDrop(request);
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
        // The semicolon starts a comment in a script, so in a clearing run the game no longer
        // reads the last two arguments of this line. Nothing else in it differs from the release
        // line.
        const QByteArray clearing = "-180    Attach_To_Bone,     3, ;-1, \"cargo\"";
        // clang-format off
        QTest::newRow("normal")       << "Normal Cargo Plane"              << false << QByteArray("-1  Create_Object,      1, \"V_NOD_cargop_sm\"") << release;
        QTest::newRow("lear jet")     << "Lear Jet"                        << false << QByteArray("-1  Create_Object,      1, \"v_jet\"")           << release;
        QTest::newRow("hovercraft")   << "Hovercraft"                      << false << QByteArray("-1  Create_Object,      1, \"v_gdi_hcraft\"")    << release;
        QTest::newRow("nuke missile") << "Nuke Missile"                    << false << QByteArray("-1  Create_Object,      1, \"v_ag_nod_ssm_ms\"") << release;
        QTest::newRow("large")        << "Large Cargo Plane"               << false << QByteArray("-1  Create_Object,      1, \"va_nod c-130\"")    << release;
        QTest::newRow("giant")        << "Giant Cargo Plane w/Wing Lights" << false << QByteArray("-1  Create_Object,      1, \"v_nod_cplane\"")    << release;
        // A type that is not in the list of planes is taken as a model name and written as typed,
        // with both blanks between the words kept.
        QTest::newRow("typed model")  << "my model  x"                     << false << QByteArray("-1  Create_Object,      1, \"my model  x\"")     << release;
        // Listed names are matched without regard to case, so this gives the Lear Jet's model and
        // not a model called "lear jet".
        QTest::newRow("other case")   << "lear jet"                        << false << QByteArray("-1  Create_Object,      1, \"v_jet\"")           << release;
        // An empty type is not refused; the line is written with an empty name between the quotes.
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
        DropRequest request = dropOf(game, 1, QStringLiteral("1"));
        StandardRequest &standard = tarvex::test::standardOf(request);
        standard.planeType = planeType;
        standard.clearingRun = clearingRun;
        standard.disableAnticlip = clearingRun; // the clearing run goes with anticlip off
        const DropOutcome result = runDrop(request);
        QVERIFY2(result.ok(), qPrintable(result.errorString));

        // Split directly and not through itemLines(), which drops the header this test is about.
        // The pieces keep their carriage return, so it is added to the expected lines.
        const QList<QByteArray> lines = game.script().split('\n');
        QCOMPARE(lines.at(0), line1 + '\r');
        QCOMPARE(lines.at(5), line6 + '\r');
        // The first item shows that the anticlip setting took effect: one Humm-Vee plays at 190 +
        // 1 with it off and at 190 + 6 with it on.
        QCOMPARE(lines.at(6).left(5), clearingRun ? QByteArray("-191 ") : QByteArray("-196 "));
    }

    void attachScript()
    {
        GameDirectory game;
        DropRequest request = dropOf(game, 1, QStringLiteral("2"));
        tarvex::test::standardOf(request).attachScript = QStringLiteral("M00_SSM_DLS");
        QVERIFY(runDrop(request).ok());
        // Each vehicle gets its own Attach_Script at its own frame, directly after the line that
        // creates it. Both vehicles use slot 8, so the script has to be attached before the next
        // creation takes that slot.
        QCOMPARE(
            itemLines(game.script()),
            (QList<QByteArray>{"-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                               "-196 Attach_Script, 8, \"M00_SSM_DLS\"",
                               "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"",
                               "-202 Attach_Script, 8, \"M00_SSM_DLS\""}));

        // A single-drop item takes the script on slot 4 inside its block.
        request = dropOf(game, 6);
        // Set again because dropOf() has returned a new request. This drop replaces the script of
        // the first one in the same directory, so the line checked below belongs to the
        // single-drop item.
        tarvex::test::standardOf(request).attachScript = QStringLiteral("M00_SSM_DLS");
        QVERIFY(runDrop(request).ok());
        QCOMPARE(itemLines(game.script()).at(2),
                 QByteArray("-220  Attach_Script,      4, \"M00_SSM_DLS\", \"5\""));
    }

    // Faults in the values of a request; the faults of its options are in tst_drop_request.
    void failureLeavesScript_data()
    {
        // The count is a valid "1" in all rows, so the fault comes from the plane type or the
        // script name alone.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("planeType");
        QTest::addColumn<QString>("scriptName"); // null: no script attached
        QTest::addColumn<QString>("message");

        const QString normal = QStringLiteral("Normal Cargo Plane");
        // Left null on purpose: the test tells "no script" from a script name by isNull().
        const QString none;
        // clang-format off
        QTest::newRow("plane type outside the code page")  << "1" << "Łódź" << none         << "The cargo plane type holds \"Ł\" (U+0141), a character the game's code page (windows-1252) cannot hold; nothing was written.";
        QTest::newRow("script name outside the code page") << "1" << normal << "M00_\u2603" << "The script name holds \"\u2603\" (U+2603), a character the game's code page (windows-1252) cannot hold; nothing was written.";
        // clang-format on
        const QString misread =
            QStringLiteral(", which the game misreads in a script line; nothing "
                           "was written.");
        // clang-format off
        QTest::newRow("line break in the script name")   << "1" << normal        << "X\n-1 Destroy_Object, 3" << "The script name holds a line feed (U+000A)" + misread;
        QTest::newRow("carriage return in the script")   << "1" << normal        << "X\r"                     << "The script name holds a carriage return (U+000D)" + misread;
        QTest::newRow("tab in the script name")          << "1" << normal        << "M00\tX"                  << "The script name holds a tab (U+0009)" + misread;
        QTest::newRow("control character in the script") << "1" << normal        << "M00\x1b"                 << "The script name holds a control character (U+001B)" + misread;
        // Written into the quoted argument, this value would close the quotes early and add
        // arguments of its own to the Create_Object line.
        QTest::newRow("double quote in the plane type")  << "1" << "a\", 9, \"b" << none                     << "The cargo plane type holds a double quote (U+0022)" + misread;
        QTest::newRow("line break in the plane type")    << "1" << "v_jet\n"     << none                     << "The cargo plane type holds a line feed (U+000A)" + misread;
        // The text around the name takes 25 bytes, from "-196 Attach_Script, 8, " to the closing
        // quote, so 176 letters make 201. The line end is not counted.
        QTest::newRow("script line beyond 199 bytes")    << "1" << normal        << QString(176, u's')        << "The script name makes a script line 201 bytes long, but the game reads only the first 199 bytes of a line; nothing was written.";
        // clang-format on
    }

    void failureLeavesScript()
    {
        QFETCH(QString, count);
        QFETCH(QString, planeType);
        QFETCH(QString, scriptName);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript(OldScript);
        DropRequest request = dropOf(game, 1, count);
        StandardRequest &standard = tarvex::test::standardOf(request);
        standard.planeType = planeType;
        if (!scriptName.isNull())
            standard.attachScript = scriptName;

        const DropOutcome result = runDrop(request);
        QCOMPARE(result.errorString, tarvex::test::onThisSystem(message));
        // The flag stays false for a fault in a value; the request itself, with its option and
        // count, is in order.
        QVERIFY(!result.requestFault);
        QCOMPARE(game.script(), OldScript);
    }

    void missingDirectoryCreatesNothing()
    {
        GameDirectory game;
        DropRequest request = dropOf(game, 1, QStringLiteral("1"));
        request.gameDirectory = game.path() + QStringLiteral("/no such folder");
        const DropOutcome result = runDrop(request);
        // The check ends at the colon after the path, because the reason that follows is not fixed
        // here.
        QVERIFY(!result.ok());
        // The message names the file the way the system writes paths.
        QVERIFY2(result.errorString.startsWith(
                     QStringLiteral("Cannot write ") +
                     QDir::toNativeSeparators(request.gameDirectory + "/data/cnc_c130drop.txt: ")),
                 qPrintable(result.errorString));
        // The drop must not create the game directory on the way to its data folder, or a mistyped
        // path would leave a new folder behind.
        QVERIFY(!QDir(request.gameDirectory).exists());
    }

    void scriptPath_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");

        const QString tail = QStringLiteral("/data/cnc_c130drop.txt");
        // clang-format off
        QTest::newRow("as typed")           << "C:\\Westwood\\Renegade"   << "C:\\Westwood\\Renegade" + tail;
        // The tail is appended as it is, so a trailing separator stays and a slash follows it.
        // Nothing is trimmed or tidied, as the row with blanks also shows.
        QTest::newRow("trailing backslash") << "C:\\Westwood\\Renegade\\" << "C:\\Westwood\\Renegade\\" + tail;
        QTest::newRow("blanks kept")        << " /games/r "               << " /games/r " + tail;
        QTest::newRow("tilde inside")       << "/games/~/r"               << "/games/~/r" + tail;
        // Only a tilde at the start with a slash after it stands for the home directory. Alone, or
        // further inside the path, it is an ordinary character.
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
        // The qualified name is needed: inside this class a plain scriptPath would find the test
        // slot itself, which takes no argument.
        QCOMPARE(tarvex::drop::scriptPath(directory), path);
    }
};

QTEST_GUILESS_MAIN(TestStandardDrop)
#include "tst_standard_drop.moc"
