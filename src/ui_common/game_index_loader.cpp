/*
 * Fetches a game directory's index through a pool task and lists the presets of an index that can
 * be created. A load, immediate or delayed by the timer, asks the shared cache; when the watcher
 * finishes with a result, the index is stored and ready is emitted.
 */
#include "ui_common/game_index_loader.h"

#include "ui_common/pool_task.h"

#include <algorithm>

namespace tarvex::ui {

game_data::GameIndexCache &gameIndexCache()
{
    static game_data::GameIndexCache cache;
    return cache;
}

namespace {

// A typed directory settles before it is read.
constexpr int SettleMilliseconds = 400;

} // namespace

// The pointers lead into index.presets, so the index must outlive the list.
QList<const game_data::Preset *> creatablePresets(const game_data::GameIndex &index)
{
    QList<const game_data::Preset *> presets;
    for (const game_data::Preset &preset : index.presets) {
        // Each on its own map, a map's preset too.
        if (index.createdByName(preset, preset.map))
            presets << &preset;
    }
    // Stable, so names that differ only in case keep the index's order.
    std::stable_sort(presets.begin(), presets.end(), [](const auto *a, const auto *b) {
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    return presets;
}

QStringList creatablePresetNames(const game_data::GameIndex &index)
{
    QStringList names;
    for (const game_data::Preset *preset : creatablePresets(index)) {
        // Sorting made equal names neighbours, so comparing with the last one suffices: "Tank",
        // "tank" gives "Tank".
        if (names.isEmpty() || names.constLast().compare(preset->name, Qt::CaseInsensitive) != 0)
            names << preset->name;
    }
    return names;
}

GameIndexLoader::GameIndexLoader(QObject *parent) : QObject(parent)
{
    m_soon.setSingleShot(true);
    m_soon.setInterval(SettleMilliseconds);
    connect(&m_soon, &QTimer::timeout, this, [this] { load(m_directory); });
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] {
        // A future replaced by a newer load reports nothing.
        if (m_watcher.future().resultCount() == 0)
            return;
        m_index = m_watcher.result();
        emit ready();
    });
}

void GameIndexLoader::load(const QString &gameDirectory)
{
    // A delayed load still waiting would otherwise repeat this one.
    m_soon.stop();
    m_directory = gameDirectory;
    // The cache outlives every window.
    m_watcher.setFuture(runInPool<std::shared_ptr<const game_data::GameIndex>>(
        [gameDirectory] { return gameIndexCache().index(gameDirectory); }));
}

void GameIndexLoader::loadSoon(const QString &gameDirectory)
{
    m_directory = gameDirectory;
    // Restarts a running wait: calls at 0 and 300 ms give one load at about 700 ms.
    m_soon.start();
}

} // namespace tarvex::ui
