#include "game_folder.h"

#include "mix_archive.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarvex::game_data {

namespace {

constexpr const char *LooseFolders[] = {"save", "config"};
constexpr const char *FixedArchives[] = {"Always2.dat", "Always.dbs", "Always.dat"};

QStringList entriesOf(const QString &folder, QDir::Filters filters)
{
    // Byte order of the names, so that the result does not hang on the system's collation.
    QStringList names = QDir(folder).entryList(
        filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

QString join(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

QString findEntry(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return {};
    const QStringList names = entriesOf(folder, QDir::AllEntries);
    if (names.contains(name))
        return join(folder, name);
    for (const QString &entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return join(folder, entry);
    }
    return {};
}

QHash<QByteArray, QString> filesByUpperName(const QString &folder)
{
    QHash<QByteArray, QString> files;
    if (folder.isEmpty())
        return files;
    for (const QString &entry : entriesOf(folder, QDir::Files)) {
        // Names are kept in the file system's encoding, so that a name the game's code page
        // holds compares as the game's bytes would.
        const QByteArray key = upperAscii(QFile::encodeName(entry));
        if (!files.contains(key) || entry == QString::fromLatin1(key))
            files.insert(key, join(folder, entry));
    }
    return files;
}

GameSources findGameSources(const QString &gameDirectory)
{
    GameSources result;
    result.gameFolder = gameDirectory;
    result.dataFolder = findEntry(gameDirectory, QStringLiteral("data"));
    if (result.dataFolder.isEmpty() || !QFileInfo(result.dataFolder).isDir()) {
        result.dataFolder.clear();
        return result;
    }
    const auto shown = [&](const QString &path) {
        return QDir(gameDirectory).relativeFilePath(path);
    };

    QStringList folders{result.dataFolder};
    for (const char *name : LooseFolders) {
        const QString folder = findEntry(result.dataFolder, QLatin1String(name));
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            folders << folder;
    }
    for (const QString &folder : folders)
        result.sources << SearchSource{SearchSource::Type::Folder, folder, shown(folder), {}};

    // The archives are opened through the loose-file folders, the first that holds one wins.
    for (const char *name : FixedArchives) {
        for (const QString &folder : folders) {
            const QString path = findEntry(folder, QLatin1String(name));
            if (!path.isEmpty() && QFileInfo(path).isFile()) {
                result.sources << SearchSource{SearchSource::Type::Archive, path, shown(path), {}};
                break;
            }
        }
    }

    // Every data/*.mix. The game takes them in the order the Windows directory search returns
    // them, which is not settled (on NTFS it is most often the names' order, in any case); here
    // they follow in that order, so that two archives holding one member name resolve the same
    // way on every system.
    QStringList mixes;
    for (const QString &entry : entriesOf(result.dataFolder, QDir::Files)) {
        if (entry.endsWith(QLatin1String(".mix"), Qt::CaseInsensitive))
            mixes << entry;
    }
    std::stable_sort(mixes.begin(), mixes.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &entry : mixes) {
        const QString path = join(result.dataFolder, entry);
        result.sources << SearchSource{SearchSource::Type::Archive, path, shown(path),
                                       entry.chopped(4)};
    }
    return result;
}

} // namespace tarvex::game_data
