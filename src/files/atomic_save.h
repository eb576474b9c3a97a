#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace tarvex::files {

// Writes all the bytes to a file opened unbuffered; a short write is followed by another, so that
// a disk that fills up reports its error rather than a short count.
bool writeAll(QIODevice &file, const char *data, qint64 size);

// Every file the program writes (the drop script, the settings file) is saved here, in full or
// not at all: the new content goes into a temporary file beside the old one (a QSaveFile opened
// unbuffered), which takes the old one's place only when every byte is written.
//
// fill writes the new content into the temporary file and returns an empty string, or the message
// that stops the save. check, when given, runs once the content is written, just before the new
// file takes the old one's place; a message from it stops the save too. When the file itself
// cannot be written, the message is failed(the system's reason).
//
// Returns an empty string once the new file is in place. On any failure the old file stays
// exactly as it was and no temporary file is left.
QString saveAtomically(const QString &path, const std::function<QString(QIODevice &file)> &fill,
                       const std::function<QString(const QString &reason)> &failed,
                       const std::function<QString()> &check = {});

// For tests: a function that runs just before any save's check, as if another program wrote
// at that moment; none when empty. It gets the path of the file being saved.
void setBeforeCommitHook(std::function<void(const QString &path)> hook);

} // namespace tarvex::files
