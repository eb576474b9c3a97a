/*
 * Hands out exact slices of bytes held in memory or in a file. Both sources put a request through
 * the same range check before they touch any data. The file source takes its size once, when it
 * opens, and checks later reads against that; each read then seeks and loops until the whole slice
 * has arrived.
 */
#include "byte_source.h"

#include "files/file_reading.h"

namespace tarvex::game_data {

namespace {

bool inRange(qint64 offset, qint64 length, qint64 size)
{
    // Subtracting cannot overflow once offset is known to lie between 0 and size, while offset +
    // length could. With size 10, offset 8 allows length 2 but not 3, and offset 10 allows only 0.
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

} // namespace

std::optional<QByteArray> MemorySource::read(qint64 offset, qint64 length)
{
    if (!inRange(offset, length, size()))
        return std::nullopt;
    return m_bytes.sliced(qsizetype(offset), qsizetype(length)).toByteArray();
}

FileSource::FileSource(const QString &path) : m_file(path)
{
    m_openError = files::openRegularFile(m_file, Limit);
    if (m_openError.isEmpty())
        m_size = m_file.size();
}

std::optional<QByteArray> FileSource::read(qint64 offset, qint64 length)
{
    m_readError.clear();
    if (!m_openError.isEmpty() || !inRange(offset, length, m_size))
        return std::nullopt;
    if (!m_file.seek(offset)) {
        m_readError = m_file.errorString();
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    qint64 done = 0;
    // One read may return fewer bytes than asked for, so the loop goes on from where the last one
    // stopped.
    while (done < length) {
        const qint64 got = m_file.read(bytes.data() + done, length - done);
        if (got <= 0) {
            // A file that shrank meanwhile ends early: say so rather than hand back less.
            m_readError = got < 0 ? m_file.errorString()
                                  : QStringLiteral("it ended early (it changed while read)");
            return std::nullopt;
        }
        done += got;
    }
    return bytes;
}

} // namespace tarvex::game_data
