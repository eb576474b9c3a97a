/*
 * Clicks item options and check boxes in an Editor and checks how they change the drop settings:
 * the count in Combo1, anticlip in Check1, clearing run in Check2, attach script in Check22 and
 * the script name in Combo20. The data-driven tests hand text steps to perform() and compare the
 * boxes through boxState() after the last step, so a row pins down the outcome of a whole order of
 * clicks. An item either leaves the count free, locks it, or locks and resets it; ticking Check21
 * narrows further what stays enabled.
 */
#include "main_window_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace tarvex::test {

namespace {

// What the drop options show after a row's clicks. Check boxes: "ticked", "clear", each with
// "disabled" when greyed.
struct Expected
{
    QString count;
    bool countEnabled;
    QString anticlip;
    QString clearingRun;
    QString flag;
};

// One click of a row: "Option29" clicks an option, "Check1" clicks a check box, "count=12" types
// into the count box.
void perform(const Editor &editor, const QString &step)
{
    // The rows type a count before they click an item that may disable the box. The old text is
    // cleared first, as "12" typed after the initial "1" would give "112".
    if (step.startsWith("count=")) {
        auto *count = editor.find<QComboBox>("Combo1");
        count->clearEditText();
        QTest::keyClicks(count->lineEdit(), step.section('=', 1));
    } else if (step.startsWith("Option") || step.startsWith("Check")) {
        // click() does nothing on a disabled button, so a step on a greyed box leaves it as it
        // was. The button need not be on the page in view, which lets one row mix items of several
        // pages.
        editor.find<QAbstractButton>(step)->click();
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

// Ticked and enabled are independent, so four results are possible: a box that is greyed but keeps
// its tick reads "ticked disabled".
QString boxState(const QCheckBox *box)
{
    QString state = box->isChecked() ? "ticked" : "clear";
    if (!box->isEnabled())
        state += " disabled";
    return state;
}

// The options a click on which resets the count and clears anticlip, and those that only disable
// them.
const QList<int> ResetOptions = {6, 7, 14, 15, 22, 24, 25, 27, 28, 29};
// No option is in both lists. The 95 of the 115 options that are in neither leave the count and
// anticlip enabled.
const QList<int> NoResetOptions = {30, 31, 32, 34, 35, 38, 42, 43, 47, 46};

} // namespace

class TestSelectionRules : public QObject
{
    Q_OBJECT

private slots:
    void clickSequence_data()
    {
        // The values of a row follow this column order. The steps run one after another, and the
        // other five columns describe the state after the last of them.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("countEnabled");
        QTest::addColumn<QString>("anticlip");
        QTest::addColumn<QString>("clearingRun");
        QTest::addColumn<QString>("attachScript");

        // clang-format off
        QTest::newRow("at start")                                              << QStringList{}                                                    << "1"  << true  << "clear"           << "clear disabled" << "clear";
        // Check2 starts out disabled, so the click has no effect.
        QTest::newRow("clearing run needs anticlip")                           << QStringList{"Check2"}                                            << "1"  << true  << "clear"           << "clear disabled" << "clear";
        QTest::newRow("anticlip enables clearing run")                         << QStringList{"Check1"}                                            << "1"  << true  << "ticked"          << "clear"          << "clear";
        // Clearing run cannot outlast anticlip: the second click on Check1 unticks Check2 as well
        // and greys it.
        QTest::newRow("unticking anticlip clears clearing run")                << QStringList{"Check1", "Check2", "Check1"}                        << "1"  << true  << "clear"           << "clear disabled" << "clear";
        QTest::newRow("reset item after a typed count")                        << QStringList{"count=12", "Option29"}                              << "1"  << false << "clear disabled"  << "clear disabled" << "clear";
        QTest::newRow("reset item clears anticlip and clearing run")           << QStringList{"count=12", "Check1", "Check2", "Option29"}          << "1"  << false << "clear disabled"  << "clear disabled" << "clear";
        // Clearing run depends on the tick of anticlip and not on whether that box is enabled:
        // Check1 is greyed but ticked, so Check2 stays available.
        QTest::newRow("item without reset keeps count and anticlip")           << QStringList{"count=12", "Check1", "Option43"}                    << "12" << false << "ticked disabled" << "clear"          << "clear";
        QTest::newRow("submarine behaves like a structure")                    << QStringList{"count=12", "Check1", "Check2", "Option46"}          << "12" << false << "ticked disabled" << "ticked"         << "clear";
        QTest::newRow("multi-drop item keeps count and anticlip")              << QStringList{"count=7", "Check1", "Option2"}                      << "7"  << true  << "ticked"          << "clear"          << "clear";
        // Option43 locks the count without changing it, so the 7 is still there when Option90
        // enables the box again.
        QTest::newRow("multi-drop item after a single-drop item")              << QStringList{"count=7", "Option43", "Option90"}                   << "7"  << true  << "clear"           << "clear disabled" << "clear";
        QTest::newRow("states follow the last click across pages")            << QStringList{"Option6", "Option90"}                               << "1"  << true  << "clear"           << "clear disabled" << "clear";
        // Ticking the script unticks anticlip, which takes clearing run with it, and greys both.
        QTest::newRow("attach script undoes anticlip")                         << QStringList{"Check1", "Check2", "Check22"}                       << "1"  << true  << "clear disabled"  << "clear disabled" << "ticked";
        // The click on the item comes last and enables anticlip again, although the script stays
        // ticked. The order of the two clicks decides.
        QTest::newRow("multi-drop item enables anticlip beside attach script") << QStringList{"Check22", "Option1"}                                << "1"  << true  << "clear"           << "clear disabled" << "ticked";
        QTest::newRow("anticlip ticked beside attach script")                  << QStringList{"Check22", "Option1", "Check1"}                      << "1"  << true  << "ticked"          << "clear"          << "ticked";
        QTest::newRow("unticking attach script only enables anticlip")         << QStringList{"Check22", "Check22"}                                << "1"  << true  << "clear"           << "clear disabled" << "clear";
        // Option6 greyed both the count and anticlip. Unticking the script enables anticlip alone,
        // so the count stays locked.
        QTest::newRow("unticking attach script after a single-drop item")      << QStringList{"Option6", "Check22", "Check22"}                     << "1"  << false << "clear"           << "clear disabled" << "clear";
        // Unticking the script clears anticlip even when it was ticked after the script, and
        // clearing run goes with it.
        QTest::newRow("unticking attach script clears a ticked anticlip")      << QStringList{"Check22", "Option1", "Check1", "Check2", "Check22"} << "1"  << true  << "clear"           << "clear disabled" << "clear";
        // clang-format on
    }

    void clickSequence()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, count);
        QFETCH(bool, countEnabled);
        QFETCH(QString, anticlip);
        QFETCH(QString, clearingRun);
        QFETCH(QString, attachScript);

        Editor editor;
        editor.window->show();
        // The rows click options of several pages, so every page is built before the first step
        // looks one up.
        editor.buildEveryPage();
        editor.select(1);
        for (const QString &step : steps)
            perform(editor, step);

        auto *countBox = editor.find<QComboBox>("Combo1");
        QCOMPARE(countBox->currentText(), count);
        QCOMPARE(countBox->isEnabled(), countEnabled);
        QCOMPARE(boxState(editor.find<QCheckBox>("Check1")), anticlip);
        QCOMPARE(boxState(editor.find<QCheckBox>("Check2")), clearingRun);
        QCOMPARE(boxState(editor.find<QCheckBox>("Check22")), attachScript);
        // No row here clicks Check21, so the script name stays enabled throughout;
        // availabilityWithAppend() covers the cases where it is greyed.
        QVERIFY(editor.find<QComboBox>("Combo20")->isEnabled());
    }

