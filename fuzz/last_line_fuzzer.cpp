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

// The rule, written out plainly over bytes: the text after the last CR LF; when that is empty,
// the text between the last two (or from the start up to the last one).
std::string_view expectedLastLine(std::string_view content)
{
    const size_t last = content.rfind("\r\n");
    if (last == std::string_view::npos)
        return content;
    if (last + 2 < content.size())
        return content.substr(last + 2);
    const std::string_view before = content.substr(0, last);
    const size_t earlier = before.rfind("\r\n");
    const size_t start = earlier == std::string_view::npos ? 0 : earlier + 2;
    return content.substr(start, last - start);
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
    FUZZ_CHECK(!line.contains("\r\n"));
    const std::string_view expected = expectedLastLine(bytes);
    FUZZ_CHECK(std::string_view(line.constData(), size_t(line.size())) == expected);

    // The line is a slice of the content: its end, or what stands before its final line break.
    FUZZ_CHECK(content.endsWith(line) || content.endsWith(line + "\r\n"));

    // Decoding is one character per byte in the single-byte code page and adds no line break.
    const QString text = tarvex::drop::AnsiCodePage::decode(line);
    FUZZ_CHECK(!text.contains(QLatin1String("\r\n")));
    FUZZ_CHECK(text.size() == line.size());

    // The append mode's frame is what the digits after the leading minus sign say; check the
    // frame reading on the last line and on the whole decoded content.
    checkFrame(text);
    checkFrame(tarvex::drop::AnsiCodePage::decode(content));
    return 0;
}
