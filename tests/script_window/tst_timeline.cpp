// The timeline of a played script: the plane's life, the bought vehicle hanging and released,
// the objects created and the drops lost, each at its frame, on an axis past the last frame.
#include "game/script_player.h"
#include "game/script_reader.h"
#include "script_window/played_script.h"
#include "script_window/timeline.h"
#include "script_window/timeline_view.h"

#include "support/standard_header.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tarvex::game;
using namespace tarvex::ui;
using tarvex::test::StandardHeader;

namespace {

// A line that drops an object from the plane in slot 1. The minus sign makes the number a count of
// frames, so dropLine(347) acts at frame 347, where a plain 347 would mean seconds. The frame must
// not be negative, or the text would begin with two minus signs. The line end is part of the
// result, so the lines can be joined and each keeps a line number of its own.
QByteArray dropLine(int frame)
{
    return "-" + QByteArray::number(frame) +
           " Create_Real_Object, 8, \"Nod_SSM_Launcher_Player\", 1, \"Cargo\"\r\n";
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new lane. A value outside the enum falls through to "?", which no row expects, so the comparison
// fails.
QString laneWord(Lane lane)
{
    switch (lane) {
    case Lane::Plane:
        return "plane";
    case Lane::Vehicle:
        return "vehicle";
    case Lane::Objects:
        return "objects";
    }
    return "?";
}

// These words are the ones the marks column of timeline_data is written in, so a changed word must
// be changed in the rows too. As with the lanes, an unhandled kind comes out as "?".
QString kindWord(MarkKind kind)
{
    switch (kind) {
    case MarkKind::Created:
        return "created";
    case MarkKind::Lost:
        return "lost";
    case MarkKind::Destroyed:
        return "destroyed";
    case MarkKind::Attached:
        return "attached";
    case MarkKind::Released:
        return "released";
    }
    return "?";
}

// QString::number keeps six significant digits here: 360 stays "360", but 29969970 and 29970000
// both become "2.997e+07". Rows with frames that large therefore cannot tell neighbouring frames
// apart. An infinite frame, or one that is not a number, reads "never".
QString frameWord(double frame)
{
    return std::isfinite(frame) ? QString::number(frame) : QStringLiteral("never");
}

} // namespace

// The tests take script text through readScript, playScript and makeTimeline, or through playBytes
// for the view, and compare words, positions or pixels with a table. Each slot with a _data twin
// runs once per row of it.
class TestTimeline : public QObject
{
    Q_OBJECT

private slots:
    // Each mark as "lane kind frame line N", each bar as "lane from-to".
    void timeline_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<double>("axisEnd");
        QTest::addColumn<double>("tickStep");
        // clang-format off
        QTest::newRow("drops before, at and after frame 360")                    << StandardHeader + dropLine(347) + dropLine(360) + dropLine(373)                                                  << QStringList{"plane created 1 line 1", "vehicle attached 1 line 5", "vehicle released 180 line 6", "objects created 347 line 7", "plane destroyed 360 line 4", "objects created 360 line 8", "objects lost 373 line 9"} << QStringList{"plane 1-360", "vehicle 1-180"} << 450.0                              << 50.0;
        QTest::newRow("clearing run: the vehicle hangs until the plane is gone") << QByteArray(StandardHeader).replace("3, -1,", "3, ;-1,")                                                         << QStringList{"plane created 1 line 1", "vehicle attached 1 line 5", "plane destroyed 360 line 4"}                                                                                                                       << QStringList{"plane 1-360", "vehicle 1-360"} << 400.0                              << 50.0;
        QTest::newRow("no plane: objects at the airstrip")                       << QByteArray("-200 Create_Real_Object, 4, \"A\"\n0 Create_Real_Object, 5, \"B\"\n-210 Attach_Script, 9, \"s\"\n") << QStringList{"objects created 0 line 2", "objects created 200 line 1"}                                                                                                                                                  << QStringList{}                               << 250.0                              << 50.0;
        // Without the header nothing fills slot 1, so the drop has no host. It still gets a mark,
        // and the axis still reaches past its frame.
        QTest::newRow("a drop with no plane is lost")                            << dropLine(196)                                                                                                   << QStringList{"objects lost 196 line 1"}                                                                                                                                                                                 << QStringList{}                               << 250.0                              << 50.0;
        // Without a minus sign the time is in seconds: 10 * 30 = frame 300.
        QTest::newRow("seconds count thirty frames")                             << QByteArray("10 Create_Real_Object, 4, \"A\"\n")                                                                 << QStringList{"objects created 300 line 1"}                                                                                                                                                                              << QStringList{}                               << 350.0                              << 50.0;
        // With no marks to measure, the axis falls back to 30 frames with a tick at every fifth.
        QTest::newRow("empty script: one second")                                << QByteArray()                                                                                                    << QStringList{}                                                                                                                                                                                                          << QStringList{}                               << 30.0                               << 5.0;
        QTest::newRow("far frames: ticks of a power of ten")                     << QByteArray("-90000 Create_Real_Object, 4, \"A\"\n")                                                             << QStringList{"objects created 90000 line 1"}                                                                                                                                                                            << QStringList{}                               << 100000.0                           << 10000.0;
        // 998999 * 30 = frame 29969970. The tick at 30e6 already lies past it, yet the axis goes
        // one tick further, to 35e6.
        QTest::newRow("the last second a line runs")                             << QByteArray("998999 Create_Real_Object, 4, \"A\"\n")                                                              << QStringList{"objects created 2.997e+07 line 1"}                                                                                                                                                                        << QStringList{}                               << 35e6                               << 5e6;
        // One second more gives frame 29970000, which prints like the row above, so the word
        // "lost" is what tells the two apart.
        QTest::newRow("past the game's last time: lost")                         << QByteArray("999000 Create_Real_Object, 4, \"A\"\n")                                                              << QStringList{"objects lost 2.997e+07 line 1"}                                                                                                                                                                           << QStringList{}                               << 35e6                               << 5e6;
        // The frame is not finite here. The mark is kept, but it must not stretch the axis, which
        // stays at the 30 frames of an empty script.
        QTest::newRow("a time past every float")                                 << QByteArray("-1.7e308 Create_Real_Object, 4, \"A\"\n")                                                           << QStringList{"objects lost never line 1"}                                                                                                                                                                               << QStringList{}                               << 30.0                               << 5.0;
        // clang-format on
    }

