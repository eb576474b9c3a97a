/*
 * Shows preset names on two pages that share one place in the window: a plain list filled from
 * built-in categories, and a filterable table filled from the game folder. The category buttons
 * fill the list directly. The table is filled in two steps: showGamePresets() or
 * setGameDirectory() asks the loader for an index, and the loader's ready signal leads to
 * fillGamePresets(). Which page is visible is state in its own right, since it decides whether a
 * new directory is loaded at once and which selection the copy button takes.
 */
#include "reference_windows/preset_names_window.h"

#include "reference_windows/label_style.h"
#include "reference_windows/list_clipboard.h"
#include "reference_windows/preset_name_lists.h"
#include "reference_windows/tool_window.h"
#include "ui_common/game_index_loader.h"
#include "ui_common/twips.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace tarvex::ui {

namespace {

const QString Introduction = QStringLiteral(
    "When dropping custom items, you'll have to use their preset names. Below you can find a "
    "list of some of the preset names in the game. If some presets are missing that you feel "
    "should be added, contact me at tarvex@example.org");

// Layout in twips: the introduction across the top, the list below it on the left with the copy
// button under it, the category buttons stacked on the right from the top of the list. The "In
// this game" page takes the list's place: a status line, the filter and the table of presets.
constexpr int Margin = 120;
constexpr int LabelHeight = 780;
constexpr int ListTop = 960;
constexpr int ListWidth = 4215;
constexpr int ListHeight = 3690;
constexpr int ButtonLeft = 4455;
constexpr int ButtonWidth = 1530;
constexpr int ButtonHeight = 375;
constexpr int ButtonPitch = 480;
constexpr int StatusHeight = 600;
constexpr int FilterTop = ListTop + StatusHeight + 60;
constexpr int FilterHeight = 315;
// The status line, filter and table together fill the list's rectangle: the filter starts at 960 +
// 600 + 60 = 1620, the table at 1620 + 315 + 60 = 1995, and the table gets the remaining 960 +
// 3690 - 1995 = 2655 twips, so both pages end at the same height.
constexpr int TableTop = FilterTop + FilterHeight + 60;

// The table's columns.
enum Column
{
    // The order must match the header labels set in the constructor and the strings given to each
    // row in fillGamePresets().
    NameColumn,
    KindColumn,
    SourceColumn,
};

QString shownDirectory(const QString &directory)
{
    return QDir::toNativeSeparators(directory);
}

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
    // Disabled so that the prompt cannot be selected and copied as if it were a preset name;
    // showCategory() enables the list once it holds real names.
    m_list->setEnabled(false);

