/*
 * Runs the built program as a child process, one command line per test row, and compares its exit
 * status, its two output streams and the script file it leaves behind. A copy of the program is
 * made once in a temporary folder, and the settings file beside that copy is removed before each
 * row, so that a row starts without a saved game directory. Most tests set up a temporary game
 * directory, fill in its path with withPaths(), and go through run(), which calls start() and
 * waits for the end. The data functions hold the expected values, and the test functions of the
 * same name check them.
 */
#include "game_directory.h"
#include "support/fixture_table.h"
#include "support/game_data_writer.h"
#include "support/name_check_cases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using tarvex::test::fixture;
using tarvex::test::GameDirectory;
using tarvex::test::scriptBytes;

namespace {

struct Run
{
    // Stays -1 when the program was killed or crashed. The rows expect 0, 1 or 2, so such a run
    // fails its first status comparison, with both texts empty.
    int status = -1;
    QString out;
    QString err;
};

// A script from before the run. A replacing command must leave nothing of it, and a command that
// fails must leave it byte for byte, which is why it holds a line of plain text that no command
// would write.
const QByteArray OldScript = "-1  Create_Object,      1, \"old\"\r\n-180 keep me\r\n";

const QByteArray CreatePlane = "-1  Create_Object,      1, \"V_NOD_cargop_sm\"";
const QList<QByteArray> PlaneFlight = {
    "-1  Play_Animation,     1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0",
    "-1  Play_Audio,     \"C130_IDLE_02\", 1, \"Cargo\"",
    "-360    Destroy_Object,     1",
};
// Slot 3 hangs on slot 1, the plane, from the start; the line after it takes slot 3 off again at
// frame 180 by giving -1 as the host.
const QByteArray HangVehicle = "-1  Attach_To_Bone,     3, 1, \"cargo\"";
const QByteArray ReleaseVehicle = "-180    Attach_To_Bone,     3, -1, \"cargo\"";

// The six header lines of a replaced script.
QList<QByteArray> header(const QByteArray &createPlane = CreatePlane,
                         const QByteArray &release = ReleaseVehicle)
{
    // The two parameters are the lines that an option can change: the plane's model with --plane,
    // and the release line with --disable-anticlip. The other four lines are the same in each
    // script built here.
    return QList<QByteArray>{createPlane} + PlaneFlight + QList<QByteArray>{HangVehicle, release};
}

QByteArray script(const QList<QByteArray> &lines)
{
    return scriptBytes(lines);
}

QByteArray dropFixture(const char *name)
{
    // QFINDTESTDATA looks the path up from this source file's folder among others, so the test
    // does not depend on the directory it is started in. These fixtures lie one level up, apart
    // from the ones in this test's own fixtures folder.
    return fixture(QFINDTESTDATA(QStringLiteral("../fixtures/") + QLatin1String(name)));
}

QStringList withPaths(QStringList texts, const QString &game)
{
    // Used for the arguments and for the expected fragments alike, so both name the same file.
    // Just the inserted path gets native separators: a slash that a row writes itself after {game}
    // stays as it is, and a row that expects it in a message must convert it on its own.
    for (QString &text : texts) {
        text.replace(QStringLiteral("{game}"), QDir::toNativeSeparators(game));
        text.replace(QStringLiteral("{script}"),
                     QDir::toNativeSeparators(game + QStringLiteral("/data/cnc_c130drop.txt")));
    }
    return texts;
}

} // namespace

// The catalogue as "items" lists it: page by page in the navigation's order, each in lookup order,
// with the page in lower case and the single-drop flag as yes or no.
tarvex::test::FixtureTable listedCatalogue(const tarvex::test::FixtureTable &catalogue,
                                           const QStringList &pages)
{
    // The outer loop gives the order of the pages, the inner one keeps the catalogue's order
    // within a page. The catalogue's error is passed on, and each row keeps its line in the
    // catalogue.
    tarvex::test::FixtureTable listed{catalogue.name, {}, catalogue.error};
    for (const QString &page : pages) {
        for (const tarvex::test::FixtureRow &row : catalogue.rows) {
            const QStringList &f =
                row.fields; // position, option, page, caption, preset, flag, spacing
            // Only the catalogue's side is put in lower case, so the pages passed in must be in
            // lower case already. The fields are then reordered to the columns printed: spacing,
            // field 6, comes before the flag, field 5.
            if (f.value(2).toLower() == page)
                listed.rows << tarvex::test::FixtureRow{
                    row.line,
                    {page, f.value(3), f.value(4), f.value(6),
                     f.value(5) == "true" ? QStringLiteral("yes") : QStringLiteral("no")}};
        }
    }
    return listed;
}

// One item a line, the columns set apart by two blanks or more; the first line names them.
QList<QStringList> tableRows(const QString &output)
{
    QList<QStringList> rows;
    // A single blank does not split, so a caption such as "GDI Humm-Vee" stays one cell. The empty
    // part after the last line break is skipped and makes no row.
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(QRegularExpression(QStringLiteral(" {2,}")));
    return rows;
}

