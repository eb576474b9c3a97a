/*
 * Opens the window through ui::openAboutWindow and checks it from outside, finding its widgets by
 * object name and comparing their text, state and geometry with expected values. Qt Test calls
 * init before each run of a test, once per data row, and cleanup afterwards, so a test starts with
 * a newly opened window in m_window. A function ending in _data supplies the rows for the test of
 * the same name. The tarvex::test helpers describe a mismatch in a string or list, and an empty
 * one is a pass.
 */
#include "reference_window_testing.h"
#include "reference_windows/reference_windows.h"
#include "reference_windows/system_info.h"
#include "settings/program_info.h"
#include "support/layout_table.h"
#include "support/text_fit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using namespace tarvex;

class TestAboutWindow : public QObject
{
    Q_OBJECT

private:
    // Points at the window init found, without owning it. It dangles once a test has closed that
    // window, so such a test watches a QPointer and calls init again before using the member.
    QWidget *m_window = nullptr;

    QPushButton *button(const QString &name) const
    {
        // findChild searches the whole tree below the window, so a button may move into another
        // panel without breaking the tests as long as it keeps its object name.
        return m_window->findChild<QPushButton *>(name);
    }
    QString labelText(const QString &name) const
    {
        return m_window->findChild<QLabel *>(name)->text();
    }

private slots:
    // The version the program sets at its start, which the window shows.
    void initTestCase() { QCoreApplication::setApplicationVersion(QString::fromLatin1(Version)); }

    void init()
    {
        ui::openAboutWindow();
        const QList<QWidget *> windows = test::topLevelsNamed("frmAbout");
        // Stops here if an earlier window of the name is still open or none was opened; when init
        // fails, Qt Test does not run the test function itself.
        QCOMPARE(windows.size(), 1);
        m_window = windows.first();
    }

    // Runs after a test that closed the window itself too; closeAll then finds no window and does
    // nothing.
    void cleanup() { test::closeAll("frmAbout"); }

