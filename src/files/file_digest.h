#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QHashFunctions>
#include <QString>

#include <functional>
#include <optional>

// The one digest of a file's bytes, to tell later whether a file still holds what it held, and
// the one way files are read for it: from their start, in chunks of one size.
namespace tarvex::files {

// The digest's hash, and the bytes read from a file at a time (for the digest, and for a copy
// that the quick digest below sees again).
inline constexpr QCryptographicHash::Algorithm DigestAlgorithm = QCryptographicHash::Sha256;
inline constexpr qint64 ChunkBytes = qint64(1) << 20;

// The digest of bytes held in memory.
QByteArray digestOf(QByteArrayView bytes);

// A digest of bytes given in chunks.
class Digest
{
public:
    void add(QByteArrayView chunk) { m_hash.addData(chunk); }
    QByteArray result() const { return m_hash.result(); }

private:
    QCryptographicHash m_hash{DigestAlgorithm};
};

// A cheap digest of bytes given in chunks of ChunkBytes, to see again just before a commit that a
// file still holds the bytes copied from it: not a cryptographic one, it guards against another
// program's write, not against an attacker, and costs far less than the copy.
class QuickDigest
{
public:
    void add(QByteArrayView chunk) { m_value = qHash(chunk, m_value); }
    size_t value() const { return m_value; }

private:
    // Any seed but 0, with which Qt takes its fastest hash where the processor has one.
    size_t m_value = 1;
};

// Gives the first size bytes of the regular file at path to read, in whole chunks of ChunkBytes
// (the last may be shorter); false when they cannot all be read.
bool readChunks(const QString &path, qint64 size, const std::function<void(QByteArrayView)> &read);

// The quick digest of the regular file at path when it holds exactly size bytes; nothing when it
// holds another number of bytes or cannot be read.
std::optional<size_t> quickDigestOf(const QString &path, qint64 size);
// The quick digest of bytes in memory, taken in the chunks in which the file would be read.
size_t quickDigestOf(QByteArrayView bytes);

// A file read from its start in chunks, as far as limit bytes: whether it exists, its size and
// digest, the digest of its first prefixSize bytes and the bytes from keepFrom on (when these are
// 0 or more).
struct FileDigest
{
    bool exists = false;
    qint64 size = 0;
    QByteArray digest;
    size_t quickDigest = 0;  // QuickDigest of the whole file
    QByteArray prefixDigest; // empty when the file is shorter than prefixSize
    QByteArray kept;
    QString
        errorString; // the file exists but cannot be read: the reason, after "Cannot read FILE: "

    bool ok() const { return errorString.isEmpty(); }
};

FileDigest digestFile(const QString &path, qint64 limit, qint64 prefixSize = -1,
                      qint64 keepFrom = -1);

} // namespace tarvex::files