// Qt Test runs the private slots in the order they are declared, once per row of the data function
// with the same name plus "_data". What the tests share is the program's copy and its folder; game
// directories belong to the single run.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. When a check in here fails, Qt Test runs none of the test
    // functions, as there would be no program to start.
    void initTestCase()
    {
        QVERIFY(m_programFolder.isValid());
        // The same file name: on Windows the program is found only by its ".exe".
        m_program = m_programFolder.filePath(QFileInfo(QStringLiteral(TARVEX_PROGRAM)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(TARVEX_PROGRAM), m_program));
    }

    // Runs before each row, not just each function. A settings file left by one row would give the
    // next one a game directory and turn an expected failure into a drop. The result is ignored,
    // since there is often no file to remove; a FIFO or a link left in its place goes the same
    // way.
    void init() { QFile::remove(settingsPath()); }

    // Status 0 means done. Status 1 means that the command was understood but could not be carried
    // out, or that check found a command that does nothing or a misread line. Status 2 means that
    // the command line was wrong or, for check, that a file could not be read. Failing rows also
    // name the script that must be left, which shows that nothing was written.
    void commands_data()
    {
        QTest::addColumn<QStringList>("arguments"); // {game}: the game directory
        QTest::addColumn<QByteArray>("before");     // the script before the run; null: none
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("output"); // fragments of standard output; {script}: its path
        QTest::addColumn<QStringList>("errors"); // fragments of standard error
        QTest::addColumn<QByteArray>("after");   // the script after the run; null: none

        const QByteArray twoHummVees = dropFixture("two_humm_vees.txt");
        const QByteArray hummVeeAt196 =
            "-196 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"";
        QList<QByteArray> planeGoneAt240 = header();
        planeGoneAt240[3] = "-240    Destroy_Object,     1";
        const QStringList game{QStringLiteral("--game-dir"), QStringLiteral("{game}")};
        const QStringList written{QStringLiteral("{script}")};
        const QStringList dropUsage{QStringLiteral("Usage: tarvex drop [options] ITEM")};
        // A null array, not just an empty one: commands() reads it as "no script file", before the
        // run or after it.
        const QByteArray none;
        const QByteArray lostDrops = fixture(QFINDTESTDATA("fixtures/drops_around_frame_360.txt"));
        const QByteArray misread = fixture(QFINDTESTDATA("fixtures/misread_lines.txt"));
        // Fifty launchers, one every 13 frames from frame 203: the plane is gone after frame 360.
        QList<QByteArray> launcherLines = header();
        // (840 - 203) / 13 is 49, so the loop runs fifty times, the highest count that drop
        // accepts. The first frame is one spacing after frame 190, as with the Humm-Vee, whose
        // spacing of 6 gives 196 and 202.
        for (int frame = 203; frame <= 840; frame += 13)
            launcherLines
                << "-" + QByteArray::number(frame) +
                       " Create_Real_Object, 8, \"Nod_SSM_Launcher_Player\", 1, \"Cargo\"";
        const QByteArray fiftyLaunchers = script(launcherLines);
        // The thirteenth launcher plays at 203 + 12 * 13 = 359, just before the plane goes; the
        // fourteenth would play at 372. The fragment runs across the line break, so it also checks
        // that the warning directly follows the summary.
        const QStringList launchersLost{
            "Wrote 50 Nod SSM Launcher (frames 203 to 840) to {script}.\n"
            "Only 13 of the 50 drops will appear in the game: the plane "
            "is gone after frame 360.\n"};

        // clang-format off
        QTest::newRow("worked example")            << QStringList{"drop", "GDI Humm-Vee", "--count", "2"} + game                                                  << OldScript   << 0 << written                                                                             << QStringList{} << twoHummVees;
        // This row and the next two name the same item in other ways and expect the same bytes as
        // the worked example. They start without a script and the worked example starts with one,
        // so together they also show that a replaced script takes nothing from the old.
        QTest::newRow("caption in any case")       << QStringList{"drop", "gdi HUMM-VEE", "--count", "2"} + game                                                  << none        << 0 << written                                                                             << QStringList{} << twoHummVees;
        QTest::newRow("preset name")               << QStringList{"drop", "CnC_GDI_Humm-Vee", "--count", "2"} + game                                              << none        << 0 << written                                                                             << QStringList{} << twoHummVees;
        // The item is given as two arguments, as a shell passes it without quotes. The program has
        // to join them with a blank before it looks the caption up.
        QTest::newRow("caption in words")          << QStringList{"drop", "gdi", "humm-vee", "--count", "2"} + game                                               << none        << 0 << written                                                                             << QStringList{} << twoHummVees;
        QTest::newRow("caption without asterisks") << QStringList{"drop", "Nod Harvester"} + game                                                                 << none        << 0 << written                                                                             << QStringList{} << script(header() << "-200 Create_Real_Object, 8, \"CnC_Nod_Harvester\", 1, \"Cargo\"");
        // Without --count there is one drop, so the script ends after its first vehicle line.
        QTest::newRow("one unless counted")        << QStringList{"drop", "GDI Mammoth Tank"} + game                                                              << none        << 0 << written                                                                             << QStringList{} << script(header() << "-202 Create_Real_Object, 8, \"CnC_GDI_Mammoth_Tank\", 1, \"Cargo\"");
        // The append case of a catalogue item. The script before the run is the two-vehicle one
        // and must come back whole in front of the new lines, which the fixture holds in full.
        QTest::newRow("append")                    << QStringList{"drop", "GDI Grenadier", "--count", "2", "--append"} + game                                     << twoHummVees << 0 << written                                                                             << QStringList{} << dropFixture("two_humm_vees_two_grenadiers.txt");
        QTest::newRow("single drop")               << QStringList{"drop", "GDI Orca"} + game                                                                      << OldScript   << 0 << written                                                                             << QStringList{} << dropFixture("one_orca.txt");
        // The clearing run sets the vehicles one frame apart in place of their own spacing: 191,
        // 192 and 193, where the usual 6 would give 196, 202 and 208. The other option shows in
        // the release line, where a semicolon stands before the -1.
        QTest::newRow("anticlip, clearing run")    << QStringList{"drop", "GDI Humm-Vee", "--count", "3", "--disable-anticlip", "--clearing-run"} + game          << none        << 0 << written                                                                             << QStringList{} << script(header(CreatePlane, "-180    Attach_To_Bone,     3, ;-1, \"cargo\"") << "-191 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"" << "-192 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"" << "-193 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"");
        // The warning about the plane belongs to standard output, since the run succeeds and
        // commands() then wants standard error empty. Each vehicle line is followed by its own
        // Attach_Script with the same frame and slot, so two vehicles give four lines.
        QTest::newRow("plane and script")          << QStringList{"drop", "Nod Buggy", "--count", "2", "--plane", "Hovercraft", "--script", "M00_SSM_DLS"} + game << none        << 0 << QStringList{"{script}", "Warning: The Hovercraft doesn't even drop off it's cargo"} << QStringList{} << script(header("-1  Create_Object,      1, \"v_gdi_hcraft\"") << "-196 Create_Real_Object, 8, \"CnC_Nod_Buggy\", 1, \"Cargo\"" << "-196 Attach_Script, 8, \"M00_SSM_DLS\"" << "-202 Create_Real_Object, 8, \"CnC_Nod_Buggy\", 1, \"Cargo\"" << "-202 Attach_Script, 8, \"M00_SSM_DLS\"");
        // Lost drops are a warning and no failure: the status is 0 and all fifty lines are in the
        // script.
        QTest::newRow("drops lost")                << QStringList{"drop", "Nod SSM Launcher", "--count", "50"} + game                                             << none        << 0 << launchersLost                                                                       << QStringList{} << fiftyLaunchers;
        QTest::newRow("custom")                    << QStringList{"custom", "CnC_GDI_Humm-Vee", "--script", "M00_SSM_DLS"} + game                                 << OldScript   << 0 << written                                                                             << QStringList{} << dropFixture("custom_humm_vee_second_row.txt");
        // Three scripts are the most that custom takes; the row with four further down expects a
        // refusal. They are attached in the order given, at the vehicle's frame.
        QTest::newRow("custom, three scripts")     << QStringList{"custom", "Any_Preset", "--script", "a", "--script", "b", "--script", "c"} + game               << none        << 0 << written                                                                             << QStringList{} << script(header() << "-196 Create_Real_Object, 8, \"Any_Preset\", 1, \"Cargo\"" << "-196 Attach_Script, 8, \"a\"" << "-196 Attach_Script, 8, \"b\"" << "-196 Attach_Script, 8, \"c\"");
        QTest::newRow("attach")                    << QStringList{"attach", "CnC_Nod_Buggy", "Nod_Turret_MP", "--bone", "turret"} + game                          << OldScript   << 0 << written                                                                             << QStringList{} << dropFixture("vehicle_attach_buggy_turret.txt");
        // The new vehicle follows the last one by the same spacing: 202 + 6 = 208.
        QTest::newRow("custom, appended")          << QStringList{"custom", "CnC_GDI_Humm-Vee", "--script", "M00_SSM_DLS", "--append"} + game                     << twoHummVees << 0 << QStringList{"Appended 1 CnC_GDI_Humm-Vee (frame 208) with 1 script to {script}."} << QStringList{} << dropFixture("two_humm_vees_custom_appended.txt");
        // Appending moves the whole sequence on by the last frame in the script. In a new script
        // the attach lines run from 295 to 301, counted from 190; counted from 202 they move on by
        // 12, to 307 and 313.
        QTest::newRow("attach, appended")          << QStringList{"attach", "CnC_Nod_Buggy", "Nod_Turret_MP", "--bone", "turret", "--append"} + game             << twoHummVees << 0 << QStringList{"(frames 307 to 313) to {script}."}                                     << QStringList{} << dropFixture("two_humm_vees_buggy_turret_appended.txt");
        // Without --bone the attached item goes on the bone "muzzlea0". Slots 4 and 5 hold the
        // main and the attached item, and the attachment comes at 301, one frame after the second
        // item is created, as both must exist by then. The line that hangs slot 3 on the plane is
        // written with a semicolon right after its time.
        QTest::newRow("attach, first bone")        << QStringList{"attach", "A", "B"} + game                                                                      << none        << 0 << written                                                                             << QStringList{} << script(QList<QByteArray>{CreatePlane} + PlaneFlight << "-1; Attach_To_Bone, 3, 1, \"cargo\"" << ReleaseVehicle << "-295 Create_Real_Object, 4, \"A\"" << "-300 Create_Real_Object, 5, \"B\"" << "-301 attach_to_bone, 5, 4, \"muzzlea0\"");

        QTest::newRow("no data folder")          << QStringList{"custom", "X", "--game-dir", "{game}/nowhere"}   << none      << 1 << QStringList{} << QStringList{QDir::toNativeSeparators("nowhere/data"), "Give the game directory with --game-dir DIR, or save it in the editor (Edit > Filepath > Save Filepath)."} << none;
        // An append needs a script to add to. It fails and names the file it looked for, and it
        // does not begin a new script in its place.
        QTest::newRow("append without a script") << QStringList{"drop", "GDI APC", "--append"} + game            << none      << 1 << QStringList{} << QStringList{"{script}"}                                    << none;
        // An empty directory that was given is not the same as none given: it ends with status 1,
        // while a drop without the option and without settings ends with 2 in
        // savedGameDirectory().
        QTest::newRow("empty game directory")    << QStringList{"drop", "GDI APC", "--game-dir", ""}             << OldScript << 1 << QStringList{} << QStringList{"No game directory is given"}             << OldScript;
        // The message names the character by its code point, since it would not be visible in the
        // path.
        QTest::newRow("control character in the game directory") << QStringList{"custom", "X", "--game-dir", "{game}\x01"} << OldScript << 1 << QStringList{} << QStringList{"a control character (U+0001)"} << OldScript;

        // The caption closest to the word typed is offered along with the usage text.
        QTest::newRow("unknown item")                << QStringList{"drop", "Humvee"} + game                                                                  << OldScript << 2 << QStringList{} << QStringList{"unknown item \"Humvee\"", "\"GDI Humm-Vee\""} + dropUsage << OldScript;
        QTest::newRow("no item")                     << QStringList{"drop"} + game                                                                            << OldScript << 2 << QStringList{} << dropUsage                                                              << OldScript;
        QTest::newRow("unknown option")              << QStringList{"drop", "GDI APC", "--cont", "2"} + game                                                  << OldScript << 2 << QStringList{} << QStringList{"cont"} + dropUsage                                        << OldScript;
        // The game directory is left out on purpose. --count has to be the last argument, or the
        // word after it would be taken for its value.
        QTest::newRow("count without a value")       << QStringList{"drop", "GDI APC", "--count"}                                                             << OldScript << 2 << QStringList{} << QStringList{"count"} + dropUsage                                       << OldScript;
        QTest::newRow("count not a number")          << QStringList{"drop", "GDI Humm-Vee", "--count", "two"} + game                                          << OldScript << 2 << QStringList{} << QStringList{"tarvex drop: --count takes a whole number from 1 to 50\n"} + dropUsage << OldScript;
        // 51 and, in the next row, 0 lie just outside the range from 1 to 50. The upper end itself
        // is accepted in the "drops lost" row.
        QTest::newRow("count above fifty")           << QStringList{"drop", "GDI Humm-Vee", "--count", "51"} + game                                           << OldScript << 2 << QStringList{} << QStringList{"tarvex drop: --count takes a whole number from 1 to 50\n"} + dropUsage << OldScript;
        QTest::newRow("count below one")             << QStringList{"drop", "GDI APC", "--count", "0"} + game                                                 << OldScript << 2 << QStringList{} << QStringList{"tarvex drop: --count takes a whole number from 1 to 50\n"} + dropUsage << OldScript;
        // An empty argument counts as an empty item and not as an absent one, so the message names
        // the field, and the usage text is that of the command.
        QTest::newRow("empty custom item")           << QStringList{"custom", ""} + game                                                                      << OldScript << 2 << QStringList{} << QStringList{"tarvex custom: The item to drop (\"Drop this item:\") is empty", "Usage: tarvex custom [options] ITEM"} << OldScript;
        QTest::newRow("empty attach items")          << QStringList{"attach", "", ""} + game                                                                  << OldScript << 2 << QStringList{} << QStringList{"tarvex attach: The main item (\"Main Item:\") is empty", "Usage: tarvex attach [options] MAIN ATTACHED"} << OldScript;
        // The option changes the release line, which is written just when the script is replaced.
        // With --append it is refused and not silently ignored.
        QTest::newRow("anticlip replaces only")      << QStringList{"drop", "GDI APC", "--append", "--disable-anticlip"} + game                               << twoHummVees << 2 << QStringList{} << QStringList{"\"Disable Anticlip?\" applies only when the script is replaced"} + dropUsage << twoHummVees;
        QTest::newRow("four custom scripts")         << QStringList{"custom", "X", "--script", "a", "--script", "b", "--script", "c", "--script", "d"} + game << OldScript << 2 << QStringList{} << QStringList{"at most 3 scripts"}                                       << OldScript;
        // One item for a command that takes two is a matter of usage, so the status is 2, and the
        // old script stays.
        QTest::newRow("attach one item")             << QStringList{"attach", "A"} + game                                                                     << OldScript << 2 << QStringList{} << QStringList{"Usage: tarvex attach [options] MAIN ATTACHED"}            << OldScript;
        // This row and the next need no game directory, as the mistake is found in the arguments
        // alone.
        QTest::newRow("unknown page")                << QStringList{"items", "--page", "tanks"}                                                               << none      << 2 << QStringList{} << QStringList{"unknown page \"tanks\"", "Usage: tarvex items [options]"} << none;
        QTest::newRow("unknown command")             << QStringList{"dorp"}                                                                                   << none      << 2 << QStringList{} << QStringList{"unknown command \"dorp\"", "Usage: tarvex"}               << none;

        // The three objects are the plane and its two vehicles. The seconds are the frame divided
        // by 30: 202 / 30 = 6.73.
        QTest::newRow("check, all done")        << QStringList{"check", "{script}"}                << twoHummVees << 0 << QStringList{"{script}", "Frame  Seconds  Line  Command", "202    6.73     8     Create_Real_Object", "creates \"CnC_GDI_Humm-Vee\" in slot 8 at the \"Cargo\" bone of slot 1 (the plane); slot 8 forgets", "3 objects created, 0 commands do nothing, 0 lines misread"} << QStringList{}                                                         << twoHummVees;
        // A destroyed plane goes at the end of its frame, so the drop at 360 still finds its host
        // and the one at 373 does not. That one command is enough for status 1. 373 / 30 gives the
        // 12.43 in the second column.
        QTest::newRow("check, drops lost")      << QStringList{"check", "{script}"}                << lostDrops   << 1 << QStringList{"360    12.00    8     Create_Real_Object", "373    12.43    9     Create_Real_Object  8, \"Nod_SSM_Launcher_Player\", 1, \"Cargo\"  nothing (the host slot 1 is empty: the plane was destroyed at frame 360)", "1 command does nothing, 0 lines misread"}  << QStringList{}                                                         << lostDrops;
        // A misread line is counted apart from a command that does nothing. "Destroy_Objects" is
        // misread and still plays as Destroy_Object, while no name matches "Drop_Object", so that
        // line plays nothing.
        QTest::newRow("check, lines misread")   << QStringList{"check", "{script}"}                << misread     << 1 << QStringList{"the time \"-abc\" is not a number", "\"Destroy_Objects\" is read as Destroy_Object", "no command name matches \"Drop_Object\"", "4 lines misread"}                                                                                                         << QStringList{}                                                         << misread;
        // With --quiet each problem takes a line that begins with the file and the line number, as
        // compilers print them. A command that works but was misread is listed as well, with what
        // it does.
        QTest::newRow("check, problems only")   << QStringList{"check", "--quiet", "{script}"}     << misread     << 1 << QStringList{"{script}:2: frame 0: Create_Real_Object: nothing", "{script}:4: frame 200: Destroy_Object: destroys slot 1 (the plane) at the end of frame 200; misread:", "{script}:6: frame 220: Drop_Object: nothing"}                                                  << QStringList{}                                                         << misread;
        QTest::newRow("check, no file")         << QStringList{"check", "{script}"}                << none        << 2 << QStringList{}                                                                                                                                                                                                                                                           << QStringList{"Cannot read {script}"}                                   << none;
        // The folder cannot be read as a script, but the file after it is still checked and
        // reported. The status tells of the unreadable one.
        QTest::newRow("check, one file of two") << QStringList{"check", "{game}/data", "{script}"} << twoHummVees << 2 << QStringList{"3 objects created"}                                                                                                                                                                                                                                        << QStringList{"Cannot read " + QDir::toNativeSeparators("{game}/data")} << twoHummVees;
        // Misread lines alone would give 1 here, and the unreadable file gives 2; the higher one
        // wins.
        QTest::newRow("check, misread after unreadable") << QStringList{"check", "{game}/data", "{script}"} << misread << 2 << QStringList{"4 lines misread"}                                                                                                                                                                                                                                << QStringList{"Cannot read " + QDir::toNativeSeparators("{game}/data")} << misread;
#ifdef Q_OS_UNIX
        // The device would deliver bytes without end, so it has to be refused by its kind before
        // it is read.
        QTest::newRow("check, a device")        << QStringList{"check", "/dev/zero"}               << none        << 2 << QStringList{}                                                                                                                                                                                                                                                           << QStringList{"Cannot read /dev/zero: it is a character device, not a regular file"} << none;
#endif
        QTest::newRow("check, which file")      << QStringList{"check"}                            << none        << 2 << QStringList{}                                                                                                                                                                                                                                                           << QStringList{"Usage: tarvex check [options] FILE..."}                  << none;

        // The edits name the lines as check numbers them; the engine's checks and messages.
        QTest::newRow("edit, delete")          << QStringList{"edit", "{script}", "--delete", "8"}                    << twoHummVees << 0 << QStringList{"Deleted 1 line (8) of {script}.\n", "2 objects created"} << QStringList{} << script(header() << hummVeeAt196);
        // 202 - 6 = 196 and 196 - 6 = 190, so both vehicles move and keep their distance. The
        // range 7-8 takes in both its ends.
        QTest::newRow("edit, shift")           << QStringList{"edit", "{script}", "--shift", "7-8", "--by", "-6"}     << twoHummVees << 0 << QStringList{"Shifted 2 lines (7 to 8) of {script} by -6 frames.\n"} << QStringList{} << script(header() << "-190 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"" << hummVeeAt196);
        QTest::newRow("edit, set frame")       << QStringList{"edit", "{script}", "--set-frame", "4,8", "--to", "240"} << twoHummVees << 0 << QStringList{"Set 2 lines (4 and 8) of {script} to frame 240.\n"} << QStringList{} << script(planeGoneAt240 << hummVeeAt196 << "-240 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"");
        QTest::newRow("edit, rename")          << QStringList{"edit", "{script}", "--rename", "7", "--to", "CnC_GDI_Orca"} << twoHummVees << 0 << QStringList{"Renamed \"CnC_GDI_Humm-Vee\" to \"CnC_GDI_Orca\" in line 7 of {script}.\n"} << QStringList{} << script(header() << "-196 Create_Real_Object, 8, \"CnC_GDI_Orca\", 1, \"Cargo\"" << "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"");
        // One past the end of the eight lines. The message gives the count, and the script must be
        // unchanged.
        QTest::newRow("edit, no such line")    << QStringList{"edit", "{script}", "--delete", "9"}                    << twoHummVees << 1 << QStringList{} << QStringList{"{script} has no line 9 (it has 8 lines); nothing was written."} << twoHummVees;
        // 32768 is the first frame out of range, as the last one that a script can name is 32767.
        QTest::newRow("edit, frame beyond")    << QStringList{"edit", "{script}", "--set-frame", "8", "--to", "32768"} << twoHummVees << 1 << QStringList{} << QStringList{"Line 8 of {script} would play at frame 32768, beyond the last frame a script can name (32767)"} << twoHummVees;
        // A quote inside the name would end it early when the game reads the line, so the edit is
        // refused before it writes.
        QTest::newRow("edit, name misread")    << QStringList{"edit", "{script}", "--rename", "7", "--to", "a\"b"}   << twoHummVees << 1 << QStringList{} << QStringList{"The new name holds a double quote (U+0022)"} << twoHummVees;
        // edit gives 1 for a script that it cannot read, where check gives 2 for the same file.
        QTest::newRow("edit, no script")       << QStringList{"edit", "{script}", "--delete", "1"}                    << none        << 1 << QStringList{} << QStringList{"Cannot read {script}: the file does not exist; nothing was written."} << none;
        // The edits exclude each other. With two in one call the line numbers of the second could
        // mean the lines before or after the first.
        QTest::newRow("edit, two edits")       << QStringList{"edit", "{script}", "--delete", "7", "--shift", "8", "--by", "1"} << twoHummVees << 2 << QStringList{} << QStringList{"give one of --delete, --shift, --set-frame and --rename", "Usage: tarvex edit [options] SCRIPT"} << twoHummVees;
        // A range without an end is refused and not read as "to the last line".
        QTest::newRow("edit, line numbers")    << QStringList{"edit", "{script}", "--delete", "7-"}                   << twoHummVees << 2 << QStringList{} << QStringList{"--delete takes line numbers: 12, 12-15 or 3,7"} << twoHummVees;
        QTest::newRow("edit, shift without by") << QStringList{"edit", "{script}", "--shift", "7"}                    << twoHummVees << 2 << QStringList{} << QStringList{"--shift takes --by FRAMES, a whole number"} << twoHummVees;

        // Help that was asked for is a result: it goes to standard output with status 0. The same
        // usage text after a mistake goes to standard error with status 2.
        QTest::newRow("help")         << QStringList{"--help"}         << none << 0 << QStringList{"Usage: tarvex", "items", "drop", "custom", "attach", "check", "Without a command, opens the editor."}                                  << QStringList{} << none;
        QTest::newRow("command help") << QStringList{"drop", "--help"} << none << 0 << dropUsage + QStringList{"--count <N>", "--append", "--plane <TYPE>", "--disable-anticlip", "--clearing-run", "--script <NAME>", "--game-dir <DIR>"} << QStringList{} << none;
        // The number is written out here, so this row has to change together with the program's
        // version.
        QTest::newRow("version")      << QStringList{"--version"}      << none << 0 << QStringList{"tarvex 3.1.7"}                                                                                                                         << QStringList{} << none;
        // clang-format on
    }

    void commands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, before);
        QFETCH(int, status);
        QFETCH(QStringList, output);
        QFETCH(QStringList, errors);
        QFETCH(QByteArray, after);

        GameDirectory game;
        // A null array makes no file, while an empty one would make an empty script; the two are
        // different starts for the program.
        if (!before.isNull())
            game.setScript(before);
        const Run result = run(withPaths(arguments, game.path()));
        QCOMPARE(result.status, status);
        // The rows give fragments, so wording around them may change without breaking a row. On
        // failure the whole output is shown.
        for (const QString &fragment : withPaths(output, game.path()))
            QVERIFY2(result.out.contains(fragment), qPrintable(result.out));
        for (const QString &fragment : withPaths(errors, game.path()))
            QVERIFY2(result.err.contains(fragment), qPrintable(result.err));
        // Results go to standard output, failures to standard error.
        if (status == 0)
            QCOMPARE(result.err, QString());
        // Whether the file exists is compared on its own, because a null and an empty array are
        // equal to QCOMPARE. Without this line an empty script left behind could pass for none.
        QCOMPARE(game.hasScript(), !after.isNull());
        QCOMPARE(game.script(), after);
    }

    // tarvex check shows each name check's words on its line, counted as creating nothing.
    void checkNames_data()
    {
        QTest::addColumn<int>("row");
        // The row holds an index and no copy of the case. checkNames() looks it up in the same
        // list, so the list must have the same order at each call.
        for (int i = 0; i < int(tarvex::test::nameCheckCases().size()); ++i)
            QTest::newRow(tarvex::test::nameCheckCases().at(i).name) << i;
    }

    void checkNames()
    {
        using namespace tarvex::test;
        QFETCH(int, row);
        const NameCheckCase &check = nameCheckCases().at(row);
        GameDirectory game;
        // Writes the game data that the names are looked up in. Cases marked genericMissing ask
        // for the game without that part.
        QVERIFY(writeNameCheckGame(game.path(), !check.genericMissing));
        game.setScript(check.line + "\r\n");
        const Run result = run({QStringLiteral("check"), QStringLiteral("--game-dir"), game.path(),
                                game.scriptPath()});
        // A name that creates nothing counts as a problem, so the status follows the case's flag.
        // A case may have words to show on its line and still end with 0.
        QCOMPARE(result.status, check.createsNothing ? 1 : 0);
        QVERIFY2(result.out.contains(nameCheckWords(check, game.path())), qPrintable(result.out));
        // Shows that the game data was read. Otherwise a case that expects status 0 could pass
        // just because no name was looked at.
        QVERIFY2(!result.out.contains(QStringLiteral("not checked")), qPrintable(result.out));
    }

    // The drops check their names against the game: said and written, or refused with --strict.
    void dropNames_data()
    {
        // The output and error columns are fragments, and an empty fragment is found in any text,
        // so "" there checks nothing. An empty "written" is different: it means that no script may
        // exist after the run.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("written");

        const QString lacking = QStringLiteral("The item to drop: the game in {game} has no object "
                                               "preset CnC_GDI_Humvee; did you mean "
                                               "CnC_GDI_Humm-Vee?");
        // This preset does exist in the game. The refusal is about its kind, so the message
        // differs from the one for an unknown name and offers no other.
        const QString building = QStringLiteral("The attached item: mp_GDI_Barracks is a building "
                                                "preset, which the cinematic cannot create");
        // "Lear Jt" matches no plane type by name, so it is taken for the name of a model, and the
        // file looked for is that name with ".w3d" added.
        const QString noPlane = QStringLiteral("The cargo plane type: the game in {game} has no "
                                               "model file Lear Jt.w3d");
        const QStringList game{QStringLiteral("--game-dir"), QStringLiteral("{game}")};
        // clang-format off
        QTest::newRow("custom, said and written") << QStringList{"custom", "CnC_GDI_Humvee"} + game                                 << 0 << lacking + "\nThe drop will not appear: the game has no object preset CnC_GDI_Humvee; did you mean CnC_GDI_Humm-Vee?" << "" << "\"CnC_GDI_Humvee\"";
        // The same mistake as in the row before, but now it goes to standard error with status 1
        // and leaves no script, where it was a remark on standard output beside a written drop.
        QTest::newRow("custom, strict")           << QStringList{"custom", "CnC_GDI_Humvee", "--strict"} + game                     << 1 << ""      << lacking + " Nothing was written." << "";
        // The name is found in any letter case, and the script keeps the spelling that was typed.
        QTest::newRow("custom, strict, known")    << QStringList{"custom", "cnc_gdi_humm-vee", "--strict"} + game                   << 0 << ""      << ""                                << "\"cnc_gdi_humm-vee\"";
        QTest::newRow("attach, strict")           << QStringList{"attach", "CnC_GDI_Humm-Vee", "mp_GDI_Barracks", "--strict"} + game << 1 << ""     << building                          << "";
        // A known plane type is replaced by its model, so the script holds "v_jet" and not the
        // words from the command line.
        QTest::newRow("plane type in any case")   << QStringList{"drop", "GDI Humm-Vee", "--plane", "lear jet", "--strict"} + game  << 0 << ""      << ""                                << "\"v_jet\"";
        QTest::newRow("plane type, strict")       << QStringList{"drop", "GDI Humm-Vee", "--plane", "Lear Jt", "--strict"} + game   << 1 << ""      << noPlane                           << "";
        // clang-format on
    }

    void dropNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QFETCH(QString, written);

        GameDirectory game;
        // The rows' names are looked up in this data; without it --strict could tell neither a
        // wrong name nor a building.
        QVERIFY(tarvex::test::writeNameCheckGame(game.path()));
        const Run result = run(withPaths(arguments, game.path()));
        QCOMPARE(result.status, status);
        const QString native = QDir::toNativeSeparators(game.path());
        QVERIFY2(result.out.contains(QString(output).replace(QStringLiteral("{game}"), native)),
                 qPrintable(result.out));
        QVERIFY2(result.err.contains(QString(error).replace(QStringLiteral("{game}"), native)),
                 qPrintable(result.err));
        QCOMPARE(game.hasScript(), !written.isEmpty());
        // Looks just for the quoted name in the script. The layout of the lines is compared in
        // full in commands().
        if (!written.isEmpty())
            QVERIFY2(game.script().contains(written.toUtf8()), game.script().constData());
    }

    // Without game data the summary says once why the names were not checked.
    void checkNamesNotChecked()
    {
        GameDirectory game;
        // With game data this name would be reported, as dropNames() shows. Here the status must
        // stay 0, since a name that could not be looked up is no problem of the script.
        game.setScript("-10 Create_Real_Object, 5, \"CnC_GDI_Humvee\"\r\n");
        const QString nowhere = QDir(game.path()).filePath(QStringLiteral("nowhere"));
        const Run result = run(
            {QStringLiteral("check"), QStringLiteral("--game-dir"), nowhere, game.scriptPath()});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains(
                     QStringLiteral("0 commands do nothing, 0 lines misread; names were not "
                                    "checked: the game directory %1 holds no data folder\n")
                         .arg(QDir::toNativeSeparators(nowhere))),
                 qPrintable(result.out));
        // The reason belongs in the summary and must not be repeated beside each command.
        QCOMPARE(result.out.count(QStringLiteral("not checked")), 1);
    }

    // The presets of a game folder's databases: what the cinematic creates, by default.
    void presets_data()
    {
        QTest::addColumn<QStringList>("arguments"); // {game}: the game directory
        QTest::addColumn<int>("status");
        // Compared in full and not as a fragment, so a preset too many fails the row as surely as
        // one too few.
        QTest::addColumn<QString>("output"); // the whole of standard output
        QTest::addColumn<QString>("error");  // a fragment of standard error

        const QString game = QStringLiteral("{game}");
        // Three columns set apart by tabs: the name, the kind, and where it was found, as the
        // archive and the database inside it.
        const QString humvee = "CnC_GDI_Humm-Vee\tvehicle\tdata/Always.dat: objects.ddb\n";
        const QString barracks = "mp_GDI_Barracks\tbuilding\tdata/Always.dat: objects.ddb\n";
        const QString random = "Random_GDI_Vehicle\ttwiddler\tdata/Always.dat: objects.ddb\n";
        const QString tank = "Field_Tank\tvehicle\tdata/C&C_Field.mix: C&C_Field.ddb\n";
        // clang-format off
        QTest::newRow("creatable")     << QStringList{"presets", "--game-dir", game}                      << 0 << humvee + random               << "";
        // The kind is accepted in any letter case. The random preset is left out here although it
        // is creatable, as its kind is twiddler.
        QTest::newRow("one kind")      << QStringList{"presets", "--kind", "Vehicle", "--game-dir", game} << 0 << humvee                        << "";
        // Naming the map adds the presets of that map's own database to those of objects.ddb.
        // Without --map the tank stays out, as the "creatable" row shows.
        QTest::newRow("on a map")      << QStringList{"presets", "--map", "C&C_Field", "--game-dir", game} << 0 << humvee + random + tank       << "";
        // --all lifts both limits at once: the building, which the cinematic cannot create, and
        // the tank of a map that was not named are listed too.
        QTest::newRow("all")           << QStringList{"presets", "--all", "--game-dir", game}             << 0 << humvee + barracks + random + tank << "";
        QTest::newRow("unknown kind")  << QStringList{"presets", "--kind", "tanks", "--game-dir", game}   << 2 << ""                            << "unknown kind \"tanks\"";
        QTest::newRow("no game data")  << QStringList{"presets", "--game-dir", game + "/nowhere"}         << 1 << ""                            << "No presets: the game directory";
        // clang-format on
    }

    void presets()
    {
        using namespace tarvex::test;
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);

        QTemporaryDir game;
        QVERIFY(game.isValid());
        QVERIFY(QDir(game.path()).mkdir(QStringLiteral("data")));
        // True just when the file was opened and took each byte. The file is closed when the
        // lambda returns, so the program finds it complete.
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(QDir(game.path()).filePath(QStringLiteral("data/") + name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        // One preset of each kind that the rows tell apart: a vehicle and a twiddler, which are
        // creatable, and a building, which is not.
        QVERIFY(write(
            QStringLiteral("Always.dat"),
            writeMix({{"objects.ddb",
                       writeDefinitionDatabase(
                           {{VehicleChunk, 82080001, "CnC_GDI_Humm-Vee", 8, {}, {}},
                            {BuildingChunk, 491530001, "mp_GDI_Barracks", 5, {}, {}},
                            {TwiddlerChunk, 573440001, "Random_GDI_Vehicle", 0, {}, {}}})}})));
        // The archive and the database inside it bear the map's name, which is the name that the
        // row passes to --map.
        QVERIFY(write(QStringLiteral("C&C_Field.mix"),
                      writeMix({{"C&C_Field.ddb",
                                 writeDefinitionDatabase(
                                     {{VehicleChunk, 1000000001, "Field_Tank", 8, {}, {}}})}})));

        const Run result = run(withPaths(arguments, game.path()));
        QCOMPARE(result.status, status);
        // Standard output is text: on Windows each line ends in a carriage return too.
        QCOMPARE(QString(result.out).remove(u'\r'), output);
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
        if (status == 0)
            QCOMPARE(result.err, QString());
    }

    void savedGameDirectory_data()
    {
        // The settings file has two lines: the marker "diravail=yes", then the directory. Rows
        // change one or the other to see what counts as a saved directory.
        QTest::addColumn<QByteArray>("settings"); // {game}: the game directory; null: no file
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");

        const QStringList drop{QStringLiteral("drop"), QStringLiteral("GDI Humm-Vee"),
                               QStringLiteral("--count"), QStringLiteral("2")};
        // The settings of this row point to a folder that does not exist, so the drop can succeed
        // only if the option on the command line goes first.
        const QStringList elsewhere =
            drop + QStringList{QStringLiteral("--game-dir"), QStringLiteral("{game}")};

        // clang-format off
        QTest::newRow("saved directory")       << QByteArray("diravail=yes\r\n{game}\r\n")         << drop      << 0 << true;
        QTest::newRow("given directory first") << QByteArray("diravail=yes\r\n{game}/nowhere\r\n") << elsewhere << 0 << true;
        // No file, a marker that says no, and an empty second line come to the same: no directory
        // is known, so the command line lacks something and the status is 2.
        QTest::newRow("no settings file")      << QByteArray()                                     << drop      << 2 << false;
        QTest::newRow("no marker")             << QByteArray("diravail=no\r\n{game}\r\n")          << drop      << 2 << false;
        QTest::newRow("empty directory saved") << QByteArray("diravail=yes\r\n\r\n")               << drop      << 2 << false;
        // A saved default is a directory, though one with no game behind it here, so the status is
        // 1 and not 2.
        QTest::newRow("the default saved")     << QByteArray("diravail=yes\r\nC:\\Westwood\\Renegade\r\n") << drop << 1 << false;
        // clang-format on
    }

    void savedGameDirectory()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, written);

        GameDirectory game;
        // The file object lives in this block, so it is closed and its bytes are written out
        // before the program starts. The replacement changes this row's own copy of the settings.
        if (!settings.isNull()) {
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings.replace("{game}", game.path().toUtf8()));
        }
        const Run result = run(withPaths(arguments, game.path()));
        QCOMPARE(result.status, status);
        QCOMPARE(game.hasScript(), written);
        if (written) {
            QCOMPARE(game.script(), dropFixture("two_humm_vees.txt"));
        } else {
            // Says how to give a game directory, and never makes a settings file of its own.
            QVERIFY2(result.err.contains(QStringLiteral("--game-dir DIR")), qPrintable(result.err));
            QVERIFY2(result.err.contains(QStringLiteral("Save Filepath")), qPrintable(result.err));
            // The file is there after the run exactly when the row put it there.
            QCOMPARE(QFile::exists(settingsPath()), !settings.isNull());
        }
    }

    // With the default saved, the command looks for the game as a first start does, says where it
    // found it and writes there; a folder the user saved is written under as it stands.
    void foundGameDirectory_data()
    {
        // The saved text is written after the marker as it stands. The empty one is the same file
        // as in savedGameDirectory(), where it ends with status 2; here there is a game to find.
        QTest::addColumn<QString>("saved"); // {game}: the game found
        QTest::addColumn<bool>("found");

        QTest::newRow("the default saved") << QStringLiteral("C:\\Westwood\\Renegade") << true;
        QTest::newRow("empty directory saved") << QString() << true;
        // The folder does not exist, and a game is there to be found. The program must still fail,
        // since a directory that the user chose is not to be swapped for another.
        QTest::newRow("a folder saved, no game") << QStringLiteral("{game}/elsewhere") << false;
    }

    void foundGameDirectory()
    {
#ifdef Q_OS_WIN
        QSKIP("Needs a Wine prefix named by WINEPREFIX, which only a system other than Windows "
              "reads");
#else
        QFETCH(QString, saved);
        QFETCH(bool, found);

        QTemporaryDir prefix;
        // In a Wine prefix drive_c stands for the C: drive, so this is where the default directory
        // of a Windows system lies. The data folder is made as well, as the drop is written into
        // it.
        const QString game = prefix.filePath(QStringLiteral("drive_c/Westwood/Renegade"));
        QVERIFY(QDir().mkpath(game + QStringLiteral("/data")));
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("diravail=yes\r\n" + saved.replace(QStringLiteral("{game}"), game).toUtf8() +
                   "\r\n");
        // Closed by hand, because the object stays in scope during the run and the bytes could
        // otherwise still be in its buffer when the program reads the file.
        file.close();

        const Run result = run({QStringLiteral("drop"), QStringLiteral("GDI Humm-Vee"),
                                QStringLiteral("--count"), QStringLiteral("2")},
                               [&](QProcess &process) {
                                   // Takes the environment that start() has already prepared and
                                   // adds to it. Building a fresh one here would bring the display
                                   // variables back.
                                   QProcessEnvironment environment = process.processEnvironment();
                                   environment.insert(QStringLiteral("WINEPREFIX"), prefix.path());
                                   process.setProcessEnvironment(environment);
                               });
        QFile script(game + QStringLiteral("/data/cnc_c130drop.txt"));
        QCOMPARE(script.exists(), found);
        // The line must come first in the output, and it must be absent when the saved folder was
        // kept.
        QCOMPARE(result.out.startsWith(QStringLiteral("Found the game in %1.\n").arg(game)), found);
        if (found) {
            QCOMPARE(result.status, 0);
            QVERIFY(script.open(QIODevice::ReadOnly));
            QCOMPARE(script.readAll(), dropFixture("two_humm_vees.txt"));
        } else {
            QCOMPARE(result.status, 1);
        }
#endif
    }

    void items_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The pages whose rows are expected, in the order printed, in lower case as
        // listedCatalogue() needs them.
        QTest::addColumn<QStringList>("pages");

        const QStringList page{QStringLiteral("items"), QStringLiteral("--page")};
        // clang-format off
        QTest::newRow("all")       << QStringList{"items"}            << QStringList{"vehicle", "infantry", "weapon", "structure", "powerup"};
        QTest::newRow("vehicle")   << page + QStringList{"vehicle"}   << QStringList{"vehicle"};
        QTest::newRow("infantry")  << page + QStringList{"infantry"}  << QStringList{"infantry"};
        // The capital letter shows that the page is accepted in any case, while the expected page
        // stays in lower case.
        QTest::newRow("weapon")    << page + QStringList{"Weapon"}    << QStringList{"weapon"};
        QTest::newRow("structure") << page + QStringList{"structure"} << QStringList{"structure"};
        QTest::newRow("powerup")   << page + QStringList{"powerup"}   << QStringList{"powerup"};
        // clang-format on
    }

    void items()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, pages);

        // The expected rows come from the catalogue fixture in the test's resources, so an item
        // changed in the program and not there fails the comparison.
        const auto catalogue =
            tarvex::test::readFixtureTable(QStringLiteral(":/fixtures/catalogue.tsv"));
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        const Run result = run(arguments);
        QCOMPARE(result.status, 0);
        QList<QStringList> rows = tableRows(result.out);
        // value(0) gives an empty list when nothing was printed, and the comparison then fails and
        // leaves the function. So removeFirst() below has a row to remove.
        QCOMPARE(rows.value(0),
                 (QStringList{"page", "caption", "preset name", "drop spacing", "single drop"}));
        rows.removeFirst();
        TARVEX_COMPARE_TABLE(listedCatalogue(catalogue, pages), rows);
    }

    void checkQuiet_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("lines"); // the lines named, in the order printed

        // A comment cut at 199 bytes and a line that begins with a NUL play no command, yet the
        // game misreads them.
        const QByteArray unplayed = script(
            {CreatePlane, ";" + QByteArray(250, 'x'), "-200 Create_Object, 2, \"a\"",
             QByteArray(1, '\0') + "-210 Create_Object, 4, \"b\"", "-220 Create_Object, 5, \"c\""});
        // clang-format off
        QTest::newRow("commands misread or doing nothing") << fixture(QFINDTESTDATA("fixtures/misread_lines.txt")) << QStringList{"2", "4", "5", "6"};
        QTest::newRow("lines misread that play nothing")   << unplayed                                              << QStringList{"2", "4"};
        // clang-format on
    }

    void checkQuiet()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, lines);

        // One line for each line the game misreads or whose command does nothing, and nothing else.
        GameDirectory game;
        game.setScript(script);
        const Run result =
            run({QStringLiteral("check"), QStringLiteral("--quiet"), game.scriptPath()});
        QCOMPARE(result.status, 1);
        QStringList named;
        // The path is cut off as a whole, with the colon after it. Splitting at the first colon
        // instead would stop at the drive letter on Windows.
        const QString prefix = QDir::toNativeSeparators(game.scriptPath()) + u':';
        for (const QString &problem : result.out.split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY2(problem.startsWith(prefix), qPrintable(problem));
            // What is left begins with the line number, so "4: frame 200: ..." gives "4".
            named << problem.mid(prefix.size()).section(u':', 0, 0);
        }
        // Compares the order as well, so a line named twice or out of turn fails.
        QCOMPARE(named, lines);
    }

    // Drops started at once on one script each keep their lines: the lock makes them write one
    // after the other. A pair that loses a drop shows it in the script, so a few pairs suffice.
    void parallelDrops_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");

        const QStringList game{QStringLiteral("--game-dir"), QStringLiteral("{game}")};
        // clang-format off
        QTest::newRow("two appends")            << QStringList{"drop", "GDI Grenadier", "--append"} + game          << QStringList{"drop", "Nod Buggy", "--append"} + game;
        // Here either order of the two is right, and the results differ. The test tells this row
        // from the other by the absence of --append in the first command.
        QTest::newRow("replace beside append")  << QStringList{"drop", "GDI Humm-Vee", "--count", "2"} + game      << QStringList{"drop", "Nod Buggy", "--append"} + game;
        // clang-format on
    }

    void parallelDrops()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);

        // A long script, so that each append copies for a while; its last line names a frame.
        QList<QByteArray> lines = header();
        // Some 50 bytes a line make about 200 KB. The longer each program takes between reading
        // the script and writing it back, the likelier the two would overlap without the lock.
        for (int i = 0; i < 4000; ++i)
            lines << "; padding line " + QByteArray::number(i) + QByteArray(30, '.');
        lines << "-400 Create_Real_Object, 8, \"CnC_Nod_Light_Tank\", 1, \"Cargo\"";
        const QByteArray before = script(lines);
        const QByteArray replaced = dropFixture("two_humm_vees.txt");
        const bool replacing = !first.contains(QStringLiteral("--append"));

        QElapsedTimer clock;
        clock.start();
        // Ten pairs, or fewer on a slow machine, where no new pair starts after 20 seconds. Each
        // pair gets a fresh game directory, so that the counts below start from the same script.
        for (int pair = 0; pair < 10 && clock.elapsed() < 20000; ++pair) {
            GameDirectory game;
            game.setScript(before);
            QProcess a;
            QProcess b;
            start(a, withPaths(first, game.path()));
            start(b, withPaths(second, game.path()));
            // Both were started before either is waited for, which is what makes them run side by
            // side. A failed check leaves the function, and the QProcess destructors then end what
            // still runs.
            for (QProcess *process : {&a, &b}) {
                QVERIFY(process->waitForFinished(30000));
                QCOMPARE(process->exitStatus(), QProcess::NormalExit);
                QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
            }
            const QByteArray after = game.script();
            const QByteArray buggy = "\"CnC_Nod_Buggy\"";
            if (replacing) {
                // The replace first and the append after it, or the append first and the replace
                // over it: the replace's script is there in either order.
                QVERIFY2(after.startsWith(replaced),
                         qPrintable(QStringLiteral("pair %1").arg(pair)));
                // Either the replace came last and its script stands alone, or the append came
                // last and added one buggy to it.
                QVERIFY(after == replaced || after.count(buggy) == 1);
            } else {
                // The long script must still stand whole in front, with one line from each program
                // after it. If both had read the same old text, the later write would have dropped
                // the other's line.
                QVERIFY2(after.startsWith(before), qPrintable(QStringLiteral("pair %1").arg(pair)));
                QCOMPARE(after.count("\"GDI_Grenadier_0\""), 1);
                QCOMPARE(after.count(buggy), 1);
            }
            // A lock file left behind would stand in the way of the next drop, so both programs
            // must have removed it.
            QVERIFY(!QFile::exists(game.scriptPath() + QStringLiteral(".lock")));
        }
    }

