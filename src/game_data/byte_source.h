#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <optional>

namespace tarvex::game_data {

// Bytes read at given places of a file or of bytes in memory, so that an archive's tables are
// read without the rest of it. Every read is checked against the size first: a place or a length
// past the end gives nothing, never a short or a huge buffer.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // The bytes from offset on, exactly length of them; nothing when they are not all there or
    // cannot be read (errorString() then says why).
    virtual std::optional<QByteArray> read(qint64 offset, qint64 length) = 0;
    virtual QString errorString() const { return {}; }
};

// Bytes in memory (tests, the fuzzer, a database member already read).
class MemorySource final : public ByteSource
{
public:
    explicit MemorySource(QByteArrayView bytes) : m_bytes(bytes) {}
    qint64 size() const override { return m_bytes.size(); }
    std::optional<QByteArray> read(qint64 offset, qint64 length) override;

private:
    QByteArrayView m_bytes;
};

// A regular file, opened by the project's bounded reading: a FIFO, a device or a folder is
// refused.
class FileSource final : public ByteSource
{
public:
    // The largest archive read: the archive's offsets and sizes are 32-bit.
    static constexpr qint64 Limit = qint64(1) << 32;

    explicit FileSource(const QString &path);
    // Empty when the file is open; else the reason, in words that follow "Cannot read FILE: ".
    QString openError() const { return m_openError; }
    qint64 size() const override { return m_size; }
    std::optional<QByteArray> read(qint64 offset, qint64 length) override;
    QString errorString() const override { return m_readError; }

private:
    QFile m_file;
    QString m_openError;
    QString m_readError;
    qint64 m_size = 0;
};

} // namespace tarvex::game_data
