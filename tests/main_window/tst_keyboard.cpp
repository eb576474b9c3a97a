#include "main_window_testing.h"
#include "ui_common/message_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>

namespace tarvex::test {

namespace {

// A shown editor whose window has the keyboard focus, as after a start.
struct FocusedEditor : Editor
{
    FocusedEditor()
    {
        window->show();
        window->activateWindow();
    }

    bool ready() const { return QTest::qWaitForWindowActive(window.get()); }

    // Types the keys where the user's keys go: into an open menu, or to the focused control.
    void press(const QKeySequence &keys) const
    {
        for (int i = 0; i < keys.count(); ++i) {
            QWidget *target = QApplication::activePopupWidget();
            if (!target)
                target = QApplication::focusWidget();
            QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
        }
    }
};

bool fullyVisible(const QWidget *viewport, const QWidget *row)
{
    const QRect inViewport(row->mapTo(viewport, QPoint(0, 0)), row->size());
    const QRect inside = viewport->contentsRect();
    return inViewport.top() >= inside.top() && inViewport.bottom() <= inside.bottom();
}

// Pixels of the widget's picture within rect that have the colour of a selection.
int selectionColoured(QWidget *widget, const QRect &rect)
{
    const QImage picture = widget->grab().toImage();
    const QColor highlight = widget->palette().color(QPalette::Highlight);
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (qAbs(pixel.hue() - highlight.hue()) < 20 && pixel.saturation() > 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void menuBarOpens_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("menu");
        // clang-format off
        QTest::newRow("Alt, then Down")   << QKeySequence(Qt::Key_Alt, Qt::Key_Down)                << "mnuFile";
        QTest::newRow("Alt, Right, Down") << QKeySequence(Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down) << "mnuEdit";
        QTest::newRow("F10")              << QKeySequence(Qt::Key_F10)                              << "mnuFile";
        QTest::newRow("Alt+F")            << QKeySequence(Qt::ALT | Qt::Key_F)                      << "mnuFile";
        QTest::newRow("Alt+E")            << QKeySequence(Qt::ALT | Qt::Key_E)                      << "mnuEdit";
        QTest::newRow("Alt+V")            << QKeySequence(Qt::ALT | Qt::Key_V)                      << "mnuView";
        QTest::newRow("Alt+H")            << QKeySequence(Qt::ALT | Qt::Key_H)                      << "mnuhelp";
        // clang-format on
    }

    // The menu bar is reached from the keyboard alone, from the navigation list that has the
    // focus at start.
    void menuBarOpens()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, menu);
        FocusedEditor editor;
        QVERIFY(editor.ready());
        QCOMPARE(QApplication::focusWidget(), editor.find<QWidget>("List1"));
        editor.press(keys);
        QTRY_COMPARE(QApplication::activePopupWidget(), editor.find<QMenu>(menu));
        QVERIFY(editor.find<QMenu>(menu)->activeAction());
        QApplication::activePopupWidget()->close();
    }

