#include "last_line.h"

#include "ansi_code_page.h"
#include "messages.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace tarvex::drop {

QByteArray lastLineOf(const QByteArray &content)
{
    static const QByteArray LineBreak("\r\n");
    const qsizetype last = content.lastIndexOf(LineBreak); // -1 when there is none
    const QByteArray tail = last < 0 ? content : content.mid(last + 2);
    if (!tail.isEmpty() || last < 0)
        return tail;
    // The content ends with a line break: take the text between it and the one before. The
    // earlier pair must end before the last one starts.
    const qsizetype before = last >= 2 ? content.left(last).lastIndexOf(LineBreak) : -1;
    const qsizetype start = before < 0 ? 0 : before + 2;
    return content.mid(start, last - start);
}

std::optional<QString> readLastLine(const QString &fileName, QString *errorString)
{
    // Opening an existing file only: a missing one is never created here.
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = messages::cannotRead(
                fileName, file.exists() ? file.errorString() : QStringLiteral("no such file"));
        return std::nullopt;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorString)
            *errorString = messages::cannotRead(fileName, file.errorString());
        return std::nullopt;
    }
    file.close();
    return AnsiCodePage::decode(lastLineOf(content));
}

std::optional<qint64> frameOfLine(const QString &line)
{
    if (line.size() < 2 || line.at(0) != u'-' || line.at(1) < u'0' || line.at(1) > u'9')
        return std::nullopt;
    qint64 frame = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c < u'0' || c > u'9')
            break;
        const int digit = c.unicode() - u'0';
        if (frame > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        frame = frame * 10 + digit;
    }
    return frame;
}

} // namespace tarvex::drop
