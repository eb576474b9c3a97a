/*
 * Walks a window and its descendants and compares the room each text needs, in the widget's own
 * font and style, with the size the widget has now. The kind of control decides the measure:
 * height for wrapped labels, width for the rest. describe() turns each shortfall into one line, so
 * an empty list means that no checked text is cut off. Visibility is not looked at, so controls on
 * hidden pages are measured too.
 */
#include "support/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace tarvex::test {

namespace {

QString describe(const QWidget *w, int needed, int has, const char *what)
{
    // Stays empty for a widget that is no label, button or group box.
    const QString text = [&] {
        if (auto label = qobject_cast<const QLabel *>(w))
            return label->text();
        if (auto button = qobject_cast<const QAbstractButton *>(w))
            return button->text();
        if (auto group = qobject_cast<const QGroupBox *>(w))
            return group->title();
        return QString();
    }();
    return QStringLiteral("%1 \"%2\": needs %3 px of %4, has %5")
        .arg(w->objectName(), text.left(40))
        .arg(needed)
        .arg(QString::fromLatin1(what))
        .arg(has);
}

// Counts the text, the style's margin and a frame on both sides: 50 + 6 + 2 * 2 gives 60. The size
// hint is not used because a style may widen it to a minimum button width that the text does not
// need. TextShowMnemonic keeps the "&" of a shortcut out of the width.
int pushButtonTextWidth(const QPushButton *button)
{
    const QFontMetrics fm = button->fontMetrics();
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return fm.size(Qt::TextShowMnemonic, button->text()).width() + margin + 2 * frame;
}

} // namespace

QStringList clippedTexts(QWidget *window)
{
    QStringList problems;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() leaves out the window itself.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (auto label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            if (label->wordWrap()) {
                // Wrapping depends on the width, so the height is asked for at the label's present
                // width.
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height())
                    problems << describe(label, needed, label->height(), "height");
            } else {
                const int needed = label->sizeHint().width();
                if (needed > label->width())
                    problems << describe(label, needed, label->width(), "width");
            }
        } else if (auto button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            const int needed = pushButtonTextWidth(button);
            // This branch must stay before the one for QAbstractButton, which would also match
            // push buttons.
            if (needed > button->width())
                problems << describe(button, needed, button->width(), "width");
        } else if (auto button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            // For check boxes and radio buttons the hint includes the indicator beside the text.
            const int needed = button->sizeHint().width();
            if (needed > button->width())
                problems << describe(button, needed, button->width(), "width");
        } else if (auto group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            // The left offset counts too: a caption that starts at 8 and is 100 wide needs 108.
            const int needed = label.left() + label.width();
            if (needed > group->width())
                problems << describe(group, needed, group->width(), "width");
        }
    }
    return problems;
}

} // namespace tarvex::test