    m_gameStatus = makeWrappedLabel(this, "Label2", QString(),
                                    twipsRect(Margin, ListTop, ListWidth, StatusHeight));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("Text1"));
    m_filter->setPlaceholderText(QStringLiteral("Filter by name or kind"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setGeometry(twipsRect(Margin, FilterTop, ListWidth, FilterHeight));
    connect(m_filter, &QLineEdit::textChanged, this, &PresetNamesWindow::filterGamePresets);

    m_gamePresets = new QTreeWidget(this);
    m_gamePresets->setObjectName(QStringLiteral("List2"));
    m_gamePresets->setGeometry(
        twipsRect(Margin, TableTop, ListWidth, ListTop + ListHeight - TableTop));
    m_gamePresets->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Source")});
    m_gamePresets->setRootIsDecorated(false);
    // Lets the view take one row's height for the rest instead of measuring each, which matters
    // with a long preset list.
    m_gamePresets->setUniformRowHeights(true);
    m_gamePresets->setSelectionMode(QAbstractItemView::SingleSelection);
    // A stretched last section would take its width from the view, and the fitting of the Source
    // column to its contents in fillGamePresets() would have no effect.
    m_gamePresets->header()->setStretchLastSection(false);
    for (QWidget *control : {static_cast<QWidget *>(m_gameStatus), static_cast<QWidget *>(m_filter),
                             static_cast<QWidget *>(m_gamePresets)})
        control->hide();

    auto *copy =
        makeButton(this, "Command1", QStringLiteral("Copy Preset to Clipboard"),
                   twipsRect(Margin, ListTop + ListHeight + Margin, ListWidth, ButtonHeight));
    connect(copy, &QPushButton::clicked, this, &PresetNamesWindow::copySelected);

    int top = ListTop;
    for (const PresetCategory &category : presetCategories()) {
        auto *button = makeButton(this, category.buttonName, QString::fromLatin1(category.caption),
                                  twipsRect(ButtonLeft, top, ButtonWidth, ButtonHeight));
        // The reference captured is to the entry in the table behind presetCategories(), not to a
        // loop copy, so that table must outlive the window.
        connect(button, &QPushButton::clicked, this, [this, &category] { showCategory(category); });
        top += ButtonPitch;
    }
    auto *other = makeButton(this, "Command6", QStringLiteral("Other"),
                             twipsRect(ButtonLeft, top, ButtonWidth, ButtonHeight));
    other->setEnabled(false);
    top += ButtonPitch;
    auto *inThisGame = makeButton(this, "Command7", QStringLiteral("In this game"),
                                  twipsRect(ButtonLeft, top, ButtonWidth, ButtonHeight));
    connect(inThisGame, &QPushButton::clicked, this, &PresetNamesWindow::showGamePresets);

    m_loader = new GameIndexLoader(this);
    connect(m_loader, &GameIndexLoader::ready, this, &PresetNamesWindow::fillGamePresets);
}

void PresetNamesWindow::setGameDirectory(const QString &gameDirectory)
{
    m_gameDirectory = gameDirectory;
    // Kept apart from the path itself, so that an empty path that was passed in still counts as
    // set, unlike a window that was given no directory.
    m_directorySet = true;
    // isVisibleTo() tells whether the page is the chosen one even while the window itself is not
    // on screen. On the other page the path is just stored, and showGamePresets() loads it later.
    if (m_gamePresets->isVisibleTo(this)) {
        m_gameStatus->setText(QStringLiteral("Reading the presets of the game in %1 ...")
                                  .arg(shownDirectory(gameDirectory)));
        m_loader->loadSoon(gameDirectory);
    }
}

// Switches the four widgets together; changing one alone would leave controls of both pages on top
// of each other.
void PresetNamesWindow::showPage(bool gamePresets)
{
    m_list->setVisible(!gamePresets);
    m_gameStatus->setVisible(gamePresets);
    m_filter->setVisible(gamePresets);
    m_gamePresets->setVisible(gamePresets);
}

void PresetNamesWindow::showCategory(const PresetCategory &category)
{
    showPage(false);
    m_list->setEnabled(true);
    m_list->clear();
    for (const char *name : category.names)
        m_list->addItem(QString::fromLatin1(name));
}

void PresetNamesWindow::showGamePresets()
{
    showPage(true);
    if (!m_directorySet) {
        m_gameStatus->setText(
            QStringLiteral("No game directory is known here; open this window from the editor."));
        return;
    }
    // The index kept is handed back at once while the game folder is unchanged.
    if (m_gamePresets->topLevelItemCount() == 0)
        m_gameStatus->setText(QStringLiteral("Reading the presets of the game in %1 ...")
                                  .arg(shownDirectory(m_gameDirectory)));
    m_loader->load(m_gameDirectory);
}

void PresetNamesWindow::fillGamePresets()
{
    // The local shared pointer keeps the index alive through this function, which the preset
    // pointers gathered below rely on.
    const auto index = m_loader->index();
    // The index kept since the page was filled leaves it as it is, its selection too.
    if (!index || index == m_shownIndex)
        return;
    // Remembered by pointer, so the check above compares identity: a newly built index refills the
    // table even if its contents are equal.
    m_shownIndex = index;
    m_gamePresets->clear();
    const QString directory = shownDirectory(index->gameDirectory);
    QString text;
    if (!index->hasGameData()) {
        text = QStringLiteral("No presets: %1.").arg(index->unavailable);
    } else {
        const QList<const game_data::Preset *> presets = creatablePresets(*index);
        QList<QTreeWidgetItem *> items;
        items.reserve(presets.size());
        // Where objects.ddb was found, and the maps whose own databases were read.
        QString objects;
        QStringList maps;
        // Goes through the whole index, not just the creatable presets in the table, so a map can
        // be counted without having a row. Repeated maps count once: presets from maps A, A and B
        // give 2. The first preset without a map supplies the objects source.
        for (const game_data::Preset &preset : index->presets) {
            if (preset.map.isEmpty() && objects.isEmpty())
                objects = preset.source();
            if (!preset.map.isEmpty() && !maps.contains(preset.map))
                maps << preset.map;
        }
        for (const game_data::Preset *preset : presets) {
            auto *item = new QTreeWidgetItem(
                QStringList{preset->name, preset->kindName(), preset->source()});
            // A source wider than its column is read whole in its tooltip.
            item->setToolTip(SourceColumn, preset->source());
            items << item;
        }
        // Rows are built without a parent and added in one call; the tree then owns them, and the
        // clear() above deletes them at the next refill.
        m_gamePresets->addTopLevelItems(items);
        text = QStringLiteral("%1 presets the cinematic can create, read in %2")
                   .arg(presets.size())
                   .arg(directory);
        if (!objects.isEmpty())
            text += QStringLiteral(" from %1").arg(objects);
        if (maps.size() == 1)
            text += QStringLiteral(" and 1 map's own database");
        else if (maps.size() > 1)
            text += QStringLiteral(" and %1 maps' own databases").arg(maps.size());
        text += u'.';
    }
    // Added to either text, since some files can fail to read while others still yield presets.
    if (!index->problems.isEmpty())
        text += QStringLiteral(" Cannot read %1.").arg(index->problems.join(QStringLiteral("; ")));
    m_gameStatus->setText(text);
    m_gameStatus->setToolTip(text);
    for (int column : {NameColumn, KindColumn, SourceColumn})
        m_gamePresets->resizeColumnToContents(column);
    // New rows start out visible, so a filter typed before the load finished has to be applied
    // again.
    filterGamePresets(m_filter->text());
}

// A row stays when its name or kind contains the trimmed text in either case, so " TANK " keeps a
// row named "Light_Tank". Blank text brings back the full table, because every string contains the
// empty one. The source is not searched.
void PresetNamesWindow::filterGamePresets(const QString &text)
{
    const QString wanted = text.trimmed();
    for (int row = 0; row < m_gamePresets->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_gamePresets->topLevelItem(row);
        item->setHidden(!item->text(NameColumn).contains(wanted, Qt::CaseInsensitive) &&
                        !item->text(KindColumn).contains(wanted, Qt::CaseInsensitive));
    }
}

void PresetNamesWindow::copySelected()
{
    if (!m_gamePresets->isVisibleTo(this)) {
        copySelectedItemToClipboard(*m_list);
        return;
    }
    // As the other lists copy: the name alone, as plain text; nothing selected empties the
    // clipboard. A row the filter hides counts as not selected: its name is not on show.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // QTreeWidget leaves hidden items out of this list, so no check for filtered rows is needed
    // here.
    const QList<QTreeWidgetItem *> selected = m_gamePresets->selectedItems();
    if (!selected.isEmpty())
        clipboard->setText(selected.first()->text(NameColumn));
}

} // namespace tarvex::ui
