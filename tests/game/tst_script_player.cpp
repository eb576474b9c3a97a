// The player against what the game does with a script: which commands create, attach, release,
// destroy or do nothing, in the game's order, and the words that say so.
#include "game/drop_report.h"
#include "game/play_texts.h"
#include "game/script_player.h"

#include "drop/script_lines.h"

#include "support/standard_header.h"

#include <QFile>
#include <QTest>

using namespace tarvex::game;
using tarvex::test::StandardHeader;

namespace {

// The header with the clearing run's release line.
const QByteArray ClearingRunHeader =
    "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
    "-1  Play_Animation,     1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0\r\n"
    "-1  Play_Audio,     \"C130_IDLE_02\", 1, \"Cargo\"\r\n"
    "-360    Destroy_Object,     1\r\n"
    "-1  Attach_To_Bone,     3, 1, \"cargo\"\r\n"
    "-180    Attach_To_Bone,     3, ;-1, \"cargo\"\r\n";

// The header as the drop engine writes it for a clearing run, each line ended as it writes it.
QByteArray engineClearingRunHeader()
{
    using namespace tarvex::drop::lines;
    // The row that plays this header ties the player to the engine: should the engine space its
    // release line differently, the player would no longer know it for a clearing run, and that
    // row would fail.
    const QStringList header =
        planeHeader(StandardPlaneModel, HangLine::Plain, ReleaseLine::ClearingRun);
    return (header.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The script the vehicle attach drop writes, as the drop engine's tests hold it.
QByteArray vehicleAttachScript()
{
    // A file that cannot be opened gives empty bytes here, not an end to the run; outcomes_data
    // checks for that before it uses them.
    QFile file(QFINDTESTDATA("../fixtures/vehicle_attach_buggy_turret.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A script whose bytes matter, from tests/game/fixtures.
QByteArray fixture(const char *name)
{
    // qFatal ends the whole test program, so a fixture that is not found cannot pass for an empty
    // script. The name is looked up next to this source file, under fixtures.
    QFile file(QFINDTESTDATA(QStringLiteral("fixtures/") + QLatin1StringView(name)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the fixture %s", name);
    return file.readAll();
}

// The single-drop block with its script lines at frame 1, and with them at frame 220.
const QByteArray SingleDropAtFrame1 = "-220 Create_Real_Object, 4, \"CnC_GDI_Orca\"\r\n"
                                      "-1  Attach_Script,      4, \"M02_Player_Vehicle\", \"5\"\r\n"
                                      "-220    Create_Real_Object, 6, \"CnC_GDI_Orca\"\r\n"
                                      "-250    Destroy_Object,     6\r\n";
// The script line now has the same time as the create line before it. Lines of equal time play in
// file order, so slot 4 is filled when the script is attached; at frame 1 it was still empty.
const QByteArray SingleDropAtFrame220 =
    "-220 Create_Real_Object, 4, \"CnC_GDI_Orca\"\r\n"
    "-220  Attach_Script,      4, \"M02_Player_Vehicle\", \"5\"\r\n"
    "-220    Create_Real_Object, 6, \"CnC_GDI_Orca\"\r\n"
    "-250    Destroy_Object,     6\r\n";

// The frame is given without its sign and the minus is added here, since a time without one is in
// seconds: 196 gives -196, which is 6.53 seconds.
QByteArray dropLine(int frame, const char *preset)
{
    return "-" + QByteArray::number(frame) + " Create_Real_Object, 8, \"" + preset +
           "\", 1, \"Cargo\"\r\n";
}

// Finds the step that plays a line, given its number in the file counted from 1. step.line is an
// index into script.lines and not that number. The reference points into play.steps, so the play
// must outlive it. A comment, a blank line or a time alone has no step, and asking for one ends
// the run.
const Step &stepOfLine(const Script &script, const Play &play, int number)
{
    for (const Step &step : play.steps) {
        if (script.lines.at(step.line).number == number)
            return step;
    }
    qFatal("no step plays line %d", number);
}

// Count drops of one item from the first frame on, spacing apart, after the standard header.
QByteArray standardDrop(const char *preset, int firstFrame, int spacing, int count)
{
    QByteArray bytes = StandardHeader;
    for (int i = 0; i < count; ++i)
        bytes += dropLine(firstFrame + i * spacing, preset);
    return bytes;
}

} // namespace

// Each test turns bytes into a Script with readScript, plays it with playScript and checks what
// comes out: the words for a step, the order of the steps, the objects and attachments, the counts
// or the rows. A Step refers to its line by index, so the functions that make words need the
// script beside the play.
class TestScriptPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one line of a script and the words for what it does. The whole script is
    // played, because the outcome of a line depends on what the lines that play before it left in
    // the slots.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("outcome");

        const QByteArray vehicleAttach = vehicleAttachScript();
        // An unread fixture would give a script without steps, and stepOfLine would then end the
        // whole run. This check fails one test instead.
        QVERIFY(!vehicleAttach.isEmpty());
        // clang-format off
        QTest::newRow("header: plane")                         << StandardHeader                                                                                               << 1  << "creates \"V_NOD_cargop_sm\" in slot 1";
        QTest::newRow("header: animation")                     << StandardHeader                                                                                               << 2  << "plays the animation \"V_NOD_cargop_sm.M_cargo-drop_sm\" on slot 1 (the plane)";
        QTest::newRow("header: sound")                         << StandardHeader                                                                                               << 3  << "plays the sound \"C130_IDLE_02\" at the \"Cargo\" bone of slot 1 (the plane)";
        QTest::newRow("header: plane destroyed")               << StandardHeader                                                                                               << 4  << "destroys slot 1 (the plane) at the end of frame 360";
        // The vehicle is put in slot 3 after the lines at time 0, so it is there at frame 1. This
        // line stands after the destroy line in the file but plays long before it, as time decides
        // and not place.
        QTest::newRow("header: vehicle hung")                  << StandardHeader                                                                                               << 5  << "attaches slot 3 (the bought vehicle) to the \"cargo\" bone of slot 1 (the plane)";
        QTest::newRow("header: vehicle released")              << StandardHeader                                                                                               << 6  << "releases slot 3 (the bought vehicle)";
        QTest::newRow("drop before frame 360")                 << StandardHeader + dropLine(359, "CnC_GDI_Humm-Vee")                                                           << 7  << "creates \"CnC_GDI_Humm-Vee\" in slot 8 at the \"Cargo\" bone of slot 1 (the plane)";
        // Destroying takes effect at the end of its frame. The drop at frame 360 plays after the
        // destroy line, which stands earlier in the file, and still finds the plane.
        QTest::newRow("drop at frame 360")                     << StandardHeader + dropLine(360, "CnC_GDI_Humm-Vee")                                                           << 7  << "creates \"CnC_GDI_Humm-Vee\" in slot 8 at the \"Cargo\" bone of slot 1 (the plane)";
        QTest::newRow("drop after frame 360")                  << StandardHeader + dropLine(361, "CnC_GDI_Humm-Vee")                                                           << 7  << "nothing (the host slot 1 is empty: the plane was destroyed at frame 360)";
        // Half a frame after the destroy line the plane counts as gone, but the text must add that
        // the server's frame rate decides it, which it does not say for a whole frame as in the
        // row above.
        QTest::newRow("drop within a frame after 360")         << StandardHeader + "-360.5 Create_Real_Object, 8, \"A\", 1, \"Cargo\"\r\n"                                   << 7  << "nothing (the host slot 1 is empty: the plane was destroyed at frame 360, less than a frame before this line, so the outcome depends on the server's frame rate)";
        // Filling a slot again does not remove the object that was in it. The slot only stops
        // naming it, so no later line can reach "A" through slot 8.
        QTest::newRow("drop refills slot 8")                   << StandardHeader + dropLine(196, "A") + dropLine(202, "B")                                                     << 8  << "creates \"B\" in slot 8 at the \"Cargo\" bone of slot 1 (the plane); slot 8 forgets \"A\" of line 7, which stays in the world";
        QTest::newRow("clearing run keeps the vehicle")        << ClearingRunHeader                                                                                            << 6  << "keeps the bought vehicle on the plane: clearing run";
        QTest::newRow("clearing run as the engine writes it")  << engineClearingRunHeader()                                                                                      << 6  << "keeps the bought vehicle on the plane: clearing run";
        // Only the blanks differ from the clearing run's line, and that alone changes the words.
        // The text to replace must match the header byte for byte, or replace changes nothing and
        // the row would play the plain clearing run.
        QTest::newRow("a ;-1 Tarvex did not write")            << QByteArray(ClearingRunHeader).replace("-180    Attach_To_Bone,     3, ;-1", "-180 Attach_To_Bone, 3, ;-1")          << 6  << "nothing (the host slot 0 is empty: nothing was created in it)";
        // The line put in front moves the release line from 6 to 7. The argument ;-1 reads as 0,
        // so with an object in slot 0 the vehicle really is attached there, and the words for a
        // clearing run would be false.
        QTest::newRow("clearing run's line, slot 0 filled")    << QByteArray("-1 Create_Object, 0, \"m\"\r\n") + ClearingRunHeader                                              << 7  << "attaches slot 3 (the bought vehicle) to the \"cargo\" bone of slot 0 (\"m\")";
        QTest::newRow("single drop: object")                   << StandardHeader + SingleDropAtFrame1                                                                          << 7  << "creates \"CnC_GDI_Orca\" in slot 4 at the airstrip";
        // Slot 4 is filled only at frame 220, so at frame 1 the script finds nothing to go on,
        // although its line stands after the create line in the file.
        QTest::newRow("single drop: script at frame 1")        << StandardHeader + SingleDropAtFrame1                                                                          << 8  << "nothing (slot 4 is empty: nothing was created in it)";
        QTest::newRow("single drop: twin")                     << StandardHeader + SingleDropAtFrame1                                                                          << 9  << "creates \"CnC_GDI_Orca\" in slot 6 at the airstrip";
        QTest::newRow("single drop: twin destroyed")           << StandardHeader + SingleDropAtFrame1                                                                          << 10 << "destroys slot 6 (\"CnC_GDI_Orca\") at the end of frame 250";
        QTest::newRow("single drop: script at frame 220")      << StandardHeader + SingleDropAtFrame220                                                                        << 8  << "attaches the script \"M02_Player_Vehicle\" to slot 4 (\"CnC_GDI_Orca\")";
        QTest::newRow("attach drop: hang")                     << vehicleAttach                                                                                                << 5  << "attaches slot 3 (the bought vehicle) to the \"cargo\" bone of slot 1 (the plane)";
        QTest::newRow("attach drop: main")                     << vehicleAttach                                                                                                << 7  << "creates \"CnC_Nod_Buggy\" in slot 4 at the airstrip";
        QTest::newRow("attach drop: turret")                   << vehicleAttach                                                                                                << 9  << "attaches slot 5 (\"Nod_Turret_MP\") to the \"turret\" bone of slot 4 (\"CnC_Nod_Buggy\")";
        QTest::newRow("slot filled twice")                     << QByteArray("-200 Create_Real_Object, 4, \"A\"\n-210 Create_Real_Object, 4, \"B\"\n")                         << 2  << "creates \"B\" in slot 4 at the airstrip; slot 4 forgets \"A\" of line 1, which stays in the world";
        // The destroy line reaches "B", the object the slot names at that time; "A" is out of its
        // reach.
        QTest::newRow("refilled slot destroys the new object") << QByteArray("-200 Create_Real_Object, 4, \"A\"\n-210 Create_Real_Object, 4, \"B\"\n-220 Destroy_Object, 4\n") << 3  << "destroys slot 4 (\"B\") at the end of frame 220";
        QTest::newRow("time 0 before the vehicle")             << QByteArray("0 Attach_Script, 3, \"x\"\n")                                                                    << 1  << "nothing (slot 3 is empty: the bought vehicle is put there only after the lines at time 0)";
        // A time that is no number reads as 0, so this line plays before the bought vehicle is
        // handed over and takes slot 3 first.
        QTest::newRow("time 0 takes slot 3")                   << QByteArray("x Create_Real_Object, 3, \"A\"\n")                                                               << 1  << "creates \"A\" in slot 3 at the airstrip";
        QTest::newRow("later line, earlier time")              << QByteArray("-200 Destroy_Object, 4\n-100 Create_Real_Object, 4, \"A\"\n")                                    << 1  << "destroys slot 4 (\"A\") at the end of frame 200";
        // One frame after the destroy line the slot is empty, and the words name the object that
        // was in it and the frame it went.
        QTest::newRow("destroyed object gone next frame")      << QByteArray("-100 Create_Real_Object, 4, \"A\"\n-200 Destroy_Object, 4\n-201 Attach_Script, 4, \"s\"\n")      << 3  << "nothing (slot 4 is empty: \"A\" was destroyed at frame 200)";
        QTest::newRow("slot out of range")                     << QByteArray("-1 Create_Real_Object, 40, \"A\"\n")                                                             << 1  << "creates \"A\" at the airstrip; slot 40 is outside 0 to 39, so it is kept in no slot and no line can name it";
        // A host outside the slots stops the create, while in the row above an object's own slot
        // outside them does not.
        QTest::newRow("host out of range")                     << QByteArray("-1 Create_Real_Object, 4, \"A\", 99, \"b\"\n")                                                   << 1  << "nothing (slot 99 is outside 0 to 39)";
        QTest::newRow("empty preset")                          << QByteArray("-1 Create_Real_Object, 4, \"\"\n")                                                               << 1  << "nothing (the preset name is empty)";
        QTest::newRow("unknown command")                       << QByteArray("-1 Fly_Away, 1\n")                                                                               << 1  << "nothing (no command name matches \"Fly_Away\")";
        // The 3 is not an argument, because arguments begin after the first comma. The slot is
        // therefore 0, which nothing has filled.
        QTest::newRow("no comma: slot 0")                      << QByteArray("-1 Destroy_Object 3\n")                                                                          << 1  << "nothing (slot 0 is empty: nothing was created in it)";
        // A known command whose effect is not modelled must not be called one that does nothing.
        QTest::newRow("not followed")                          << QByteArray("-1 Shake_Camera, 1, 2\n")                                                                        << 1  << "runs; Tarvex does not follow what Shake_Camera does";
        // Where the model once differed from the game, one row a fact, the smallest script.
        // 1. Bytes from 0x01 to 0x20 and from 0x80 up are blanks.
        QTest::newRow("0xA0 ends the time")                    << StandardHeader + fixture("time_ends_at_a0.txt")                                                              << 7  << "creates \"X\" in slot 8 at the \"Cargo\" bone of slot 1 (the plane)";
        QTest::newRow("0xE9 before an unquoted model")         << fixture("model_after_e9.txt")                                                                                << 1  << "creates \"plane\" in slot 2";
        // 2. A tab is a space, inside quotes too.
        QTest::newRow("tab inside quotes")                     << fixture("tab_in_quotes.txt")                                                                                 << 1  << "creates \"my plane\" in slot 1";
        // 3. A create at a slot outside 0 to 39 creates, in no slot.
        QTest::newRow("create at slot -1")                     << StandardHeader + "-196 Create_Real_Object, -1, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n"                      << 7  << "creates \"CnC_GDI_Humm-Vee\" at the \"Cargo\" bone of slot 1 (the plane); slot -1 is outside 0 to 39, so it is kept in no slot and no line can name it";
        QTest::newRow("slot -1 names nothing later")           << QByteArray("-1 Create_Real_Object, -1, \"A\"\n-2 Destroy_Object, -1\n")                                     << 2  << "nothing (slot -1 is outside 0 to 39)";
        // 4. Create_Object with an empty model creates.
        QTest::newRow("empty model still creates")             << QByteArray("-1 Create_Object, 5, \"\"\n")                                                                   << 1  << "creates a cinematic object without a model in slot 5";
        // The object without a model fills its slot like any other, so the animation has something
        // to play on. It is named by its empty model, as the empty quotes show.
        QTest::newRow("object without a model plays")          << QByteArray("-1 Create_Object, 5, \"\"\n-2 Play_Animation, 5, \"a\"\n")                                      << 2  << "plays the animation \"a\" on slot 5 (\"\")";
        // 5. The game runs no line at 999,000 seconds or later.
        QTest::newRow("at 999000 seconds: never")              << QByteArray("999000 Create_Real_Object, 4, \"A\"\n")                                                          << 1  << "nothing (the game runs no line at 999000 seconds or later)";
        // One second below the limit still runs, so the limit itself is the first time that does
        // not.
        QTest::newRow("just before: runs")                     << QByteArray("998999 Create_Real_Object, 4, \"A\"\n")                                                          << 1  << "creates \"A\" in slot 4 at the airstrip";
        // 6. Move_Slot, new, old.
        QTest::newRow("move: the object moves")                << QByteArray("-1 Create_Real_Object, 5, \"A\"\n-2 Move_Slot, 6, 5\n")                                        << 2  << "moves slot 5 (\"A\") into slot 6";
        // Frame 3 finds "A" in slot 6 after the move at frame 2. With no bone given, the object is
        // made at the host itself, and the words name no bone.
        QTest::newRow("move: the new slot names it")           << QByteArray("-1 Create_Real_Object, 5, \"A\"\n-2 Move_Slot, 6, 5\n-3 Create_Real_Object, 8, \"B\", 6\n")  << 3  << "creates \"B\" in slot 8 at slot 6 (\"A\")";
        // The same script with the old slot as host: the words must blame the move and not say
        // that slot 5 never held anything.
        QTest::newRow("move: the old slot is empty")           << QByteArray("-1 Create_Real_Object, 5, \"A\"\n-2 Move_Slot, 6, 5\n-3 Create_Real_Object, 8, \"B\", 5\n")  << 3  << "nothing (the host slot 5 is empty: Move_Slot on line 2 emptied it)";
        // A move fills its new slot as a create does, so the object that was there is forgotten
        // and not destroyed.
        QTest::newRow("move: the new slot forgets")            << QByteArray("-1 Create_Real_Object, 5, \"A\"\n-1 Create_Real_Object, 6, \"B\"\n-2 Move_Slot, 6, 5\n")     << 3  << "moves slot 5 (\"A\") into slot 6; slot 6 forgets \"B\" of line 2, which stays in the world";
        // Carried out as a plain move, this would fill the slot and then empty it, and "A" would
        // be lost from slot 5.
        QTest::newRow("move into itself")                      << QByteArray("-1 Create_Real_Object, 5, \"A\"\n-2 Move_Slot, 5, 5\n")                                        << 2  << "nothing (it moves slot 5 into itself)";
        QTest::newRow("move from slot 40")                     << QByteArray("-2 Move_Slot, 5, 40\n")                                                                          << 1  << "nothing (slot 40 is outside 0 to 39)";
        // A create that creates nothing leaves its slot as it was: what acts on an empty one lands on the object that never came to be.
        QTest::newRow("script on an object never created")     << QByteArray("-1 Create_Real_Object, 4, \"\"\n-2 Attach_Script, 4, \"s\"\n")                                << 2  << "nothing (slot 4 is empty: the object of line 1 was never created)";
        QTest::newRow("drop on a plane never created")         << QByteArray("-1 Create_Real_Object, 1, \"p\", 9, \"b\"\n-2 Create_Real_Object, 8, \"A\", 1, \"Cargo\"\n") << 2  << "nothing (the host slot 1 is empty: the object of line 1 was never created)";
        // Slot 4 has two reasons to be empty: "A" was destroyed at frame 2, and the create at
        // frame 3 failed. The later one is given.
        QTest::newRow("never created, then destroyed")         << QByteArray("-1 Create_Real_Object, 4, \"A\"\n-2 Destroy_Object, 4\n-3 Create_Real_Object, 4, \"\"\n-4 Attach_Script, 4, \"s\"\n") << 4 << "nothing (slot 4 is empty: the object of line 3 was never created)";
        // The failed create must not empty the slot or cover what is in it, so the script still
        // goes to "A".
        QTest::newRow("never created, slot still full")        << QByteArray("-1 Create_Real_Object, 4, \"A\"\n-2 Create_Real_Object, 4, \"\"\n-3 Attach_Script, 4, \"s\"\n")   << 3  << "attaches the script \"s\" to slot 4 (\"A\")";
        QTest::newRow("never created, then moved into")        << QByteArray("-1 Create_Real_Object, 4, \"\"\n-1 Create_Real_Object, 5, \"A\"\n-2 Move_Slot, 4, 5\n-3 Move_Slot, 6, 4\n-4 Attach_Script, 4, \"s\"\n") << 5 << "nothing (slot 4 is empty: Move_Slot on line 4 emptied it)";
        // 7. Host slot 40 reads past the slots: the object is made at the cinematic controller.
        QTest::newRow("host slot 40: the controller")          << QByteArray("-1 Create_Real_Object, 8, \"A\", 40, \"Cargo\"\n")                                              << 1  << "creates \"A\" in slot 8 at the cinematic controller (the host slot 40 reads past the 40 slots)";
        // 8. Play_Audio with a host outside 0 to 39 plays a 2D sound.
        QTest::newRow("sound without a host")                  << QByteArray("-1 Play_Audio, \"S\", 45, \"b\"\n")                                                             << 1  << "plays the sound \"S\" without a host, as a 2D sound: the host slot 45 is outside 0 to 39";
        // 9. No comma after the command: it runs with empty arguments, every number 0.
        QTest::newRow("no comma: destroys slot 0")             << QByteArray("-1 Create_Real_Object, 0, \"A\"\n-2 Destroy_Object\n")                                         << 2  << "destroys slot 0 (\"A\") at the end of frame 2";
        // All arguments are empty, so the slot reads as 0 and the model as an empty name, which
        // still creates an object.
        QTest::newRow("no comma: creates in slot 0")           << QByteArray("-1 Create_Object\n")                                                                            << 1  << "creates a cinematic object without a model in slot 0";
        // 10. A time too small for a float is 0: it runs before the vehicle is in slot 3.
        QTest::newRow("1e-50 seconds: time 0")                 << QByteArray("1e-50 Attach_Script, 3, \"x\"\n")                                                                << 1  << "nothing (slot 3 is empty: the bought vehicle is put there only after the lines at time 0)";
        // 11. The bought vehicle goes into slot 3 only when it is empty.
        QTest::newRow("slot 3 filled at time 0")               << QByteArray("0 Create_Real_Object, 3, \"A\"\n-5 Attach_Script, 3, \"s\"\n")                                 << 2  << "attaches the script \"s\" to slot 3 (\"A\")";
        // A destroyed object keeps its slot taken for the hand-over: the vehicle is refused.
        QTest::newRow("slot 3's object destroyed at time 0")   << QByteArray("0 Create_Real_Object, 3, \"A\"\n0 Destroy_Object, 3\n-5 Attach_Script, 3, \"s\"\n")              << 3  << "nothing (slot 3 is empty: \"A\" was destroyed at frame 0)";
        // The move at time 0 carries a dead object into slot 3, and it holds the slot against the
        // bought vehicle just as one created there would. The words name "m", the object that was
        // moved in.
        QTest::newRow("dead object moved into slot 3")         << QByteArray("0 Create_Object, 1, \"p\"\n0 Create_Object, 5, \"m\"\n0 Destroy_Object, 5\n0 Move_Slot, 3, 5\n-5 Attach_To_Bone, 3, 1, \"cargo\"\n") << 5 << "nothing (slot 3 is empty: \"m\" was destroyed at frame 0)";
        QTest::newRow("slot 3 destroyed, then filled again")   << QByteArray("0 Create_Real_Object, 3, \"A\"\n0 Destroy_Object, 3\n-2 Create_Real_Object, 3, \"B\"\n-5 Attach_Script, 3, \"s\"\n") << 4 << "attaches the script \"s\" to slot 3 (\"B\")";
        // The line ends after the host slot, so the bone is empty and is left out of the words.
        QTest::newRow("empty bone")                            << QByteArray("-1 Create_Object, 1, \"m\"\n-2 Create_Real_Object, 8, \"x\", 1\n")                               << 2  << "creates \"x\" in slot 8 at slot 1 (the plane)";
        // Names come from the script and may look like a placeholder of QString::arg. In a chain
        // of arg calls, a later value would be put into the name in place of its %1.
        QTest::newRow("preset holding %1")                     << QByteArray("-1 Create_Real_Object, 8, \"x%1\"\n")                                                           << 1  << "creates \"x%1\" in slot 8 at the airstrip";
        // Here the host slot 45 is the value that would land inside the name, giving "S45" in
        // place of "S%1".
        QTest::newRow("sound holding %1")                      << QByteArray("-1 Play_Audio, \"S%1\", 45, \"b\"\n")                                                           << 1  << "plays the sound \"S%1\" without a host, as a 2D sound: the host slot 45 is outside 0 to 39";
        // clang-format on
    }

    // The line number is looked up among the steps and not used as an index, since the steps are
    // in playing order and some lines have none.
    void outcomes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, outcome);
        const Script script = readScript(bytes);
        const Play play = playScript(script);
        QCOMPARE(outcomeText(script, play, stepOfLine(script, play, line)), outcome);
    }

    // Lines play in time order; times equal as the game's floats keep file order; comments,
    // blank lines and lines of a time alone do not play.
    void playingOrder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("numbers"); // the lines, in playing order

        // 20 lines at one time among lines at others: a sort that keeps the order of equal
        // items only for 16 or fewer of them would not.
        QByteArray crowd;
        // crowdOrder takes the odd lines, at frame 5, and crowdLate the even ones, at frame 3.
        // Each list holds 20 numbers in file order, and crowdLate is the one that plays first.
        QList<int> crowdOrder, crowdLate;
        for (int i = 1; i <= 40; ++i) {
            crowd += (i % 2 ? "-5" : "-3") + QByteArray(" Destroy_Object, ") +
                     QByteArray::number(i % SlotCount) + "\r\n";
            (i % 2 ? crowdOrder : crowdLate) << i;
        }
        // So many lines that they are sorted by the bits of their times: frames from 2,000 down,
        // each twice, and at 100 all the even lines.
        QByteArray many;
        QList<int> manyOrder;
        QList<int> atHundred;
        for (int i = 1; i <= 1200; ++i) {
            // Odd lines fall at 1999, 1997 and so on down to 801, one line to a frame. The 600
            // even lines share frame 100, ahead of all of those.
            const int frame = i % 2 ? 2000 - i : 100;
            many += '-' + QByteArray::number(frame) + " Destroy_Object, 1\r\n";
            if (i % 2 == 0)
                atHundred << i;
        }
        manyOrder << atHundred;
        for (int i = 1199; i >= 1; i -= 2)
            manyOrder << i;
        // clang-format off
        QTest::newRow("time order")                    << QByteArray("-20 Destroy_Object, 1\r\n; comment\r\n\r\n1 Destroy_Object, 2\r\n-10 Destroy_Object, 3\r\n-20 Destroy_Object, 4\r\nx Destroy_Object, 5\r\n-0.5 Destroy_Object, 6\r\n-7\r\n") << QList<int>{7, 8, 5, 1, 6, 4};
        QTest::newRow("equal floats keep file order")  << QByteArray("-180 Destroy_Object, 1\r\n5.9999999 Destroy_Object, 2\r\n")                                                                   << QList<int>{1, 2};
        QTest::newRow("1e-50 runs with time 0")        << QByteArray("1e-50 Destroy_Object, 1\r\n0 Destroy_Object, 2\r\n")                                                                           << QList<int>{1, 2};
        // The even lines, at frame 3, come before the odd ones, at frame 5, and each group must
        // keep its file order.
        QTest::newRow("20 lines at one time")          << crowd                                                                                                                                    << crowdLate + crowdOrder;
        QTest::newRow("1,200 lines")                   << many                                                                                                                                     << manyOrder;
        // clang-format on
    }

    void playingOrder()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, numbers);
        const Script script = readScript(bytes);
        const Play play = playScript(script);
        QList<int> played;
        for (const Step &step : play.steps)
            played << script.lines.at(step.line).number;
        QCOMPARE(played, numbers);
    }

