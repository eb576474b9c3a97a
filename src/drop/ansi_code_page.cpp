#include "ansi_code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace tarvex::drop {

#ifdef Q_OS_WIN

// Windows: the system ANSI code page, asking Windows to report characters it cannot hold instead
// of putting a best-fit or default character in their place.
QString AnsiCodePage::name()
{
    return QStringLiteral("code page %1").arg(GetACP());
}

static std::optional<QByteArray> encodeAnsi(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto wide = reinterpret_cast<const wchar_t *>(text.utf16());
    if (GetACP() == CP_UTF8) {
        // With UTF-8 as the system code page Windows refuses WC_NO_BEST_FIT_CHARS and the
        // used-default flag; every character fits, and only a lone surrogate is an error.
        const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, int(text.size()),
                                             nullptr, 0, nullptr, nullptr);
        if (size <= 0)
            return std::nullopt;
        QByteArray bytes(size, Qt::Uninitialized);
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, int(text.size()), bytes.data(),
                            size, nullptr, nullptr);
        return bytes;
    }
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                         nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(), size,
                        nullptr, &usedDefault);
    return bytes;
}

QString AnsiCodePage::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    const int size =
        MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(text.data()), size);
    return text;
}

#else

// Elsewhere the game runs under Wine with Windows-1252.
static const char CodePageName[] = "windows-1252";

QString AnsiCodePage::name()
{
    return QString::fromLatin1(CodePageName);
}

static std::optional<QByteArray> encodeAnsi(const QString &text)
{
    QStringEncoder encoder(CodePageName, QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString AnsiCodePage::decode(const QByteArray &bytes)
{
    QStringDecoder decoder(CodePageName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

#endif

std::optional<QByteArray> AnsiCodePage::encode(const QString &text, QString *unencodable)
{
    if (auto bytes = encodeAnsi(text))
        return bytes;
    if (unencodable) {
        // Find the first character (a whole surrogate pair counts as one) that fails alone.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            const QString character = text.mid(i, length);
            if (!encodeAnsi(character)) {
                *unencodable = character;
                break;
            }
            i += length;
        }
    }
    return std::nullopt;
}

} // namespace tarvex::drop