#ifdef Q_OS_UNIX
    // Under a file-size limit a write past it fails with "File too large", as on a full disk: the
    // program says so and keeps the old script, rather than being ended by SIGXFSZ. The limit and
    // the signal's default action are set in the child, so the program itself must ignore it.
    void fileSizeLimit_data()
    {
        QTest::addColumn<QStringList>("arguments");

        const QStringList game{QStringLiteral("--game-dir"), QStringLiteral("{game}")};
        // clang-format off
        QTest::newRow("replace") << QStringList{"drop", "GDI Humm-Vee", "--count", "2"} + game;
        // Five vehicle lines of about 60 bytes make some 300, on top of the old script's 48. Two
        // lines would come to 48 + 120 = 168 and stay under the limit of 200, so the write would
        // succeed.
        QTest::newRow("append")  << QStringList{"drop", "GDI Humm-Vee", "--count", "5", "--append"} + game;
        QTest::newRow("custom")  << QStringList{"custom", "CnC_GDI_Humm-Vee"} + game;
        QTest::newRow("attach")  << QStringList{"attach", "CnC_Nod_Buggy", "Nod_Turret_MP"} + game;
        // clang-format on
    }

    void fileSizeLimit()
    {
        QFETCH(QStringList, arguments);

        // The old script and the drop's lock file fit under the limit; the new script does not.
        const QByteArray old = OldScript;
        GameDirectory game;
        game.setScript(old);
        // The six header lines alone take more than 200 bytes, so each replacing row runs into the
        // limit before its first vehicle is written.
        const rlim_t bytes = 200;
        const Run result = run(withPaths(arguments, game.path()), [bytes](QProcess &process) {
            // Runs in the child after the fork and before the program is loaded, so the limit does
            // not bind the test itself. At that point just calls that are allowed between fork and
            // exec may be made, as signal() and setrlimit() are.
            process.setChildProcessModifier([bytes] {
                std::signal(SIGXFSZ, SIG_DFL);
                // The soft and the hard limit are the same, so the program cannot raise it again.
                const rlimit limit{bytes, bytes};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        });
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(QStringLiteral("File too large")), qPrintable(result.err));
        QVERIFY2(result.err.contains(QDir::toNativeSeparators(game.scriptPath())),
                 qPrintable(result.err));
        QCOMPARE(game.script(), old);
        // The folder must hold the script and nothing else: no half-written file and no lock.
        // Hidden files are listed too, so that one with a leading dot would be found.
        QCOMPARE(QDir(game.path() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cnc_c130drop.txt")});
    }

    // A script or settings file that is no regular file is refused, naming what it is, and never
    // read: a FIFO would block the program, a device never end. check reads a FIFO it is given,
    // as cat would. Every run is bounded in time.
    void hostileFiles_data()
    {
        QTest::addColumn<QString>("file");       // "script" or "settings"
        QTest::addColumn<QString>("kind");       // "fifo" or "device" (a link to /dev/zero)
        QTest::addColumn<QByteArray>("written"); // what a writer puts in the FIFO; null: none
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // on standard error; empty: none

        const QStringList game{QStringLiteral("--game-dir"), QStringLiteral("{game}")};
        // Has no --game-dir, so the two rows about the settings file can use it as it is: the
        // program then has to open that file to learn the directory. The other rows add the
        // option.
        const QStringList append{QStringLiteral("drop"), QStringLiteral("GDI APC"),
                                 QStringLiteral("--append")};
        const QStringList replace{QStringLiteral("drop"), QStringLiteral("GDI APC")};
        const QString fifo = QStringLiteral("it is a FIFO (named pipe), not a regular file");
        const QString device = QStringLiteral("it is a character device, not a regular file");
        const QByteArray none;
        // clang-format off
        QTest::newRow("append to a FIFO")              << "script"   << "fifo"   << none                           << append + game                             << 1 << fifo;
        // A replace does not need the old content, and is refused all the same: the FIFO must
        // still be there afterwards.
        QTest::newRow("replace a FIFO")                << "script"   << "fifo"   << none                           << replace + game                            << 1 << fifo;
        QTest::newRow("append to a link to a device")  << "script"   << "device" << none                           << append + game                             << 1 << device;
        QTest::newRow("settings file is a FIFO")       << "settings" << "fifo"   << none                           << append                                    << 1 << fifo;
        QTest::newRow("settings file links to device") << "settings" << "device" << none                           << append                                    << 1 << device;
        QTest::newRow("check a link to a device")      << "script"   << "device" << none                           << QStringList{"check", "{script}"}          << 2 << device;
        // The one row with a writer and without an error. The script that comes through the FIFO
        // has no problems, so --quiet ends with status 0.
        QTest::newRow("check a FIFO")                  << "script"   << "fifo"   << dropFixture("two_humm_vees.txt") << QStringList{"check", "--quiet", "{script}"} << 0 << QString();
        // clang-format on
    }

    void hostileFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QByteArray, written);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);

        GameDirectory game;
        // The settings file was removed by init() and the game directory is new, so the path is
        // free for the FIFO or the link.
        const QString path = file == QLatin1String("script") ? game.scriptPath() : settingsPath();
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        // The writer waits for a reader a bounded time, without blocking.
        std::thread writer;
        if (!written.isNull()) {
            writer = std::thread([name, written] {
                QElapsedTimer clock;
                clock.start();
                int fd = -1;
                while (fd < 0 && clock.elapsed() < 20000) {
                    // Opening a FIFO for writing without blocking fails as long as nobody reads
                    // it, so the loop tries again every 10 ms until the program has opened its
                    // end. It gives up after 20 seconds, before run() does at 30, so the thread
                    // ends even if the program does not read.
                    fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd < 0)
                        QThread::msleep(10);
                }
                if (fd >= 0) {
                    [[maybe_unused]] const auto n =
                        ::write(fd, written.constData(), size_t(written.size()));
                    ::close(fd);
                }
            });
        }
        const Run result = run(withPaths(arguments, game.path()));
        // Joined before the first check: a failing check returns at once, and destroying a thread
        // that was not joined would end the whole test program.
        if (writer.joinable())
            writer.join();
        QCOMPARE(result.status, status);
        if (message.isEmpty()) {
            QCOMPARE(result.err, QString());
        } else {
            QVERIFY2(result.err.contains(message), qPrintable(result.err));
            QVERIFY2(result.err.contains(QDir::toNativeSeparators(path)), qPrintable(result.err));
        }
        // Shows that the program did not put a regular file of its own in the place of the FIFO or
        // the link.
        QVERIFY(!QFileInfo(path).isFile());
        unlink(name.constData());
    }

    // A folder name that is not UTF-8 cannot be held as text: taken with replacement characters it
    // would name another folder, so it is refused and nothing is written.
    void unrepresentableName()
    {
        GameDirectory game;
        // The byte 0xFF occurs nowhere in valid UTF-8. The folder is made with mkdir() because a
        // QString could not carry the name.
        const QByteArray folder = QFile::encodeName(game.path()) + "/g\xff";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QCOMPARE(::mkdir((folder + "/data").constData(), 0700), 0);
        // The shell passes the bytes as they stand, which QProcess cannot.
        const Run result = run({}, [&](QProcess &process) {
            // Replaces the program and arguments that start() has set. In the shell's command line
            // $0 is the program and $1 the game directory, and printf turns the octal \377 into
            // the byte 0xFF, so just the name's last part is made in the shell.
            process.setProgram(QStringLiteral("/bin/sh"));
            process.setArguments(
                {QStringLiteral("-c"),
                 QStringLiteral(
                     "exec \"$0\" drop \"GDI APC\" --game-dir \"$1$(printf '/g\\377')\""),
                 m_program, game.path()});
        });
        // The name is a wrong argument, hence 2. The message shows the byte as \xff, since it has
        // no character to print.
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(
                     QStringLiteral("\"%1/g\\xff\" is not valid UTF-8").arg(game.path())),
                 qPrintable(result.err));
        // The script must be neither in the folder with that name nor, by the check after this
        // one, in the game directory above it.
        QVERIFY(::access((folder + "/data/cnc_c130drop.txt").constData(), F_OK) != 0);
        QVERIFY(!game.hasScript());
        // QTemporaryDir cannot name the folder to remove it.
        ::rmdir((folder + "/data").constData());
        ::rmdir(folder.constData());
    }
