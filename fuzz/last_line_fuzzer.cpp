// Arbitrary file contents through the last-line reader and the frame reading of the append mode.
#include "fuzz_check.h"

#include "drop/ansi_code_page.h"
#include "drop/last_line.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The rule, written out plainly over bytes: lines end at CR LF, a lone CR or a lone LF; the last
// line is the text after the last line break, or, when the content ends with one, the line that
// break closes.
std::string_view expectedLastLine(std::string_view content)
{
    std::string_view rest = content;
    if (rest.ends_with("\r\n"))
        rest.remove_suffix(2);
    else if (rest.ends_with('\r') || rest.ends_with('\n'))
        rest.remove_suffix(1);
    const size_t lastBreak = rest.find_last_of("\r\n");
    return lastBreak == std::string_view::npos ? rest : rest.substr(lastBreak + 1);
}

// The frame a line names: '-' then ASCII digits, read as a whole number; nothing without a digit
// or beyond 64 bits.
std::optional<long long> expectedFrame(const QString &line)
{
    if (line.size() < 2 || line.at(0) != u'-')
        return std::nullopt;
    std::string digits;
    for (qsizetype i = 1; i < line.size() && line.at(i) >= u'0' && line.at(i) <= u'9'; ++i)
        digits += char(line.at(i).unicode());
    if (digits.empty())
        return std::nullopt;
    const size_t firstNonZero = digits.find_first_not_of('0');
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    static const std::string Largest = "9223372036854775807";
    if (digits.size() > Largest.size() || (digits.size() == Largest.size() && digits > Largest))
        return std::nullopt;
    return std::stoll(digits);
}

void checkFrame(const QString &line)
{
    const std::optional<qint64> frame = tarvex::drop::frameOfLine(line);
    const std::optional<long long> expected = expectedFrame(line);
    FUZZ_CHECK(frame.has_value() == expected.has_value());
    if (frame)
        FUZZ_CHECK(*frame == *expected && *frame >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::string_view bytes(content.constData(), size_t(content.size()));

    const QByteArray line = tarvex::drop::lastLineOf(content);
    FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
    const std::string_view expected = expectedLastLine(bytes);
    FUZZ_CHECK(std::string_view(line.constData(), size_t(line.size())) == expected);

    // The line is a slice of the content: its end, or what stands before its final line break.
    FUZZ_CHECK(content.endsWith(line) || content.endsWith(line + "\r\n") ||
               content.endsWith(line + '\r') || content.endsWith(line + '\n'));

    // Decoding is one character per byte in the single-byte code page and adds no line break.
    const QString text = tarvex::drop::AnsiCodePage::decode(line);
    FUZZ_CHECK(!text.contains(u'\r') && !text.contains(u'\n'));
    FUZZ_CHECK(text.size() == line.size());

    // The append mode's frame is what the digits after the leading minus sign say; check the
    // frame reading on the last line and on the whole decoded content.
    checkFrame(text);
    checkFrame(tarvex::drop::AnsiCodePage::decode(content));
    return 0;
}
