#pragma once

#include "drop/script_edit.h"
#include "script_window/play_rows_model.h"
#include "script_window/script_follower.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QTableView;

namespace tarvex::ui {

class TimelineView;

// frmDropScript, "Drop Script": what the game will do with the drop script in the game
// directory. A summary, a timeline and the commands in the game's playing order. It follows the
// directory and the file: every drop, and every change of the directory, shows at once. A file
// that is missing or cannot be read is said in the window.
//
// The file is read and played on a thread of its own, "Reading ..." showing meanwhile, so that a
// large script never holds up typing; a changed directory is followed once typing pauses.
class DropScriptWindow : public QWidget
{
    Q_OBJECT
public:
    // Writes an edit of the script for the window, off the window's thread and as one step of the
    // Edit menu's undo history; cancelled when the user stopped the wait for the script's lock.
    struct EditDone
    {
        drop::EditOutcome outcome;
        bool cancelled = false;
    };
    using EditWriter = std::function<EditDone(const drop::EditRequest &)>;

    // The window belongs to the main window: it opens on its screen and closes with it.
    // Without an edit writer the window shows the script and edits nothing.
    DropScriptWindow(const QString &gameDirectory, QWidget *mainWindow, EditWriter editWriter = {});
    ~DropScriptWindow() override;

    // Whether a reading is asked for, under way or waiting for a pause in typing; scriptShown()
    // follows once it is shown.
    bool readingPending() const;

    // The script's line numbers (as tarvex check numbers them) of the rows selected, in file
    // order, each once.
    QList<int> selectedLines() const;

public slots:
    // Shows the script of another game directory, once typing pauses.
    void setGameDirectory(const QString &gameDirectory);

signals:
    // The last reading asked for is shown: its table, timeline and words.
    void scriptShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's edit actions, made from one table.
    void buildActions();
    void deleteLines();
    void shiftLines();
    void setFrame();
    void renameLine();
    // Writes the edit of the lines selected, then shows the script as it now is with the edited
    // rows selected; a refusal is said in a message box.
    void edit(drop::EditKind kind, qint64 frame = 0, const QString &name = {});
    void updateActions();
    void selectWholeDrop();
    // Selects the rows of the lines, the first of them made current.
    void selectLines(const QList<int> &lines);
    void showReading(const QString &path, const ScriptFile &file);
    void fitColumns();
    void placeOnScreen();

    QPointer<QWidget> m_mainWindow;
    EditWriter m_editWriter;
    // What the file held when the script shown was read.
    drop::ScriptState m_shownState;
    // The lines to select once the script is shown again after an edit.
    std::optional<QList<int>> m_selectAfterEdit;
    QLabel *m_editStatus = nullptr;
    ScriptFollower m_follower;
    CommandRowsModel m_model;
    QLabel *m_location = nullptr;
    QLabel *m_readingLabel = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_problem = nullptr;
    QLabel *m_lineProblems = nullptr;
    TimelineView *m_timeline = nullptr;
    QTableView *m_table = nullptr;
    QList<QAction *> m_actions; // in the order of the table of actions
    bool m_editing = false;     // an edit is being written
};

} // namespace tarvex::ui
