/*
 * Measures drawn captions against the space they have, on the real main window and on windows
 * opened from it. Each test creates its own Editor and shows a window, and it measures only once
 * that window is exposed. Tests that look at captions on several pages call buildEveryPage()
 * first, so that the controls exist. clippedTexts() returns the captions that do not fit: an empty
 * list passes, otherwise the joined list becomes the failure message. The application font is
 * shared by the whole process, so it is saved and restored around the tests.
 */
#include "main_window_testing.h"
#include "support/text_fit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace tarvex::test {

// m_font carries the font from init() to cleanup(). Qt Test runs that pair around each data row,
// so a theme font set by one row does not reach the next.
class TestMainWindowTextFit : public QObject
{
    Q_OBJECT
    QFont m_font;

private slots:
    // Every caption of the main window fits its box, the plane warning with each of its texts.
    void mainWindow_data()
    {
        QTest::addColumn<int>("planeType"); // item of Combo2
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QString("plane type %1").arg(i))) << i;
    }

    void mainWindow()
    {
        QFETCH(int, planeType);
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.buildEveryPage();
        // Set after the pages are built and before the measuring, so the texts measured are those
        // that belong to this index.
        editor.find<QComboBox>("Combo2")->setCurrentIndex(planeType);
        const QStringList clipped = clippedTexts(editor.window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }

    // A desktop theme that sets the application font, or the font of a class of widgets, before
    // the window is built changes nothing: every window keeps the font its layout is made for.
    void themeFont_data()
    {
        QTest::addColumn<QString>("className"); // empty: the application font
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        // clang-format off
        QTest::newRow("large application font") << ""                << "DejaVu Sans"  << 16;
        // Differs from the other rows in its family, so the family check catches it even if its
        // captions happen to fit.
        QTest::newRow("serif application font") << ""                << "DejaVu Serif" << 12;
        QTest::newRow("large label font")       << "QLabel"          << "DejaVu Sans"  << 16;
        QTest::newRow("large button font")      << "QAbstractButton" << "DejaVu Sans"  << 16;
        QTest::newRow("large item view font")   << "QAbstractItemView" << "DejaVu Sans" << 16;
        // clang-format on
    }

    void themeFont()
    {
        QFETCH(QString, className);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFont theme(family);
        theme.setPixelSize(pixelSize);
        // A null class name sets the application font, a class name the font of widgets inheriting
        // that class. This must come before the Editor is created, because the test is about a
        // theme that is already in place when the window is built.
        QApplication::setFont(theme, className.isEmpty() ? nullptr : qPrintable(className));
        {
            Editor editor;
            editor.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
            editor.buildEveryPage();
            const QStringList clipped = clippedTexts(editor.window.get());
            for (QWidget *control : editor.window->findChildren<QWidget *>()) {
                // fontInfo() describes the font actually matched, not the one asked for, so
                // Liberation Sans must be installed where the test runs. The size is not compared
                // here: a font of the right family that is too large shows only in the clipped
                // list, which is checked after this loop so that a wrong family is reported first,
                // with its control.
                QVERIFY2(control->fontInfo().family() == "Liberation Sans",
                         qPrintable(control->objectName() + ": " + control->fontInfo().family()));
            }
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        }
    }

    void init() { m_font = QApplication::font(); }
    // Setting the application font drops the fonts of classes too.
    void cleanup() { QApplication::setFont(m_font); }

    // The navigation list shows every entry whole, without scrolling.
    void navigationList()
    {
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        auto *list = editor.find<QListWidget>("List1");
        const QRect viewport = list->viewport()->rect();
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect item = list->visualRect(index);
            // Both rectangles are in viewport coordinates, so an entry that needs scrolling lies
            // partly or wholly outside.
            QVERIFY2(viewport.contains(item), qPrintable(list->item(row)->text()));
            // The rectangle can be inside the viewport while its text is cut off, so the width the
            // text asks for is compared too.
            QVERIFY2(list->sizeHintForIndex(index).width() <= item.width(),
                     qPrintable(list->item(row)->text()));
        }
    }

    // Every option's caption ends before the scroll bar beside its pane, which covers the rest.
    void optionsEndBeforeTheScrollBar_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("bar");
        // clang-format off
        QTest::newRow("Vehicle")   << "Picture2"  << "VScroll1";
        QTest::newRow("Infantry")  << "Picture4"  << "VScroll2";
        QTest::newRow("Weapon")    << "Picture8"  << "VScroll4";
        QTest::newRow("Structure") << "Picture6"  << "VScroll3";
        QTest::newRow("Powerup")   << "Picture10" << "VScroll5";
        // clang-format on
    }

    void optionsEndBeforeTheScrollBar()
    {
        QFETCH(QString, panel);
        QFETCH(QString, bar);
        Editor editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        editor.buildEveryPage();
        QWidget *client = editor.window->centralWidget();
        // x() is relative to the bar's parent, while the caption ends below are mapped to the
        // central widget. The two compare correctly only while the bar is a direct child of that
        // widget.
        const int barLeft = editor.find<QWidget>(bar)->x();
        const auto options = editor.find<QWidget>(panel)->findChildren<QRadioButton *>();
        // Without this, a panel with no options would pass, as the loop would not run.
        QVERIFY(!options.isEmpty());
        for (QRadioButton *option : options) {
            // initFrom() copies the widget's general state but not its caption, so the text is set
            // separately.
            QStyleOptionButton style;
            style.initFrom(option);
            style.text = option->text();
            const QRect text =
                option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
            // The end of the text is measured, not the edge of the button, which may reach under
            // the bar. With contents starting at 20 and a caption 90 wide, textEnd is 110; a
            // button 30 from the client's left edge then gives right = 140, which passes for a bar
            // at 140 or beyond.
            const int textEnd =
                text.left() + option->fontMetrics().horizontalAdvance(option->text());
            const int right = option->mapTo(client, QPoint(textEnd, 0)).x();
            QVERIFY2(right <= barLeft, qPrintable(QString("%1 ends at %2, the bar begins at %3")
                                                      .arg(option->text())
                                                      .arg(right)
                                                      .arg(barLeft)));
        }
    }

    void hiddenModeWindows_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("window");
        // clang-format off
        QTest::newRow("empty window") << "quibbly"   << "Form2";
        QTest::newRow("console")      << "8642 tide" << "Form3";
        // clang-format on
    }

    void hiddenModeWindows()
    {
        QFETCH(QString, word);
        QFETCH(QString, window);
        Editor editor;
        editor.window->show();
        editor.select(6);
        // setText() emits textChanged but not textEdited, and the window is looked up directly
        // afterwards, so it has to open in response to the former.
        editor.find<QLineEdit>("Text2")->setText(word);
        QWidget *opened = topLevel(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QStringList clipped = clippedTexts(opened);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
        opened->close();
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestMainWindowTextFit)
#include "tst_main_window_text_fit.moc"