    void opensAsFixedToolWindow()
    {
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->parentWidget());
        QVERIFY(!m_window->isModal());
        // Qt's window types share bits, so the type is compared as a whole, while the minimise and
        // maximise hints below are plain flags that a mask can test.
        QCOMPARE(m_window->windowType(), Qt::Tool);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(m_window->size(), QSize(382, 237));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    }

    void layout()
    {
        const QString difference =
            test::layoutDifference(m_window, ":/fixtures/frmabout_layout.tsv");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The emblem at the top left, the title, version and description to its right one above the
    // other; the separator across the whole width under them; below it the disclaimer on the left
    // and, on the right, OK above System Info.
    void arrangement_data()
    {
        // Each row reads as a sentence, "first relation second", so the row name in a failure
        // tells which pair of widgets is out of place.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("second");
        // clang-format off
        QTest::newRow("emblem left of title")        << "picIcon"        << "left of"     << "lblTitle";
        QTest::newRow("emblem above separator")      << "picIcon"        << "above"       << "Line1";
        QTest::newRow("title above version")         << "lblTitle"       << "above"       << "lblVersion";
        QTest::newRow("version above description")   << "lblVersion"     << "above"       << "lblDescription";
        QTest::newRow("texts in one column")         << "lblVersion"     << "same column" << "lblTitle";
        QTest::newRow("description in the column")   << "lblDescription" << "same column" << "lblTitle";
        QTest::newRow("description above separator") << "lblDescription" << "above"       << "Line1";
        QTest::newRow("separator across emblem")     << "Line1"          << "across"      << "picIcon";
        QTest::newRow("separator across texts")      << "Line1"          << "across"      << "lblDescription";
        QTest::newRow("separator across buttons")    << "Line1"          << "across"      << "cmdOK";
        QTest::newRow("separator across disclaimer") << "Line1"          << "across"      << "lblDisclaimer";
        QTest::newRow("separator above disclaimer")  << "Line1"          << "above"       << "lblDisclaimer";
        QTest::newRow("separator above OK")          << "Line1"          << "above"       << "cmdOK";
        QTest::newRow("disclaimer left of OK")       << "lblDisclaimer"  << "left of"     << "cmdOK";
        QTest::newRow("disclaimer left of SysInfo")  << "lblDisclaimer"  << "left of"     << "cmdSysInfo";
        QTest::newRow("OK above System Info")        << "cmdOK"          << "above"       << "cmdSysInfo";
        QTest::newRow("buttons in one column")       << "cmdSysInfo"     << "same column" << "cmdOK";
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
        // picIcon is a label, yet it has its place in the expected order between the two buttons.
        const QString fault = test::tabOrderFault(m_window, {"cmdOK", "picIcon", "cmdSysInfo"});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void captionNamesTheApplication()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("About C&C Renegade Tarvex"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("version without padding")  << "lblVersion" << "Version 3.1.7";
        // text() returns the string as it was set, so an ampersand doubled for display would
        // appear here as two and fail the comparison.
        QTest::newRow("title with one ampersand") << "lblTitle"   << "Command & Conquer Renegade: Tarvex";
        // clang-format on
    }

    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(labelText(name), text);
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("isDefault");
        // clang-format off
        QTest::newRow("OK")          << "cmdOK"      << "OK"              << true;
        // The ampersand is part of the expected caption: it makes S the button's shortcut letter,
        // and text() returns it unprocessed.
        QTest::newRow("System Info") << "cmdSysInfo" << "&System Info..." << false;
        // clang-format on
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, isDefault);
        QCOMPARE(button(name)->text(), caption);
        QCOMPARE(button(name)->isDefault(), isDefault);
    }

    // Asking the window for its focusWidget() gives the child that has the focus or would get it,
    // so the check also holds while the window is not the active one.
    void okHasTheFocus() { QCOMPARE(m_window->focusWidget(), button("cmdOK")); }

    // The start is compared literally and the pattern with what follows it. "Tarvex" may stand
    // anywhere in the rest of the description, whereas the disclaimer's pattern is anchored at
    // both ends, so the rest must be one address with no space or further text.
    void descriptionAndDisclaimer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("pattern");
        // clang-format off
        QTest::newRow("description") << "lblDescription" << "This program allows easy editing of the cnc_c130drop.txt file to edit the items dropped on the cue of a Nod vehicle purchase. " << "Tarvex";
        QTest::newRow("disclaimer")  << "lblDisclaimer"  << "Warning: May not be compatible with all systems. If you experience technical difficulty, please contact "                       << "^[^ @]+@[^ @]+\\.[a-z]+$";
        // clang-format on
    }

    void descriptionAndDisclaimer()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, pattern);
        const QString text = labelText(name);
        QVERIFY2(text.startsWith(start), qPrintable(text));
        // Cutting off the start already checked lets ^ in the pattern match at the first character
        // after it.
        QVERIFY2(text.mid(start.size()).contains(QRegularExpression(pattern)), qPrintable(text));
    }

    void emblemIsShown()
    {
        const QPixmap emblem = m_window->findChild<QLabel *>("picIcon")->pixmap();
        QVERIFY(!emblem.isNull());
        // QPixmap::size() counts the picture's own pixels, whatever its device pixel ratio, so
        // display scaling does not alter the expected 32 by 32.
        QCOMPARE(emblem.size(), QSize(32, 32));
    }

    void closingKeys_data()
    {
        // The key travels as an int, which QVariant holds directly, and the test turns it back
        // into a Qt::Key. Return and the keypad's Enter are different keys to Qt, hence a row for
        // each.
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter")  << int(Qt::Key_Enter);
        QTest::newRow("Return") << int(Qt::Key_Return);
        // clang-format on
    }

    void closingKeys()
    {
        QFETCH(int, key);
        // The QPointer turns null when the window is destroyed; m_window would keep its old
        // address and could not show that.
        QPointer<QWidget> window(m_window);
        QTest::keyClick(m_window, Qt::Key(key));
        // The destruction may come only after further events are processed, so the check is
        // retried while the event loop runs.
        QTRY_VERIFY(window.isNull());
    }

    void okClosesAndNextOpeningLoadsAfresh()
    {
        QPointer<QWidget> window(m_window);
        QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        ui::openAboutWindow();
        // Called by hand to look the new window up again, since m_window still points at the
        // destroyed one. The open call inside init keeps the window that is already there, so the
        // count stays 1.
        init();
        QCOMPARE(labelText("lblVersion"), QStringLiteral("Version 3.1.7"));
    }

    void openingAgainShowsTheSameWindow()
    {
        ui::openAboutWindow();
        // Comparing the whole list checks two things at once: that there is a single window, and
        // that it is the one init opened.
        QCOMPARE(test::topLevelsNamed("frmAbout"), QList<QWidget *>({m_window}));
    }

    void noRegistryValueWithoutRegistry()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has a registry");
#endif
        // Starts with a text so that the last comparison proves the failed call emptied the value,
        // and did not merely leave it alone.
        QString value = QStringLiteral("before");
        QVERIFY(!ui::getKeyValue(ui::HkeyLocalMachine,
                                 QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                 QStringLiteral("PATH"), value));
        QCOMPARE(value, QString());
    }

    void systemInfoUnavailable_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        // clang-format off
        QTest::newRow("click")                       << false;
        QTest::newRow("Enter on the focused button") << true;
        // clang-format on
    }

    void systemInfoUnavailable()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows may have the system information tool");
#endif
        QFETCH(bool, byKeyboard);
        QPushButton *sysInfo = button("cmdSysInfo");
        const test::SeenMessageBox box = test::messageBoxShownBy([&] {
            if (byKeyboard) {
                sysInfo->setFocus();
                // OK is the window's default button. This row shows that Return on the focused
                // System Info button presses that button and does not close the window through OK.
                QTest::keyClick(sysInfo, Qt::Key_Return);
            } else {
                QTest::mouseClick(sysInfo, Qt::LeftButton);
            }
        });
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(box.title, QStringLiteral("C&C Renegade Tarvex"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.modal);
        // Lets events run for a moment, so that a closing of the window queued along with the box
        // would have happened before the checks below.
        QTest::qWait(20);
        QCOMPARE(test::topLevelsNamed("frmAbout"), QList<QWidget *>({m_window}));
        QVERIFY(m_window->isVisible());
    }

    void textsFit()
    {
        const QStringList clipped = test::clippedTexts(m_window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this .cpp file, where
// moc's output needs to see it.
TARVEX_GUI_TEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
