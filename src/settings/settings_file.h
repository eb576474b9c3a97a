#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvex::settings {

// The settings file cnc_tarvex.cfg: two lines, the marker "diravail=yes" and the game directory.
//
// It lives in the program folder, so a portable copy keeps its own settings. When that folder is
// not writable (an installed program), the file lives in the user's own folder instead, in the
// same format: the application data folder on Windows, the configuration folder elsewhere. That
// file is read first; until it exists, a settings file beside the program is read, and the first
// save creates the user's own.

// The longest directory the directory field holds (a line edit's longest text); a longer one in
// the file is reported, not cut.
inline constexpr qsizetype MaxGameDirectoryLength = 32767;

// The largest settings file read: its two lines take a few hundred bytes.
inline constexpr qint64 MaxSettingsBytes = qint64(1) << 20;

struct SettingsOutcome
{
    QString errorString;                  // empty when nothing went wrong; names the file
    std::optional<QString> gameDirectory; // the stored directory, when the file holds one
    QString path;                         // the settings file used

    bool ok() const { return errorString.isEmpty(); }
};

// The settings file that is read for a program folder (see above); a save goes to the same file,
// but to the user's own when the program folder is not writable.
QString settingsPath(const QString &programFolder);

// What the window does at start: creates the file with the default directory when it is missing,
// then reads it. A file whose marker does not match gives no directory and no error. Bytes that are
// not UTF-8 are read in the Windows code page, as a file from a Windows install holds them.
SettingsOutcome loadSettings(const QString &programFolder);

// Stores the directory text in full, or not at all: on failure the old file stays as it was.
SettingsOutcome saveSettings(const QString &programFolder, const QString &gameDirectory);

// The stored directory, read without creating or changing anything. Nothing without an error
// when there is no settings file or its marker does not match; nothing with *errorString set
// when the file cannot be read or ends before the directory.
std::optional<QString> savedGameDirectory(const QString &programFolder,
                                          QString *errorString = nullptr);

// The directory stored in a settings file's content, or nothing when the marker is missing.
std::optional<QString> parseSettings(const QByteArray &content);

} // namespace tarvex::settings
