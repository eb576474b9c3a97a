#pragma once

#include "drop/drop_outcome.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QUndoStack;
class QWidget;

namespace tarvex::drop {
class DropUndo;
}

namespace tarvex::ui {

class DropCommand;

// The names of the drops as the Edit menu gives them after "Undo " and "Redo ".
QString standardDropName(const drop::DropOutcome &done); // "Drop of 50 Nod SSM Launcher"
QString customDropName(const QString &item);             // "Custom Drop of CnC_GDI_Humm-Vee"
QString vehicleAttachName();                             // "Vehicle Attach"

// Every drop made in the window, to undo and redo from the Edit menu while the program runs: one
// command of a QUndoStack per drop that wrote. The file work of undo and redo happens before the
// stack moves, so that a write that fails leaves the stack where it was.
class DropHistory : public QObject
{
    Q_OBJECT
public:
    // The most bytes of scripts kept over the whole stack; the oldest steps past it cannot be
    // undone any more.
    static constexpr qint64 MaxKeptBytes = qint64(64) << 20;

    // window: the parent of the message boxes. showStatus says what undo or redo did;
    // currentPath gives the script the game directory names now.
    DropHistory(QWidget *window, QAction *undo, QAction *redo,
                std::function<void(const QString &)> showStatus,
                std::function<QString()> currentPath);

    // Runs a drop, which writes the script the game directory names, and makes it the next step
    // to undo when it wrote. name names it from its outcome.
    drop::DropOutcome run(bool append, const std::function<drop::DropOutcome()> &drop,
                          const std::function<QString(const drop::DropOutcome &)> &name);

    void undo();
    void redo();

private:
    // Asks before writing over a change, then writes the step; false when nothing was written.
    bool write(drop::DropUndo &step, const QString &question,
               QString (drop::DropUndo::*writeStep)());
    DropCommand *commandAt(int index) const;
    // The file as the status bar and the question name it: its name, or its whole path when the
    // game directory names another script now.
    QString fileLabel(const QString &path) const;
    void keepWithinBudget();
    void updateActions();

    QWidget *m_window;
    QAction *m_undo;
    QAction *m_redo;
    QUndoStack *m_stack;
    std::function<void(const QString &)> m_showStatus;
    std::function<QString()> m_currentPath;
};

} // namespace tarvex::ui
