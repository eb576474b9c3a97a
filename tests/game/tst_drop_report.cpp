// The report of a drop: how many of the drops a drop writes the game creates, read from the
// script as written, the bytes before the drop given in pieces of any size.
#include "game/drop_report.h"

#include "support/standard_header.h"

#include <QTest>

using namespace tarvex::game;
using tarvex::test::StandardHeader;

namespace {

// The minus sign makes each time a count of frames. Drop i falls at firstFrame + i * spacing, into
// slot 8 at the "Cargo" bone of slot 1, so a drop appears only while slot 1 holds an object.
QByteArray dropLines(const char *preset, int firstFrame, int spacing, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "-" + QByteArray::number(firstFrame + i * spacing) + " Create_Real_Object, 8, \"" +
                 preset + "\", 1, \"Cargo\"\r\n";
    return bytes;
}

// The header of a replaced script, then the drop.
QByteArray replaced(const QByteArray &drop)
{
    return StandardHeader + drop;
}

// Gives the bytes before in pieces of the size, again when the reporter asks for them.
DropReport reportOf(const QByteArray &before, const QByteArray &written, qsizetype dropsAt,
                    qsizetype piece)
{
    // The reporter gets the written bytes first and the bytes before them afterwards, piece by
    // piece.
    DropReporter reporter(written, dropsAt);
    const auto give = [&] {
        // An empty script before the drop gives no piece at all; the last piece is cut to what is
        // left.
        for (qsizetype at = 0; at < before.size(); at += piece)
            reporter.addBytesBefore(
                QByteArrayView(before).sliced(at, std::min(piece, before.size() - at)));
    };
    give();
    // The bytes are given a second time at most, and startAgain must come before them.
    if (reporter.needsBytesAgain()) {
        reporter.startAgain();
        give();
    }
    return reporter.report();
}

} // namespace

class TestDropReport : public QObject
{
    Q_OBJECT

private slots:
    void reports_data();
    void reports();
};

