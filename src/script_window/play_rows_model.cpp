/*
 * Presents a played script to Qt's views as a flat table. The base model turns a step into texts
 * through rowAt(), which keeps the last row it made, and data() picks a cell or a problem value
 * from them. The derived model asks the base for that problem value and answers the colour and
 * icon roles from it, passing other roles on. Replacing the script resets the model and drops the
 * kept row.
 */
#include "script_window/play_rows_model.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

namespace tarvex::ui {

using game::rowHeaders;

void PlayRowsModel::setPlayed(std::shared_ptr<const PlayedScript> played)
{
    beginResetModel();
    m_played = std::move(played);
    // The kept texts belong to the old script, and a new script may have a row of the same number.
    m_cachedRow = -1;
    endResetModel();
}

int PlayRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    if (parent.isValid() || !m_played)
        return 0;
    return int(m_played->play.steps.size());
}

int PlayRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// The reference points at the one kept row, so a call for another row overwrites what it shows. A
// script must be set and the row in range.
const RowTexts &PlayRowsModel::rowAt(int row) const
{
    if (row != m_cachedRow) {
        m_cached = rowTexts(m_played->script, m_played->play, m_played->play.steps.at(row));
        m_cachedRow = row;
    }
    return m_cached;
}

QVariant PlayRowsModel::data(const QModelIndex &index, int role) const
{
    // Without a script rowCount() is 0, so this test also keeps rowAt() from using a null
    // m_played.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const RowTexts &row = rowAt(index.row());
        switch (index.column()) {
        case FrameColumn:
            return row.frame;
        case SecondsColumn:
            return row.seconds;
        case LineColumn:
            return row.line;
        case CommandColumn:
            return row.command;
        case ArgumentsColumn:
            return row.arguments;
        case WhatHappensColumn:
            return row.whatHappens();
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        // Columns 0 to 2 hold the numbers: frame, seconds and line.
        if (index.column() <= LineColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case ProblemRole: {
        const RowTexts &row = rowAt(index.row());
        // A row that both does nothing and is misread counts as DoesNothing.
        return int(row.doesNothing ? DoesNothing : row.misread ? Misread : NoProblem);
    }
    }
    return {};
}

QVariant PlayRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return rowHeaders().at(section);
}

namespace {

// A row that stands out keeps its text dark on its light background, whatever the palette.
const QColor NothingBackground(255, 220, 220);
const QColor MisreadBackground(255, 240, 200);
const QColor StandingOutText(20, 20, 20);

} // namespace

// The icons are taken from the style once, so a QApplication must exist by then.
CommandRowsModel::CommandRowsModel(QObject *parent)
    : PlayRowsModel(parent),
      m_nothingIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)),
      m_misreadIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation))
{
}

QVariant CommandRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::DecorationRole)
        return PlayRowsModel::data(index, role);
    const int problem = PlayRowsModel::data(index, ProblemRole).toInt();
    if (problem == NoProblem)
        return {};
    if (role == Qt::BackgroundRole)
        return problem == DoesNothing ? NothingBackground : MisreadBackground;
    if (role == Qt::ForegroundRole)
        return StandingOutText;
    if (index.column() == WhatHappensColumn)
        return problem == DoesNothing ? m_nothingIcon : m_misreadIcon;
    return {};
}

} // namespace tarvex::ui