    // Alt alone marks the first menu without opening it, as on Windows.
    void altAloneMarksTheFirstMenu()
    {
        FocusedEditor editor;
        QVERIFY(editor.ready());
        editor.press(QKeySequence(Qt::Key_Alt));
        QMenuBar *bar = editor.window->menuBar();
        QTRY_VERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->menu(), editor.find<QMenu>("mnuFile"));
        QVERIFY(!QApplication::activePopupWidget());
        // It is highlighted, so that the user sees where the keyboard went.
        QVERIFY(selectionColoured(bar, bar->actionGeometry(bar->activeAction())) > 0);
        editor.press(QKeySequence(Qt::Key_Escape));
    }

    // A command deep in a menu, from the keyboard: Help > About.
    void aboutFromTheKeyboard()
    {
        FocusedEditor editor;
        QVERIFY(editor.ready());
        editor.press(QKeySequence(Qt::ALT | Qt::Key_H));
        QTRY_VERIFY(QApplication::activePopupWidget());
        editor.press(QKeySequence(Qt::Key_Up, Qt::Key_Return));
        QTRY_VERIFY(topLevel("frmAbout"));
        topLevel("frmAbout")->close();
    }

    void enterClicksTheFocusedButton_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("Drop Specified Items") << 1  << "Command1" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter")         << 1  << "Command1" << int(Qt::Key_Enter);
        QTest::newRow("Custom Drop")          << 6  << "Command4" << int(Qt::Key_Return);
        QTest::newRow("Custom Drop presets")  << 6  << "Command3" << int(Qt::Key_Return);
        QTest::newRow("Vehicle Attach")       << 8  << "Command2" << int(Qt::Key_Return);
        QTest::newRow("Attach presets")       << 8  << "Command6" << int(Qt::Key_Return);
        QTest::newRow("Save Filepath")        << 10 << "Command5" << int(Qt::Key_Return);
        // clang-format on
    }

    void enterClicksTheFocusedButton()
    {
        QFETCH(int, entry);
        QFETCH(QString, button);
        QFETCH(int, key);
        FocusedEditor editor;
        QVERIFY(editor.ready());
        editor.select(entry);
        auto *pushButton = editor.find<QPushButton>(button);
        QSignalSpy clicked(pushButton, &QAbstractButton::clicked);
        pushButton->setFocus(Qt::TabFocusReason);
        SeenMessageBox seen;
        answerNextMessageBox(&seen); // a drop into the default directory fails with a message
        QTest::keyClick(pushButton, Qt::Key(key));
        ui::setNextAnswer(QMessageBox::NoButton);
        QCOMPARE(clicked.count(), 1);
        for (QWidget *opened : topLevelsNamed("Form5"))
            opened->close();
    }

    // The arrow keys move through the options and take the pane with them; a click does not
    // scroll it.
    void paneFollowsTheArrowKeys()
    {
        FocusedEditor editor;
        QVERIFY(editor.ready());
        editor.select(1);
        auto *bar = editor.find<QScrollBar>("VScroll1");
        auto *viewport = editor.find<QWidget>("Picture1");
        auto *first = editor.find<QRadioButton>("Option1");
        auto *last = editor.find<QRadioButton>("Option46");
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
        QVERIFY(first->isChecked());
        QCOMPARE(bar->value(), 0);

        for (int row = 1; row < 30; ++row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QVERIFY2(fullyVisible(viewport, QApplication::focusWidget()),
                     qPrintable(QString::number(row)));
        }
        QCOMPARE(QApplication::focusWidget(), last);
        QVERIFY(last->isChecked());
        QVERIFY(bar->value() < bar->minimum() + 5);
        // The selection rule ran for the item chosen by key: Nod Submarine is a single drop.
        QVERIFY(!editor.find<QComboBox>("Combo1")->isEnabled());

        for (int row = 28; row >= 0; --row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QVERIFY2(fullyVisible(viewport, QApplication::focusWidget()),
                     qPrintable(QString::number(row)));
        }
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(bar->value(), 0);

        // A click on the half-shown row at the bottom leaves the pane as it is.
        const int before = bar->value();
        auto *cut = editor.find<QRadioButton>("Option11");
        QVERIFY(!fullyVisible(viewport, cut));
        QTest::mouseClick(cut, Qt::LeftButton, {}, QPoint(6, 2));
        QVERIFY(cut->isChecked());
        QCOMPARE(bar->value(), before);
    }

    // Tab goes from the list to the pane's selected option (the pane brings it into view), on to
    // the pane's scroll bar and then to the drop options.
    void tabThroughAnItemPage()
    {
        FocusedEditor editor;
        QVERIFY(editor.ready());
        editor.select(1);
        auto *chosen = editor.find<QRadioButton>("Option26"); // row 22, below the visible rows
        chosen->click();
        QCOMPARE(editor.find<QScrollBar>("VScroll1")->value(), 0);

        editor.find<QWidget>("List1")->setFocus();
        editor.press(QKeySequence(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), chosen);
        QVERIFY(fullyVisible(editor.find<QWidget>("Picture1"), chosen));
        auto *bar = editor.find<QScrollBar>("VScroll1");
        const QImage unfocused = bar->grab().toImage();
        editor.press(QKeySequence(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), bar);
        QVERIFY(bar->grab().toImage() != unfocused); // the thumb shows the focus
        const int value = bar->value();
        editor.press(QKeySequence(Qt::Key_Down));
        QCOMPARE(bar->value(), value - 1);
        editor.press(QKeySequence(Qt::Key_Tab));
        auto *count = editor.find<QWidget>("Combo1");
        QVERIFY(QApplication::focusWidget() == count ||
                count->isAncestorOf(QApplication::focusWidget()));
        editor.press(QKeySequence(Qt::SHIFT | Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab,
                                  Qt::SHIFT | Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), editor.find<QWidget>("List1"));
    }

    // Every drop-down list shows each of its items whole.
    void dropDownListsShowWholeItems()
    {
        FocusedEditor editor;
        QVERIFY(editor.ready());
        editor.buildEveryPage();
        const QList<QComboBox *> combos = editor.window->findChildren<QComboBox *>();
        QVERIFY(combos.size() >= 6);
        for (QComboBox *combo : combos) {
            if (combo->count() == 0)
                continue;
            combo->showPopup();
            QAbstractItemView *list = combo->view();
            QTRY_VERIFY(list->isVisible());
            for (int row = 0; row < combo->count(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                QVERIFY2(list->sizeHintForIndex(index).width() <= list->viewport()->width(),
                         qPrintable(combo->objectName() + ": " + combo->itemText(row)));
            }
            combo->hidePopup();
        }
    }

    // The list that has the focus at start shows it with an outline that does not look like a
    // selected entry.
    void focusAtStartIsNoSelection()
    {
        FocusedEditor editor;
        QVERIFY(editor.ready());
        auto *list = editor.find<QAbstractItemView>("List1");
        QCOMPARE(QApplication::focusWidget(), list);
        const QRect first = list->visualRect(list->model()->index(0, 0));
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QCOMPARE(selectionColoured(list->viewport(), first), 0);
        editor.select(1);
        QVERIFY(selectionColoured(list->viewport(), second) > second.width());
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestKeyboard)
#include "tst_keyboard.moc"
