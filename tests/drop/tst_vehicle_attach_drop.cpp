/*
 * Runs the vehicle attach drop end to end and judges it by the bytes of the script file it leaves.
 * attachRequest builds a request from a main item, an attached item and a bone, runDrop carries it
 * out, and an empty errorString means success. The tests then read the file back through
 * GameDirectory and compare it with a fixture or with typed lines. A refused request must name the
 * field at fault and leave the earlier script as it was.
 */
#include "code_page_text.h"
#include "drop_requests.h"
#include "game_directory.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;
using tarvex::test::scriptBytes;

class TestVehicleAttachDrop : public QObject
{
    Q_OBJECT

private slots:
    void workedExample()
    {
        GameDirectory game;
        // The script starts with other content, so the match with the fixture also shows that the
        // drop replaces the old line instead of adding to it.
        game.setScript("old\r\n");
        const QString error =
            runDrop(tarvex::test::attachRequest(game.path(), QStringLiteral("CnC_Nod_Buggy"),
                                                QStringLiteral("Nod_Turret_MP"),
                                                QStringLiteral("turret")))
                .errorString;
        QCOMPARE(error, QString());
        QCOMPARE(game.script(), tarvex::test::fixture(
                                    QFINDTESTDATA("../fixtures/vehicle_attach_buggy_turret.txt")));
    }

    void typedTexts_data()
    {
        QTest::addColumn<QString>("mainItem");
        QTest::addColumn<QString>("attachedItem");
        QTest::addColumn<QString>("bone");
        QTest::addColumn<QByteArray>("tail");

        // clang-format off
        QTest::newRow("bone not in the list, commas kept") << "A,B" << "C, D" << "my bone"  << scriptBytes({"-295 Create_Real_Object, 4, \"A,B\"", "-300 Create_Real_Object, 5, \"C, D\"", "-301 attach_to_bone, 5, 4, \"my bone\""});
        // clang-format on
    }

    void typedTexts()
    {
        QFETCH(QString, mainItem);
        QFETCH(QString, attachedItem);
        QFETCH(QString, bone);
        QFETCH(QByteArray, tail);

        GameDirectory game;
        QCOMPARE(runDrop(tarvex::test::attachRequest(game.path(), mainItem, attachedItem, bone))
                     .errorString,
                 QString());
        // Only the six header lines come from the fixture. Splitting at line feeds leaves any
        // carriage return on its line, and join puts nothing after the sixth, so its line feed is
        // added by hand.
        const QByteArray header =
            tarvex::test::fixture(QFINDTESTDATA("../fixtures/vehicle_attach_buggy_turret.txt"))
                .split('\n')
                .mid(0, 6)
                .join('\n') +
            '\n';
        QCOMPARE(game.script(), header + tail);
    }

    void failureLeavesScript()
    {
        GameDirectory game;
        game.setScript("old\r\n");
        QString error =
            runDrop(tarvex::test::attachRequest(game.path(), "X", "Y", QStringLiteral("\u2192")))
                .errorString;
        QCOMPARE(error, tarvex::test::onThisSystem(QStringLiteral(
                            "The bone holds \"\u2192\" (U+2192), a character the "
                            "game's code page (windows-1252) cannot hold; nothing was "
                            "written.")));
        QCOMPARE(game.script(), QByteArray("old\r\n"));

        // Each of the three fields is checked under its own name.
        error = runDrop(tarvex::test::attachRequest(game.path(), "X\n-1 Destroy_Object, 3", "Y",
                                                    "turret"))
                    .errorString;
        // Written as typed, the line feed would end the create line early and make the rest, -1
        // Destroy_Object, 3, a command of its own.
        QCOMPARE(error, QStringLiteral("The main item holds a line feed (U+000A), which the game "
                                       "misreads in a script line; nothing was written."));
        error = runDrop(tarvex::test::attachRequest(game.path(), "X", "Y\"", "turret")).errorString;
        QCOMPARE(error,
                 QStringLiteral("The attached item holds a double quote (U+0022), which the game "
                                "misreads in a script line; nothing was written."));
        // The attach line takes 29 bytes around the bone, from -301 to the closing quote, so 171
        // letters make it 200 bytes, one more than the game reads.
        error = runDrop(tarvex::test::attachRequest(game.path(), "X", "Y", QString(200 - 29, u'b')))
                    .errorString;
        QCOMPARE(error,
                 QStringLiteral("The bone makes a script line 200 bytes long, but the game reads "
                                "only the first 199 bytes of a line; nothing was written."));
        // Compared after all three refusals, since each of them could have touched the file.
        QCOMPARE(game.script(), QByteArray("old\r\n"));

        const QString missing = game.path() + QStringLiteral("/missing");
        error = runDrop(tarvex::test::attachRequest(missing, "X", "Y", "turret")).errorString;
        QVERIFY2(
            error.startsWith(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(missing)),
            qPrintable(error));
        // The failed drop must not create the folder either, which the message alone would not
        // show.
        QVERIFY(!QFile::exists(missing));
    }
};

QTEST_GUILESS_MAIN(TestVehicleAttachDrop)
#include "tst_vehicle_attach_drop.moc"
