#pragma once

#include "definition_kinds.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tarvex::game_data {

// One definition (preset) of a definition database.
struct Definition
{
    quint32 id = 0;
    QByteArray name;          // as stored, without its NUL; the game compares it in any case
    quint32 factoryChunk = 0; // the chunk that wraps it, which tells its class
    const DefinitionKind *kind = nullptr; // null for a factory chunk not in the table
    qsizetype at = 0;                     // where its chunk begins in the database

    QString kindName() const;
};

struct DefinitionRead
{
    QList<Definition> definitions; // in the file's order
    QString error; // empty when read; else what is wrong and where, in words that follow "FILE: "

    bool ok() const { return error.isEmpty(); }
};

// The chunk ids of a definition database's outer structure.
inline constexpr quint32 DefinitionManagerChunk = 0x00000101;
inline constexpr quint32 ManagerVariablesChunk = 0x00000100;
inline constexpr quint32 ObjectsChunk = 0x00000101;
inline constexpr quint32 SavedAddressChunk = 0x00100100;
inline constexpr quint32 ClassSaveChunk = 0x00100101;
inline constexpr quint32 BaseClassChunk = 0x00000100;
inline constexpr quint32 WrappedBaseChunk = 0x00000200; // a twiddler's or a sound's base class
inline constexpr quint8 IdMicroChunk = 0x01;
inline constexpr quint8 NameMicroChunk = 0x03;

// Every definition of a database (objects.ddb, or a map's own .ddb): its ID and name from the
// base class's chunk, which every class saves first, wrapped in its own chunks (the first chunk
// is opened while it holds chunks), and which the twiddler and the sound save second, inside a
// chunk 0x00000200, after variables of their own. A definition of an unknown class that does
// not follow that rule is left out.
DefinitionRead readDefinitionDatabase(QByteArrayView bytes);

} // namespace tarvex::game_data
