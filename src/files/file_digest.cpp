/*
 * Reads files and byte arrays in chunks to compute a SHA-256 digest, a cheap chained hash, or both
 * in one pass. The chained hash depends on where the bytes are split, so both forms of
 * quickDigestOf step by ChunkBytes and agree on equal bytes. digestFile reads on to the end of the
 * file, while the functions built on readChunks are told a size and fail when the file ends before
 * it.
 */
#include "file_digest.h"

#include "file_reading.h"

#include <QFile>

#include <algorithm>

namespace tarvex::files {

QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, DigestAlgorithm);
}

namespace {

bool readChunks(QFile &file, qint64 size, const std::function<void(QByteArrayView)> &read)
{
    // A size of 0 still gets a buffer of one byte, but the loop is skipped: read is not called and
    // the result is true.
    QByteArray chunk(std::max<qint64>(1, std::min(size, ChunkBytes)), Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        // Whole chunks, however the system splits a read.
        const qint64 want = std::min(left, ChunkBytes);
        for (qint64 have = 0; have < want;) {
            const qint64 got = file.read(chunk.data() + have, want - have);
            // The end of the file is a failure too, since fewer than size bytes were there.
            if (got <= 0)
                return false;
            have += got;
        }
        // The view points into a buffer that the next chunk overwrites, so read must not keep it.
        read(QByteArrayView(chunk.constData(), want));
        left -= want;
    }
    return true;
}

} // namespace

bool readChunks(const QString &path, qint64 size, const std::function<void(QByteArrayView)> &read)
{
    QFile file(path);
    return openRegularFile(file, MaxScriptBytes).isEmpty() && readChunks(file, size, read);
}

std::optional<size_t> quickDigestOf(const QString &path, qint64 size)
{
    // One look at the file as it is now: its size is asked of the file opened.
    QFile file(path);
    if (!openRegularFile(file, MaxScriptBytes).isEmpty() || file.size() != size)
        return std::nullopt;
    QuickDigest digest;
    if (!readChunks(file, size, [&digest](QByteArrayView chunk) { digest.add(chunk); }))
        return std::nullopt;
    return digest.value();
}

size_t quickDigestOf(QByteArrayView bytes)
{
    QuickDigest digest;
    for (qsizetype at = 0; at < bytes.size(); at += ChunkBytes)
        digest.add(bytes.sliced(at, std::min<qsizetype>(ChunkBytes, bytes.size() - at)));
    return digest.value();
}

FileDigest digestFile(const QString &path, qint64 limit, qint64 prefixSize, qint64 keepFrom)
{
    FileDigest reading;
    QFile file(path);
    // A missing file is not an error: exists stays false and ok() is true.
    if (!file.exists())
        return reading;
    // Only a regular file: a FIFO would block the reader.
    if (const QString reason = openRegularFile(file, limit); !reason.isEmpty()) {
        reading.errorString = reason;
        return reading;
    }
    Digest whole;
    QuickDigest quick;
    Digest prefix;
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    qint64 offset = 0;
    // The loop never completes an empty prefix, so its digest is set here.
    if (prefixSize == 0)
        reading.prefixDigest = prefix.result();
    for (;;) {
        const qint64 got = file.read(chunk.data(), ChunkBytes);
        if (got < 0) {
            reading.errorString = file.errorString();
            return reading;
        }
        if (got == 0)
            break;
        const QByteArrayView bytes(chunk.constData(), got);
        whole.add(bytes);
        quick.add(bytes);
        if (offset < prefixSize) {
            // With a prefixSize of 1500000, a full first chunk gives 1048576 bytes and the second
            // the remaining 451424, which completes the prefix.
            const qint64 take = std::min(got, prefixSize - offset);
            prefix.add(bytes.first(take));
            if (offset + take == prefixSize)
                reading.prefixDigest = prefix.result();
        }
        // With a keepFrom of 1500000, the chunk at offset 1048576 loses its first 451424 bytes;
        // later chunks are kept whole.
        if (keepFrom >= 0 && offset + got > keepFrom)
            reading.kept += bytes.sliced(std::max<qint64>(0, keepFrom - offset));
        offset += got;
    }
    reading.exists = true;
    reading.size = offset;
    reading.digest = whole.result();
    reading.quickDigest = quick.value();
    return reading;
}

} // namespace tarvex::files
