// The engine's rules for a request, in one table: valid requests write the fixtures byte for
// byte, every invalid one is refused with its message and writes nothing.
#include "drop_requests.h"
#include "game_directory.h"
#include "support/standard_header.h"

#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;
using tarvex::test::StandardHeader;

namespace {

// Rows that are refused compare the script with this afterwards, so it must be written before
// runDrop() is called.
const QByteArray OldScript = StandardHeader;

// Reads a whole fixture file as bytes, line breaks included. QFINDTESTDATA searches relative to
// the source file that uses it, which is why the path is resolved here.
QByteArray fixture(const char *name)
{
    return tarvex::test::fixture(
        QFINDTESTDATA(QStringLiteral("../fixtures/") + QLatin1String(name)));
}

// The drops a row asks for.
enum class Kind
{
    // Test tables hold the kind as an int, a type QTest can store without registration, and the
    // test methods cast it back.
    Standard,
    Custom,
    VehicleAttach,
};

} // namespace

// Four data-driven pairs: requests that are written, requests that are refused, empty preset
// names, and the table of options that apply. The three pairs that run a drop give each row its
// own GameDirectory with a known script, so no row depends on what another one wrote.
class TestDropRequest : public QObject
{
    Q_OBJECT

private slots:
    void validRequests_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("option");
        // Null and empty differ in these tables: a null string leaves the field unset, while "" is
        // a value the user left blank.
        QTest::addColumn<QString>("count"); // null: unset
        QTest::addColumn<bool>("append");
        QTest::addColumn<QByteArray>("before"); // the script before the drop
        QTest::addColumn<QByteArray>("after");

