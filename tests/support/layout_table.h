#pragma once

#include <QStringList>

class QListWidget;
class QWidget;

namespace tarvex::test {

// Layout tables give, one control a row: the page or topic that shows the control ("-": none),
// the control, its container, and left, top, width and height in twips within the container's
// client area ("-" where nothing is given). A row whose control is the window itself gives the
// size of the window's client area.

// The row with its twips turned into pixels (15 twips to the pixel); "-" stays.
QStringList inPixels(const QStringList &twipsRow);

// The same row as the window shows it: the control's nearest named container and its place in
// pixels in that container's client area ("-" where the expected row has "-"). "missing" stands
// for a control the window lacks; a last field "hidden" is added when it is not on screen.
QStringList shownRow(QWidget *window, const QStringList &expectedPixels);

// Compares the window with a whole layout table (a fixture file): empty when every row matches,
// else the first differing row. Rows that name a page are checked after a click on that entry of
// pages, so that a page's controls are looked up only once the page is shown.
QString layoutDifference(QWidget *window, const QString &fixturePath, QListWidget *pages = nullptr);

// Checks one relation of an arrangement between two controls of the window: "above" (first ends
// where or before second starts), "left of", "top aligned", "same column" (same left and width),
// "across" (first spans at least second's width). Empty when it holds, else what is wrong.
QString arrangementFault(QWidget *window, const QString &first, const QString &relation,
                         const QString &second);

// Checks that the controls come in this order in the window's tab order (the focus chain); empty
// when they do, else the first pair out of order or the control missing from it.
QString tabOrderFault(QWidget *window, const QStringList &names);

// Clicks the list's entry with this text, as a user does; false when there is no such entry or the
// click did not select it.
bool clickListEntry(QListWidget *list, const QString &text);

} // namespace tarvex::test
