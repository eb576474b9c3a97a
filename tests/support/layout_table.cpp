/*
 * Compares the live widgets of a window with a fixture table of expected places, and checks how
 * two controls lie to each other and how they follow in the focus chain. In a table check a row
 * passes through inPixels() and then shownRow(), and both lists end in firstDifference(). The text
 * checks return an empty string when nothing is wrong, else the reason. Geometry is read as it
 * stands, so the window must be laid out before a check, and shown if its controls are expected on
 * screen.
 */
#include "support/layout_table.h"

#include "support/fixture_table.h"

#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>

namespace tarvex::test {

namespace {

constexpr int TwipsPerPixel = 15;

// Layout tables count a container's children from its client area: below the menu bar for the
// main window, inside the border for a bordered panel, from the outer corner for a frame with a
// caption.
QPoint clientOrigin(QWidget *container)
{
    // A main window must have its central widget set by now, as its corner is where the client
    // area begins.
    if (auto *main = qobject_cast<QMainWindow *>(container))
        return main->centralWidget()->mapTo(main, QPoint(0, 0));
    if (qobject_cast<QGroupBox *>(container))
        return {};
    if (auto *frame = qobject_cast<QFrame *>(container))
        return frame->contentsRect().topLeft();
    return {};
}

QSize clientSize(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window))
        return main->centralWidget()->size();
    return window->size();
}

// The nearest ancestor with a name of its own; unnamed helpers between them (a clipping area, a
// page container) stand for the container's client area.
QWidget *namedContainer(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    // Names that begin with "qt_" belong to Qt's own helpers, such as a scroll area's viewport.
    // The loop ends with null when no ancestor qualifies, and shownRow() then writes "none".
    while (parent && (parent->objectName().isEmpty() || parent->objectName().startsWith("qt_")))
        parent = parent->parentWidget();
    return parent;
}

QString field(const QString &expected, int value)
{
    // Copying the "-" makes both rows agree there, whatever the control measures.
    return expected == QStringLiteral("-") ? expected : QString::number(value);
}

} // namespace

QStringList inPixels(const QStringList &twipsRow)
{
    QStringList row = twipsRow;
    // Fields 3 to 6 are left, top, width and height; a shorter row ends the loop early.
    for (qsizetype i = 3; i < row.size() && i <= 6; ++i) {
        bool isNumber = false;
        const int twips = row[i].toInt(&isNumber);
        // Integer division drops the fraction: 1000 twips become 66 pixels.
        if (isNumber)
            row[i] = QString::number(twips / TwipsPerPixel);
    }
    return row;
}

QStringList shownRow(QWidget *window, const QStringList &expected)
{
    const QString page = expected.value(0);
    const QString name = expected.value(1);
    // findChild() searches only below the window, so the window's own row is answered here, with
    // 0, 0 as its corner.
    if (name == window->objectName()) {
        const QSize size = clientSize(window);
        QStringList row = {page,
                           name,
                           QStringLiteral("-"),
                           field(expected.value(3), 0),
                           field(expected.value(4), 0),
                           field(expected.value(5), size.width()),
                           field(expected.value(6), size.height())};
        if (!window->isVisible())
            row << QStringLiteral("hidden");
        return row;
    }
    auto *control = window->findChild<QWidget *>(name);
    if (!control)
        return {page, name, QStringLiteral("missing")};
    QWidget *container = namedContainer(control);
    // Both points are in the container's outer coordinates: a control at (12, 30) in a main window
    // whose central widget starts at (0, 22) is reported at (12, 8).
    const QPoint origin =
        container ? control->mapTo(container, QPoint(0, 0)) - clientOrigin(container) : QPoint();
    QStringList row = {page,
                       name,
                       container ? container->objectName() : QStringLiteral("none"),
                       field(expected.value(3), origin.x()),
                       field(expected.value(4), origin.y()),
                       field(expected.value(5), control->width()),
                       field(expected.value(6), control->height())};
    // isVisible() is also false when an ancestor is hidden, as on a page that is not current.
    if (!control->isVisible())
        row << QStringLiteral("hidden");
    return row;
}

QString layoutDifference(QWidget *window, const QString &fixturePath, QListWidget *pages)
{
    const FixtureTable table = readFixtureTable(fixturePath);
    FixtureTable expected{table.name, {}, table.error};
    QList<QStringList> shown;
    QString page = QStringLiteral("-");
    for (const FixtureRow &row : table.rows) {
        const QStringList pixels = inPixels(row.fields);
        // A click is made only when the page changes. Rows with "-" have to come before those that
        // name a page, because a later "-" would be looked up as a list entry.
        if (pixels.value(0) != page) {
            page = pixels.value(0);
            if (!pages || !clickListEntry(pages, page))
                return QStringLiteral("%1 line %2: cannot show the page \"%3\"")
                    .arg(table.name)
                    .arg(row.line)
                    .arg(page);
        }
        expected.rows << FixtureRow{row.line, pixels};
        shown << shownRow(window, pixels);
    }
    return firstDifference(expected, shown);
}

QString arrangementFault(QWidget *window, const QString &first, const QString &relation,
                         const QString &second)
{
    auto *a = window->findChild<QWidget *>(first);
    auto *b = window->findChild<QWidget *>(second);
    if (!a || !b)
        return QStringLiteral("no control %1").arg(a ? second : first);
    // Window coordinates make controls in different containers comparable.
    const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
    bool holds = false;
    // QRect's right() and bottom() lie one pixel inside the edge, so ends are computed from the
    // size: top 10 and height 20 end at 30, and a second control at 30 still counts as below.
    if (relation == QStringLiteral("above"))
        holds = ra.top() + ra.height() <= rb.top();
    else if (relation == QStringLiteral("left of"))
        holds = ra.left() + ra.width() <= rb.left();
    else if (relation == QStringLiteral("top aligned"))
        holds = ra.top() == rb.top();
    else if (relation == QStringLiteral("same column"))
        holds = ra.left() == rb.left() && ra.width() == rb.width();
    else if (relation == QStringLiteral("across"))
        holds = ra.left() <= rb.left() && ra.right() >= rb.right();
    else
        return QStringLiteral("unknown relation \"%1\"").arg(relation);
    if (holds)
        return {};
    const auto place = [](const QRect &r) {
        return QStringLiteral("(%1, %2, %3 x %4)")
            .arg(r.left())
            .arg(r.top())
            .arg(r.width())
            .arg(r.height());
    };
    return QStringLiteral("%1 %2 is not %3 %4 %5")
        .arg(first, place(ra), relation, second, place(rb));
}

QString tabOrderFault(QWidget *window, const QStringList &names)
{
    QStringList chain;
    // The focus chain is a ring, so the walk stops on coming back to the window. Other widgets may
    // stand between the names; only their relative order counts.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain << w->objectName();
    qsizetype previous = -1;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype place = chain.indexOf(names[i]);
        if (place < 0)
            return QStringLiteral("%1 is not in the tab order").arg(names[i]);
        if (place < previous)
            return QStringLiteral("%1 comes before %2 in the tab order")
                .arg(names[i], names[i - 1]);
        previous = place;
    }
    return {};
}

bool clickListEntry(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    // Two entries with the same text are refused as well, since the click could not tell them
    // apart.
    if (found.size() != 1)
        return false;
    // An entry outside the viewport cannot be hit, so it is scrolled into view before its
    // rectangle is taken.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
    return list->currentItem() == found.first() && found.first()->isSelected();
}

} // namespace tarvex::test
