/*
 * Takes one line of a script apart in the steps the game follows, and counts the bytes that bound
 * a script's size. readLineHead() limits the line to its kept bytes, trims it, splits off the time
 * and the command and classifies the line. readArgument() can then be called from argumentsStart
 * on, each time one past the comma where the last argument ended. The results are offsets into the
 * caller's data, not copies, so they mean something only together with it.
 */
#include "line_reading.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

// Sixteen bytes at a time on x86-64, whose processors all have SSE2.
#if defined(__SSE2__) && defined(__x86_64__)
#define TARVEX_COUNT_SSE2
#include <emmintrin.h>
#endif

namespace tarvex::game::reading {

namespace {

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

Span trimmed(const char *data, Span span)
{
    while (span.size > 0 && isBlank(data[span.start])) {
        ++span.start;
        --span.size;
    }
    while (span.size > 0 && isBlank(data[span.start + span.size - 1]))
        --span.size;
    return span;
}

// The length of the number at the start of text, read as C's atof reads a decimal number, and
// its value; a length of 0 when no number starts there.
qsizetype readDecimal(const char *text, qsizetype size, double *value)
{
    qsizetype i = 0;
    bool negative = false;
    // std::from_chars takes no leading '+', so the sign is read by hand and the digits are handed
    // over without it.
    if (i < size && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const qsizetype mantissaStart = i;
    qsizetype digits = 0;
    while (i < size && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < size && text[i] == '.') {
        ++i;
        while (i < size && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A sign or a point alone is no number: "-" and "." both return 0 and leave *value untouched.
    if (digits == 0)
        return 0;
    qsizetype end = i;
    bool negativeExponent = false;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent counts only once a digit follows it: "5e" and "5e+" end after the 5, "5e2"
        // after all three characters.
        qsizetype j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (j < size && isDigit(text[j])) {
            while (j < size && isDigit(text[j]))
                ++j;
            end = j;
        } else {
            negativeExponent = false;
        }
    }
    double magnitude = 0;
    const auto result =
        std::from_chars(text + mantissaStart, text + end, magnitude, std::chars_format::general);
    // Out of range, from_chars leaves magnitude alone, so the limit is set here. The sign of the
    // exponent tells overflow from underflow because the digits of a kept line, at most 199 bytes,
    // cannot leave a double's range by themselves: "1e999" is infinite, "1e-999" is 0.
    if (result.ec == std::errc::result_out_of_range)
        magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    *value = negative ? -magnitude : magnitude;
    return end;
}

} // namespace

float readSeconds(QByteArrayView text, bool *isNumber)
{
    // Stays 0 when readDecimal() finds no number, as it writes only on success. "-45" becomes 45 /
    // 30 = 1.5 seconds.
    double time = 0;
    *isNumber = readDecimal(text.data(), text.size(), &time) > 0;
    // The game keeps the time in a float: a number past the float's range is infinite, one too
    // small for it is 0.
    float seconds = std::abs(time) > double(std::numeric_limits<float>::max())
                        ? std::copysign(std::numeric_limits<float>::infinity(), float(time))
                        : float(time);
    // A negative time counts frames; a positive one, seconds.
    if (seconds < 0)
        seconds = -seconds / FramesPerSecond;
    return seconds == 0 ? 0.0f : seconds; // no negative zero
}

long long readInteger(QByteArrayView text, bool *whole)
{
    qsizetype i = 0;
    while (i < text.size() && isWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const qsizetype digitsStart = i;
    long long value = 0;
    while (i < text.size() && isDigit(text[i])) {
        // Digits past this point are still passed over, so that *whole stays right, but no longer
        // added: value stays below 10 * INT_MAX + 10, far inside a long long. "99999999999" stops
        // at 9999999999 and is clamped to 2147483647.
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    *whole = i > digitsStart && i == text.size();
    if (negative)
        value = -value;
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

LineHead readLineHead(const char *data, Span raw)
{
    LineHead head;
    qsizetype keptSize = std::min(raw.size, KeptLineBytes);
    // Only the kept bytes are searched: a NUL past byte 199 lies in the part thrown away and does
    // not set cutAtNul.
    const void *nul = std::memchr(data + raw.start, '\0', size_t(keptSize));
    if (nul)
        keptSize = static_cast<const char *>(nul) - (data + raw.start);
    head.cutAtNul = nul != nullptr;
    head.kept = Span{raw.start, keptSize};
    head.timeText = head.commandText = Span{raw.start, 0};

    head.text = trimmed(data, head.kept);
    head.textEnd = head.text.start + head.text.size;
    if (head.text.size == 0) {
        head.kind = LineKind::Blank;
        return head;
    }
    if (data[head.text.start] == ';') {
        head.kind = LineKind::Comment;
        return head;
    }

    const qsizetype textEnd = head.textEnd;
    qsizetype i = head.text.start;
    // Only a blank ends the time, not a comma: "0,Destroy_Object" is all time, read as 0, with no
    // command after it.
    while (i < textEnd && !isBlank(data[i]))
        ++i;
    head.timeText = Span{head.text.start, i - head.text.start};
    head.seconds = readSeconds(QByteArrayView(data + head.timeText.start, head.timeText.size),
                               &head.timeIsNumber);
    while (i < textEnd && isBlank(data[i]))
        ++i;
    const qsizetype restStart = i;
    head.commandText = Span{restStart, 0};
    if (restStart == textEnd) {
        head.kind = LineKind::TimeOnly;
        return head;
    }
    const void *comma = std::memchr(data + restStart, ',', size_t(textEnd - restStart));
    const qsizetype commandEnd = comma ? static_cast<const char *>(comma) - data : textEnd;
    head.commandText = trimmed(data, Span{restStart, commandEnd - restStart});
    head.hasComma = comma != nullptr;
    // Without a comma this is one past textEnd, so hasComma must be checked before arguments are
    // read from here.
    head.argumentsStart = commandEnd + 1;
    head.command =
        matchCommand(QByteArrayView(data + restStart, textEnd - restStart), &head.nameLength);
    head.kind = head.command == Command::None ? LineKind::Ignored : LineKind::Command;
    return head;
}

// The comma is looked for after the closing quote, so a quoted "a,b" stays one argument; an
// unclosed quote takes the rest of the line, commas included. from must not lie past textEnd,
// because the lengths given to memchr are differences cast to size_t.
ArgumentPart readArgument(const char *data, qsizetype from, qsizetype textEnd)
{
    ArgumentPart part;
    qsizetype i = from;
    while (i < textEnd && isBlank(data[i]))
        ++i;
    const qsizetype start = i;
    if (i < textEnd && data[i] == '"') {
        const void *close = std::memchr(data + i + 1, '"', size_t(textEnd - i - 1));
        if (close)
            i = static_cast<const char *>(close) - data + 1;
        else
            part.unclosed = true;
    }
    part.end = textEnd;
    if (!part.unclosed) {
        const void *comma = std::memchr(data + i, ',', size_t(textEnd - i));
        if (comma)
            part.end = static_cast<const char *>(comma) - data;
    }
    part.written = trimmed(data, Span{start, part.end - start});
    Span text = part.written;
    if (text.size > 0 && data[text.start] == '"') {
        ++text.start;
        --text.size;
    }
    // Taken off even where no quote opened the argument. The size is tested again because a lone
    // quote is already empty after the step above.
    if (text.size > 0 && data[text.start + text.size - 1] == '"')
        --text.size;
    part.text = text;
    return part;
}

ByteCounts countBytes(QByteArrayView bytes)
{
    ByteCounts counts;
    const char *at = bytes.data();
    qsizetype left = bytes.size();
#ifdef TARVEX_COUNT_SSE2
    // Sixteen bytes at a time: each of sixteen byte-wide counters counts at most 255 of them
    // before they are added up.
    const __m128i zero = _mm_setzero_si128();
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i tab = _mm_set1_epi8('\t');
    const auto sum = [&zero](__m128i counters) {
        // Adds the sixteen counters as two sums of eight, one in each half, of at most 8 * 255 =
        // 2040 each.
        const __m128i halves = _mm_sad_epu8(counters, zero);
        return qsizetype(_mm_cvtsi128_si64(halves) +
                         _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
    };
    while (left >= 16) {
        const qsizetype rounds = std::min<qsizetype>(left / 16, 255);
        __m128i lineFeeds = zero;
        __m128i commas = zero;
        __m128i tabs = zero;
        for (qsizetype i = 0; i < rounds; ++i) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            // A match is all ones, -1: taking it away counts one.
            lineFeeds = _mm_sub_epi8(lineFeeds, _mm_cmpeq_epi8(chunk, lineFeed));
            commas = _mm_sub_epi8(commas, _mm_cmpeq_epi8(chunk, comma));
            tabs = _mm_sub_epi8(tabs, _mm_cmpeq_epi8(chunk, tab));
            at += 16;
        }
        left -= rounds * 16;
        counts.lineFeeds += sum(lineFeeds);
        counts.commas += sum(commas);
        counts.tabs += sum(tabs);
    }
#endif
    for (; left > 0; --left, ++at) {
        counts.lineFeeds += *at == '\n';
        counts.commas += *at == ',';
        counts.tabs += *at == '\t';
    }
    return counts;
}

} // namespace tarvex::game::reading