    // What the timeline draws: the plane's life, the vehicle hanging and released, the drops.
    void planeAndVehicle()
    {
        {
            // "A" falls while the plane is there and "B" at frame 400, after it is gone. "B" must
            // therefore not be among the objects.
            const Script script =
                readScript(StandardHeader + dropLine(196, "A") + dropLine(400, "B"));
            const Play play = playScript(script);
            // The bought vehicle comes first: the game puts it in slot 3 after the lines at time 0.
            QCOMPARE(play.objects.size(), 3); // bought vehicle, plane, A
            // The numbers that link objects here are indexes into play.objects and not slots: the
            // vehicle sits in slot 3 but has index 0.
            QCOMPARE(play.boughtVehicle, 0);
            QVERIFY(play.objects.at(0).isBoughtVehicle());
            const GameObject &plane = play.objects.at(1);
            QVERIFY(plane.isPlane());
            QCOMPARE(frameText(plane.createdAt), "1");
            QCOMPARE(frameText(plane.destroyedAt), "360");
            // Index 1 is the plane, which is also in slot 1 here, so the two numbers agree by
            // chance.
            QCOMPARE(play.objects.at(2).host, 1);
            QCOMPARE(play.attachments.size(), 1);
            const Attachment &hang = play.attachments.at(0);
            QCOMPARE(hang.object, play.boughtVehicle);
            QCOMPARE(hang.host, 1);
            QCOMPARE(frameText(hang.from), "1");
            QCOMPARE(frameText(hang.to), "180");
            // releasedBy is again an index into script.lines, so the number in the file is read
            // through it.
            QCOMPARE(script.lines.at(hang.releasedBy).number, 6);
        }
        {
            // The clearing run: the vehicle hangs until the plane is gone, never released.
            const Script script = readScript(ClearingRunHeader);
            const Play play = playScript(script);
            QCOMPARE(play.attachments.size(), 1);
            QCOMPARE(frameText(play.attachments.at(0).to), "360");
            // Here -1 stands for no releasing line, so releasedBy must be checked before it is
            // used as an index.
            QCOMPARE(play.attachments.at(0).releasedBy, -1);
        }
    }

