#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarvex::ui {

// The settings file cnc_tarvex.cfg: two lines, the marker "diravail=yes" and the game directory.
//
// It lives in the program folder. When that folder is read-only (an installed program) and holds
// no settings file, the file lives in the per-user configuration folder instead, in the same
// format; a settings file in the program folder is always used first, so a portable copy keeps
// its own settings.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &programFolder);

    // The file that load() and save() use.
    QString path() const;

    // The window's load step: creates the file with the default content when it is missing, then
    // reads it. Returns the stored directory when the marker matches, nothing otherwise; when the
    // file cannot be created or read it also sets errorString(), which names the path.
    std::optional<QString> load();

    // Stores the directory text; false (and errorString()) when it cannot, leaving the old file.
    bool save(const QString &directory);

    QString errorString() const { return m_errorString; }

    // The directory stored in a settings file's content, or nothing when the marker is missing.
    static std::optional<QString> parse(const QByteArray &content);

private:
    enum class Marker
    {
        Missing,
        Present
    };
    struct Content
    {
        Marker marker = Marker::Missing;
        // Empty when the content ends after the marker's line.
        std::optional<QString> directory;
    };
    static Content read(const QByteArray &content);

    // Writes the two lines to the file at path() through a QSaveFile.
    bool write(const QString &directory, const QString &failureText);

    QString m_programFolder;
    QString m_errorString;
};

} // namespace tarvex::ui
