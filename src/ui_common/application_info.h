#pragma once

#include "drop/program_info.h"

#include <QString>

namespace tarvex::ui {

// The title of every message box that names none of its own.
inline const QString ApplicationTitle = QStringLiteral("C&C Renegade Tarvex");

using tarvex::VersionMajor;
using tarvex::VersionMinor;
using tarvex::VersionRevision;

} // namespace tarvex::ui
