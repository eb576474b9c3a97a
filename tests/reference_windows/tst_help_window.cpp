/*
 * Opens the window through ui::openHelpWindow and checks its topic list, its four pages and the
 * scrolling of the second page. A topic's row in List1 decides which frame and scroll bar are
 * shown, and the value of VScroll2 sets the vertical position of the panel Picture4 inside the
 * frame Picture3. Most checks therefore choose a row first, then move the bar and read positions
 * or visibility back. One test compares the labels of all pages with a table read from a fixture
 * file. As init and cleanup surround each run of a test, neither the chosen topic nor the bar's
 * value carries over to the next.
 */
#include "reference_window_testing.h"
#include "reference_windows/reference_windows.h"
#include "support/fixture_table.h"
#include "support/layout_table.h"
#include "support/text_fit.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QWheelEvent>

using namespace tarvex;

namespace {

// Frames and bars go together by index: Picture3 at index 1 belongs to VScroll2 and to the topic
// in row 1.
const QStringList Frames = {"Picture1", "Picture3", "Picture5", "Picture7"};
const QStringList Bars = {"VScroll1", "VScroll2", "VScroll3", "VScroll4"};

} // namespace

// The small getters look a widget up by name on each call and keep no pointers, so they follow
// m_window as soon as a test has reopened the window.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private:
    // Belongs to the program, not to the test; it is out of date after a close until useOpenWindow
    // has run again.
    QWidget *m_window = nullptr;

    QListWidget *topics() const { return m_window->findChild<QListWidget *>("List1"); }
    QFrame *frame(const QString &name) const { return m_window->findChild<QFrame *>(name); }
    QScrollBar *bar(const QString &name) const { return m_window->findChild<QScrollBar *>(name); }
    // Looks for a plain QWidget, so it finds the panel Picture4 whatever its exact class is.
    QWidget *panel(const QString &name) const { return m_window->findChild<QWidget *>(name); }

    // Kept apart from init because the reopening test opens the window itself and then needs just
    // this lookup.
    void useOpenWindow()
    {
        const QList<QWidget *> windows = test::topLevelsNamed("Form4");
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
    }

    // The frames and scroll bars that are not hidden, by name.
    QStringList shownPageParts() const
    {
        // Frames are listed before bars, so the first entry is the page's frame whenever one is
        // shown. isHidden() asks about the widget's own state, regardless of whether its parents
        // are visible.
        QStringList shown;
        for (const QString &name : Frames)
            if (!frame(name)->isHidden())
                shown << name;
        for (const QString &name : Bars)
            if (!bar(name)->isHidden())
                shown << name;
        return shown;
    }

    // True when the label lies wholly inside the visible area of its page's frame.
    bool wholeInFrame(const QString &labelName, const QString &frameName) const
    {
        QFrame *f = frame(frameName);
        auto *label = f->findChild<QLabel *>(labelName);
        // The label's own position is relative to its parent panel, which moves when the page
        // scrolls. Mapping to the frame adds that movement: with a panel directly in the frame at
        // y -620, a label at y 640 in the panel lies at y 20 in the frame.
        const QRect inFrame(label->mapTo(f, QPoint(0, 0)), label->size());
        // contentsRect() leaves out the frame's border, so a label reaching under the border does
        // not count as whole; one that just touches the inner edge does.
        return f->contentsRect().contains(inFrame);
    }

