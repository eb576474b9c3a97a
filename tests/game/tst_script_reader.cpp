// The reader against what the game reads of a line: one row per fact of how the game reads a
// cinematic script.
#include "game/line_reading.h"
#include "game/play_texts.h"
#include "game/script_reader.h"

#include <QFile>
#include <QTest>

#include <algorithm>

using namespace tarvex::game;

namespace {

// Feeds small scripts, as raw bytes, to readScript and checks how one chosen line comes back: its
// kind, time, command, arguments and findings. The helpers in the unnamed namespace turn the
// reader's enums and ranges into text and byte arrays, so that a table row can state what it
// expects and a failed comparison prints something readable. A test with a _data partner runs once
// for each row and fetches the columns by name. Other tests check the sentences shown for
// misreadings, the order of lines, and the byte counter against a plain count.
QString kindName(LineKind kind)
{
    switch (kind) {
    case LineKind::Blank:
        return QStringLiteral("blank");
    case LineKind::Comment:
        return QStringLiteral("comment");
    case LineKind::TimeOnly:
        return QStringLiteral("time only");
    case LineKind::Command:
        return QStringLiteral("command");
    case LineKind::Ignored:
        return QStringLiteral("ignored");
    case LineKind::Unread:
        return QStringLiteral("unread");
    }
    // Reached only by a value outside the cases above. With no default in the switch, a compiler
    // that checks enum switches can point out a kind added later; until then such a kind gives a
    // null string, which matches no row.
    return {};
}

// The strings repeat the enumerators' spelling because the findings column holds them as text: a
// renamed enumerator needs its string changed here and in the rows.
QString misreadingName(Misreading what)
{
    switch (what) {
    case Misreading::Cut:
        return QStringLiteral("Cut");
    case Misreading::CutAtNul:
        return QStringLiteral("CutAtNul");
    case Misreading::EndsReading:
        return QStringLiteral("EndsReading");
    case Misreading::TimeNotANumber:
        return QStringLiteral("TimeNotANumber");
    case Misreading::UnknownCommand:
        return QStringLiteral("UnknownCommand");
    case Misreading::CommandRunsOn:
        return QStringLiteral("CommandRunsOn");
    case Misreading::MissingComma:
        return QStringLiteral("MissingComma");
    case Misreading::MissingArgument:
        return QStringLiteral("MissingArgument");
    case Misreading::UnclosedQuote:
        return QStringLiteral("UnclosedQuote");
    case Misreading::InnerQuote:
        return QStringLiteral("InnerQuote");
    case Misreading::NotANumber:
        return QStringLiteral("NotANumber");
    case Misreading::SlotOutOfRange:
        return QStringLiteral("SlotOutOfRange");
    case Misreading::ReadAsBlank:
        return QStringLiteral("ReadAsBlank");
    case Misreading::TabRead:
        return QStringLiteral("TabRead");
    }
    return {};
}

// "NotANumber@1 SlotOutOfRange@0": each finding, with its argument (0-based) if it has one.
QString findingNames(const Script &script, const Line &line)
{
    // Keeps the order in which the script gives the findings, and the rows depend on it: "Cut
    // UnclosedQuote@1" does not match the same two the other way round.
    QStringList names;
    for (const Finding &finding : script.findingsOf(line)) {
        QString name = misreadingName(finding.what);
        // A negative argument marks a finding about the line as a whole, such as Cut or
        // MissingComma, which gets no suffix. 0 is a real argument, the first after the command,
        // so the comparison has to include it.
        if (finding.argument >= 0)
            name += u'@' + QString::number(finding.argument);
        names << name;
    }
    return names.join(u' ');
}

// The script that holds the line must be the one passed in, since the bytes are looked up through
// it. The quotes around an argument are gone by then: "M00" in quotes comes back as M00. The
// result stays bytes and not a QString, so that values such as 0xC4 or 0x7F are compared without
// any decoding.
QByteArrayList argumentTexts(const Script &script, const Line &line)
{
    QByteArrayList texts;
    for (const Argument &argument : script.argumentsOf(line))
        texts << script.view(argument.text(line)).toByteArray();
    return texts;
}

// 22 bytes long, ending in the opening quote of the second argument. The rows about the 199-byte
// limit count on this length, so a change here must be carried into their fill lengths.
const QByteArray CreateObjectStart = "-1 Create_Object, 1, \"";

// A script whose bytes matter, from tests/game/fixtures.
QByteArray fixture(const char *name)
{
    // QFINDTESTDATA looks in several places, the directory of the test's source among them, so the
    // test does not depend on the working directory. A file that is not found gives an empty path,
    // and the open below then fails.
    QFile file(QFINDTESTDATA(QStringLiteral("fixtures/") + QLatin1StringView(name)));
    // qFatal ends the whole program. The fixtures are read while the rows are being built, and an
    // empty script put in a fixture's place would only show up later as a puzzling mismatch.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the fixture %s", name);
    // The file was opened without the Text flag, so carriage returns and control bytes arrive as
    // they are stored.
    return file.readAll();
}

} // namespace

