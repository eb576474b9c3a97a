#pragma once

#include "game/play_texts.h"
#include "script_window/played_script.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <memory>

namespace tarvex::ui {

// The words of a row, as the game model says them.
using game::RowTexts;

// The commands of a played script as a table, one row per command in playing order, in the six
// columns of rowHeaders() and the words of rowTexts(). The texts of a row are made when a view
// asks for them, so a long script fills its view at once.
class PlayRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The columns, in the order of rowHeaders().
    enum Column
    {
        FrameColumn,
        SecondsColumn,
        LineColumn,
        CommandColumn,
        ArgumentsColumn,
        WhatHappensColumn,
        ColumnCount
    };

    // ProblemRole: whether the row stands out, as a Problem.
    static constexpr int ProblemRole = Qt::UserRole + 1;
    enum Problem
    {
        NoProblem,
        Misread,
        DoesNothing
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Shows another script, or none.
    void setPlayed(std::shared_ptr<const PlayedScript> played);
    const std::shared_ptr<const PlayedScript> &played() const { return m_played; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const RowTexts &rowAt(int row) const;

private:
    std::shared_ptr<const PlayedScript> m_played;
    // The texts of the row asked for last: a view asks for a row's cells one after another.
    mutable int m_cachedRow = -1;
    mutable RowTexts m_cached;
};

// The commands of a played script for the table, those that do nothing or are misread standing
// out by colour and icon.
class CommandRowsModel : public PlayRowsModel
{
    Q_OBJECT
public:
    explicit CommandRowsModel(QObject *parent = nullptr);
    // A row that stands out has its background and text colours as a pair, readable whatever the
    // palette.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon m_nothingIcon;
    QIcon m_misreadIcon;
};

} // namespace tarvex::ui