        const int standard = int(Kind::Standard);
        // clang-format off
        QTest::newRow("two humm-vees")          << standard                     << 1  << "2"       << false << OldScript                  << fixture("two_humm_vees.txt");
        // Option 6 is a single-drop item, which takes no count at all; even a count of 1 is
        // refused for it in invalidRequests_data().
        QTest::newRow("one orca, no count")     << standard                     << 6  << QString() << false << OldScript                  << fixture("one_orca.txt");
        // Starts from the result of the first row, so the expected file holds the two Humm-Vees
        // followed by the two grenadiers.
        QTest::newRow("two grenadiers appended") << standard                    << 36 << "2"       << true  << fixture("two_humm_vees.txt") << fixture("two_humm_vees_two_grenadiers.txt");
        // Option, count and append are placeholders in this row and the next: validRequests()
        // builds another request for these kinds.
        QTest::newRow("custom drop")            << int(Kind::Custom)            << 0  << QString() << false << OldScript                  << fixture("custom_humm_vee_second_row.txt");
        QTest::newRow("vehicle attach drop")    << int(Kind::VehicleAttach)     << 0  << QString() << false << OldScript                  << fixture("vehicle_attach_buggy_turret.txt");
        // clang-format on
    }

    void validRequests()
    {
        QFETCH(int, kind);
        QFETCH(int, option);
        QFETCH(QString, count);
        QFETCH(bool, append);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);

        GameDirectory game;
        game.setScript(before);
        // Built for every row and then replaced whole for the other two kinds, whose option is 0.
        DropRequest request = tarvex::test::standardRequest(game.path(), option, count, append);
        if (Kind(kind) == Kind::Custom) {
            request = tarvex::test::customRequest(game.path(), QStringLiteral("CnC_GDI_Humm-Vee"));
            // Index 1 is the second script row, as the name of the expected file says.
            tarvex::test::customOf(request).scripts[1] = QStringLiteral("M00_SSM_DLS");
        } else if (Kind(kind) == Kind::VehicleAttach) {
            request = tarvex::test::attachRequest(game.path(), QStringLiteral("CnC_Nod_Buggy"),
                                                  QStringLiteral("Nod_Turret_MP"),
                                                  QStringLiteral("turret"));
        }
        const DropOutcome result = runDrop(request);
        // Checked first so that a refusal prints its message; the byte comparison alone would only
        // show two scripts that differ.
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QCOMPARE(game.script(), after);
    }

    // Apart from the message, each row pins requestFault. It is false where the text of the count
    // or of the script name is wrong, and true where no item is chosen or where options do not go
    // together.
    void invalidRequests_data()
    {
        QTest::addColumn<int>("option"); // 0: none chosen
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("count"); // null: unset
        QTest::addColumn<QString>("plane"); // null: unset
        QTest::addColumn<bool>("anticlip");
        QTest::addColumn<bool>("clearingRun");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("script"); // null: none attached
        QTest::addColumn<bool>("requestFault");
        QTest::addColumn<QString>("message");

        // Default-constructed and therefore null, which is not the same as the "" used in the rows
        // for an empty count and an empty script name.
        const QString none;
        const int vehicle = int(ItemPage::Vehicle);
        // Appended to the count messages, so a new limit is changed here and in the rows for 0 and
        // 51.
        const QString range = QStringLiteral(" Type a whole number from 1 to 50.");
        // clang-format off
        QTest::newRow("no item on the vehicle page")    << 0  << vehicle                 << "2"  << none     << false << false << false << none      << true  << "No item is chosen on the Vehicle page; choose the item to drop. Nothing was written.";
        // The page in the message comes from the request, since without an item there is no
        // catalogue entry to take it from.
        QTest::newRow("no item on the infantry page")   << 0  << int(ItemPage::Infantry) << "2"  << none     << false << false << true  << none      << true  << "No item is chosen on the Infantry page; choose the item to drop. Nothing was written.";
        QTest::newRow("count 0")                        << 1  << vehicle                 << "0"  << none     << false << false << false << none      << false << "\"0\" is fewer items than a drop needs." + range;
        QTest::newRow("count -1")                       << 1  << vehicle                 << "-1" << none     << false << false << false << none      << false << "\"-1\" is fewer items than a drop needs." + range;
        // A fraction below 1 counts as too few, not as text that is no number, so the value is
        // compared as a number before whole numbers are asked for.
        QTest::newRow("count below 1, appended")        << 1  << vehicle                 << "0.9" << none    << false << false << true  << none      << false << "\"0.9\" is fewer items than a drop needs." + range;
        // The first count past the upper limit: 50 is the largest the message allows.
        QTest::newRow("count 51")                       << 1  << vehicle                 << "51" << none     << false << false << false << none      << false << "\"51\" is more items than one drop can hold." + range;
        QTest::newRow("count not a number")             << 1  << vehicle                 << "abc" << none    << false << false << false << none      << false << "\"abc\" is not a number of items to drop." + range;
        QTest::newRow("empty count")                    << 1  << vehicle                 << ""   << none     << false << false << false << none      << false << "\"\" is not a number of items to drop." + range;
        // This name is refused for its exact text, being what the script box shows before a choice
        // is made.
        QTest::newRow("script box's first text")        << 1  << vehicle                 << "2"  << none     << false << false << false << "Combo20" << false << "The script name \"Combo20\" is the script box's first text and names no script; choose a script to attach, or attach none. Nothing was written.";
        // An empty name is not taken to mean "no script"; that is what the unset value is for.
        QTest::newRow("empty script name")              << 1  << vehicle                 << "2"  << none     << false << false << true  << ""        << false << "The script name is empty; choose a script to attach, or attach none. Nothing was written.";
        QTest::newRow("clearing run without anticlip")  << 1  << vehicle                 << "2"  << none     << false << true  << false << none      << true  << "\"Clearing Run\" needs \"Disable Anticlip?\"; nothing was written.";
        // Clearing run stays off here, so the clash with append is the only rule the row breaks.
        QTest::newRow("anticlip with append")           << 1  << vehicle                 << "2"  << none     << true  << false << true  << none      << true  << "\"Disable Anticlip?\" applies only when the script is replaced, not with \"Append?\"; nothing was written.";
        QTest::newRow("plane type with append")         << 1  << vehicle                 << "2"  << "Lear Jet" << false << false << true << none     << true  << "The cargo plane type applies only when the script is replaced, not with \"Append?\"; nothing was written.";
        // The count is refused because it is set at all: 1 lies within the allowed range.
        QTest::newRow("count for a single-drop item")   << 6  << vehicle                 << "1"  << none     << false << false << false << none      << true  << "\"GDI Orca\" is a single-drop item: it drops once, without a count (\"How many?\"); nothing was written.";
        // The count is unset because a single-drop item with a count would be refused on that
        // ground. The same script is allowed when the drop replaces the script, as
        // applicableOptions_data() shows.
        QTest::newRow("script on a single drop appended") << 30 << int(ItemPage::Structure) << none << none  << false << false << true  << "M00_X"   << true  << "\"Nod Turret*\" is a single-drop item: appended, it takes no script (\"Attach Script\"); nothing was written.";
        // clang-format on
    }

    void invalidRequests()
    {
        QFETCH(int, option);
        QFETCH(int, page);
        QFETCH(QString, count);
        QFETCH(QString, plane);
        QFETCH(bool, anticlip);
        QFETCH(bool, clearingRun);
        QFETCH(bool, append);
        QFETCH(QString, script);
        QFETCH(bool, requestFault);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript(OldScript);
        DropRequest request = tarvex::test::standardRequest(game.path(), option, count, append);
        // A reference into the request, so the assignments below change what runDrop() receives.
        // Assigning a new value to the request in between could leave it dangling.
        StandardRequest &standard = tarvex::test::standardOf(request);
        standard.page = ItemPage(page);
        // A null cell leaves the plane type as standardRequest() made it; just one row names a
        // plane.
        if (!plane.isNull())
            standard.planeType = plane;
        standard.disableAnticlip = anticlip;
        standard.clearingRun = clearingRun;
        if (!script.isNull())
            standard.attachScript = script;

        const DropOutcome result = runDrop(request);
        // The whole message is compared, not a prefix, so any change of wording must be made in
        // the table too.
        QCOMPARE(result.errorString, message);
        QCOMPARE(result.requestFault, requestFault);
        // The outcome names the script's path even though nothing was written to it.
        QCOMPARE(result.path, game.scriptPath());
        QCOMPARE(game.script(), OldScript);
    }

    // A custom or vehicle attach drop with an empty name would replace the script with one that
    // creates nothing.
    void emptyNames_data()
    {
        // Each kind reads only its own columns: custom rows use presetName, attach rows the two
        // items. The cells of the other kind are filler.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("presetName");
        QTest::addColumn<QString>("mainItem");
        QTest::addColumn<QString>("attachedItem");
        QTest::addColumn<QString>("message");

        const int custom = int(Kind::Custom);
        const int attach = int(Kind::VehicleAttach);
        const QString end = "; give the preset name of an object. Nothing was written.";
        // clang-format off
        QTest::newRow("custom, empty")          << custom << ""    << "CnC_Nod_Buggy" << "Nod_Turret_MP" << "The item to drop (\"Drop this item:\") is empty" + end;
        // A name made of blanks alone counts as empty.
        QTest::newRow("custom, blanks")         << custom << "  "  << ""              << ""              << "The item to drop (\"Drop this item:\") is empty" + end;
        QTest::newRow("attach, no main item")   << attach << "x"   << ""              << "Nod_Turret_MP" << "The main item (\"Main Item:\") is empty" + end;
        // With both names empty, the main item is the one reported.
        QTest::newRow("attach, both empty")     << attach << "x"   << ""              << ""              << "The main item (\"Main Item:\") is empty" + end;
        QTest::newRow("attach, no attached")    << attach << ""    << "CnC_Nod_Buggy" << " "             << "The attached item (\"Attached Item:\") is empty" + end;
        // clang-format on
    }

    void emptyNames()
    {
        QFETCH(int, kind);
        QFETCH(QString, presetName);
        QFETCH(QString, mainItem);
        QFETCH(QString, attachedItem);
        QFETCH(QString, message);

        GameDirectory game;
        game.setScript(OldScript);
        // The bone name is always given for the attach kind, so an empty item name is the only
        // fault in the request.
        const DropRequest request =
            Kind(kind) == Kind::Custom
                ? tarvex::test::customRequest(game.path(), presetName)
                : tarvex::test::attachRequest(game.path(), mainItem, attachedItem,
                                              QStringLiteral("turret"));
        const DropOutcome result = runDrop(request);
        QCOMPARE(result.errorString, message);
        // An empty name is always a request fault, so this needs no column, unlike in
        // invalidRequests().
        QVERIFY(result.requestFault);
        QCOMPARE(game.script(), OldScript);
    }

    // The options a request may set, which the window's boxes and request follow.
    void applicableOptions_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QList<bool>>("applies"); // count, anticlip, plane type, attach script

        // clang-format off
        QTest::newRow("multi-drop, replaced")  << 1  << false << QList<bool>{true, true, true, true};
        QTest::newRow("multi-drop, appended")  << 1  << true  << QList<bool>{true, false, false, true};
        QTest::newRow("single-drop, replaced") << 6  << false << QList<bool>{false, true, true, true};
        QTest::newRow("single-drop, appended") << 30 << true  << QList<bool>{false, false, false, false};
        // clang-format on
    }

    void applicableOptions()
    {
        QFETCH(int, option);
        QFETCH(bool, append);
        QFETCH(QList<bool>, applies);
        // The full qualification is needed: inside the class, the plain name finds this test slot
        // and not the function under test. The lookup result is dereferenced unchecked, so rows
        // must use options that exist in the catalogue.
        const ApplicableOptions applicable =
            tarvex::drop::applicableOptions(*catalogueItem(option), append);
        // The extra parentheses keep the preprocessor from reading the commas in the list as
        // separators between macro arguments. The four values must stay in the order given at the
        // "applies" column.
        QCOMPARE((QList<bool>{applicable.count, applicable.disableAnticlip, applicable.planeType,
                              applicable.attachScript}),
                 applies);
    }
};

// The class is declared in a source file, so the moc output has to be included below it for the
// Q_OBJECT code to be compiled.
QTEST_GUILESS_MAIN(TestDropRequest)
#include "tst_drop_request.moc"
