#pragma once

#include "script_window/play_rows_model.h"

#include <QFileSystemWatcher>
#include <QIcon>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace tarvex::ui {

class TimelineView;

// The commands of a played script for the table, those that do nothing or are misread standing
// out by colour and icon.
class CommandRowsModel : public game::PlayRowsModel
{
    Q_OBJECT
public:
    explicit CommandRowsModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon m_nothingIcon;
    QIcon m_misreadIcon;
};

// frmDropScript, "Drop Script": what the game will do with the drop script in the game directory
// that the main window's directory field names. A summary, a timeline and the commands in the
// game's playing order. It follows the field and the file: every drop, and every change of the
// directory, shows at once. A file that is missing or cannot be read is said in the window.
class DropScriptWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DropScriptWindow(QLineEdit *gameDirectory);

private:
    // Reads the script of the directory the field names now.
    void reload();
    // Reads it again once the events now waiting have been handled: a drop changes the file and
    // its folder, and one reading follows both.
    void reloadSoon();
    void folderChanged();
    void watch();
    void fitColumns();

    QPointer<QLineEdit> m_gameDirectory;
    QString m_path;
    // What the file was at the last reading: a change of its folder that leaves it alone is not
    // read again.
    QString m_fileStamp;
    bool m_reloadPending = false;
    QFileSystemWatcher m_watcher;
    CommandRowsModel m_model;
    QLabel *m_location = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_problem = nullptr;
    QLabel *m_lineProblems = nullptr;
    TimelineView *m_timeline = nullptr;
    QTableView *m_table = nullptr;
};

} // namespace tarvex::ui