    // Every option, clicked after "12" was typed and anticlip ticked.
    void everyOption_data()
    {
        QTest::addColumn<int>("option");
        for (int option = 1; option <= 115; ++option)
            QTest::newRow(qPrintable(QString("Option%1").arg(option))) << option;
    }

    // Starts from a count of 12 and a ticked anticlip, so that a reset can be told from a lock.
    // Option29 ends with "1" and an unticked, greyed box, Option43 with "12" and a ticked, greyed
    // one, Option2 with "12" and a ticked box still enabled.
    void everyOption()
    {
        QFETCH(int, option);
        Editor editor;
        editor.buildEveryPage();
        perform(editor, "count=12");
        perform(editor, "Check1");
        perform(editor, QString("Option%1").arg(option));

        auto *count = editor.find<QComboBox>("Combo1");
        auto *anticlip = editor.find<QCheckBox>("Check1");
        if (ResetOptions.contains(option)) {
            QCOMPARE(count->currentText(), QString("1"));
            QVERIFY(!anticlip->isChecked());
            QCOMPARE(boxState(editor.find<QCheckBox>("Check2")), QString("clear disabled"));
        } else {
            QCOMPARE(count->currentText(), QString("12"));
            QVERIFY(anticlip->isChecked());
        }
        // Both lists lock the count and anticlip; they differ only in whether the values are reset
        // first.
        const bool single = ResetOptions.contains(option) || NoResetOptions.contains(option);
        QCOMPARE(count->isEnabled(), !single);
        QCOMPARE(anticlip->isEnabled(), !single);
        QVERIFY(editor.find<QRadioButton>(QString("Option%1").arg(option))->isChecked());
    }

    // Options exclude one another within a page but not across pages. The five are all clicked
    // before any is checked, so a later click that cleared an earlier page's choice would show.
    void eachPageKeepsItsOwnSelection()
    {
        Editor editor;
        editor.buildEveryPage();
        const QStringList options = {"Option6", "Option33", "Option70", "Option30", "Option90"};
        for (const QString &option : options)
            perform(editor, option);
        for (const QString &option : options)
            QVERIFY2(editor.find<QRadioButton>(option)->isChecked(), qPrintable(option));
        // Option7 shares a page with Option6 and takes the selection from it, while the choice on
        // the page of Option90 stays.
        perform(editor, "Option7");
        QVERIFY(!editor.find<QRadioButton>("Option6")->isChecked());
        QVERIFY(editor.find<QRadioButton>("Option90")->isChecked());
    }

