#include "ui_common/application_style.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

namespace tarvex::ui {

namespace {

// The layouts place controls to the pixel: text height and check marks must fit boxes 13 pixels
// high, the height of an option row.
constexpr int TextPixelSize = 10;
constexpr int IndicatorSize = 13;

// A frame's caption stands in its top border line, this far from the left edge.
constexpr int CaptionIndent = 6;
constexpr int CaptionPadding = 2;

class ApplicationStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return IndicatorSize;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Alt pressed and released alone moves the keyboard into the menu bar, as on Windows.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget) const override
    {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !group || isCheckable(group))
            return QProxyStyle::subControlRect(control, option, subControl, widget);
        const QFontMetrics &metrics = option->fontMetrics;
        switch (subControl) {
        case SC_GroupBoxLabel: {
            if (group->text.isEmpty())
                return {};
            const int width =
                metrics.size(Qt::TextShowMnemonic, group->text).width() + 2 * CaptionPadding;
            return QRect(CaptionIndent, 0, width, metrics.height());
        }
        case SC_GroupBoxFrame:
            return option->rect.adjusted(0, metrics.height() / 2, 0, 0);
        case SC_GroupBoxContents:
            return option->rect.adjusted(2, metrics.height(), -2, -2);
        default:
            return QProxyStyle::subControlRect(control, option, subControl, widget);
        }
    }

    // Frames are drawn as an etched line with the caption set into the top edge.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !group || isCheckable(group)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);

        painter->save();
        QRegion clip(option->rect);
        clip -= label;
        painter->setClipRegion(clip);
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->drawRect(frame.adjusted(0, 0, -2, -2));
        painter->setPen(option->palette.color(QPalette::Light));
        painter->drawRect(frame.adjusted(1, 1, -1, -1));
        painter->restore();

        if (!label.isEmpty()) {
            drawItemText(painter, label, Qt::AlignCenter | Qt::TextHideMnemonic, option->palette,
                         option->state & State_Enabled, group->text, QPalette::WindowText);
        }
    }

private:
    static bool isCheckable(const QStyleOptionGroupBox *group)
    {
        return group->subControls & SC_GroupBoxCheckBox;
    }
};

} // namespace

void applyApplicationStyle(QApplication &app)
{
    app.setStyle(new ApplicationStyle);
    // Liberation Sans has the widths of Arial, so the texts fit the same on Windows. The size is
    // given in pixels, the unit of the layouts; Qt scales both alike on high-density screens.
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(TextPixelSize);
    app.setFont(font);
}

} // namespace tarvex::ui
