#include "main_window_testing.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace tarvex::test {

// Names the objects of one window that get a timer event while it is installed.
class TimerEvents : public QObject
{
public:
    explicit TimerEvents(QObject *window) : m_window(window) {}

    QStringList receivers;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            for (QObject *o = receiver; o; o = o->parent()) {
                if (o == m_window) {
                    receivers << QString::fromLatin1(receiver->metaObject()->className()) + u' ' +
                                     receiver->objectName();
                    break;
                }
            }
        }
        return false;
    }

private:
    QObject *m_window;
};

class TestScrollPanes : public QObject
{
    Q_OBJECT

private slots:
    void pane_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("viewport");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("lastRow");

        // clang-format off
        QTest::newRow("Vehicle")  << 1 << "VScroll1" << "Picture1" << "Picture2"  << -50 << "Option1"  << "Option46";
        QTest::newRow("Infantry") << 2 << "VScroll2" << "Picture3" << "Picture4"  << -42 << "Option33" << "Option65";
        QTest::newRow("Weapon")   << 3 << "VScroll4" << "Picture7" << "Picture8"  << -28 << "Option67" << "Option87";
        QTest::newRow("Powerup")  << 5 << "VScroll5" << "Picture9" << "Picture10" << -45 << "Option88" << "Option115";
        // clang-format on
    }

    // The bar runs from 0 at the top to its end at the bottom; the panel follows at once, 100
    // twips (a fifteenth of that in pixels) per step, and at the end the last row shows whole.
    void pane()
    {
        QFETCH(int, entry);
        QFETCH(QString, bar);
        QFETCH(QString, viewport);
        QFETCH(QString, panel);
        QFETCH(int, end);
        QFETCH(QString, firstRow);
        QFETCH(QString, lastRow);

        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.find<QListWidget>("List1")->setCurrentRow(entry);
        auto *scrollBar = editor.find<QScrollBar>(bar);
        auto *view = editor.find<QWidget>(viewport);
        auto *inner = editor.find<QWidget>(panel);

        QCOMPARE(scrollBar->value(), 0);
        QCOMPARE(scrollBar->minimum(), end);
        QCOMPARE(scrollBar->maximum(), 0);
        QVERIFY(scrollBar->isEnabled());
        QCOMPARE(inner->y(), 0);
        QVERIFY(fullyVisible(view, editor.find<QWidget>(firstRow)));
        QVERIFY(!fullyVisible(view, editor.find<QWidget>(lastRow)));

        scrollBar->setValue(end);
        QCOMPARE(inner->y(), end * 100 / 15);
        QVERIFY(fullyVisible(view, editor.find<QWidget>(lastRow)));

        scrollBar->setValue(0);
        QCOMPARE(inner->y(), 0);
    }

    // A notch of the wheel over a list, or over its bar, moves it by one item (16 pixels, 2.4 of
    // the bar's steps): a share of a step is carried to the next notch.
    void wheelMovesByAnItem_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QList<int>>("notches"); // turned in this order; down is positive
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("one notch over an option") << "Option1"  << QList<int>{1}          << -2;
        QTest::newRow("five over an option")      << "Option1"  << QList<int>{1, 1, 1, 1, 1} << -12;
        QTest::newRow("five at once")             << "Option1"  << QList<int>{5}          << -12;
        QTest::newRow("five over the bar")        << "VScroll1" << QList<int>{1, 1, 1, 1, 1} << -12;
        QTest::newRow("down and back up")         << "Option1"  << QList<int>{5, -5}      << 0;
        QTest::newRow("up at the top")            << "Option1"  << QList<int>{-1}         << 0;
        QTest::newRow("past the bottom")          << "Option1"  << QList<int>{40}         << -50;
        // clang-format on
    }

    void wheelMovesByAnItem()
    {
        QFETCH(QString, over);
        QFETCH(QList<int>, notches);
        QFETCH(int, value);
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        QWidget *target = editor.find<QWidget>(over);
        for (const int turned : notches) {
            const QPointF at = target->rect().center();
            QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, -120 * turned),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
        QCOMPARE(editor.find<QScrollBar>("VScroll1")->value(), value);
        QCOMPARE(editor.find<QWidget>("Picture2")->y(), value * 100 / 15);
    }

    // Moving the thumb down (arrow key or wheel) makes the value more negative.
    void thumbMovesDownToMoreNegative()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        auto *bar = editor.find<QScrollBar>("VScroll1");
        QTest::keyClick(bar, Qt::Key_Down);
        QCOMPARE(bar->value(), -1);
        QCOMPARE(editor.find<QWidget>("Picture2")->y(), -100 / 15);
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(bar->value(), -50);
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(bar->value(), -49);
        QTest::keyClick(bar, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        // The thumb sits at the top at 0 and at the bottom at the end.
        bar->setValue(0);
        const int topThumb = part(bar, QStyle::SC_ScrollBarSlider).top();
        bar->setValue(-50);
        QVERIFY(part(bar, QStyle::SC_ScrollBarSlider).top() > topThumb);
    }

    // The arrow buttons and the track move the thumb towards the click.
    void mouseMovesTheThumbTowardsTheClick()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.find<QListWidget>("List1")->setCurrentRow(1);
        auto *bar = editor.find<QScrollBar>("VScroll1");
        const QPoint bottomArrow = part(bar, QStyle::SC_ScrollBarAddLine).center();
        const QPoint topArrow = part(bar, QStyle::SC_ScrollBarSubLine).center();

        QTest::mouseClick(bar, Qt::LeftButton, {}, topArrow);
        QCOMPARE(bar->value(), 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bottomArrow);
        QCOMPARE(bar->value(), -1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bottomArrow);
        QCOMPARE(bar->value(), -2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, topArrow);
        QCOMPARE(bar->value(), -1);

        const int thumbBottom = part(bar, QStyle::SC_ScrollBarSlider).bottom();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, thumbBottom + 20));
        QVERIFY(bar->value() < -1);
        const int afterTrackClick = bar->value();
        const int thumbTop = part(bar, QStyle::SC_ScrollBarSlider).top();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, thumbTop - 3));
        QVERIFY(bar->value() > afterTrackClick);

        // Dragging the thumb down.
        bar->setValue(0);
        const QPoint thumb = part(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QMouseEvent move(QEvent::MouseMove, thumb + QPoint(0, 40),
                         bar->mapToGlobal(thumb + QPoint(0, 40)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 40));
        QVERIFY(bar->value() < 0);
    }

    void structurePaneFitsWithoutScrolling()
    {
        Editor editor;
        editor.window->show();
        editor.find<QListWidget>("List1")->setCurrentRow(4);
        auto *bar = editor.find<QScrollBar>("VScroll3");
        QVERIFY(bar->isVisible());
        QVERIFY(!bar->isEnabled());
        for (const char *option : {"Option30", "Option43"})
            QVERIFY2(fullyVisible(editor.find<QWidget>("Picture5"), editor.find<QWidget>(option)),
                     option);
    }

    // An editor left alone does nothing: no timer event reaches the window or anything in it (a
    // timer left running, a poll, an animation that never stops), whatever kind of timer sends it.
    void idleEditorRunsNoTimer()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        // What starting up set going has ended by now.
        QTest::qWait(200);
        TimerEvents timers(editor.window.get());
        qApp->installEventFilter(&timers);
        QTest::qWait(500);
        qApp->removeEventFilter(&timers);
        QCOMPARE(timers.receivers, QStringList());
    }

private:
    static bool fullyVisible(QWidget *viewport, QWidget *row)
    {
        const QRect inViewport(row->mapTo(viewport, QPoint(0, 0)), row->size());
        const QRect inside = viewport->contentsRect();
        return inViewport.top() >= inside.top() && inViewport.bottom() <= inside.bottom();
    }

    static QRect part(QScrollBar *bar, QStyle::SubControl control)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        option.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestScrollPanes)
#include "tst_scroll_panes.moc"
