#include "reference_window_testing.h"
#include "reference_windows/reference_windows.h"
#include "support/fixture_table.h"
#include "support/layout_table.h"
#include "support/text_fit.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

using namespace tarvex;

class TestPresetNamesWindow : public QObject
{
    Q_OBJECT

private:
    QWidget *m_window = nullptr;

    QListWidget *list() const { return m_window->findChild<QListWidget *>("List1"); }
    QPushButton *button(const QString &name) const
    {
        return m_window->findChild<QPushButton *>(name);
    }
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    void verifyInitialState() const
    {
        QVERIFY(!list()->isEnabled());
        QCOMPARE(list()->count(), 1);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("Select a preset type"));
        QVERIFY(list()->selectedItems().isEmpty());
    }

private slots:
    void init()
    {
        ui::openPresetNamesWindow();
        const QList<QWidget *> windows = test::topLevelsNamed("Form5");
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    }

    void cleanup() { test::closeAll("Form5"); }

    void opensAsFixedToolWindow()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Preset Names"));
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->parentWidget());
        QVERIFY(!m_window->isModal());
        QCOMPARE(m_window->windowType(), Qt::Tool);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(m_window->size(), QSize(407, 351));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    }

    void opensWithDisabledPrompt() { verifyInitialState(); }

    void introductionEndsWithContactAddress()
    {
        const QString text = m_window->findChild<QLabel *>("Label1")->text();
        QVERIFY(text.startsWith("When dropping custom items, you'll have to use their preset "
                                "names."));
        QVERIFY2(text.contains(QRegularExpression(" contact me at [^ @]+@[^ @]+\\.[a-z]+$")),
                 qPrintable(text));
    }

    // The four lists whole, each brought up by its category button as a user does: a typo in one
    // name makes the game create nothing for it.
    void wholeLists()
    {
        const test::FixtureTable expected = test::readFixtureTable(":/fixtures/preset_names.tsv");
        QStringList categories;
        for (const test::FixtureRow &row : expected.rows)
            if (!categories.contains(row.fields.value(0)))
                categories << row.fields.value(0);
        QCOMPARE(categories, QStringList({"Infantry", "Vehicles", "Weapons", "Structures"}));

        QList<QStringList> shown;
        for (const QString &category : categories) {
            QPushButton *categoryButton = nullptr;
            for (QPushButton *b : m_window->findChildren<QPushButton *>())
                if (b->text() == category)
                    categoryButton = b;
            QVERIFY2(categoryButton, qPrintable("no button " + category));
            QTest::mouseClick(categoryButton, Qt::LeftButton);
            for (int row = 0; row < list()->count(); ++row)
                shown << QStringList{category, QString::number(row + 1), list()->item(row)->text()};
        }
        TARVEX_COMPARE_TABLE(expected, shown);
    }

    void layout()
    {
        const QString difference = test::layoutDifference(m_window, ":/fixtures/form5_layout.tsv");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The description across the top, the list below it on the left with the copy button under it
    // at its width, the category buttons stacked on the right from the list's top.
    void arrangement_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("second");
        // clang-format off
        QTest::newRow("label above list")         << "Label1"   << "above"       << "List1";
        QTest::newRow("label above buttons")      << "Label1"   << "above"       << "Command2";
        QTest::newRow("label across list")        << "Label1"   << "across"      << "List1";
        QTest::newRow("label across buttons")     << "Label1"   << "across"      << "Command2";
        QTest::newRow("list left of buttons")     << "List1"    << "left of"     << "Command2";
        QTest::newRow("first button at list top") << "Command2" << "top aligned" << "List1";
        QTest::newRow("Infantry above Vehicles")  << "Command2" << "above"       << "Command3";
        QTest::newRow("Vehicles above Weapons")   << "Command3" << "above"       << "Command4";
        QTest::newRow("Weapons above Structures") << "Command4" << "above"       << "Command5";
        QTest::newRow("Structures above Other")   << "Command5" << "above"       << "Command6";
        QTest::newRow("buttons in one column 3")  << "Command3" << "same column" << "Command2";
        QTest::newRow("buttons in one column 4")  << "Command4" << "same column" << "Command2";
        QTest::newRow("buttons in one column 5")  << "Command5" << "same column" << "Command2";
        QTest::newRow("buttons in one column 6")  << "Command6" << "same column" << "Command2";
        QTest::newRow("list above copy")          << "List1"    << "above"       << "Command1";
        QTest::newRow("copy at the list's width") << "Command1" << "same column" << "List1";
        // clang-format on
    }

    void arrangement()
    {
        QFETCH(QString, first);
        QFETCH(QString, relation);
        QFETCH(QString, second);
        const QString fault = test::arrangementFault(m_window, first, relation, second);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void tabOrder()
    {
        const QString fault =
            test::tabOrderFault(m_window, {"Label1", "List1", "Command1", "Command2", "Command3",
                                           "Command4", "Command5", "Command6"});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // clang-format off
        QTest::newRow("copy")       << "Command1" << "Copy Preset to Clipboard" << true;
        QTest::newRow("infantry")   << "Command2" << "Infantry"                 << true;
        QTest::newRow("vehicles")   << "Command3" << "Vehicles"                 << true;
        QTest::newRow("weapons")    << "Command4" << "Weapons"                  << true;
        QTest::newRow("structures") << "Command5" << "Structures"               << true;
        QTest::newRow("other")      << "Command6" << "Other"                    << false;
        // clang-format on
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QPushButton *b = button(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->isEnabled(), enabled);
    }

    void categoryContents_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position"); // counting from 1
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("first infantry")      << "Command2" << 102 << 1   << "Civilian_Petrova";
        QTest::newRow("lower-case lab tech") << "Command2" << 102 << 24  << "civ_lab_tech_01";
        QTest::newRow("Mobius")              << "Command2" << 102 << 38  << "CnC_Ignatio_Mobius";
        QTest::newRow("Mobius alt")          << "Command2" << 102 << 39  << "CnC_Ignatio_Mobius_ALT2";
        QTest::newRow("Sheppard")            << "Command2" << 102 << 40  << "GDI_Logan_Sheppard";
        QTest::newRow("last infantry")       << "Command2" << 102 << 102 << "CnC_Nod_Technician_0";
        QTest::newRow("first vehicle")       << "Command3" << 33  << 1   << "CnC_Civilian_Pickup01_Secret";
        QTest::newRow("Humm-vee")            << "Command3" << 33  << 8   << "CnC_GDI_Humm-vee";
        QTest::newRow("upper-case NOD")      << "Command3" << 33  << 23  << "CnC_NOD_Gun_Emplacement";
        QTest::newRow("last vehicle")        << "Command3" << 33  << 33  << "CnC_Nod_Truck_Player_Secret";
        QTest::newRow("first weapon")        << "Command4" << 25  << 1   << "CnC_POW_AutoRifle_Player";
        QTest::newRow("Missle")              << "Command4" << 25  << 13  << "CnC_POW_Nuclear_Missle_Beacon";
        QTest::newRow("last weapon")         << "Command4" << 25  << 25  << "CnC_POW_VoltAutoRifle_Player_Nod";
        QTest::newRow("first structure")     << "Command5" << 8   << 1   << "GDI_AGT";
        QTest::newRow("obelisk")             << "Command5" << 8   << 2   << "MX0_Nod_Obelisk";
        QTest::newRow("last structure")      << "Command5" << 8   << 8   << "Spotlight";
        // clang-format on
    }

    void categoryContents()
    {
        QFETCH(QString, category);
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QString, name);
        click(category);
        QCOMPARE(list()->count(), count);
        QCOMPARE(list()->item(position - 1)->text(), name);
    }

    void structuresInOrder()
    {
        click("Command5");
        QStringList shown;
        for (int row = 0; row < list()->count(); ++row)
            shown << list()->item(row)->text();
        QCOMPARE(shown, QStringList({"GDI_AGT", "MX0_Nod_Obelisk", "M01_SAM_Site", "Nod_SAM_Site",
                                     "Nod_Turret", "Nod_Turret_MP", "Nod_Turret_MP_Improved",
                                     "Spotlight"}));
    }

    void categoryRefills_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("count");
        // clang-format off
        QTest::newRow("infantry twice")          << "Command2" << "Command2" << 102;
        QTest::newRow("infantry then vehicles")  << "Command2" << "Command3" << 33;
        QTest::newRow("weapons then structures") << "Command4" << "Command5" << 8;
        QTest::newRow("structures then weapons") << "Command5" << "Command4" << 25;
        // clang-format on
    }

    void categoryRefills()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, count);
        click(first);
        list()->setCurrentRow(3);
        QCOMPARE(list()->selectedItems().size(), 1);
        click(second);
        QCOMPARE(list()->count(), count);
        QVERIFY(list()->isEnabled());
        QVERIFY(list()->selectedItems().isEmpty());
    }

    void copySelected_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("Humm-vee")            << "Command3" << 7  << "CnC_GDI_Humm-vee";
        QTest::newRow("upper-case NOD")      << "Command3" << 22 << "CnC_NOD_Gun_Emplacement";
        QTest::newRow("lower-case lab tech") << "Command2" << 23 << "civ_lab_tech_01";
        QTest::newRow("Mobius alt")          << "Command2" << 38 << "CnC_Ignatio_Mobius_ALT2";
        QTest::newRow("weapon")              << "Command4" << 10 << "CnC_POW_MineRemote_02";
        QTest::newRow("structure")           << "Command5" << 7  << "Spotlight";
        // clang-format on
    }

    void copySelected()
    {
        QFETCH(QString, category);
        QFETCH(int, row);
        QFETCH(QString, copied);
        click(category);
        list()->setCurrentRow(row);
        click("Command1");
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText());
        QCOMPARE(data->text(), copied);
        QVERIFY(!data->hasHtml());
    }

    void copyWithoutSelectionEmptiesClipboard_data()
    {
        QTest::addColumn<QStringList>("steps"); // buttons clicked before Copy; "select" picks row 5
        // clang-format off
        QTest::newRow("on opening")                    << QStringList();
        QTest::newRow("after a category")              << QStringList({"Command2"});
        QTest::newRow("after switching category")      << QStringList({"Command2", "select", "Command3"});
        QTest::newRow("after the same category again") << QStringList({"Command4", "select", "Command4"});
        // clang-format on
    }

    void copyWithoutSelectionEmptiesClipboard()
    {
        QFETCH(QStringList, steps);
        for (const QString &step : steps) {
            if (step == "select")
                list()->setCurrentRow(5);
            else
                click(step);
        }
        click("Command1");
        QCOMPARE(clipboardText(), QString());
    }

    void otherDoesNothing()
    {
        click("Command3");
        list()->setCurrentRow(2);
        click("Command6");
        QCOMPARE(list()->count(), 33);
        QCOMPARE(list()->selectedItems().value(0), list()->item(2));
    }

    void openingAgainShowsTheSameWindow()
    {
        click("Command4");
        list()->setCurrentRow(4);
        ui::openPresetNamesWindow();
        ui::openPresetNamesWindow();
        QCOMPARE(test::topLevelsNamed("Form5"), QList<QWidget *>({m_window}));
        QCOMPARE(list()->count(), 25);
        QCOMPARE(list()->selectedItems().value(0), list()->item(4));
    }

    void reopeningAfterCloseStartsAfresh()
    {
        click("Command2");
        list()->setCurrentRow(10);
        QVERIFY(test::closeAndWaitUntilGone(m_window));
        QVERIFY(test::topLevelsNamed("Form5").isEmpty());

        ui::openPresetNamesWindow();
        const QList<QWidget *> windows = test::topLevelsNamed("Form5");
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
        verifyInitialState();
    }

    void textsFit()
    {
        const QStringList clipped = test::clippedTexts(m_window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
};

TARVEX_GUI_TEST_MAIN(TestPresetNamesWindow)
#include "tst_preset_names_window.moc"
