#pragma once

#include "drop/drop_outcome.h"
#include "drop/drop_request.h"
#include "drop/script_edit.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QAbstractButton;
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
//
// Every write (a drop, an undo, a redo) runs on a thread of its own, the wait for the script's
// lock with it, while the window goes on drawing and answering: the status bar says what is
// waited for or written, the cancel button (shown while a wait lasts) ends the wait, and
// setWriting(true) disables whatever would start a second write until it is done. A function that
// writes returns once the write is over.
class DropHistory : public QObject
{
    Q_OBJECT
public:
    // The most bytes of scripts kept over the whole stack; the oldest steps past it cannot be
    // undone any more.
    static constexpr qint64 MaxKeptBytes = qint64(64) << 20;

    // window: the parent of the message boxes. showStatus says what undo or redo did;
    // currentPath gives the script the game directory names now.
    DropHistory(QWidget *window, QAction *undo, QAction *redo, QAbstractButton *cancel,
                std::function<void(const QString &)> showStatus,
                std::function<QString()> currentPath, std::function<void(bool)> setWriting);

    // Runs a drop, which writes the script the game directory names, and makes it the next step
    // to undo when it wrote. name names it from its outcome. A wait that the user cancelled is
    // said in the status bar; its outcome then has cancelled set.
    struct Outcome
    {
        drop::DropOutcome outcome;
        bool cancelled = false;
    };
    Outcome run(drop::DropRequest request,
                const std::function<QString(const drop::DropOutcome &)> &name);

    // Runs an edit of a script in place (a window's Delete, Set frame, Shift or Rename) as a
    // drop runs, and makes it the next step to undo when it wrote: the Edit menu then names it
    // by its outcome's stepName ("Undo Delete of 3 lines"). cancelled as for run().
    struct EditResult
    {
        drop::EditOutcome outcome;
        bool cancelled = false;
    };
    EditResult edit(drop::EditRequest request);

    // Whether a write is under way.
    bool writing() const { return m_writing; }

    void undo();
    void redo();

private:
    // Undoes or redoes the step, asking before it writes over a change; false when nothing was
    // written.
    // noun: "drop" or "edit", as the question names the step.
    bool write(drop::DropUndo &step, bool undo, const QString &what, const QString &noun);
    // Runs work (a drop or an edit, which fills outcome) as inBackground() does, then makes what
    // it wrote the next step to undo, named by stepName; edit tells the steps' nouns apart. True
    // when the user cancelled the wait, which the status bar then says.
    bool runStep(const QString &file, const std::function<void()> &work, drop::DropOutcome &outcome,
                 const std::function<QString()> &stepName, bool edit);
    // Runs work on a thread of its own and returns once it is done, the window's events served
    // meanwhile; status says what is written.
    void inBackground(const QString &file, const QString &status,
                      const std::function<void()> &work);
    void showWaiting(const QString &file, bool waiting);
    DropCommand *commandAt(int index) const;
    // The file as the status bar and the question name it: its name, or its whole path when the
    // game directory names another script now.
    QString fileLabel(const QString &path) const;
    void keepWithinBudget();
    void updateActions();

    QWidget *m_window;
    QAction *m_undo;
    QAction *m_redo;
    QAbstractButton *m_cancel;
    QUndoStack *m_stack;
    std::function<void(const QString &)> m_showStatus;
    std::function<QString()> m_currentPath;
    std::function<void(bool)> m_setWriting;
    bool m_writing = false;
    QString m_writingStatus;                       // what the status bar says while writing
    std::shared_ptr<std::atomic_bool> m_cancelled; // the wait under way was cancelled
};

} // namespace tarvex::ui
