/*
 * Checks the item catalogue through four lookups: catalogue() for the full list, catalogueItem()
 * by option number, chosenItem() for a set of selected options and itemName() by caption. The
 * first tests walk the whole list to pin its contents, order and numbering, and the data-driven
 * pairs then compare single items with literal values. QTest calls a slot ending in _data before
 * the slot that shares its name, to fill the rows that one fetches. The tests share no state, so
 * each can run alone.
 */
#include "drop/catalogue.h"
#include "support/fixture_table.h"

#include <QSet>
#include <QTest>

using namespace tarvex::drop;

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a page is added. A value outside the listed ones becomes "?" in its table row.
QString pageName(ItemPage page)
{
    switch (page) {
    case ItemPage::Vehicle:
        return QStringLiteral("Vehicle");
    case ItemPage::Structure:
        return QStringLiteral("Structure");
    case ItemPage::Infantry:
        return QStringLiteral("Infantry");
    case ItemPage::Weapon:
        return QStringLiteral("Weapon");
    case ItemPage::Powerup:
        return QStringLiteral("Powerup");
    }
    return QStringLiteral("?");
}

// The single-drop column of the catalogue's table.
QString singleDropFlag(const CatalogueItem &item)
{
    return item.isSingleDrop() ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Every item in lookup order, every field of it: a typo in one preset name makes the game
    // create nothing for that item.
    void wholeCatalogue()
    {
        // Each item becomes a row of text cells, whose order must match the columns of
        // catalogue.tsv.
        QList<QStringList> shown;
        // Raised before it is used, so the first item gets 1. This is the place in lookup order,
        // not the option number: option 34 stands at place 33.
        int position = 0;
        // An unset spacing is written as "none", which keeps it apart from a spacing of 0.
        for (const CatalogueItem &item : catalogue())
            shown << QStringList{QString::number(++position),
                                 item.optionName(),
                                 pageName(item.page),
                                 QString::fromLatin1(item.caption),
                                 QString::fromLatin1(item.presetName),
                                 singleDropFlag(item),
                                 item.spacing ? QString::number(*item.spacing)
                                              : QStringLiteral("none")};
        // The leading ":/" is a Qt resource path, so the table must be built into the test
        // program.
        TARVEX_COMPARE_TABLE(tarvex::test::readFixtureTable(":/fixtures/catalogue.tsv"), shown);
    }

    // The lookup walks the items in this order; the first selected one decides.
    void testOrderDecides()
    {
        QList<int> expected;
        for (int n = 1; n <= 32; ++n)
            expected << n;
        // Options 33 to 47 are out of numeric order here: 46 comes before 33, which the
        // chosenItem() check below depends on.
        expected << 34 << 35 << 47 << 38 << 42 << 43 << 46 << 33 << 36 << 37 << 39 << 40 << 41 << 44
                 << 45;
        for (int n = 48; n <= 53; ++n)
            expected << n;
        // The other item out of sequence: 66 stands between 53 and 54.
        expected << 66;
        for (int n = 54; n <= 65; ++n)
            expected << n;
        for (int n = 67; n <= 115; ++n)
            expected << n;

        QList<int> actual;
        for (const CatalogueItem &item : catalogue())
            actual << item.option;
        QCOMPARE(actual, expected);

        // Of two selected options the earlier in test order wins, whatever order they are given in.
        QCOMPARE(chosenItem({33, 46})->option, 46);
        // The two ends of the list, given last first: the result follows the catalogue, not the
        // argument order.
        QCOMPARE(chosenItem({115, 1})->option, 1);
        // No selection gives a null pointer, not a default item, so callers must check before
        // dereferencing.
        QCOMPARE(chosenItem({}), nullptr);
    }

    void everyOptionOnce()
    {
        QSet<int> options;
        for (const CatalogueItem &item : catalogue()) {
            options.insert(item.option);
            // Compares addresses, not contents: the lookup must return the very element of the
            // list. If two items shared an option, one lookup result could not match both of them.
            QCOMPARE(catalogueItem(item.option), &item);
            // Single-drop items never set a spacing; every multi-drop item does.
            QCOMPARE(item.spacing.has_value(), !item.isSingleDrop());
        }
        // The set drops duplicates, so 115 counts distinct options. The null results for 0 and 116
        // then pin both ends of the range.
        QCOMPARE(options.size(), 115);
        QCOMPARE(catalogueItem(0), nullptr);
        QCOMPARE(catalogueItem(116), nullptr);
    }

    void presetNames_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("presetName");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("spacing"); // -1: none

        // clang-format off
        QTest::newRow("humm-vee")        << 1  << "GDI Humm-Vee"        << "CnC_GDI_Humm-Vee"              << "false" << 6;
        QTest::newRow("mammoth")         << 5  << "GDI Mammoth Tank"    << "CnC_GDI_Mammoth_Tank"          << "false" << 12;
        QTest::newRow("orca")            << 6  << "GDI Orca"            << "CnC_GDI_Orca"                  << "true"  << -1;
        QTest::newRow("ssm")             << 21 << "Nod SSM Launcher"    << "Nod_SSM_Launcher_Player"       << "false" << 13;
        QTest::newRow("submarine")       << 46 << "Nod Submarine***"    << "M03_Sub_Stub"                  << "true"  << -1;
        QTest::newRow("nod flag")        << 47 << "Nod Flag*"           << "M08_Helipad"                   << "true"  << -1;
        // The prefix is in capitals here, unlike the CnC_ of the rows above. The comparison is
        // case-sensitive, so the spelling has to agree with the catalogue exactly.
        QTest::newRow("gun emplacement") << 34 << "GDI Gun Emplacement" << "CNC_GDI_Gun_Emplacement"       << "true"  << -1;
        QTest::newRow("hotwire")         << 66 << "GDI Hotwire"         << "GDI_Engineer_2SF"              << "false" << 2;
        QTest::newRow("nuke beacon")     << 70 << "Nuke Beacon"         << "CnC_POW_Nuclear_Missle_Beacon" << "false" << 0;
        // The five weapons whose preset names stood one row off now drop what they name.
        QTest::newRow("shotgun")          << 76  << "Shotgun"          << "POW_Shotgun_Player"           << "false" << 0;
        QTest::newRow("ramjet")           << 81  << "Ramjet"           << "POW_RamjetRifle_Player"       << "false" << 0;
        QTest::newRow("repair gun")       << 82  << "Repair Gun"       << "POW_RepairGun_Player"         << "false" << 0;
        QTest::newRow("rocket launcher")  << 83  << "Rocket Launcher"  << "POW_RocketLauncher_Player"    << "false" << 0;
        QTest::newRow("grenade launcher") << 84  << "Grenade Launcher" << "POW_GrenadeLauncher_Player"   << "false" << 0;
        QTest::newRow("tib auto rifle")   << 85  << "Tib Auto Rifle"   << "POW_TiberiumAutoRifle_Player" << "false" << 0;
        QTest::newRow("tissue nanites")   << 115 << "Tissue Nanites"   << "POW_Tissue_Nanites"           << "false" << 0;
        // clang-format on
    }

    void presetNames()
    {
        QFETCH(int, option);
        QFETCH(QString, caption);
        QFETCH(QString, presetName);
        QFETCH(QString, flag);
        QFETCH(int, spacing);

        const CatalogueItem *item = catalogueItem(option);
        // Ends the test for this row on an unknown option, before the pointer is used below.
        QVERIFY(item);
        QCOMPARE(QString::fromLatin1(item->caption), caption);
        QCOMPARE(QString::fromLatin1(item->presetName), presetName);
        QCOMPARE(singleDropFlag(*item), flag);
        // An unset spacing maps to -1 because 0 is a real value: the beacon row expects 0, the
        // Orca row -1.
        QCOMPARE(item->spacing.has_value() ? int(*item->spacing) : -1, spacing);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortName");

        // clang-format off
        QTest::newRow("humm-vee")                   << "GDI Humm-Vee"        << "Humm-Vee";
        // Short names are looked up, not cut from the caption: this one loses its prefix but gains
        // a plural.
        QTest::newRow("light tank")                 << "Nod Light Tank"      << "Light Tanks";
        QTest::newRow("harvester with asterisk")    << "GDI Harvester*"      << "GDI Harvester";
        // The key is the whole caption, asterisk included, so the same words without it find
        // nothing and give an empty string.
        QTest::newRow("harvester without asterisk") << "GDI Harvester"       << "";
        QTest::newRow("military police")            << "GDI Military Police" << "GDI MP";
        QTest::newRow("technician")                 << "Nod Technician"      << "Technician";
        QTest::newRow("other case")                 << "gdi humm-vee"        << "";
        QTest::newRow("weapon has none")            << "Shotgun"             << "";
        // clang-format on
    }

    void shortNames()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shortName);
        QCOMPARE(itemName(caption), shortName);
    }
};

// Starts a QCoreApplication without a GUI, so the tests run on a machine with no display.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
