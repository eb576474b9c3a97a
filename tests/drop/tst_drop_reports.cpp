// What each drop says the game will do with the drops it wrote: read from the script as written.
#include "drop_requests.h"
#include "game_directory.h"
#include "support/standard_header.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;
using tarvex::test::scriptBytes;
using tarvex::test::StandardHeader;

namespace {

// Options of the vehicle page.
constexpr int HummVee = 1;      // spacing 6
constexpr int SsmLauncher = 21; // spacing 13

DropOutcome standardDrop(const GameDirectory &game, bool append, int option, const QString &count)
{
    return runDrop(tarvex::test::standardRequest(game.path(), option, count, append));
}

} // namespace

class TestDropReports : public QObject
{
    Q_OBJECT

private slots:
    void standardDrops_data();
    void standardDrops();
    void customDrop();
    void vehicleAttachDrop();
};

void TestDropReports::standardDrops_data()
{
    QTest::addColumn<QByteArray>("script"); // the script before an append
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("appear");
    QTest::addColumn<QString>("warning");

    const QByteArray lastDropAt202 =
        StandardHeader + "-202 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";
    const QByteArray lastDropAt400 =
        StandardHeader + "-400 Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";
    // The plane in slot 1 is made at a bone of slot 5: slot 5's lines come before any line names
    // it as a host, so the report reads the script once more.
    const QByteArray planeOnSlot5 = "-1 Create_Object, 5, \"m\"\r\n"
                                    "-2 Create_Real_Object, 1, \"p\", 5, \"b\"\r\n"
                                    "-202 Create_Real_Object, 8, \"x\", 1, \"Cargo\"\r\n";
    // clang-format off
    QTest::newRow("replace: 50 launchers") << QByteArray() << SsmLauncher << "50" << 50 << 13 << "Only 13 of the 50 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("replace: 30 Humm-Vees") << QByteArray() << HummVee << "30" << 30 << 28 << "Only 28 of the 30 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("replace: all appear") << QByteArray() << HummVee << "10" << 10 << 10 << "";
    QTest::newRow("append: all appear") << lastDropAt202 << HummVee << "2" << 2 << 2 << "";
    QTest::newRow("append: after the plane") << lastDropAt400 << HummVee << "3" << 3 << 0 << "None of the 3 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("append: the plane goes meanwhile") << lastDropAt202 << HummVee << "40" << 40 << 26 << "Only 26 of the 40 drops will appear in the game: the plane is gone after frame 360.";
    QTest::newRow("append: no final line break") << lastDropAt202.chopped(2) << HummVee << "1" << 1 << 1 << "";
    QTest::newRow("append: ends in a carriage return alone") << StandardHeader.chopped(1) << HummVee << "2" << 2 << 2 << "";
    QTest::newRow("append: host named late") << planeOnSlot5 << HummVee << "1" << 1 << 1 << "";
    // clang-format on
}

void TestDropReports::standardDrops()
{
    QFETCH(QByteArray, script);
    QFETCH(int, option);
    QFETCH(QString, count);
    QFETCH(int, asked);
    QFETCH(int, appear);
    QFETCH(QString, warning);

    const GameDirectory game;
    const bool append = !script.isEmpty();
    if (append)
        game.setScript(script);
    const DropOutcome outcome = standardDrop(game, append, option, count);
    QVERIFY2(outcome.ok(), qPrintable(outcome.errorString));
    QCOMPARE(outcome.report.asked, asked);
    QCOMPARE(outcome.report.appear, appear);
    QCOMPARE(outcome.report.warning, warning);
    // The script is written as asked all the same.
    QCOMPARE(game.script().count("Create_Real_Object"), script.count("Create_Real_Object") + asked);
}

// The custom drop's item is made at the plane's bone at frame 196, while the plane is there.
void TestDropReports::customDrop()
{
    const GameDirectory game;
    const DropOutcome outcome =
        runDrop(tarvex::test::customRequest(game.path(), QStringLiteral("CnC_GDI_Orca")));
    QVERIFY2(outcome.ok(), qPrintable(outcome.errorString));
    QCOMPARE(outcome.report.asked, 1);
    QCOMPARE(outcome.report.appear, 1);
    QCOMPARE(outcome.report.warning, QString());
}

// Both objects of the vehicle attach drop are made at the airstrip.
void TestDropReports::vehicleAttachDrop()
{
    const GameDirectory game;
    const DropOutcome outcome = runDrop(
        tarvex::test::attachRequest(game.path(), QStringLiteral("CnC_Nod_Buggy"),
                                    QStringLiteral("Nod_Turret_MP"), QStringLiteral("turret")));
    QVERIFY2(outcome.ok(), qPrintable(outcome.errorString));
    QCOMPARE(outcome.report.asked, 2);
    QCOMPARE(outcome.report.appear, 2);
    QCOMPARE(outcome.report.warning, QString());
}

QTEST_GUILESS_MAIN(TestDropReports)
#include "tst_drop_reports.moc"
