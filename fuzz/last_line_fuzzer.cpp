// Arbitrary file contents through the last-line reader and the append mode's reading of the last
// command's time.
#include "fuzz_check.h"

#include "drop/last_line.h"
#include "game/code_page.h"

#include <QByteArray>
#include <QString>

#include <cmath>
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

// Comment and blank lines after the script leave the time of its last command as it was.
void checkLastCommand(const QByteArray &content)
{
    const QByteArray ended = content + '\n';
    const std::optional<double> frame = tarvex::drop::lastCommandFrame(ended);
    const std::optional<double> after =
        tarvex::drop::lastCommandFrame(ended + "; a comment\r\n\r\n   \r\n");
    FUZZ_CHECK(frame.has_value() == after.has_value());
    if (frame)
        FUZZ_CHECK(*frame == *after || (std::isnan(*frame) && std::isnan(*after)));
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
    const QString text = tarvex::game::decodeScriptText(line);
    FUZZ_CHECK(!text.contains(u'\r') && !text.contains(u'\n'));
    FUZZ_CHECK(text.size() == line.size());

    checkLastCommand(content);
    return 0;
}
