#include "reference_windows/preset_names_window.h"

#include "reference_windows/label_style.h"
#include "reference_windows/list_clipboard.h"
#include "reference_windows/preset_name_lists.h"
#include "reference_windows/tool_window.h"
#include "ui_common/twips.h"

#include <QListWidget>
#include <QPushButton>

namespace tarvex::ui {

namespace {

const QString Introduction = QStringLiteral(
    "When dropping custom items, you'll have to use their preset names. Below you can find a "
    "list of some of the preset names in the game. If some presets are missing that you feel "
    "should be added, contact me at tarvex@example.org");

// Layout in twips: the introduction across the top, the list below it on the left with the copy
// button under it, the category buttons stacked on the right from the top of the list.
constexpr int Margin = 120;
constexpr int LabelHeight = 780;
constexpr int ListTop = 960;
constexpr int ListWidth = 4215;
constexpr int ListHeight = 3690;
constexpr int ButtonLeft = 4455;
constexpr int ButtonWidth = 1530;
constexpr int ButtonHeight = 375;
constexpr int ButtonPitch = 480;

} // namespace

PresetNamesWindow::PresetNamesWindow()
{
    makeToolWindow(*this, "Form5", QStringLiteral("Preset Names"), twipsSize(6105, 5265));

    // Created in tab order.
    makeWrappedLabel(this, "Label1", Introduction, twipsRect(Margin, Margin, 5865, LabelHeight));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(twipsRect(Margin, ListTop, ListWidth, ListHeight));
    m_list->addItem(QStringLiteral("Select a preset type"));
    m_list->setEnabled(false);

    auto *copy =
        makeButton(this, "Command1", QStringLiteral("Copy Preset to Clipboard"),
                   twipsRect(Margin, ListTop + ListHeight + Margin, ListWidth, ButtonHeight));
    connect(copy, &QPushButton::clicked, this, [this] { copySelectedItemToClipboard(*m_list); });

    int top = ListTop;
    for (const PresetCategory &category : presetCategories()) {
        auto *button = makeButton(this, category.buttonName, QString::fromLatin1(category.caption),
                                  twipsRect(ButtonLeft, top, ButtonWidth, ButtonHeight));
        connect(button, &QPushButton::clicked, this, [this, &category] { showCategory(category); });
        top += ButtonPitch;
    }
    auto *other = makeButton(this, "Command6", QStringLiteral("Other"),
                             twipsRect(ButtonLeft, top, ButtonWidth, ButtonHeight));
    other->setEnabled(false);
}

void PresetNamesWindow::showCategory(const PresetCategory &category)
{
    m_list->setEnabled(true);
    m_list->clear();
    for (const char *name : category.names)
        m_list->addItem(QString::fromLatin1(name));
}

} // namespace tarvex::ui