class TestScriptReader : public QObject
{
    Q_OBJECT

private slots:
    // Values are streamed into a row in the order the columns are added here, and readsLines
    // fetches them by the same names and types; a new column needs a value in every row and a
    // QFETCH there.
    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Blank, comment and unread lines count too, since they stay in the script's list.
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("which"); // the line (1-based) whose reading is checked
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("frame"); // as the window shows it
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QString>("findings");

        // The start's 22 bytes, 176 letters and the closing quote make 199, the most that is kept.
        // One letter more, as in tooLong, moves the closing quote to place 200, where it is lost.
        const QByteArray fits = CreateObjectStart + QByteArray(176, 'a') + '"';    // 199 bytes
        const QByteArray tooLong = CreateObjectStart + QByteArray(177, 'a') + '"'; // 200 bytes
        // 22 + 300 + 4 = 326 bytes, so both the closing quote and the argument after it lie past
        // the limit.
        const QByteArray farTooLong = CreateObjectStart + QByteArray(300, 'a') + "\", 5";

        // clang-format off
        // Lines: a line ends at a line feed, and only there.
        QTest::newRow("line feed ends a line")             << QByteArray("-1 Destroy_Object, 1\n-2 Destroy_Object, 2")   << 2 << 2 << "command" << "2" << "Destroy_Object" << QByteArrayList{"2"}                         << "";
        QTest::newRow("final line feed adds no line")      << QByteArray("-1 Destroy_Object, 1\r\n")                     << 1 << 1 << "command" << "1" << "Destroy_Object" << QByteArrayList{"1"}                         << "";
        // The carriage return sits in the middle of an argument, where it is not trimmed. The
        // first argument therefore runs on to the next comma, takes in the second command, and is
        // no number. The surplus argument "2" brings no finding.
        QTest::newRow("lone carriage return ends no line") << QByteArray("-1 Destroy_Object, 1\r-2 Destroy_Object, 2\n") << 1 << 1 << "command" << "1" << "Destroy_Object" << QByteArrayList{"1\r-2 Destroy_Object", "2"} << "NotANumber@0";
        // Only the first 199 bytes of a line are kept.
        QTest::newRow("199 bytes kept whole")            << fits + "\r\n"                         << 1 << 1 << "command" << "1" << "Create_Object"  << QByteArrayList{"1", QByteArray(176, 'a')} << "";
        // Two findings come from one cause: the cut takes the closing quote away, so the 177
        // letters that are left run to the end of the kept bytes.
        QTest::newRow("200th byte thrown away")          << tooLong + "\r\n"                      << 1 << 1 << "command" << "1" << "Create_Object"  << QByteArrayList{"1", QByteArray(177, 'a')} << "Cut UnclosedQuote@1";
        QTest::newRow("rest of a long line thrown away") << farTooLong + "\n-2 Destroy_Object, 1" << 2 << 1 << "command" << "1" << "Create_Object"  << QByteArrayList{"1", QByteArray(177, 'a')} << "Cut UnclosedQuote@1";
        // The reading must pick up again after the line feed and not at byte 200; otherwise the
        // thrown-away rest would be counted as a line of its own.
        QTest::newRow("line after a long line read")     << farTooLong + "\n-2 Destroy_Object, 1" << 2 << 2 << "command" << "2" << "Destroy_Object" << QByteArrayList{"1"}                       << "";
        // A line that begins with a NUL byte ends the reading.
        QTest::newRow("NUL line ends the reading")      << QByteArray("-1 Destroy_Object, 1\n\0-2 Destroy_Object, 2\n-3 Destroy_Object, 3\n", 62) << 3 << 2 << "unread"  << "0" << ""               << QByteArrayList{}    << "EndsReading";
        // The explicit length carries the bytes past the NUL, where building from the bare literal
        // would stop. Lines from the NUL on keep their place and number but are not read, and only
        // the line that holds the NUL gets the finding.
        QTest::newRow("line after the NUL line unread") << QByteArray("-1 Destroy_Object, 1\n\0-2 Destroy_Object, 2\n-3 Destroy_Object, 3\n", 62) << 3 << 3 << "unread"  << "0" << ""               << QByteArrayList{}    << "";
        // The 24 bytes are 20 up to the first argument, the NUL, and ", 2" after it. The second
        // argument is gone, but unlike a NUL at the start of a line, this one leaves the line a
        // command.
        QTest::newRow("NUL inside a line cuts it")      << QByteArray("-1 Destroy_Object, 1\0, 2", 24)                                            << 1 << 1 << "command" << "1" << "Destroy_Object" << QByteArrayList{"1"} << "CutAtNul";
        // Blanks: tabs and carriage returns are blanks; bytes from 0x80 up are trimmed at the ends.
        QTest::newRow("tabs are blanks")                << QByteArray("\t-1\tDestroy_Object,\t1\t")        << 1 << 1 << "command" << "1" << "Destroy_Object" << QByteArrayList{"1"}             << "";
        QTest::newRow("high bytes trimmed at the ends") << QByteArray("\xA0-1 Destroy_Object, 1\xFF")      << 1 << 1 << "command" << "1" << "Destroy_Object" << QByteArrayList{"1"}             << "ReadAsBlank";
        // Inside quotes the byte 0xC4 is part of the name, so it is kept and brings no
        // ReadAsBlank.
        QTest::newRow("high bytes kept inside")         << QByteArray("-1 Create_Object, 1, \"\xC4rger\"") << 1 << 1 << "command" << "1" << "Create_Object"  << QByteArrayList{"1", "\xC4rger"} << "";
        QTest::newRow("empty line skipped")             << QByteArray(" \t\r\n")                           << 1 << 1 << "blank"   << "0" << ""               << QByteArrayList{}                << "";
        // Comments: only a leading semicolon.
        QTest::newRow("leading semicolon is a comment")   << QByteArray("  ; -1 Destroy_Object, 1")                      << 1 << 1 << "comment" << "0"   << ""               << QByteArrayList{}                    << "";
        // The semicolon makes the host slot ";-1" no number, but the line is still a command with
        // all three arguments.
        QTest::newRow("semicolon in an argument is text") << QByteArray("-180    Attach_To_Bone,     3, ;-1, \"cargo\"") << 1 << 1 << "command" << "180" << "Attach_To_Bone" << QByteArrayList{"3", ";-1", "cargo"} << "NotANumber@1";
        // The time is the text up to the first blank, here "-1;". Its number is read as far as it
        // goes and the semicolon is dropped without a finding.
        QTest::newRow("semicolon after the time")         << QByteArray("-1; Attach_To_Bone, 3, 1, \"cargo\"")           << 1 << 1 << "command" << "1"   << "Attach_To_Bone" << QByteArrayList{"3", "1", "cargo"}   << "";
        // The blank ends the time first, so the semicolon now begins the command word, and no
        // command name starts that way. The time is still read, hence frame 1 on an ignored line.
        QTest::newRow("semicolon before the command")     << QByteArray("-1 ;Destroy_Object, 1")                         << 1 << 1 << "ignored" << "1"   << ""               << QByteArrayList{}                    << "UnknownCommand";
        // Time: negative counts frames, positive counts seconds, read like atof; not a number is 0.
        QTest::newRow("negative time is a frame")      << QByteArray("-180 Destroy_Object, 1")   << 1 << 1 << "command" << "180" << "Destroy_Object" << QByteArrayList{"1"} << "";
        // The game runs 30 frames a second: 6 seconds are frame 180, the same place as the row
        // above reaches with -180.
        QTest::newRow("positive time is seconds")      << QByteArray("6 Destroy_Object, 1")      << 1 << 1 << "command" << "180" << "Destroy_Object" << QByteArrayList{"1"} << "";
        // 2.5e1 is 25 seconds, and 25 * 30 = 750.
        QTest::newRow("fraction and exponent")         << QByteArray("2.5e1 Destroy_Object, 1")  << 1 << 1 << "command" << "750" << "Destroy_Object" << QByteArrayList{"1"} << "";
        // A time between two frames is not rounded to one of them; it is shown with two decimals.
        QTest::newRow("half a frame")                  << QByteArray("-1.5 Destroy_Object, 1")   << 1 << 1 << "command" << "1.50" << "Destroy_Object" << QByteArrayList{"1"} << "";
        // Trailing letters after a time bring no finding. TimeNotANumber is kept for a time with
        // no number at its start, as in the two rows below.
        QTest::newRow("number read as far as it goes") << QByteArray("-12abc Destroy_Object, 1") << 1 << 1 << "command" << "12"  << "Destroy_Object" << QByteArrayList{"1"} << "";
        // A time that is no number does not drop the line: the command still runs, at frame 0.
        QTest::newRow("time not a number")             << QByteArray("abc Destroy_Object, 1")    << 1 << 1 << "command" << "0"   << "Destroy_Object" << QByteArrayList{"1"} << "TimeNotANumber";
        QTest::newRow("minus alone is no number")      << QByteArray("- Destroy_Object, 1")      << 1 << 1 << "command" << "0"   << "Destroy_Object" << QByteArrayList{"1"} << "TimeNotANumber";
        // Command: case-insensitive start of a name, first name in the game's order wins.
        QTest::newRow("any case")                     << QByteArray("-301 attach_to_bone, 5, 4, \"turret\"") << 1 << 1 << "command" << "301" << "Attach_To_Bone"     << QByteArrayList{"5", "4", "turret"} << "";
        // The name only has to start the word, so the extra "s" is passed over with a finding.
        QTest::newRow("longer word runs the command") << QByteArray("-1 Destroy_Objects, 1")                 << 1 << 1 << "command" << "1"   << "Destroy_Object"     << QByteArrayList{"1"}                << "CommandRunsOn";
        // Create_Object does not match here, because the two names part after "Create_".
        QTest::newRow("real object is not object")    << QByteArray("-1 Create_Real_Object, 4, \"x\"")       << 1 << 1 << "command" << "1"   << "Create_Real_Object" << QByteArrayList{"4", "x"}           << "";
        QTest::newRow("no name matches")              << QByteArray("-1 Destroy_It, 1")                      << 1 << 1 << "ignored" << "1"   << ""                   << QByteArrayList{}                   << "UnknownCommand";
        // Without a comma the rest of the line belongs to the command word, so " 1" counts as
        // running on and nothing is left to be an argument.
        QTest::newRow("no comma: no arguments")       << QByteArray("-1 Destroy_Object 1")                   << 1 << 1 << "command" << "1"   << "Destroy_Object"     << QByteArrayList{}                   << "CommandRunsOn MissingComma";
        // Arguments: commas between, blanks trimmed, quotes hold commas, no escapes.
        QTest::newRow("blanks around arguments")        << QByteArray("-1 Attach_Script,   4 ,\t\"M00\"  ,  \"5\"  ")              << 1 << 1 << "command" << "1"   << "Attach_Script"      << QByteArrayList{"4", "M00", "5"}                  << "";
        QTest::newRow("comma inside quotes")            << QByteArray("-1 Create_Real_Object, 4, \"a,b\", 1, \"Cargo\"")           << 1 << 1 << "command" << "1"   << "Create_Real_Object" << QByteArrayList{"4", "a,b", "1", "Cargo"}         << "";
        QTest::newRow("quote ends a name early")        << QByteArray("-196 Create_Real_Object, 8, \"a\", 9, \"b\", 1, \"Cargo\"") << 1 << 1 << "command" << "196" << "Create_Real_Object" << QByteArrayList{"8", "a", "9", "b", "1", "Cargo"} << "";
        // The last quote closes the argument, so the one in the middle stays as part of the name.
        QTest::newRow("quote inside a name stays")      << QByteArray("-1 Create_Real_Object, 4, \"ab\"c\"")                       << 1 << 1 << "command" << "1"   << "Create_Real_Object" << QByteArrayList{"4", "ab\"c"}                     << "InnerQuote@1";
        // With no closing quote the comma no longer separates: "abc, 1" is one argument, not two.
        QTest::newRow("unclosed quote runs to the end") << QByteArray("-1 Create_Real_Object, 4, \"abc, 1")                        << 1 << 1 << "command" << "1"   << "Create_Real_Object" << QByteArrayList{"4", "abc, 1"}                    << "UnclosedQuote@1";
        QTest::newRow("number argument not a number")   << QByteArray("-1 Destroy_Object, x")                                      << 1 << 1 << "command" << "1"   << "Destroy_Object"     << QByteArrayList{"x"}                              << "NotANumber@0";
        // The quotes come off before the number is read, so a quoted slot is as good as a bare
        // one.
        QTest::newRow("quoted number is a number")      << QByteArray("-1 Destroy_Object, \"6\"")                                  << 1 << 1 << "command" << "1"   << "Destroy_Object"     << QByteArrayList{"6"}                              << "";
        // The list holds only what the line has, while the finding names the place that is
        // lacking. The host slot and bone after the preset may be left out without a finding, as
        // the row "real object is not object" shows.
        QTest::newRow("missing argument is empty")      << QByteArray("-1 Create_Real_Object, 4")                                  << 1 << 1 << "command" << "1"   << "Create_Real_Object" << QByteArrayList{"4"}                              << "MissingArgument@1";
        // A comma with nothing after it makes one empty argument, where a line without the comma
        // has none at all.
        QTest::newRow("empty argument")                 << QByteArray("-1 Destroy_Object,")                                        << 1 << 1 << "command" << "1"   << "Destroy_Object"     << QByteArrayList{""}                               << "MissingArgument@0";
        // Slots: 0 to 39; a host of -1 releases and is no misreading.
        QTest::newRow("slot 40")         << QByteArray("-1 Destroy_Object, 40")                          << 1 << 1 << "command" << "1"   << "Destroy_Object"     << QByteArrayList{"40"}                    << "SlotOutOfRange@0";
        // -1 is allowed or not by what the slot is for: here it names the object a script goes on,
        // so it is out of range, while a host slot or the slot of a create may be -1.
        QTest::newRow("slot -1")         << QByteArray("-1 Attach_Script, -1, \"x\"")                    << 1 << 1 << "command" << "1"   << "Attach_Script"      << QByteArrayList{"-1", "x"}               << "SlotOutOfRange@0";
        // The finding points at argument 2, the host slot, counted from 0; slot 8 before it is in
        // range.
        QTest::newRow("host slot 45")    << QByteArray("-1 Create_Real_Object, 8, \"x\", 45, \"Cargo\"") << 1 << 1 << "command" << "1"   << "Create_Real_Object" << QByteArrayList{"8", "x", "45", "Cargo"} << "SlotOutOfRange@2";
        QTest::newRow("release host -1") << QByteArray("-180 Attach_To_Bone, 3, -1, \"cargo\"")          << 1 << 1 << "command" << "180" << "Attach_To_Bone"     << QByteArrayList{"3", "-1", "cargo"}      << "";
        // What the game reads where the reading once differed from the game's, one row a fact.
        // 1. Every byte from 0x01 to 0x20 and from 0x80 up is a blank: at the line's ends, where
        // the time ends, around an argument out of quotes; inside quotes it stays.
        QTest::newRow("0xA0 ends the time")            << fixture("time_ends_at_a0.txt")               << 1 << 1 << "command"   << "5" << "Create_Real_Object" << QByteArrayList{"8", "X", "1", "Cargo"} << "ReadAsBlank";
        QTest::newRow("0x01 before a comment")         << fixture("comment_after_01.txt")              << 1 << 1 << "comment"   << "0" << ""                   << QByteArrayList{}                       << "";
        QTest::newRow("0xE9 before an unquoted model") << fixture("model_after_e9.txt")                << 1 << 1 << "command"   << "5" << "Create_Object"      << QByteArrayList{"2", "plane"}           << "ReadAsBlank";
        QTest::newRow("0x80 at the line's end")        << QByteArray("-1 Destroy_Object, 1\x80")        << 1 << 1 << "command"   << "1" << "Destroy_Object"     << QByteArrayList{"1"}                    << "ReadAsBlank";
        // 0x7F lies between the two ranges of blanks, so it stays in the argument and spoils the
        // number.
        QTest::newRow("0x7F is no blank")              << QByteArray("-1 Destroy_Object, 1\x7F")        << 1 << 1 << "command"   << "1" << "Destroy_Object"     << QByteArrayList{"1\x7F"}                << "NotANumber@0";
        QTest::newRow("0x1F before the time")          << QByteArray("\x1F-1 Destroy_Object, 1")        << 1 << 1 << "command"   << "1" << "Destroy_Object"     << QByteArrayList{"1"}                    << "ReadAsBlank";
        // No ReadAsBlank here, although 0xA0, 0x01 and 0xFF are all passed over: the line runs no
        // command, and its kind is simply blank.
        QTest::newRow("only high bytes: a blank line") << QByteArray("\xA0\x01\xFF\r\n")                 << 1 << 1 << "blank"     << "0" << ""                   << QByteArrayList{}                       << "";
        // 2. Every tab is a space, inside quotes too.
        QTest::newRow("tab inside quotes")             << fixture("tab_in_quotes.txt")                 << 1 << 1 << "command"   << "1" << "Create_Object"      << QByteArrayList{"1", "my plane"}        << "TabRead@1";
        // 3. Slot -1 of a create is the game's "keep it in no slot"; another slot out of range is
        // still a slip.
        QTest::newRow("create at slot -1")             << QByteArray("-1 Create_Real_Object, -1, \"A\"") << 1 << 1 << "command"   << "1" << "Create_Real_Object" << QByteArrayList{"-1", "A"}              << "";
        // 6. Move_Slot: new slot, old slot.
        QTest::newRow("Move_Slot past slot 39")        << QByteArray("-1 Move_Slot, 5, 40")             << 1 << 1 << "command"   << "1" << "Move_Slot"          << QByteArrayList{"5", "40"}              << "SlotOutOfRange@1";
        // 10. Times are the game's floats, read as C's atof reads them.
        QTest::newRow("upper-case exponent")           << QByteArray("1E1 Destroy_Object, 1")           << 1 << 1 << "command"   << "300" << "Destroy_Object"   << QByteArrayList{"1"}                    << "";
        // Floats near 6 lie about 0.0000005 apart, so 5.9999999 becomes exactly 6 and 6 * 30 =
        // 180. Reading it as a double would leave the time just short of the frame.
        QTest::newRow("5.9999999 seconds: frame 180")  << QByteArray("5.9999999 Destroy_Object, 1")     << 1 << 1 << "command"   << "180" << "Destroy_Object"   << QByteArrayList{"1"}                    << "";
        // The smallest float above 0 is about 1.4e-45, so 1e-50 becomes 0. It was still a number,
        // so there is no TimeNotANumber.
        QTest::newRow("too small for a float: 0")      << QByteArray("1e-50 Destroy_Object, 1")         << 1 << 1 << "command"   << "0" << "Destroy_Object"     << QByteArrayList{"1"}                    << "";
        // The largest float is about 3.4e38, so 1e39 becomes infinity, a time that does not come;
        // frameText shows it as "never".
        QTest::newRow("past a float: never")           << QByteArray("1e39 Destroy_Object, 1")          << 1 << 1 << "command"   << "never" << "Destroy_Object" << QByteArrayList{"1"}                    << "";
        // 12. A line that holds only a time is passed over.
        QTest::newRow("time alone")                    << QByteArray("-1 \r\n")                          << 1 << 1 << "time only" << "1" << ""                   << QByteArrayList{}                       << "";
        // clang-format on
    }

    void readsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lineCount);
        QFETCH(int, which);
        QFETCH(QString, kind);
        QFETCH(QString, frame);
        QFETCH(QString, command);
        QFETCH(QByteArrayList, arguments);
        QFETCH(QString, findings);

        const Script script = readScript(bytes);
        // Checked before the line is taken: QCOMPARE leaves the test when it fails, so at() below
        // is not asked for a line past the end.
        QCOMPARE(script.lines.size(), lineCount);
        const Line &line = script.lines.at(which - 1);
        QCOMPARE(line.number, which);
        QCOMPARE(kindName(line.kind), kind);
        // A line holds its time in seconds whichever way the script wrote it, and frameText turns
        // it back into frames. Lines without a time show 0.
        QCOMPARE(frameText(line.seconds), frame);
        // Command::None stands for no command, so it is matched to the empty string here and
        // commandInfo is not asked about it.
        QCOMPARE(line.command == Command::None ? QString()
                                               : QString(commandInfo(line.command).name),
                 command);
        QCOMPARE(argumentTexts(script, line), arguments);
        QCOMPARE(findingNames(script, line), findings);
        // Holds for every row, not just the long ones: whatever is wrong with a line, no more than
        // the limit may be kept.
        QVERIFY(line.kept().size <= KeptLineBytes);
    }

    // Lines keep their file order and numbers, whatever their times.
    void keepsOrder()
    {
        // The first command is due at frame 360 and the last at frame 1, so a reader that sorted
        // by time would swap them. The blank line and the comment between them must take numbers 2
        // and 3.
        const Script script =
            readScript("-360 Destroy_Object, 1\r\n\r\n; note\r\n-1 Create_Object, 1, \"m\"\r\n");
        QCOMPARE(script.lines.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(script.lines.at(i).number, i + 1);
        QCOMPARE(frameText(script.lines.at(0).seconds), "360");
        QCOMPARE(frameText(script.lines.at(3).seconds), "1");
        // Blank lines and comments are not counted as misread.
        QCOMPARE(script.misreadLines(), 0);
    }

    // Each row's text is the whole message for the first line, with several findings joined by ";
    // ". In the first row the line is 22 + 200 + 1 bytes and a carriage return, 224 in all; 224 -
    // 199 = 25 are thrown away. The line feed is not counted.
    void misreadingTexts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texts");

        // clang-format off
        QTest::newRow("cut")             << CreateObjectStart + QByteArray(200, 'a') + "\"\r\n"         << "longer than 199 bytes: the game throws away the other 25 bytes of the line; the quote of the model is never closed: it runs to the end of the line";
        QTest::newRow("time")            << QByteArray("x Destroy_Object, 1")                           << "the time \"x\" is not a number: read as 0";
        QTest::newRow("unknown")         << QByteArray("-5 Destroy_It, 1")                              << "no command name matches \"Destroy_It\": the line is ignored";
        QTest::newRow("runs on")         << QByteArray("-5 Destroy_Objects, 1")                         << "\"Destroy_Objects\" is read as Destroy_Object";
        // Nothing follows the name here, so only the comma is reported; the row with
        // "Destroy_Object 1" above has CommandRunsOn as well.
        QTest::newRow("comma")           << QByteArray("-5 Destroy_Object")                             << "no comma after Destroy_Object: it runs with empty arguments, every number read as 0";
        QTest::newRow("high bytes")      << fixture("model_after_e9.txt")                               << "the byte 0xE9 outside quotes is passed over as a blank";
        // The literal is split after \xA0 because the D of Destroy_Object is a hex digit and would
        // be taken into the escape. 0x01 stands at both ends of the line but is named once.
        QTest::newRow("bytes of two")    << QByteArray("\x01-5\xA0" "Destroy_Object, 1\x01")              << "the bytes 0x01, 0xA0 outside quotes are passed over as blanks";
        QTest::newRow("tab")             << fixture("tab_in_quotes.txt")                                << "a tab in the model is read as a space: \"my plane\"";
        // The number is read from the front, where the semicolon stops it at once, so the slot is
        // 0 and not -1.
        QTest::newRow("clearing run")    << QByteArray("-180    Attach_To_Bone,     3, ;-1, \"cargo\"") << "the host slot \";-1\" is not a number: read as 0";
        // An argument is held to more than a time is: the 5 is used, but the letter after it is
        // reported.
        QTest::newRow("partly a number") << QByteArray("-5 Destroy_Object, 5x")                         << "the slot \"5x\" is not a number: read as 5";
        // The script's own text goes into the message, and a "%3" in it must come out unchanged.
        // Chained QString::arg calls could take it for a place still to be filled.
        QTest::newRow("not a number, %3") << QByteArray("-5 Destroy_Object, x%3")                       << "the slot \"x%3\" is not a number: read as 0";
        QTest::newRow("slot")            << QByteArray("-5 Create_Real_Object, 8, \"x\", 41")           << "the host slot is 41, outside 0 to 39";
        QTest::newRow("inner quote")     << QByteArray("-5 Create_Real_Object, 8, \"a\"b\"")            << "the preset holds a quote: read as a\"b";
        QTest::newRow("missing")         << QByteArray("-5 Create_Object, 8")                           << "the model is missing";
        // The length 2 is needed because the text begins with the NUL: built from the bare
        // literal, the array would be empty.
        QTest::newRow("nul")             << QByteArray("\0x", 2)                                        << "the line begins with a NUL byte: the game stops reading here";
        // clang-format on
    }

    void misreadingTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texts);
        const Script script = readScript(bytes);
        QCOMPARE(misreadingsText(script, script.lines.at(0)), texts);
    }

    // The counts that size the reader's lists and say whether it has tabs to turn into spaces:
    // many bytes are counted at a time, so lengths around those steps matter.
    void byteCounts_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        // 10007 = 7 * 1429 + 4, so the array ends in the middle of a round with 1430 each of line
        // feeds, commas and tabs. As 7 and 16 share no factor, each of them falls on every place
        // within a step of 16. The bytes 0xFF and 0x8A must count as none of the three.
        QByteArray mixed;
        for (int i = 0; i < 10007; ++i)
            mixed += "\n,\t;x\xFF\x8A"[i % 7];
        // clang-format off
        QTest::newRow("empty")                     << QByteArray();
        QTest::newRow("fewer than sixteen")        << QByteArray("a,\tb\n");
        QTest::newRow("sixteen")                   << QByteArray("\t,,\n\n\n0123456789");
        // One byte is left over after a full sixteen, and it is the only tab: a count that drops
        // the remainder finds none.
        QTest::newRow("seventeen, the last a tab") << QByteArray("\n,,,,,,,,,,,,,,,\t");
        // A counter one byte wide holds at most 255. With sixteen side by side, 255 * 16 = 4080
        // line feeds fill every one to the brim.
        QTest::newRow("counters full")             << QByteArray(255 * 16, '\n');
        // One line feed more must not be lost or wrap a full counter back to 0: the count is 4081.
        QTest::newRow("counters full, and one")    << QByteArray(255 * 16 + 1, '\n');
        QTest::newRow("commas past a round")       << QByteArray(255 * 16 * 3 + 5, ',');
        QTest::newRow("mixed, high bytes")         << mixed;
        // clang-format on
    }

    void byteCounts()
    {
        QFETCH(QByteArray, bytes);
        // The lists are sized from these counts, so they are compared with std::count, which goes
        // byte by byte and has no steps to go wrong at.
        const reading::ByteCounts counts = reading::countBytes(bytes);
        QCOMPARE(counts.lineFeeds, std::count(bytes.cbegin(), bytes.cend(), '\n'));
        QCOMPARE(counts.commas, std::count(bytes.cbegin(), bytes.cend(), ','));
        QCOMPARE(counts.tabs, std::count(bytes.cbegin(), bytes.cend(), '\t'));
    }
};

QTEST_GUILESS_MAIN(TestScriptReader)
#include "tst_script_reader.moc"
