#include "ui_common/application_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QProxyStyle>
#include <QResource>
#include <QStyleOptionGroupBox>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace tarvex::ui {

namespace {

// The layouts place controls to the pixel: text height and check marks must fit boxes 13 pixels
// high, the height of an option row.
constexpr int TextPixelSize = 10;
constexpr int IndicatorSize = 13;

// A frame's caption stands in its top border line, this far from the left edge.
constexpr int CaptionIndent = 6;
constexpr int CaptionPadding = 2;

// Built on Fusion on every system: the platforms' own styles give list rows, buttons and scroll
// bars other sizes (Windows' lists rows three pixels taller), and the layouts are made to the
// pixel.
class ApplicationStyle : public QProxyStyle
{
public:
    ApplicationStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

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

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // A menu title that the keyboard has reached shows as highlighted as an open one, so that
        // the user sees where Alt went.
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem reached(*item);
                reached.state |= State_Sunken;
                QProxyStyle::drawControl(element, &reached, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // In a list the keyboard focus is a dotted outline, which no one takes for a selection:
        // the list that has the focus at start has no entry selected.
        if (element == PE_FrameFocusRect && qobject_cast<const QAbstractItemView *>(widget)) {
            const bool onSelection = option->state & State_Selected;
            painter->save();
            painter->setPen(QPen(option->palette.color(onSelection ? QPalette::HighlightedText
                                                                   : QPalette::WindowText),
                                 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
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
        if (control == CC_ScrollBar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            // A scroll bar that has the keyboard focus outlines its thumb.
            if (option->state & State_HasFocus) {
                const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
                painter->save();
                painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine));
                painter->drawRect(thumb.adjusted(2, 2, -3, -3));
                painter->restore();
            }
            return;
        }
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

// The program brings its own font, so that every text is as wide on every system as the layouts
// expect; Windows has no Liberation Sans. The fonts are read in place from the program's
// resources, not copied, which saves a copy of each file in memory and time at start.
void loadApplicationFonts()
{
    for (const char *file :
         {":/tarvex/fonts/LiberationSans-Regular.ttf", ":/tarvex/fonts/LiberationSans-Bold.ttf"}) {
        const QResource font(QString::fromLatin1(file));
        if (QFontDatabase::addApplicationFontFromData(font.uncompressedData()) < 0)
            qWarning("The font %s could not be loaded; texts may not fit their boxes.", file);
    }
}

// Keeps the layout font: a desktop theme (qt6ct, KDE, a large system font) sets the application
// font, or the fonts of classes of widgets such as labels and buttons, after the program has set
// its own. The application font is set back, and every window takes the layout font as its own
// before it is first shown, so that its widgets inherit it whatever their class.
class LayoutFontKeeper : public QObject
{
public:
    explicit LayoutFontKeeper(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // A window that chose its own font keeps it.
            if (widget->isWindow() && !(widget->font().resolveMask() & QFont::FamilyResolved))
                widget->setFont(layoutFont());
        } else if (event->type() == QEvent::ApplicationFontChange && watched == qApp &&
                   QApplication::font() != layoutFont()) {
            QApplication::setFont(layoutFont());
        }
        return false;
    }
};

} // namespace

QFont layoutFont()
{
    // The size is given in pixels, the unit of the layouts; Qt scales both alike on high-density
    // screens.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(TextPixelSize);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void applyApplicationStyle(QApplication &app)
{
    app.setStyle(new ApplicationStyle);
    loadApplicationFonts();
    // Setting the application font also drops the fonts the platform theme gave classes of
    // widgets.
    app.setFont(layoutFont());
    app.installEventFilter(new LayoutFontKeeper(&app));
}

} // namespace tarvex::ui
