#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvex::game_data {

// The entry of a folder whose name matches in any letter case, as Windows matches it (a game
// folder in a Wine prefix may hold "always.dat" or "ALWAYS.DAT"): the full path, or empty. When
// several entries differ only in case (possible on Linux alone), the one spelt as asked wins,
// else the first in byte order.
QString findEntry(const QString &folder, const QString &name);

// A folder's files by their upper-cased names (ASCII letters only), for many lookups.
QHash<QByteArray, QString> filesByUpperName(const QString &folder);

// One source of the game's file search, in the order the game tries them.
struct SearchSource
{
    enum class Type
    {
        Folder,  // loose files
        Archive, // a MIX archive
    };
    Type type = Type::Folder;
    QString path; // the folder or the archive file
    QString
        shown;   // the path from the game directory on, with '/', for messages ("data/Always.dat")
    QString map; // a data/*.mix archive: its name without ".mix"; empty otherwise
};

// The game's file search order under a game directory: the loose files of data/, data/save and
// data/config; the archives Always2.dat, Always.dbs and Always.dat (found in those folders as the
// loose files are); then every data/*.mix, each a map's archive. Folder and file names match in
// any letter case.
struct GameSources
{
    QList<SearchSource> sources;
    QString gameFolder; // the game directory itself (a model's "..\" retry looks there)
    QString dataFolder; // empty when the game directory holds no data folder
};

GameSources findGameSources(const QString &gameDirectory);

} // namespace tarvex::game_data
