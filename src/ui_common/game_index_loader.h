#pragma once

#include "game_data/game_index.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace tarvex::ui {

// The one index of the game folder for every window of the program: the drops, the Drop Script
// window, the completion and the Preset Names window read the archives once between changes.
// Safe to ask from any thread; never asked on the window's.
game_data::GameIndexCache &gameIndexCache();

// The presets the cinematic's Create_Real_Object creates, each as the game takes it for its name:
// objects.ddb's, and a map's own on that map, sorted by name in any letter case.
QList<const game_data::Preset *> creatablePresets(const game_data::GameIndex &index);
// Their names, each once in any letter case.
QStringList creatablePresetNames(const game_data::GameIndex &index);

// The game folder's index for a window: built on a thread of the pool, never on the window's, and
// kept for every window until the folder's archives or databases change (size or time). Asked
// again for the same folder, it hands back the kept index as soon as the folder is seen unchanged.
class GameIndexLoader : public QObject
{
    Q_OBJECT
public:
    explicit GameIndexLoader(QObject *parent);

    // Reads the game directory's index; ready() follows. A load asked for before the last one
    // ended replaces it: only the newest index is handed on.
    void load(const QString &gameDirectory);
    // The same, once the directory has stopped changing for a moment (while a field is typed in).
    void loadSoon(const QString &gameDirectory);

    // The index of the last load that ended; null before then.
    std::shared_ptr<const game_data::GameIndex> index() const { return m_index; }
    // The directory of the load under way or last ended.
    QString gameDirectory() const { return m_directory; }
    bool loading() const { return m_watcher.isRunning(); }

signals:
    void ready();

private:
    QFutureWatcher<std::shared_ptr<const game_data::GameIndex>> m_watcher;
    QTimer m_soon;
    QString m_directory;
    std::shared_ptr<const game_data::GameIndex> m_index;
};

} // namespace tarvex::ui