private slots:
    void init()
    {
        ui::openHelpWindow();
        useOpenWindow();
    }

    void cleanup() { test::closeAll("Form4"); }

    void opensAsFixedToolWindow()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Help Files"));
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->parentWidget());
        QVERIFY(!m_window->isModal());
        QCOMPARE(m_window->windowType(), Qt::Tool);
        // The hints are tested with a mask, the type above as a whole, because Qt's window types
        // share bits with each other.
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(m_window->size(), QSize(398, 214));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    }

    void opensWithTopicsAndNoPage()
    {
        QStringList shown;
        for (int row = 0; row < topics()->count(); ++row)
            shown << topics()->item(row)->text();
        QCOMPARE(shown,
                 QStringList({"General", "Drop Options", "Cargo Plane Type", "Attaching Items"}));
        QVERIFY(topics()->selectedItems().isEmpty());
        QCOMPARE(shownPageParts(), QStringList());
    }

    // Every label of every page with its place and text, each page brought up by a click on its
    // topic; a label that the page holds beyond the table is a row too.
    void wholePages()
    {
        const test::FixtureTable table = test::readFixtureTable(":/fixtures/help_pages.tsv");
        // Takes over the table's name and its error, so that a fixture that could not be read is
        // still known at the comparison; the rows are filled in converted below.
        test::FixtureTable expected{table.name, {}, table.error};
        for (const test::FixtureRow &row : table.rows) {
            // Columns 3 to 6 are in twips, 15 to the pixel, and the integer division drops the
            // remainder: 1000 becomes 66.
            QStringList fields = row.fields;
            // topic, page panel, label, left, top, width, height: the place in pixels
            for (int i = 3; i <= 6; ++i)
                fields[i] = QString::number(fields[i].toInt() / 15);
            // The fixture holds one row per line, so line breaks inside a text are written there
            // as backslash and letter; they become real characters here, as the label holds them.
            fields[7].replace("\\r", "\r").replace("\\n", "\n");
            expected.rows << test::FixtureRow{row.line, fields};
        }

        QList<QStringList> shown;
        for (int topic = 0; topic < topics()->count(); ++topic) {
            const QString name = topics()->item(topic)->text();
            QVERIFY(test::clickListEntry(topics(), name));
            // Found by visibility and not by the topic's index, so this test does not rely on the
            // pairing of topics and frames. It stays null when the click brought up no page.
            QWidget *page = nullptr;
            for (const QString &frameName : Frames)
                if (frame(frameName)->isVisible())
                    page = frame(frameName);
            QVERIFY2(page, qPrintable("no page for " + name));
            // Starts with all labels of the page at any depth. Those the table names are taken out
            // one by one, and what remains is extra.
            QList<QLabel *> labels = page->findChildren<QLabel *>();
            // Builds a row in the fixture's column order: topic, panel, label, left, top, width,
            // height, text. x() and y() are relative to the parent panel, so scrolling does not
            // change them.
            const auto row = [&name](QLabel *label) {
                QStringList fields{name,
                                   label->parentWidget()->objectName(),
                                   label->objectName(),
                                   QString::number(label->x()),
                                   QString::number(label->y()),
                                   QString::number(label->width()),
                                   QString::number(label->height()),
                                   label->text()};
                // The additional ninth field makes the row of a hidden label differ from a table
                // row of eight fields, even if its place and text are right.
                if (!label->isVisible())
                    fields << "hidden";
                return fields;
            };
            // These rows still have the unconverted numbers, which does no harm because just the
            // label's name in column 2 is used.
            for (const test::FixtureRow &wanted : table.where(name).rows) {
                auto *label = page->findChild<QLabel *>(wanted.fields.value(2));
                // A label that is not found leaves a short row in its place, so the rows after it
                // still line up with the expected ones.
                shown << (label ? row(label)
                                : QStringList{name, "missing", wanted.fields.value(2)});
                // With a null label this removes nothing, as findChildren returns no null entries.
                labels.removeAll(label);
            }
            for (QLabel *extra : labels)
                shown << row(extra);
        }
        // The shown rows stand in the order of the topic list and, within a topic, in that of the
        // table with the extras last, so the fixture has to group its rows by topic in list order.
        TARVEX_COMPARE_TABLE(expected, shown);
    }

    void layout()
    {
        const QString difference =
            test::layoutDifference(m_window, ":/fixtures/form4_layout.tsv", topics());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void topicShowsItsPage_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QStringList>("shown");
        // clang-format off
        QTest::newRow("General")          << 0 << QStringList({"Picture1", "VScroll1"});
        QTest::newRow("Drop Options")     << 1 << QStringList({"Picture3", "VScroll2"});
        QTest::newRow("Cargo Plane Type") << 2 << QStringList({"Picture5", "VScroll3"});
        QTest::newRow("Attaching Items")  << 3 << QStringList({"Picture7", "VScroll4"});
        // clang-format on
    }

    void topicShowsItsPage()
    {
        QFETCH(int, topic);
        QFETCH(QStringList, shown);
        // Coming from every other page, the chosen page is the only one shown.
        for (int from = 0; from < 4; ++from) {
            topics()->setCurrentRow(from);
            // When from equals topic, the row stays as it is, and the page must still be shown.
            topics()->setCurrentRow(topic);
            QCOMPARE(shownPageParts(), shown);
        }
    }

    void arrowKeysSwitchPages()
    {
        topics()->setCurrentRow(0);
        // From row 0, three times Down leads to row 3, Up to row 2 and Home back to row 0.
        const QList<std::pair<Qt::Key, QString>> steps = {{Qt::Key_Down, "Picture3"},
                                                          {Qt::Key_Down, "Picture5"},
                                                          {Qt::Key_Down, "Picture7"},
                                                          {Qt::Key_Up, "Picture5"},
                                                          {Qt::Key_Home, "Picture1"}};
        for (const auto &[key, page] : steps) {
            QTest::keyClick(topics(), key);
            // value(0) is the frame, as shownPageParts lists frames first. It gives an empty
            // string when nothing is shown, so that case fails the comparison without reading past
            // the list's end.
            QCOMPARE(shownPageParts().value(0), page);
        }
    }

    void scrollBars_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        // clang-format off
        QTest::newRow("General")          << "VScroll1" << false;
        QTest::newRow("Drop Options")     << "VScroll2" << true;
        QTest::newRow("Cargo Plane Type") << "VScroll3" << false;
        QTest::newRow("Attaching Items")  << "VScroll4" << false;
        // clang-format on
    }

    void scrollBars()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        // No topic is chosen here; a bar can be found and asked for its state while its page is
        // hidden.
        QCOMPARE(bar(name)->isEnabled(), enabled);
        QCOMPARE(bar(name)->value(), 0);
    }

    void dropOptionsRange()
    {
        QScrollBar *options = bar("VScroll2");
        QCOMPARE(options->minimum(), 0);
        // 93 steps of 100 twips are 9300 twips, or 620 pixels at 15 twips each, the distance the
        // panel has moved at the bottom of the page.
        QCOMPARE(options->maximum(), 93);
        QCOMPARE(options->singleStep(), 1);
        QCOMPARE(options->pageStep(), 1);
    }

    // A notch of the wheel over the text of a page moves it by three lines, as text views do.
    void wheelOverTheText()
    {
        topics()->setCurrentRow(1);
        QScrollBar *options = bar("VScroll2");
        options->setValue(0);
        auto *text = frame("Picture3")->findChildren<QLabel *>().value(0);
        QVERIFY(text);
        // Measured against the window, because the label keeps its place in the panel and it is
        // the panel that moves.
        const int before = text->mapTo(m_window, QPoint(0, 0)).y();
        const QPointF at = text->rect().center();
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user, which
        // scrolls down.
        QWheelEvent wheel(at, text->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent returns after the event has been handled, so the new position can be read on
        // the next line.
        QApplication::sendEvent(text, &wheel);
        const int moved = before - text->mapTo(m_window, QPoint(0, 0)).y();
        // With a line spacing of 16 pixels, for example, this is 48, and a move of 41 to 48 pixels
        // is accepted.
        const int lines = 3 * text->fontMetrics().lineSpacing();
        // The bar moves in steps of 100 twips, under 7 pixels, and the page to whole pixels.
        QVERIFY2(moved >= lines - 7 && moved <= lines, qPrintable(QString::number(moved)));
        options->setValue(0);
    }

    void dropOptionsFollowsItsBar_data()
    {
        // The values are multiples of 3, so that value * 100 / 15 is a whole number of pixels and
        // rounding plays no part: 3 gives 20, 45 gives 300, 93 gives 620.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("top"); // -100 twips per step, at 15 twips to the pixel
        // clang-format off
        QTest::newRow("top")    << 0  << 0;
        QTest::newRow("3")      << 3  << -20;
        QTest::newRow("middle") << 45 << -300;
        QTest::newRow("bottom") << 93 << -620;
        // clang-format on
    }

    void dropOptionsFollowsItsBar()
    {
        QFETCH(int, value);
        QFETCH(int, top);
        topics()->setCurrentRow(1);
        // Moves the bar away first, so that the next call is a real change in each row. A bar
        // already at 0 would not signal a change when set to 0, and that row would test nothing.
        bar("VScroll2")->setValue(50);
        bar("VScroll2")->setValue(value);
        // At once, without waiting for any event.
        QCOMPARE(panel("Picture4")->y(), top);
    }

    void dropOptionsEnds_data()
    {
        // The two ends of the range are checked by the labels there: at 0 the first ones and at 93
        // the last ones must be wholly inside the frame, so a range that stops short is noticed.
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("whole");
        // clang-format off
        QTest::newRow("heading at the top")           << 0  << QStringList({"Label2", "Label3"});
        QTest::newRow("append section at the bottom") << 93 << QStringList({"Label12", "Label13"});
        // clang-format on
    }

    void dropOptionsEnds()
    {
        QFETCH(int, value);
        QFETCH(QStringList, whole);
        topics()->setCurrentRow(1);
        bar("VScroll2")->setValue(value);
        for (const QString &label : whole)
            QVERIFY2(wholeInFrame(label, "Picture3"), qPrintable(label));
    }

    void pageShowsAgainWhereItWasLeft()
    {
        topics()->setCurrentRow(1);
        bar("VScroll2")->setValue(93);
        topics()->setCurrentRow(0);
        QCOMPARE(shownPageParts(), QStringList({"Picture1", "VScroll1"}));
        topics()->setCurrentRow(1);
        // The bar keeps its value while its page is hidden; the panel's position and the visible
        // label are checked as well, since the value alone would not show where the text is.
        QCOMPARE(bar("VScroll2")->value(), 93);
        QCOMPARE(panel("Picture4")->y(), -620);
        QVERIFY(wholeInFrame("Label13", "Picture3"));
    }

    void generalText()
    {
        const QString text = m_window->findChild<QLabel *>("Label1")->text();
        QVERIFY(text.startsWith("General\r\n\r\nThe Tarvex is a program for Command & Conquer: "
                                "Renegade that allows you do edit the cnc_c130.txt file easily,"));
        QVERIFY(text.contains("after a Nod vehicle purchase.\r\n\r\nTo use it, first make sure"));
        QVERIFY(text.endsWith("explore this help file."));
        QVERIFY(!text.contains("&&"));
        // The two blank lines checked above account for four line breaks, so this rules out a
        // further break elsewhere in the text.
        QCOMPARE(text.count("\r\n"), 4);
    }

    void pageTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("heading")        << "Label2"  << "Drop Options";
        // The spelling is part of the expected text and must stay as it is here.
        QTest::newRow("odd spelling")   << "Label6"  << "Attatch Script -";
        QTest::newRow("quotes")         << "Label9"  << "The Tarvex is configured so that dropped units are spaced apart and do not intersect with each other, AKA \"clip\". However, you may disable this feature, and units will be dropped closer together, often intersecting with each other and becoming stuck.";
        QTest::newRow("cargo heading")  << "Label15" << "Cargo Plane Type";
        QTest::newRow("attach heading") << "Label17" << "Attaching Items";
        QTest::newRow("attach last")    << "Label18" << "You may use the items available in the drop down menu, or enter your own. Make sure they're the specific preset names, though.";
        // clang-format on
    }

    void pageTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        // findChild does not look at visibility, so texts are read without opening the page they
        // stand on.
        QCOMPARE(m_window->findChild<QLabel *>(label)->text(), text);
    }

    void openingAgainShowsTheSameWindow()
    {
        topics()->setCurrentRow(1);
        bar("VScroll2")->setValue(40);
        ui::openHelpWindow();
        QCOMPARE(test::topLevelsNamed("Form4"), QList<QWidget *>({m_window}));
        QCOMPARE(shownPageParts(), QStringList({"Picture3", "VScroll2"}));
        QCOMPARE(bar("VScroll2")->value(), 40);
    }

    void reopeningAfterCloseLoadsAfresh()
    {
        topics()->setCurrentRow(1);
        bar("VScroll2")->setValue(40);
        // The old window must be gone before the next opening, because opening while it exists
        // gives back the same window with its state.
        QVERIFY(test::closeAndWaitUntilGone(m_window));
        ui::openHelpWindow();
        // Replaces the pointer to the destroyed window before the getters are used again.
        useOpenWindow();
        QCOMPARE(topics()->count(), 4);
        QVERIFY(topics()->selectedItems().isEmpty());
        QCOMPARE(shownPageParts(), QStringList());
        QCOMPARE(bar("VScroll2")->value(), 0);
        QCOMPARE(panel("Picture4")->y(), 0);
    }

    void textsFit()
    {
        const QStringList clipped = test::clippedTexts(m_window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output is included here, after
// the class.
TARVEX_GUI_TEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