    // The boxes follow the options the engine applies to the item clicked last, with "Append?"
    // as it is: anticlip and clearing run apply only when the script is replaced, a script to a
    // single-drop item only when it is not appended. Anticlip is ticked first.
    void availabilityWithAppend_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("countEnabled");
        QTest::addColumn<QString>("anticlip");
        QTest::addColumn<QString>("clearingRun");
        QTest::addColumn<QString>("attachScript");
        QTest::addColumn<bool>("scriptNameEnabled");

        // clang-format off
        QTest::newRow("multi-drop, replaced")                << QStringList{"Option1"}                       << true  << "ticked"          << "clear"          << "clear"          << true;
        // Appending greys anticlip but keeps its tick, which is why unticking Check21 in the next
        // row brings back the ticked state.
        QTest::newRow("multi-drop, appended")                << QStringList{"Option1", "Check21"}            << true  << "ticked disabled" << "clear disabled" << "clear"          << true;
        QTest::newRow("multi-drop, append unticked")         << QStringList{"Option1", "Check21", "Check21"} << true  << "ticked"          << "clear"          << "clear"          << true;
        QTest::newRow("append, then a multi-drop item")      << QStringList{"Check21", "Option1"}            << true  << "ticked disabled" << "clear disabled" << "clear"          << true;
        QTest::newRow("single drop with reset, replaced")    << QStringList{"Option6"}                       << false << "clear disabled"  << "clear disabled" << "clear"          << true;
        // With a single-drop item and append together, the script box and the script name are
        // greyed as well; either condition alone leaves them enabled.
        QTest::newRow("single drop with reset, appended")    << QStringList{"Option6", "Check21"}            << false << "clear disabled"  << "clear disabled" << "clear disabled" << false;
        QTest::newRow("single drop, replaced")               << QStringList{"Option43"}                      << false << "ticked disabled" << "clear"          << "clear"          << true;
        QTest::newRow("single drop, appended")               << QStringList{"Option43", "Check21"}           << false << "ticked disabled" << "clear disabled" << "clear disabled" << false;
        QTest::newRow("single drop, append unticked")        << QStringList{"Option43", "Check21", "Check21"} << false << "ticked disabled" << "clear"         << "clear"          << true;
        // Option43 greys the script box while append is ticked, and the following multi-drop item
        // has to enable it again.
        QTest::newRow("appended, single then multi-drop")    << QStringList{"Check21", "Option43", "Option1"} << true  << "ticked disabled" << "clear disabled" << "clear"          << true;
        // Check22 has already cleared the anticlip ticked at the start. Its own tick survives
        // being greyed, so the script reads "ticked disabled".
        QTest::newRow("script ticked, then appended single") << QStringList{"Check22", "Option43", "Check21"} << false << "clear disabled"  << "clear disabled" << "ticked disabled" << false;
        // clang-format on
    }

    void availabilityWithAppend()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, countEnabled);
        QFETCH(QString, anticlip);
        QFETCH(QString, clearingRun);
        QFETCH(QString, attachScript);
        QFETCH(bool, scriptNameEnabled);

        Editor editor;
        editor.window->show();
        editor.buildEveryPage();
        editor.select(1);
        // The tick shows which items reset anticlip: after Option6 it is gone, after Option43 it
        // is still there.
        perform(editor, "Check1");
        for (const QString &step : steps)
            perform(editor, step);

        QCOMPARE(editor.find<QComboBox>("Combo1")->isEnabled(), countEnabled);
        QCOMPARE(boxState(editor.find<QCheckBox>("Check1")), anticlip);
        QCOMPARE(boxState(editor.find<QCheckBox>("Check2")), clearingRun);
        QCOMPARE(boxState(editor.find<QCheckBox>("Check22")), attachScript);
        // In these rows the script name is enabled exactly when the attach script box is.
        QCOMPARE(editor.find<QComboBox>("Combo20")->isEnabled(), scriptNameEnabled);
    }

    // Option29 locks the count and anticlip. Moving on to entries 2 and 10 without clicking an
    // item must not unlock them, since the state follows the last item clicked and not the page in
    // view.
    void pageChangeKeepsStates()
    {
        Editor editor;
        editor.window->show();
        auto *list = editor.find<QListWidget>("List1");
        list->setCurrentRow(1);
        perform(editor, "Option29");
        list->setCurrentRow(2);
        list->setCurrentRow(10);
        QVERIFY(!editor.find<QComboBox>("Combo1")->isEnabled());
        QVERIFY(!editor.find<QCheckBox>("Check1")->isEnabled());
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestSelectionRules)
#include "tst_selection_rules.moc"
