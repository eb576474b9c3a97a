#pragma once

#include "script_window/play_rows_model.h"
#include "script_window/script_follower.h"

#include <QPointer>
#include <QWidget>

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
    // The window belongs to the main window: it opens on its screen and closes with it.
    DropScriptWindow(const QString &gameDirectory, QWidget *mainWindow);
    ~DropScriptWindow() override;

    // Whether a reading is asked for, under way or waiting for a pause in typing; scriptShown()
    // follows once it is shown.
    bool readingPending() const;

public slots:
    // Shows the script of another game directory, once typing pauses.
    void setGameDirectory(const QString &gameDirectory);

signals:
    // The last reading asked for is shown: its table, timeline and words.
    void scriptShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showReading(const QString &path, const ScriptFile &file);
    void fitColumns();
    void placeOnScreen();

    QPointer<QWidget> m_mainWindow;
    ScriptFollower m_follower;
    CommandRowsModel m_model;
    QLabel *m_location = nullptr;
    QLabel *m_readingLabel = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_problem = nullptr;
    QLabel *m_lineProblems = nullptr;
    TimelineView *m_timeline = nullptr;
    QTableView *m_table = nullptr;
};

} // namespace tarvex::ui
