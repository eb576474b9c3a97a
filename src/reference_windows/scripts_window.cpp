/*
 * Lists the reference scripts and offers two actions on the selected one: showing its description
 * or copying its name. Rows are added in table order and not sorted or edited here, so a row
 * number doubles as an index into referenceScripts().
 */
#include "reference_windows/scripts_window.h"

#include "reference_windows/label_style.h"
#include "reference_windows/list_clipboard.h"
#include "reference_windows/script_table.h"
#include "reference_windows/tool_window.h"
#include "ui_common/message_box.h"
#include "ui_common/twips.h"

#include <QListWidget>
#include <QPushButton>

namespace tarvex::ui {

namespace {

const QString Introduction = QStringLiteral(
    "When attaching scripts, you need to use the precise script name. There is a wide variety of "
    "scripts in Renegade, and you may use any in the Tarvex, however only the most useful ones "
    "are listed below.");

// Layout in twips: one column, top to bottom the introduction, the list and the two buttons.
constexpr int Left = 120;
constexpr int Width = 4335;
constexpr int LabelTop = 120;
constexpr int LabelHeight = 900;
constexpr int ListTop = 1080;
constexpr int ListHeight = 3615;
// The list ends at 1080 + 3615 = 4695, which leaves a gap of 105; the first button then ends at
// 4800 + 375 = 5175, the same gap above the second.
constexpr int DescriptionTop = 4800;
constexpr int CopyTop = 5280;
constexpr int ButtonHeight = 375;

} // namespace

ScriptsWindow::ScriptsWindow()
{
    makeToolWindow(*this, "Form6", QStringLiteral("Scripts"), twipsSize(4575, 5790));

    // Created in tab order, so the description button has the focus when the window opens.
    auto *describe = makeButton(this, "Command2", QStringLiteral("Script Description"),
                                twipsRect(Left, DescriptionTop, Width, ButtonHeight));
    connect(describe, &QPushButton::clicked, this, &ScriptsWindow::showDescription);

    auto *copy = makeButton(this, "Command1", QStringLiteral("Copy Script Name to Clipboard"),
                            twipsRect(Left, CopyTop, Width, ButtonHeight));
    // The lambda reads m_list when clicked, not now, so it may be connected before the list is
    // created below.
    connect(copy, &QPushButton::clicked, this, [this] { copySelectedItemToClipboard(*m_list); });

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(twipsRect(Left, ListTop, Width, ListHeight));

    makeWrappedLabel(this, "Label1", Introduction, twipsRect(Left, LabelTop, Width, LabelHeight));

    for (const ScriptEntry &script : referenceScripts())
        m_list->addItem(QString::fromLatin1(script.name));
    describe->setFocus();
}

void ScriptsWindow::showDescription()
{
    const int row = selectedRow(*m_list);
    const auto scripts = referenceScripts();
    // Row -1 means nothing is selected, and the click then does nothing. Row 3, for example, shows
    // "Vehicles slowly regenerate health."
    if (row < 0 || row >= static_cast<int>(scripts.size()))
        return;
    showMessage(this, QString::fromLatin1(scripts[row].description));
}

} // namespace tarvex::ui
