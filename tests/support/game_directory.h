#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvex::test {

// A temporary game directory with its "data" folder, where the drops write their script.
class GameDirectory
{
public:
    GameDirectory() { QDir(m_dir.path()).mkdir(QStringLiteral("data")); }

    QString path() const { return m_dir.path(); }
    QString scriptPath() const { return m_dir.path() + QStringLiteral("/data/cnc_c130drop.txt"); }
    bool hasScript() const { return QFile::exists(scriptPath()); }

    QByteArray script() const
    {
        QFile file(scriptPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void setScript(const QByteArray &bytes) const
    {
        QFile file(scriptPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

// The lines joined as the game reads them: carriage return and line feed after each.
inline QByteArray scriptBytes(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

inline QByteArray fixture(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tarvex::test
