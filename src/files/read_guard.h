#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace tarvex::files {

// What was read of a file, to see just before a commit that nobody changed it meanwhile: the
// file's stamp where the system tells, else a quick digest of the bytes read.
class ReadGuard
{
public:
    enum class Digest
    {
        WhenNeeded, // only where the stamp cannot tell
        Always,     // quickDigest() is wanted too
    };

    // Taken before the opened file is read from its start.
    explicit ReadGuard(QIODevice &opened, Digest digest = Digest::WhenNeeded);
    // For bytes read before the guard was made, which the file's stamp now cannot vouch for: the
    // digest alone tells.
    ReadGuard();
    ~ReadGuard();
    ReadGuard(const ReadGuard &) = delete;
    ReadGuard &operator=(const ReadGuard &) = delete;

    // The bytes read, in order, in pieces of ChunkBytes (the last may be shorter), as
    // quickDigestOf reads the file again.
    void add(QByteArrayView chunk);
    // The quick digest of the bytes added, with Digest::Always.
    size_t quickDigest() const;

    // Whether the file at path still holds the bytes read; a write since, even of the same bytes,
    // may count as a change.
    bool unchanged(const QString &path) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tarvex::files