    void timeline()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, bars);
        QFETCH(double, axisEnd);
        QFETCH(double, tickStep);
        const Script script = readScript(bytes);
        const Play play = playScript(script);
        const Timeline timeline = makeTimeline(script, play);
        QStringList shownMarks;
        for (const TimelineMark &mark : timeline.marks) {
            // A mark holds an index into the steps of the play, and a step holds an index into the
            // lines of the script. Both must be the ones the timeline was made from, or the
            // indexes point at other lines.
            const Line &line = script.lines.at(play.steps.at(mark.step).line);
            shownMarks << QStringLiteral("%1 %2 %3 line %4")
                              .arg(laneWord(mark.lane), kindWord(mark.kind), frameWord(mark.frame))
                              .arg(line.number);
        }
        QStringList shownBars;
        for (const TimelineBar &bar : timeline.bars)
            shownBars << QStringLiteral("%1 %2-%3")
                             .arg(laneWord(bar.lane), frameWord(bar.from), frameWord(bar.to));
        // The lists are compared whole, so a missing mark, an extra one or two in the wrong order
        // fail as a wrong word does.
        QCOMPARE(shownMarks, marks);
        QCOMPARE(shownBars, bars);
        QCOMPARE(timeline.axisEnd, axisEnd);
        QCOMPARE(timeline.tickStep, tickStep);
    }

    // A bar names the lines that begin and end it.
    void barTexts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        // clang-format off
        QTest::newRow("standard header")       << StandardHeader                                                                                                                                   << QStringList{"The plane: created by line 1 at frame 1, destroyed by line 4 at frame 360", "The bought vehicle hangs on the plane from line 5 at frame 1 until line 6 releases it at frame 180"};
        QTest::newRow("clearing run")          << QByteArray(StandardHeader).replace("3, -1,", "3, ;-1,")                                                                                          << QStringList{"The plane: created by line 1 at frame 1, destroyed by line 4 at frame 360", "The bought vehicle hangs on the plane from line 5 at frame 1 until the plane is destroyed at frame 360"};
        // Nothing ends either bar here, so the text must say "never" instead of naming a last line
        // and frame.
        QTest::newRow("plane never destroyed") << QByteArray("-1 Create_Object, 1, \"P\"\n-1 Attach_To_Bone, 3, 1, \"cargo\"\n")                                                                   << QStringList{"The plane: created by line 1 at frame 1, never destroyed", "The bought vehicle hangs on the plane from line 2 at frame 1, never released"};
        // Hanging the vehicle on another host ends one bar and begins the next, both at frame 100.
        // The object in slot 2 is named by its quoted name and gets no bar of its own.
        QTest::newRow("hung elsewhere")        << QByteArray("-1 Create_Object, 1, \"P\"\n-1 Create_Object, 2, \"Q\"\n-1 Attach_To_Bone, 3, 1, \"cargo\"\n-100 Attach_To_Bone, 3, 2, \"cargo\"\n") << QStringList{"The plane: created by line 1 at frame 1, never destroyed", "The bought vehicle hangs on the plane from line 3 at frame 1 until line 4 hangs it elsewhere at frame 100", "The bought vehicle hangs on \"Q\" from line 4 at frame 100, never released"};
        // The name holds a place marker of QString::arg. If the text were filled in by one arg
        // call after another, a later call would replace the %1 inside the name.
        QTest::newRow("host named with %1")    << QByteArray("-1 Create_Object, 2, \"Q%1\"\n-1 Attach_To_Bone, 3, 2, \"cargo\"\n")                                                                   << QStringList{"The bought vehicle hangs on \"Q%1\" from line 2 at frame 1, never released"};
        // clang-format on
    }

    void barTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        const Script script = readScript(bytes);
        const Play play = playScript(script);
        QStringList shown;
        // The range is a member of the returned timeline, which keeps a timeline returned by value
        // alive until the loop ends.
        for (const TimelineBar &bar : makeTimeline(script, play).bars)
            shown << barText(script, play, bar);
        QCOMPARE(shown, texts);
    }

    void markTextNamesTheLine()
    {
        const Script script = readScript(StandardHeader + dropLine(373));
        const Play play = playScript(script);
        const Timeline timeline = makeTimeline(script, play);
        QCOMPARE(markText(script, play, timeline.marks.constLast()),
                 "Line 7, frame 373: nothing (the host slot 1 is empty: the plane was destroyed "
                 "at frame 360)");
    }

    // The vehicle's marks are triangles: pointing up where it is hung, down where it is let go.
    // Counted as the pixels of the mark's column that differ from the same row further right,
    // above and below the mark's centre, within its lane; the bar behind is the same on both.
    void hangAndReleaseMarksPoint_data()
    {
        // The kind is passed as an int, a type QTest already knows, and the test compares it as an
        // int too.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("up");
        // clang-format off
        QTest::newRow("hung: up")      << int(MarkKind::Attached) << true;
        QTest::newRow("released: down") << int(MarkKind::Released) << false;
        // clang-format on
    }

    void hangAndReleaseMarksPoint()
    {
        QFETCH(int, kind);
        QFETCH(bool, up);
        const auto played = playBytes(StandardHeader);
        tarvex::ui::TimelineView view;
        // The size is set before the picture is taken, because the mark positions asked for later
        // must belong to the same layout as the pixels.
        view.resize(600, view.sizeHint().height());
        view.setPlayed(played);
        // Positions in the view are used below as pixel positions in this image, which agree at a
        // device pixel ratio of 1.
        const QImage image = view.grab().toImage();
        const auto &marks = played->timeline.marks;
        const auto found =
            std::find_if(marks.cbegin(), marks.cend(), [kind](const TimelineMark &m) {
                return m.lane == Lane::Vehicle && int(m.kind) == kind;
            });
        QVERIFY(found != marks.cend());
        const QPoint at = view.markPosition(*found);
        // The plane's lane lies one lane above: the vehicle's reaches half way to it.
        const TimelineMark onPlane{found->frame, Lane::Plane, MarkKind::Created, -1};
        // The mark on the plane's lane serves only to find that lane's height at the same frame,
        // so its step of -1 refers to nothing. With lanes 24 pixels apart the reach is 24 / 2 - 1
        // = 11 rows, which stays clear of the border between them.
        const int reach = (at.y() - view.markPosition(onPlane).y()) / 2 - 1;
        // Too few rows could not show a direction: the lanes must be at least 10 pixels apart, as
        // 10 / 2 - 1 = 4.
        QVERIFY(reach > 3);
        int above = 0, below = 0;
        // Counting starts one row off the centre, since the centre row belongs to neither half.
        // Three columns are sampled, so each count is at most three times the reach.
        for (int dy = 1; dy <= reach; ++dy) {
            for (int x = at.x() - 1; x <= at.x() + 1; ++x) {
                // The sample 40 pixels to the right must lie inside the image and clear of the
                // mark itself. Each difference counts as 1.
                const auto ink = [&](int y) { return image.pixel(x, y) != image.pixel(x + 40, y); };
                above += ink(at.y() - dy);
                below += ink(at.y() + dy);
            }
        }
        // Twice as much ink is asked for, so a small unevenness does not pass as a direction: 20
        // above passes with 9 below, but not with 10. A mark that is not drawn at all fails as
        // well, since 0 is not more than 0.
        if (up)
            QVERIFY2(above > 2 * below,
                     qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
        else
            QVERIFY2(below > 2 * above,
                     qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
    }

    // The first mark at or after a frame, where the timeline looks for the marks under the
    // pointer.
    void firstMarkFrom_data()
    {
        // The script has seven marks, at frames 1, 1, 180, 347, 360, 360 and 373, with indexes 0
        // to 6.
        QTest::addColumn<double>("frame");
        QTest::addColumn<int>("index");
        // clang-format off
        QTest::newRow("before every mark") << 0.0   << 0;
        // Two marks share frame 1, and the first of them is wanted.
        QTest::newRow("on the first")      << 1.0   << 0;
        // Frame 200 lies after the release at 180, so the answer is the mark at 347.
        QTest::newRow("between marks")     << 200.0 << 3;
        QTest::newRow("on a frame shared") << 360.0 << 4;
        // Past the last mark the result is the number of marks, so a caller must check it before
        // using it as an index.
        QTest::newRow("past every mark")   << 400.0 << 7;
        // clang-format on
    }

    void firstMarkFrom()
    {
        QFETCH(double, frame);
        QFETCH(int, index);
        const Script script =
            readScript(StandardHeader + dropLine(347) + dropLine(360) + dropLine(373));
        const Play play = playScript(script);
        // The full name is needed because this test slot has the same name and would hide the
        // function.
        QCOMPARE(tarvex::ui::firstMarkFrom(makeTimeline(script, play), frame), index);
    }
};

// The tests draw a widget, so the main function made here has to create an application object that
// supports widgets. The moc file is included after it because its code needs the whole class
// declared first.
QTEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
