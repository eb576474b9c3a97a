#include "main_window/item_panes.h"

#include "main_window/pane_scroll_bar.h"
#include "ui_common/twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QRadioButton>

#include <array>

namespace tarvex::ui {

namespace {

using drop::ItemPage;

// All five viewports and all five scroll bars share one place; the bar overlaps the viewport's
// right edge by one pixel.
constexpr int ViewportLeft = 1680, ViewportTop = 1560, ViewportWidth = 1935, ViewportHeight = 2295;
constexpr int BarLeft = 3600, BarWidth = 255;

constexpr std::array VehicleRows = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 23, 26, 22, 24, 25, 27, 28, 29, 46};
constexpr std::array InfantryRows = {33, 36, 37, 39, 40, 41, 44, 45, 48, 49, 50, 51, 52, 53,
                                     66, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
constexpr std::array WeaponRows = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
                                   78, 79, 80, 81, 82, 83, 84, 85, 86, 87};
constexpr std::array StructureRows = {30, 31, 32, 34, 35, 47, 38, 42, 43};
constexpr std::array PowerupRows = {88,  89,  90,  91,  92,  93,  94,  95,  96,  97,
                                    98,  99,  100, 101, 102, 103, 104, 105, 106, 107,
                                    108, 109, 110, 111, 112, 113, 114, 115};

constexpr std::array VehicleWider = {OptionWidth{46, 1815}};
constexpr std::array StructureWider = {OptionWidth{34, 2055}, OptionWidth{35, 2055},
                                       OptionWidth{38, 2295}, OptionWidth{42, 2295}};

// clang-format off
const std::array Panes = {
    //       page                viewport    panel        bar         width height max rows     option width, wider
    ItemPane{ItemPage::Vehicle,   "Picture1", "Picture2",  "VScroll1", 2055, 7335, 50, VehicleRows,   1935, VehicleWider},
    ItemPane{ItemPage::Infantry,  "Picture3", "Picture4",  "VScroll2", 2055, 6615, 42, InfantryRows,  1815, {}},
    ItemPane{ItemPage::Weapon,    "Picture7", "Picture8",  "VScroll4", 1935, 5175, 28, WeaponRows,    1695, {}},
    ItemPane{ItemPage::Structure, "Picture5", "Picture6",  "VScroll3", 1935, 2295, 0,  StructureRows, 1815, StructureWider},
    ItemPane{ItemPage::Powerup,   "Picture9", "Picture10", "VScroll5", 1935, 6735, 45, PowerupRows,   1815, {}},
};
// clang-format on

int widthOf(const ItemPane &pane, int option)
{
    for (const OptionWidth &wider : pane.wider)
        if (wider.option == option)
            return wider.width;
    return pane.optionWidth;
}

void buildPane(QWidget *client, const ItemPane &pane)
{
    auto *viewport = new QFrame(client);
    viewport->setObjectName(QString::fromLatin1(pane.viewport));
    viewport->setFrameStyle(QFrame::Box | QFrame::Plain);
    viewport->setLineWidth(1);
    viewport->setGeometry(twipsRect(ViewportLeft, ViewportTop, ViewportWidth, ViewportHeight));

    // The panel is positioned inside the border, which it must not paint over.
    auto *clip = new QWidget(viewport);
    clip->setGeometry(viewport->contentsRect());

    auto *panel = new QWidget(clip);
    panel->setObjectName(QString::fromLatin1(pane.panel));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->setGeometry(twipsRect(0, 0, pane.panelWidth, pane.panelHeight));
    // The options' captions use the navigation list's smaller size: the longest ones ("Nod Cannon
    // Emplacement") would otherwise run on under the scroll bar.
    QFont font = panel->font();
    font.setPixelSize(QFontInfo(font).pixelSize() - 1);
    panel->setFont(font);

    // Each pane keeps its own selection: one exclusive group per panel.
    auto *group = new QButtonGroup(panel);
    for (std::size_t row = 0; row < pane.rows.size(); ++row) {
        const int option = pane.rows[row];
        const drop::CatalogueItem *item = drop::catalogueItem(option);
        auto *button = new QRadioButton(QString::fromUtf8(item ? item->caption : ""), panel);
        button->setObjectName(QStringLiteral("Option%1").arg(option));
        button->setGeometry(
            twipsRect(0, int(row) * OptionRowPitch, widthOf(pane, option), OptionHeight));
        group->addButton(button, option);
    }

    auto *bar = new PaneScrollBar(pane.scrollMax, client);
    bar->setObjectName(QString::fromLatin1(pane.scrollBar));
    bar->setGeometry(twipsRect(BarLeft, ViewportTop, BarWidth, ViewportHeight));
    if (pane.scrollMax == 0)
        return;
    QObject::connect(bar, &QScrollBar::valueChanged, panel,
                     [panel](int value) { panel->move(0, px(value * ScrollStep)); });
}

} // namespace

std::span<const ItemPane> itemPanes()
{
    return Panes;
}

void buildItemPanes(QWidget *client)
{
    for (const ItemPane &pane : Panes)
        buildPane(client, pane);
}

} // namespace tarvex::ui
