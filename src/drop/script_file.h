#pragma once

#include "drop_outcome.h"
#include "files/atomic_save.h"
#include "game_directory.h"

#include "game/script_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

namespace tarvex::drop {

// The lines of one drop in the game's code page, each followed by carriage return and line feed,
// checked as they are added. The game misreads a line that holds a control character or a double
// quote inside a name, and reads only the first 199 bytes of a line, so text the user typed is
// added with the name of its field; the first fault found is kept and ends the adding.
class ScriptText
{
public:
    // The longest line the game reads whole, in bytes, before its carriage return and line feed.
    static constexpr qsizetype MaxLineBytes = game::KeptLineBytes;

    // A line of the program's own text.
    void add(const QString &line);
    void add(const QStringList &lines);
    // A line that carries userText, typed into the field so named ("The script name").
    void add(const QString &line, const QString &field, const QString &userText);

    QString errorString() const { return m_errorString; }
    bool ok() const { return m_errorString.isEmpty(); }
    const QByteArray &bytes() const { return m_bytes; }
    qsizetype lineCount() const { return m_lineCount; }

private:
    QByteArray m_bytes;
    qsizetype m_lineCount = 0;
    QString m_errorString;
};

// The fault of text the user typed into the field so named, to stand in a script line: a character
// the game misreads there (a control character or a double quote) or one the game's code page
// cannot hold; empty when it has none. *encoded, when given, gets its bytes in the code page.
QString userTextFault(const QString &field, const QString &userText, QByteArray *encoded = nullptr);

// Replaces the file at path with the bytes, in full or not at all, holding the script's lock: on
// any failure the old file stays exactly as it was. Returns an empty string on success, else the
// message naming the path.
QString writeScript(const QString &path, const QByteArray &bytes);
// The same for a caller that holds the script's lock already. check, when given, runs just before
// the new file takes the old one's place; a message from it stops the save.
QString writeLockedScript(const QString &path, const QByteArray &bytes,
                          const std::function<QString()> &check = {});

// Replaces the script at outcome.path with the text, when the text holds no fault. On success the
// outcome says what was written and what the game will do with the drops, the lines from byte
// dropsAt of the text on; else it holds the message and the file is left as it was. With
// keepForUndo at 0 or more, outcome.change notes the script before and after, read under the
// lock (see DropRequest::keepForUndo).
void replaceScript(const ScriptText &text, qsizetype dropsAt, qint64 keepForUndo,
                   DropOutcome &outcome, const game::GameNames *names = nullptr);

// The same for an append, whose caller holds the script's lock already: the new file holds the
// first oldSize bytes of old (open for reading, copied from its start in chunks, never whole in
// memory) followed by the bytes. old is closed before the new file takes the place of the old one.
// copied, when given, sees each chunk of the old bytes. With changed given, the script must still
// hold exactly the bytes copied when the new file takes its place: when another program wrote to
// it meanwhile, nothing is written and *changed is set. Without it, check (when given) runs just
// before the commit instead, as for writeLockedScript (undo, which cuts a script back, checks the
// script its own way). oldRead, when it holds all oldSize bytes, is what old held when read
// already, under the same lock: a short script is then not read again for the copy.
QString writeScript(const QString &path, QIODevice &old, qint64 oldSize, const QByteArray &bytes,
                    const std::function<void(QByteArrayView)> &copied = {}, bool *changed = nullptr,
                    const std::function<QString()> &check = {}, QByteArrayView oldRead = {});

// The state of a script of these bytes: its size and files::digestOf them.
ScriptState stateOfBytes(QByteArrayView bytes);

} // namespace tarvex::drop