void TestDropReport::reports_data()
{
    QTest::addColumn<QByteArray>("before");  // the script before the drop; empty when replaced
    QTest::addColumn<QByteArray>("written"); // the bytes the drop writes
    QTest::addColumn<int>("dropsAt");        // where its drops start in them
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("appear");
    QTest::addColumn<QString>("warning");

    // In a replaced script the drops start right after the header, so the plane's own create line
    // is not counted among those asked for.
    const int header = int(StandardHeader.size());
    // The frames run from 196 to 370 in steps of 6. The 28th drop falls at 196 + 27 * 6 = 358 and
    // the 29th at 364, after the plane is gone.
    const QByteArray thirtyHummVees = replaced(dropLines("CnC_GDI_Humm-Vee", 196, 6, 30));
    // clang-format off
    QTest::newRow("50 launchers") << QByteArray() << replaced(dropLines("CnC_Nod_SSM_Launcher", 203, 13, 50)) << header << 50 << 13 << "Only 13 of the 50 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("30 Humm-Vees") << QByteArray() << thirtyHummVees << header << 30 << 28 << "Only 28 of the 30 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("all appear") << QByteArray() << replaced(dropLines("CnC_GDI_Humm-Vee", 196, 6, 10)) << header << 10 << 10 << "";
    // The plane is destroyed at the end of frame 360, so the drop at 360 still finds it and the
    // one at 361 does not.
    QTest::newRow("drop at frame 360 appears") << QByteArray() << replaced(dropLines("A", 360, 1, 2)) << header << 2 << 1 << "Only 1 of the 2 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("header only: nothing asked") << QByteArray() << StandardHeader << header << 0 << 0 << "";
    // The written bytes hold no header here, so what ends the plane's life is known only from the
    // bytes before.
    QTest::newRow("appended after the plane") << thirtyHummVees << dropLines("CnC_GDI_Humm-Vee", 376, 6, 3) << 0 << 3 << 0 << "None of the 3 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("appended before frame 360") << replaced(dropLines("A", 196, 6, 2)) << dropLines("B", 300, 6, 2) << 0 << 2 << 2 << "";
    // The two bytes chopped off are the line break. The drop writes one first, so its own lines
    // start at byte 2.
    QTest::newRow("appended after a line without line break") << replaced(dropLines("A", 196, 6, 2)).chopped(2) << "\r\n" + dropLines("B", 300, 6, 1) << 2 << 1 << 1 << "";
    QTest::newRow("appended after a carriage return alone") << StandardHeader.chopped(1) << dropLines("B", 300, 6, 1) << 0 << 1 << 0 << "The drop will not appear in the game: line 6 ends without a line feed, so the game reads the first drop line as part of it.";
    // The length is given because the literal begins with a NUL byte, where a plain conversion
    // would stop.
    QTest::newRow("reading ends before the drop") << StandardHeader + QByteArray("\0x\r\n", 4) << dropLines("B", 300, 6, 2) << 0 << 2 << 0 << "None of the 2 drops will appear in the game: the game stops reading the script at line 7, which begins with a NUL byte.";
    QTest::newRow("plane destroyed later in the file") << QByteArray("-1 Create_Object, 1, \"m\"\n") + dropLines("A", 196, 6, 1) + "-250 Destroy_Object, 1\n" << dropLines("B", 300, 6, 1) << 0 << 1 << 0 << "The drop will not appear in the game: the plane is gone after frame 250.";
    // A second create at frame 400 fills slot 1 again, so the destroy at frame 360 does not count
    // against a drop at 500.
    QTest::newRow("plane made again") << StandardHeader + "-400 Create_Object, 1, \"m\"\r\n" << dropLines("B", 500, 6, 1) << 0 << 1 << 1 << "";
    QTest::newRow("host slot named after its lines") << QByteArray("-1 Create_Object, 5, \"m\"\n-2 Create_Real_Object, 1, \"p\", 5, \"b\"\n") << dropLines("B", 20, 6, 1) << 0 << 1 << 1 << "";
    QTest::newRow("host slot named on the last line") << QByteArray("-1 Create_Object, 5, \"m\"\n-2 Create_Real_Object, 1, \"p\", 5, \"b\"") << "\r\n" + dropLines("B", 20, 6, 1) << 2 << 1 << 1 << "";
    // Slot 5 is emptied at frame 1, so the create at frame 2 finds no host and slot 1 stays empty
    // in turn.
    QTest::newRow("host of the host destroyed") << QByteArray("-1 Create_Object, 5, \"m\"\n-1 Destroy_Object, 5\n-2 Create_Real_Object, 1, \"p\", 5, \"b\"\n") << dropLines("B", 20, 6, 1) << 0 << 1 << 0 << "The drop will not appear in the game: the host slot 1 is empty: the object of line 3 was never created.";
    // The command and its comma take 20 bytes, so after 190 blanks the digit is byte 211 and is
    // lost. An argument without digits reads as 0, and the plane in slot 1 lives on.
    QTest::newRow("line cut at 199 bytes") << "-1 Create_Object, 1, \"m\"\n-100 Destroy_Object," + QByteArray(190, ' ') + "1\n" << dropLines("B", 200, 6, 1) << 0 << 1 << 1 << "";
    // The slot digit as the 199th byte of its line is kept; as the 200th it is thrown away.
    QTest::newRow("slot digit the 199th byte: kept") << "-1 Create_Object, 1, \"m\"\n-100 Destroy_Object," + QByteArray(178, ' ') + "1\n" << dropLines("B", 200, 6, 1) << 0 << 1 << 0 << "The drop will not appear in the game: the plane is gone after frame 100.";
    // With 20 + 179 bytes before it the digit is byte 200, one blank more than in the row above.
    QTest::newRow("slot digit the 200th byte: cut") << "-1 Create_Object, 1, \"m\"\n-100 Destroy_Object," + QByteArray(179, ' ') + "1\n" << dropLines("B", 200, 6, 1) << 0 << 1 << 1 << "";
    // Move_Slot and commands without a comma change the slots too.
    QTest::newRow("plane moved out of slot 1") << QByteArray("-1 Create_Object, 1, \"m\"\n-50 Move_Slot, 2, 1\n") << dropLines("B", 200, 6, 1) << 0 << 1 << 0 << "The drop will not appear in the game: the host slot 1 is empty: Move_Slot on line 2 emptied it.";
    // The new slot comes first in the command and the old one second.
    QTest::newRow("plane moved into slot 1") << QByteArray("-1 Create_Object, 5, \"m\"\n-2 Move_Slot, 1, 5\n") << dropLines("B", 200, 6, 1) << 0 << 1 << 1 << "";
    QTest::newRow("no comma destroys slot 0") << QByteArray("-1 Create_Object, 0, \"m\"\n-2 Destroy_Object\n") << QByteArray("-20 Create_Real_Object, 8, \"B\", 0, \"Cargo\"\r\n") << 0 << 1 << 0 << "The drop will not appear in the game: \"m\" is gone after frame 2.";
    QTest::newRow("bought vehicle refused by a destroyed object") << QByteArray("0 Create_Object, 3, \"box\"\n0 Destroy_Object, 3\n") << QByteArray("-20 Create_Real_Object, 8, \"B\", 3, \"Cargo\"\r\n") << 0 << 1 << 0 << "The drop will not appear in the game: slot 3 still holds \"box\", destroyed at frame 0, so the game refused the bought vehicle there.";
    QTest::newRow("a comment destroys nothing") << StandardHeader + "; -200 Destroy_Object, 1\r\n" << dropLines("B", 300, 6, 1) << 0 << 1 << 1 << "";
    // clang-format on
}

void TestDropReport::reports()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, written);
    QFETCH(int, dropsAt);
    QFETCH(int, asked);
    QFETCH(int, appear);
    QFETCH(QString, warning);
    // The pieces split lines anywhere, the last piece of each size shorter.
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(1) << 20}) {
        // All three sizes must give the same report. The last size, a megabyte, gives each of
        // these scripts in one piece.
        const DropReport report = reportOf(before, written, dropsAt, piece);
        QCOMPARE(report.asked, asked);
        QCOMPARE(report.appear, appear);
        QCOMPARE(report.warning, warning);
    }
}

// The moc file included after this holds the meta-object code of the class above, which Q_OBJECT
// needs when a class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDropReport)
#include "tst_drop_report.moc"
