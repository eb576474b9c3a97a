// Arbitrary bytes as a MIX archive, as a chunk file and as a definition database: every reader
// ends with its tables or a message, and never reads outside the bytes.
#include "fuzz_check.h"

#include "game_data/byte_source.h"
#include "game_data/chunk_reader.h"
#include "game_data/definition_database.h"
#include "game_data/mix_archive.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tarvex::game_data;

namespace {

// Every chunk of the tree, walked without recursion: each lies inside its parent.
void walkChunks(QByteArrayView bytes)
{
    std::vector<Chunk> parents;
    ChunkReader top(bytes);
    while (const auto chunk = top.next()) {
        FUZZ_CHECK(chunk->dataStart + chunk->size <= bytes.size());
        parents.push_back(*chunk);
    }
    while (!parents.empty()) {
        const Chunk parent = parents.back();
        parents.pop_back();
        if (!parent.hasChunks) {
            MicroChunkReader micros(bytes, parent);
            while (const auto micro = micros.next()) {
                FUZZ_CHECK(micro->start >= parent.dataStart);
                FUZZ_CHECK(micro->start + 2 + micro->data.size() <= parent.dataStart + parent.size);
            }
            continue;
        }
        ChunkReader children(bytes, parent);
        qsizetype end = parent.dataStart;
        while (const auto child = children.next()) {
            FUZZ_CHECK(child->start == end);
            end = child->dataStart + child->size;
            FUZZ_CHECK(end <= parent.dataStart + parent.size);
            parents.push_back(*child);
        }
        // A parent walked to its end without an error is filled exactly by its children.
        if (children.error().isEmpty())
            FUZZ_CHECK(end == parent.dataStart + parent.size);
    }
}

void readDatabase(QByteArrayView bytes)
{
    const DefinitionRead read = readDefinitionDatabase(bytes);
    FUZZ_CHECK(read.ok() || read.definitions.isEmpty());
    for (const Definition &definition : read.definitions) {
        FUZZ_CHECK(definition.at >= 0 && definition.at < bytes.size());
        FUZZ_CHECK(!definition.name.contains('\0'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    MemorySource source(bytes);
    const MixRead mix = readMixTables(source);
    FUZZ_CHECK(mix.ok() || mix.archive.members.isEmpty());
    // The game's binary search finds every member of a table in CRC order; in one out of order it
    // may miss some, as the game does, but never finds another CRC.
    const bool sorted =
        std::is_sorted(mix.archive.members.cbegin(), mix.archive.members.cend(),
                       [](const MixMember &a, const MixMember &b) { return a.crc < b.crc; });
    for (const MixMember &member : mix.archive.members) {
        FUZZ_CHECK(qint64(member.offset) + member.size <= qint64(size));
        const MixMember *found = mix.archive.findCrc(member.crc);
        FUZZ_CHECK(found ? found->crc == member.crc : !sorted);
        const MemberBytes read = readMember(source, member);
        FUZZ_CHECK(read.ok() && read.bytes.size() == qsizetype(member.size));
        readDatabase(read.bytes);
    }

    walkChunks(bytes);
    readDatabase(bytes);
    return 0;
}
