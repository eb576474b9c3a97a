#include "code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace tarvex::game {

namespace {

// Plain ASCII, most of every script, reads the same in every code page the game may use; it is
// taken as it stands, without the decoder's cost on each of a long script's names.
bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

#ifdef Q_OS_WIN

// Windows: the system ANSI code page, asking Windows to report characters it cannot hold instead
// of putting a best-fit or default character in their place. False when it cannot hold them.
bool appendEncoded(QStringView text, QByteArray &bytes)
{
    const auto wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const qsizetype at = bytes.size();
    if (GetACP() == CP_UTF8) {
        // With UTF-8 as the system code page Windows refuses WC_NO_BEST_FIT_CHARS and the
        // used-default flag; every character fits, and only a lone surrogate is an error.
        const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, int(text.size()),
                                             nullptr, 0, nullptr, nullptr);
        if (size <= 0)
            return false;
        bytes.resize(at + size);
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, int(text.size()),
                            bytes.data() + at, size, nullptr, nullptr);
        return true;
    }
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                         nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return false;
    bytes.resize(at + size);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data() + at,
                        size, nullptr, &usedDefault);
    return true;
}

#else

// Elsewhere the game runs under Wine with Windows-1252.
const char CodePageName[] = "windows-1252";

bool appendEncoded(QStringView text, QByteArray &bytes)
{
    thread_local QStringEncoder encoder(CodePageName, QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    const QByteArray encoded = encoder.encode(text);
    if (encoder.hasError()) {
        encoder.resetState();
        return false;
    }
    bytes += encoded;
    return true;
}

#endif

} // namespace

QString codePageName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("code page %1").arg(GetACP());
#else
    return QString::fromLatin1(CodePageName);
#endif
}

QString decodeScriptText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
#ifdef Q_OS_WIN
    // Qt's system decoder on Windows is the ANSI code page.
    thread_local QStringDecoder decoder(QStringDecoder::System, QStringConverter::Flag::Stateless);
#else
    thread_local QStringDecoder decoder(CodePageName, QStringConverter::Flag::Stateless);
#endif
    return decoder.decode(bytes);
}

void appendScriptText(QString &text, QByteArrayView bytes)
{
    if (isAscii(bytes))
        text += QLatin1StringView(bytes);
    else
        text += decodeScriptText(bytes);
}

EncodedText encodeScriptText(const QString &text)
{
    EncodedText encoded;
    encoded.bytes.reserve(text.size());
    // Plain ASCII, most of every line, passes through as it stands; the rest a character at a
    // time, so that the first one the code page cannot hold is known as it is met.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            encoded.bytes += char(c.unicode());
            ++i;
            continue;
        }
        const qsizetype length = (c.isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        if (!appendEncoded(character, encoded.bytes)) {
            encoded.unencodable = character.toString();
            encoded.bytes.clear();
            return encoded;
        }
        i += length;
    }
    return encoded;
}

} // namespace tarvex::game
