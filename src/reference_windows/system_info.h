#pragma once

#include <QString>
#include <QtGlobal>

namespace tarvex::ui {

// The registry root HKEY_LOCAL_MACHINE as its 32-bit handle value.
inline constexpr quint32 HkeyLocalMachine = 0x80000002;

// Reads the value subKeyRef of the registry key keyName under keyRoot into keyVal. A text value
// is returned as text, a 32-bit number as "&h" and hexadecimal digits; for other types keyVal
// keeps what it held. Returns false, with keyVal emptied, when the key or the value cannot be
// read, when the value is empty or longer than 1024 bytes, and always where there is no
// registry.
bool getKeyValue(quint32 keyRoot, const QString &keyName, const QString &subKeyRef,
                 QString &keyVal);

// Starts the system information tool the registry names, without waiting for it. Returns false
// when the tool cannot be found or started.
bool startSystemInformationTool();

} // namespace tarvex::ui
