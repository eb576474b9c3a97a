#pragma once

#include <QString>

namespace tarvex::ui {

// The title of every message box that names none of its own.
inline const QString ApplicationTitle = QStringLiteral("C&C Renegade Tarvex");

inline constexpr int VersionMajor = 3;
inline constexpr int VersionMinor = 1;
inline constexpr int VersionRevision = 7;

} // namespace tarvex::ui
