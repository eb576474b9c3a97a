#include "script_file.h"

#include "ansi_code_page.h"
#include "messages.h"

#include <QSaveFile>

namespace tarvex::drop {

QString scriptPath(const QString &gameDirectory)
{
    return gameDirectory + QStringLiteral("/data/cnc_c130drop.txt");
}

QString writeScript(const QString &path, const QByteArray &prefix, const QStringList &lines)
{
    // One encoding pass over the whole text; the fields were checked against the code page
    // before, so this fails only on a line form of our own.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    QString bad;
    const std::optional<QByteArray> encoded = AnsiCodePage::encode(text, &bad);
    if (!encoded)
        return messages::unencodable(bad, QStringLiteral("A script line"));
    const QByteArray bytes = prefix + *encoded;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return messages::cannotWrite(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return messages::cannotWrite(path, reason);
    }
    if (!file.commit())
        return messages::cannotWrite(path, file.errorString());
    return {};
}

} // namespace tarvex::drop