#endif

    // When standard output cannot take the report, the drop is written all the same: the program
    // says so on standard error and fails, so that a script sees it.
    void brokenOutput_data()
    {
        // "full" sends the output to /dev/full, where each write fails as on a disk without space;
        // "closed" starts the program with no standard output at all.
        QTest::addColumn<QString>("output"); // "full" or "closed"
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("written");

        const QStringList drop{QStringLiteral("drop"),       QStringLiteral("GDI Humm-Vee"),
                               QStringLiteral("--count"),    QStringLiteral("2"),
                               QStringLiteral("--game-dir"), QStringLiteral("{game}")};
        // clang-format off
        QTest::newRow("drop to a full disk") << "full"   << drop                   << "No space left on device" << true;
        QTest::newRow("drop to no output")   << "closed" << drop                   << "it is closed"            << true;
        // This command writes no script, so the message must not claim that one was written, and
        // the old script stays.
        QTest::newRow("items to a full disk") << "full"  << QStringList{"items"}   << "No space left on device" << false;
        // clang-format on
    }

    void brokenOutput()
    {
#ifndef Q_OS_LINUX
        QSKIP("Needs /dev/full and a way to start the program without standard output.");
#else
        QFETCH(QString, output);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QFETCH(bool, written);

        GameDirectory game;
        game.setScript(OldScript);
        const Run result = run(withPaths(arguments, game.path()), [&](QProcess &process) {
            // A redirection is enough for the device. Closing the descriptor has to happen in the
            // child, after QProcess has set up its channels and before the program starts.
            if (output == QLatin1String("full"))
                process.setStandardOutputFile(QStringLiteral("/dev/full"));
            else
                process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        });
        // The status is 1 even where the drop itself succeeded, because the caller did not get the
        // report.
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(QStringLiteral("cannot write to standard output: ") + reason),
                 qPrintable(result.err));
        const QString allTheSame = QStringLiteral("the script %1 was written all the same")
                                       .arg(QDir::toNativeSeparators(game.scriptPath()));
        // Compared with the flag and not just looked for, so the sentence must be absent where
        // nothing was written.
        QCOMPARE(result.err.contains(allTheSame), written);
        QCOMPARE(game.script(), written ? dropFixture("two_humm_vees.txt") : OldScript);
