#include "script_file.h"

#include "ansi_code_page.h"
#include "drop_errors.h"

#include <QSaveFile>

namespace tarvex::drop {

QString scriptPath(const QString &gameDirectory)
{
    return gameDirectory + QStringLiteral("/data/cnc_c130drop.txt");
}

QString writeScript(const QString &path, const QByteArray &prefix, const QStringList &lines)
{
    QByteArray bytes = prefix;
    for (const QString &line : lines) {
        QString bad;
        const std::optional<QByteArray> encoded = AnsiCodePage::encode(line, &bad);
        if (!encoded)
            return errors::unencodable(bad, QStringLiteral("A script line"));
        bytes += *encoded;
        bytes += "\r\n";
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return errors::cannotWrite(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return errors::cannotWrite(path, reason);
    }
    if (!file.commit())
        return errors::cannotWrite(path, file.errorString());
    return {};
}

} // namespace tarvex::drop