    // The counts cover the whole script, the header included. The plane counts as an object
    // created, while the bought vehicle does not, since no line creates it.
    void summaries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("summary");

        // clang-format off
        QTest::newRow("header")                 << StandardHeader                                                    << "1 object created, 0 commands do nothing, 0 lines misread";
        // The 13th launcher falls at 203 + 12 * 13 = 359 and the 14th at 372. Thirteen launchers
        // and the plane make 14 objects, and the other 37 creates find no plane.
        QTest::newRow("50 launchers")           << standardDrop("CnC_Nod_SSM_Launcher", 203, 13, 50)                 << "14 objects created, 37 commands do nothing, 0 lines misread";
        // 28 drops and the plane are created, and the last two drops come too late.
        QTest::newRow("30 Humm-Vees")           << standardDrop("CnC_GDI_Humm-Vee", 196, 6, 30)                      << "29 objects created, 2 commands do nothing, 0 lines misread";
        // The release line that keeps the vehicle on counts neither as doing nothing nor as
        // misread, since it is what a clearing run is meant to do.
        QTest::newRow("clearing run")           << ClearingRunHeader                                                 << "1 object created, 0 commands do nothing, 0 lines misread";
        // With other blanks the same line is no longer taken for a clearing run, so it counts both
        // as a command that does nothing and as a misread line.
        QTest::newRow("a ;-1 Tarvex did not write") << QByteArray(ClearingRunHeader).replace("-180    Attach_To_Bone,     3, ;-1", "-180 Attach_To_Bone, 3, ;-1") << "1 object created, 1 command does nothing, 1 line misread";
        QTest::newRow("slot 3 filled at time 0") << QByteArray("0 Create_Real_Object, 3, \"A\"\n")                               << "1 object created, 0 commands do nothing, 0 lines misread; the bought vehicle is not in slot 3: line 1 filled it first";
        QTest::newRow("slot 3 destroyed at time 0") << QByteArray("0 Create_Real_Object, 3, \"A\"\n0 Destroy_Object, 3\n")    << "1 object created, 0 commands do nothing, 0 lines misread; the bought vehicle is not in slot 3: line 1 filled it first, and its object, destroyed by line 2, still holds the slot";
        // A time without a command is neither a command that does nothing nor a misreading.
        QTest::newRow("a time alone")           << QByteArray("-1\r\n")                                                            << "0 objects created, 0 commands do nothing, 0 lines misread";
        // The plane, the object and its twin are created. The one command that does nothing is the
        // script line at frame 1, which plays before slot 4 is filled.
        QTest::newRow("single drop at frame 1") << StandardHeader + SingleDropAtFrame1                               << "3 objects created, 1 command does nothing, 0 lines misread";
        QTest::newRow("NUL ends the reading")   << StandardHeader + QByteArray("\0\r\n-1 Destroy_Object, 1\r\n", 25) << "1 object created, 0 commands do nothing, 1 line misread; the reading ends at line 7, which begins with a NUL byte (1 line not read)";
        QTest::newRow("empty")                  << QByteArray()                                                      << "0 objects created, 0 commands do nothing, 0 lines misread";
        // clang-format on
    }

    void summaries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, summary);
        const Script script = readScript(bytes);
        QCOMPARE(summaryText(playScript(script).summary), summary);
    }

    void dropWarnings_data()
    {
        // firstLine is where the drops asked for begin. The lines before it are still played,
        // since they decide whether the plane is there, but their creates are not counted.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("appear");
        QTest::addColumn<QString>("warning");

        // clang-format off
        QTest::newRow("50 launchers")             << standardDrop("CnC_Nod_SSM_Launcher", 203, 13, 50)                << 7 << 50 << 13 << "Only 13 of the 50 drops will appear in the game: the plane is gone after frame 360.";
        QTest::newRow("30 Humm-Vees")             << standardDrop("CnC_GDI_Humm-Vee", 196, 6, 30)                     << 7 << 30 << 28 << "Only 28 of the 30 drops will appear in the game: the plane is gone after frame 360.";
        QTest::newRow("all appear")               << standardDrop("CnC_GDI_Humm-Vee", 196, 6, 2)                      << 7 << 2  << 2  << "";
        QTest::newRow("none appear")              << standardDrop("CnC_GDI_Humm-Vee", 400, 6, 2)                      << 7 << 2  << 0  << "None of the 2 drops will appear in the game: the plane is gone after frame 360.";
        QTest::newRow("appended after the plane") << standardDrop("CnC_GDI_Humm-Vee", 196, 6, 2) + dropLine(400, "x") << 9 << 1  << 0  << "The drop will not appear in the game: the plane is gone after frame 360.";
        // The reason given is that of the failed drop itself and not the plane's end, which has
        // nothing to do with it.
        QTest::newRow("host out of range")        << StandardHeader + "-200 Create_Real_Object, 8, \"x\", 50\r\n"     << 7 << 1  << 0  << "The drop will not appear in the game: slot 50 is outside 0 to 39.";
        // Slot 50 is the object's own slot this time. The object is created though no slot keeps
        // it, so it counts as appearing and there is no warning.
        QTest::newRow("slot out of range appears") << StandardHeader + "-200 Create_Real_Object, 50, \"x\"\r\n"       << 7 << 1  << 1  << "";
        // clang-format on
    }

    void dropWarnings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, firstLine);
        QFETCH(int, asked);
        QFETCH(int, appear);
        QFETCH(QString, warning);
        const Script script = readScript(bytes);
        const Play play = playScript(script);
        // Counts from the first line asked for to the end of the script. The same count then gives
        // dropWarning its numbers.
        const DropCount count = countDrops(script, play, firstLine, int(script.lines.size()));
        QCOMPARE(count.asked, asked);
        QCOMPARE(count.appear, appear);
        // The warning is empty when every drop asked for appears.
        QCOMPARE(dropWarning(script, play, count), warning);
    }

    // The six columns of one row, as the window and the command line show them.
    void rowTexts()
    {
        const Script script = readScript(ClearingRunHeader + dropLine(196, "A"));
        const Play play = playScript(script);
        QCOMPARE(rowHeaders(),
                 (QStringList{"Frame", "Seconds", "Line", "Command", "Arguments", "What happens"}));

        // The name is qualified because this test method is also called rowTexts and would hide
        // the function.
        const RowTexts release = tarvex::game::rowTexts(script, play, stepOfLine(script, play, 6));
        QCOMPARE(release.frame, "180");
        // 180 frames at 30 a second are 6 seconds, shown with two decimals.
        QCOMPARE(release.seconds, "6.00");
        QCOMPARE(release.line, "6");
        QCOMPARE(release.command, "Attach_To_Bone");
        // An argument the game reads otherwise than it is written is shown with both readings,
        // here the text ;-1 and the 0 it becomes.
        QCOMPARE(release.arguments, "3, ;-1 \u2192 0, \"cargo\"");
        // The clearing run is what the user chose: neither a command that does nothing nor a
        // misreading.
        QVERIFY(!release.doesNothing);
        QVERIFY(!release.misread);
        QCOMPARE(release.whatHappens(), "keeps the bought vehicle on the plane: clearing run");

        const RowTexts drop = tarvex::game::rowTexts(script, play, stepOfLine(script, play, 7));
        QCOMPARE(drop.frame, "196");
        // 196 / 30 is 6.533, shown as 6.53.
        QCOMPARE(drop.seconds, "6.53");
        QCOMPARE(drop.arguments, "8, \"A\", 1, \"Cargo\"");
        QVERIFY(!drop.doesNothing);
        QVERIFY(!drop.misread);
    }

    // The rows made one after another, the texts of repeated lines made once, are the rows made
    // alone: a line that repeats another but for its time shows its own time and line, and a line
    // that differs from one met before in any byte after its time shows its own texts.
    void rowsMadeInTurn_data()
    {
        // The rows go after a memory of texts already made: lines that may share them, lines that
        // look alike but must not, and more different lines than it holds.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("repeated but for the time") << QByteArray(
            ClearingRunHeader + dropLine(196, "A") + dropLine(202, "A") + dropLine(208, "A"));
        // Each drop differs from the first in one thing: the name, the slot, or a second blank
        // before the slot. The last repeats the first after the others have come between.
        QTest::newRow("another name, another slot, another blank")
            << QByteArray(StandardHeader + dropLine(196, "A") + dropLine(202, "B") +
                          "-208 Create_Real_Object, 9, \"A\", 1, \"Cargo\"\r\n"
                          "-214 Create_Real_Object,  8, \"A\", 1, \"Cargo\"\r\n" +
                          dropLine(220, "A"));
        QTest::newRow("the same arguments after another command")
            << QByteArray("-1 Create_Object, 1, \"x\"\r\n-2 Destroy_Object, 1\r\n"
                          "-3 Create_Object, 1, \"x\"\r\n-4 Create_Obj, 1, \"x\"\r\n"
                          "-5 Destroy_Object, 1\r\n-6 Destroy_Object, 1x\r\n");
        // Nine different items pass before "A" comes back at frame 250, with eight others since it
        // was last seen. Its texts must be right whether they were kept or are made anew.
        QTest::newRow("more lines than are remembered") << QByteArray(
            StandardHeader + dropLine(196, "A") + dropLine(202, "B") + dropLine(208, "C") +
            dropLine(214, "D") + dropLine(220, "E") + dropLine(226, "F") + dropLine(232, "G") +
            dropLine(238, "H") + dropLine(244, "I") + dropLine(250, "A") + dropLine(256, "J"));
        QTest::newRow("letters of the code page") << fixture("model_after_e9.txt");
    }
    void rowsMadeInTurn()
    {
        QFETCH(QByteArray, bytes);
        const Script script = readScript(bytes);
        const Play play = playScript(script);
        // Without steps the loop below would not run, and the test would pass with nothing
        // checked.
        QVERIFY(!play.steps.isEmpty());
        // Puts all the fields of a row into one list, so that one comparison covers them and shows
        // the first that differs. The two flags become "0" or "1".
        const auto texts = [](const RowTexts &row) {
            return QStringList{row.frame,
                               row.seconds,
                               row.line,
                               row.command,
                               row.arguments,
                               row.outcome,
                               row.misreadings,
                               QString::number(row.doesNothing),
                               QString::number(row.misread)};
        };
        // Each maker is used through one method only, for all steps in playing order. What one
        // method remembers thus cannot help or spoil another.
        RowTextMaker leading(script, play);
        RowTextMaker rows(script, play);
        RowTextMaker sizes(script, play);
        RowTextMaker printed(script, play);
        // The steps are taken in order, because the makers are meant to be asked for one row after
        // another.
        for (qsizetype index = 0; index < play.steps.size(); ++index) {
            const Step &step = play.steps.at(index);
            // The leading columns need no play: frame, seconds, line, command and arguments follow
            // from the script and the step alone.
            const RowTexts row = leadingRowTexts(script, step);
            QCOMPARE(texts(leading.leading(step)), texts(row));
            // The row made alone is the measure for all the others, as it has no earlier row to
            // take texts from.
            const RowTexts whole = tarvex::game::rowTexts(script, play, step);
            QCOMPARE(texts(rows.row(step)), texts(whole));
            // The lengths of the five leading columns, in the order in which leadingSizes gives
            // them.
            const std::array<qsizetype, 5> expected{row.frame.size(), row.seconds.size(),
                                                    row.line.size(), row.command.size(),
                                                    row.arguments.size()};
            QCOMPARE(sizes.leadingSizes(index), expected);
            // Rows printed one by one: what happens is appended to the text given.
            QString whatHappens = QStringLiteral("before: ");
            // The text already in whatHappens must stay in front of what is added; a method that
            // assigned to it would lose "before: ".
            const RowTextMaker::RowInTurn inTurn = printed.row(index, whatHappens);
            QCOMPARE(whatHappens, QStringLiteral("before: ") + whole.whatHappens());
            RowTexts seen;
            seen.frame = inTurn.leading[0].toString();
            seen.seconds = inTurn.leading[1].toString();
            seen.line = inTurn.leading[2].toString();
            seen.command = inTurn.leading[3].toString();
            seen.arguments = inTurn.leading[4].toString();
            // The row in turn gives these two only as part of whatHappens, which was compared
            // above. They are taken from the row made alone so that the lists match in length, and
            // the comparison below tests the other fields.
            seen.outcome = whole.outcome;
            seen.misreadings = whole.misreadings;
            seen.doesNothing = inTurn.doesNothing;
            seen.misread = inTurn.misread;
            QCOMPARE(texts(seen), texts(whole));
        }
    }
};

// Gives the test a main function with a QCoreApplication, so it runs without a display.
QTEST_GUILESS_MAIN(TestScriptPlayer)
#include "tst_script_player.moc"