#endif
    }

    // An installed program's folder is read-only, so the settings file is the user's own, in the
    // folder named after the program ("tarvex"), whatever its file is called; a broken one there is
    // said, not passed over for the file beside the program.
    void userSettingsFile_data()
    {
        QTest::addColumn<QString>("programName");
        QTest::addColumn<bool>("userFileBroken"); // a folder in the place of the user's file
        QTest::addColumn<int>("status");
        // clang-format off
        QTest::newRow("a copy named tarvex-1.0")   << "tarvex-1.0" << false << 0;
        // Another settings file that would work lies beside the program in this row. The run must
        // end with 1 and leave that one alone.
        QTest::newRow("a broken file of the user") << "tarvex"     << true  << 1;
        // clang-format on
    }

    void userSettingsFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("Needs a program folder that the user cannot write and XDG_CONFIG_HOME (Unix)");
#else
        QFETCH(QString, programName);
        QFETCH(bool, userFileBroken);
        QFETCH(int, status);
        // As root, the child runs without the capabilities that pass over permissions.
        const bool root = ::geteuid() == 0;
        if (root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("Running as root needs setpriv to drop cap_dac_override for the child");

        QTemporaryDir folder;
        const QString programFolder = folder.filePath(QStringLiteral("program"));
        const QString config = folder.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(programFolder));
        // XDG_CONFIG_HOME points to this config folder, and the program's own folder in it is
        // "tarvex" even when the copy is called "tarvex-1.0".
        QVERIFY(QDir().mkpath(config + "/tarvex"));
        const QString program = programFolder + u'/' + programName;
        QVERIFY(QFile::copy(QStringLiteral(TARVEX_PROGRAM), program));
        GameDirectory game;
        // Named in the file beside the program alone. A script that turns up here would give away
        // that the program passed over the broken file.
        GameDirectory elsewhere; // the game directory beside the program
        const QByteArray saved = "diravail=yes\r\n" + game.path().toUtf8() + "\r\n";
        const QString userFile = config + "/tarvex/cnc_tarvex.cfg";
        if (userFileBroken) {
            // A folder with the file's name exists and cannot be read as a file, which also holds
            // for root, unlike a file without read permission.
            QVERIFY(QDir().mkpath(userFile));
            QFile beside(programFolder + "/cnc_tarvex.cfg");
            QVERIFY(beside.open(QIODevice::WriteOnly));
            beside.write("diravail=yes\r\n" + elsewhere.path().toUtf8() + "\r\n");
        } else {
            QFile user(userFile);
            QVERIFY(user.open(QIODevice::WriteOnly));
            user.write(saved);
        }
        // Done after the copy and the file beside it are in place, since nothing can be added to
        // the folder from here on.
        QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        // Gives the write permission back, without which the temporary folder could not be
        // removed. As a guard it also runs when a check leaves the function early, and, being
        // declared after folder, it runs before that one is destroyed.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(programFolder,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });

        // Starts the process on its own and not through run(), which is bound to the one copy in
        // m_programFolder, a folder that can be written.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        const QStringList arguments{QStringLiteral("drop"), QStringLiteral("GDI APC")};
        if (root) {
            // With these two capabilities out of the bounding set the child cannot gain them when
            // it is loaded, so the permissions bind it although it still runs as root.
            process.setProgram(QStringLiteral("setpriv"));
            process.setArguments(QStringList{QStringLiteral("--bounding-set=-dac_override,"
                                                            "-dac_read_search"),
                                             program} +
                                 arguments);
        } else {
            process.setProgram(program);
            process.setArguments(arguments);
        }
        process.start();
        // Must hold before the exit code is read, which has no meaning while the process runs.
        QVERIFY(process.waitForFinished(30000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), status);
        if (userFileBroken) {
            QVERIFY2(err.contains("The settings file " + userFile + " could not be read"),
                     qPrintable(err));
            QVERIFY(!elsewhere.hasScript());
        } else {
            // The script in the directory that the user's file names shows that this file was
            // found and read. Otherwise the program's errors are shown.
            QVERIFY2(game.hasScript(), qPrintable(err));
        }
