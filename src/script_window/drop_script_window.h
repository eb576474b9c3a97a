#pragma once

#include "script_window/play_rows_model.h"

#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QTableView;

namespace tarvex::ui {

class TimelineView;

// frmDropScript, "Drop Script": what the game will do with the drop script in the game directory
// that the main window's directory field names. A summary, a timeline and the commands in the
// game's playing order. It follows the field and the file: every drop, and every change of the
// directory, shows at once. A file that is missing or cannot be read is said in the window.
//
// The file is read and played on a thread of its own, "Reading ..." showing meanwhile, so that a
// large script never holds up typing; the directory field is followed once typing pauses.
class DropScriptWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DropScriptWindow(QLineEdit *gameDirectory);
    ~DropScriptWindow() override;

    // Whether a reading is asked for, under way or waiting for a pause in typing; scriptShown()
    // follows once it is shown.
    bool readingPending() const;

    // How long typing in the directory field pauses before the script is read again.
    static constexpr int TypingPause = 300; // milliseconds

signals:
    // The last reading asked for is shown: its table, timeline and words.
    void scriptShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Reading;

    // Reads the script of the directory the field names now, unless a reading is under way: then
    // once it ends, and what that one read is not shown.
    void reload();
    // Reads it again once the events now waiting have been handled: a drop changes the file and
    // its folder, and one reading follows both.
    void reloadSoon();
    void folderChanged();
    void showReading(const std::shared_ptr<Reading> &reading);
    void watch();
    void fitColumns();
    void placeOnScreen();

    QPointer<QLineEdit> m_gameDirectory;
    QPointer<QWidget> m_mainWindow;
    QString m_path;
    // What the file was at the last reading: a change of its folder that leaves it alone is not
    // read again.
    QString m_fileStamp;
    bool m_reloadPending = false;
    QTimer m_typingPause;
    // The reading under way, and whether another one is asked for after it.
    std::shared_ptr<Reading> m_reading;
    bool m_readAgain = false;
    QFileSystemWatcher m_watcher;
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
