// Arbitrary file contents through the settings file reader.
#include "fuzz_check.h"

#include "game/code_page.h"
#include "settings/settings_file.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <optional>

using tarvex::settings::parseSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QString Marker = QStringLiteral("diravail=yes");

    // Whatever the file holds, a directory read from it is one line of it, and only a file that
    // starts with the marker gives one.
    if (const std::optional<QString> directory = parseSettings(content)) {
        FUZZ_CHECK(!directory->contains(u'\r') && !directory->contains(u'\n'));
        // Bytes that are not UTF-8 are read in the Windows code page.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(content);
        if (utf8.hasError())
            text = tarvex::game::decodeScriptText(content);
        FUZZ_CHECK(text.contains(Marker));
        FUZZ_CHECK(text.contains(*directory));
    }

    // Any directory text without a line break comes back unchanged from the file that a save
    // writes, commas and quotes included; so does the file without its final line break.
    QString directory = QString::fromUtf8(content);
    directory.remove(u'\r');
    directory.remove(u'\n');
    const QByteArray saved = Marker.toUtf8() + "\r\n" + directory.toUtf8() + "\r\n";
    const std::optional<QString> read = parseSettings(saved);
    FUZZ_CHECK(read.has_value() && *read == directory);
    const std::optional<QString> unterminated = parseSettings(saved.chopped(2));
    FUZZ_CHECK(directory.isEmpty() || (unterminated.has_value() && *unterminated == directory));

    // The same directory comes back from the forms the reader also accepts: blanks before the
    // marker, the old comma-separated first line, bare line feeds, and lines after the second.
    const QByteArray line = directory.toUtf8();
    const QByteArray accepted[] = {
        " \t" + saved,
        Marker.toUtf8() + ",old\r\n" + line + "\r\n",
        Marker.toUtf8() + "\n" + line + "\n",
        saved + "C:\\Other\r\n",
    };
    for (const QByteArray &form : accepted) {
        const std::optional<QString> again = parseSettings(form);
        FUZZ_CHECK(again.has_value() && *again == directory);
    }
    return 0;
}
