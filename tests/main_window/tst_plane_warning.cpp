/*
 * Checks the caption Label7 shows for the plane type in Combo2, an editable list. A data row holds
 * a list of steps and the text expected after the last one; warning() runs the steps through
 * perform() on a new Editor and compares once, at the end. The rows pick, type and clear, and show
 * that a text matching no plane type leaves the previous caption standing.
 */
#include "main_window_testing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tarvex::test {

namespace {

// The captions are compared whole, so spelling, spaces and punctuation here have to match the
// label's text exactly.
const QString LearJet =
    "Warning: The Lear Jet doesn't even drop off it's cargo, it flys in, and the "
    "vehicles just appear on the strip. If you have a second vehicle chosen to "
    "be dropped along with your normal purchase, they will stick together until "
    "one is blown up.";
const QString Hovercraft =
    "Warning: The Hovercraft doesn't even drop off it's cargo, it flys in, and the vehicles just "
    "appear on the strip. If you have a second vehicle chosen to be dropped along with your normal "
    "purchase, they will stick together until one is blown up.";
const QString NukeMissile =
    "Warning: The Nuke Missile doesn't even drop off it's cargo, it flys in, and the vehicles just "
    "appear on the strip. If you have a second vehicle chosen to be dropped along with your normal "
    "purchase, they will stick together until one is blown up.";
const QString LargePlane =
    "Warning: The Giant Cargo Plane drops off it's cargo slightly off the airstrip.";
const QString GiantPlane =
    "Warning: The Giant Cargo Plane with wing lights doesn't even drop off it's cargo, it flys in, "
    "and the vehicles just appear on the strip. If you have a second vehicle chosen to be dropped "
    "along with your normal purchase, they will stick together until one is blown up.";

// "pick N" picks item N of the plane type list, "type TEXT" replaces the text by typing it letter
// by letter, "clear" empties the text.
void perform(QComboBox *planeType, const QString &step)
{
    // section(' ', 1) returns all that follows the first space: "pick 3" gives "3", and "type Lear
    // Jet" gives "Lear Jet" with its inner space.
    if (step.startsWith("pick ")) {
        planeType->setCurrentIndex(step.section(' ', 1).toInt());
    } else if (step.startsWith("type ")) {
        // Without clearing, the letters would be added to the text an earlier pick left. The
        // typing then passes through shorter texts such as "Lear Je" before the full name stands.
        planeType->clearEditText();
        QTest::keyClicks(planeType->lineEdit(), step.section(' ', 1));
    } else if (step == "clear") {
        planeType->clearEditText();
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

} // namespace

class TestPlaneWarning : public QObject
{
    Q_OBJECT

private slots:
    void warning_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("caption");

        // clang-format off
        QTest::newRow("at start")                             << QStringList{}                                    << "";
        QTest::newRow("Large Cargo Plane")                    << QStringList{"pick 1"}                            << LargePlane;
        QTest::newRow("Giant Cargo Plane")                    << QStringList{"pick 2"}                            << GiantPlane;
        QTest::newRow("Lear Jet")                             << QStringList{"pick 3"}                            << LearJet;
        QTest::newRow("Hovercraft")                           << QStringList{"pick 4"}                            << Hovercraft;
        QTest::newRow("Nuke Missile")                         << QStringList{"pick 5"}                            << NukeMissile;
        // Item 0 has no warning, so picking it has to remove the one that item 1 set.
        QTest::newRow("back to Normal")                       << QStringList{"pick 1", "pick 0"}                  << "";
        QTest::newRow("typed Lear Jet")                       << QStringList{"type Lear Jet"}                     << LearJet;
        // The caption appears once "Lear Jet" stands; the "s" after it matches no plane type and
        // changes nothing.
        QTest::newRow("one more letter keeps it")             << QStringList{"type Lear Jets"}                    << LearJet;
        QTest::newRow("a model name keeps the warning")       << QStringList{"pick 5", "type V_NOD_cargop_sm"}    << NukeMissile;
        QTest::newRow("empty text keeps the warning")         << QStringList{"pick 4", "clear"}                   << Hovercraft;
        // Item 1 has put LargePlane in the label, so LearJet can only come from the lower-case
        // text.
        QTest::newRow("other letter case is its plane type")  << QStringList{"pick 1", "type lear jet"}           << LearJet;
        QTest::newRow("typing Normal Cargo Plane empties it") << QStringList{"pick 4", "type Normal Cargo Plane"} << "";
        // clang-format on
    }

    void warning()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, caption);
        Editor editor;
        editor.select(11);
        auto *planeType = editor.find<QComboBox>("Combo2");
        for (const QString &step : steps)
            perform(planeType, step);
        QCOMPARE(editor.find<QLabel>("Label7")->text(), caption);
    }

    // No step is taken here: right after entry 11 is selected, the label must not show its own
    // object name as text.
    void formCaptionIsNeverSeen()
    {
        Editor editor;
        editor.select(11);
        QVERIFY(editor.find<QLabel>("Label7")->text() != "Label7");
    }
};

} // namespace tarvex::test

// The class with Q_OBJECT is declared in a .cpp, so its generated meta-object code has to be
// included after it; without it the test does not link.
TARVEX_GUI_TEST_MAIN(tarvex::test::TestPlaneWarning)
#include "tst_plane_warning.moc"