#endif
    }

private:
    // Starts the program as run() does.
    void start(QProcess &process, const QStringList &arguments,
               const std::function<void(QProcess &)> &setup = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables a program that tried to open a window would fail at its start,
        // so a command that came to need a display would show up here.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        // Keeps the system's messages in English. The tests look for texts such as "File too
        // large" and "No space left on device".
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
#ifdef Q_OS_WIN
        // The copy finds the Qt and runtime libraries where Windows looks last: on the PATH.
        const QString builtFolder =
            QDir::toNativeSeparators(QFileInfo(QStringLiteral(TARVEX_PROGRAM)).absolutePath());
        environment.insert(QStringLiteral("PATH"),
                           builtFolder + u';' + environment.value(QStringLiteral("PATH")));
#endif
        process.setProcessEnvironment(environment);
        process.setProgram(m_program);
        process.setArguments(arguments);
        // Called last before the start, so that it may override what is set above: one test
        // changes the environment, another the program and its arguments. The call does not wait,
        // which lets parallelDrops() start two programs at once.
        if (setup)
            setup(process);
        process.start();
    }

    // The program runs with no display at all: a command must not need one. setup, when given,
    // prepares the process before it starts. A run that does not end within 30 s is killed and
    // counts as failed, as does one ended by a signal.
    Run run(const QStringList &arguments, const std::function<void(QProcess &)> &setup = {}) const
    {
        QProcess process;
        start(process, arguments, setup);
        Run result;
        // Leaves with the status -1 and empty texts. The destructor of process kills a program
        // that still runs. Output longer than a pipe holds is no trouble, as waitForFinished()
        // goes on reading while it waits.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.status = process.exitCode();
        // Lines as a script reads them: a Windows console program ends them with CR LF.
        result.out = QString::fromUtf8(process.readAllStandardOutput())
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The same for standard error, so that expected fragments can hold a plain line break on
        // each system.
        result.err = QString::fromUtf8(process.readAllStandardError())
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return result;
    }

    QString settingsPath() const
    {
        // Beside the copy and not beside the built program, so the tests neither read nor remove
        // settings that a developer has saved there.
        return m_programFolder.filePath(QStringLiteral("cnc_tarvex.cfg"));
    }

    // A copy of the program in a folder of its own, where it looks for the editor's settings.
    QTemporaryDir m_programFolder;
    // Set in initTestCase(), with the file name of the built program; start() runs this path
    // unless a setup replaces it.
    QString m_program;
};

// Makes a main() with QCoreApplication, so the test itself can run where there is no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
