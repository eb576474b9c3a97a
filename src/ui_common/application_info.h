#pragma once

#include <QString>

namespace tarvex::ui {

// The title of every message box that names none of its own.
inline const QString ApplicationTitle = QStringLiteral("C&C Renegade Tarvex");

} // namespace tarvex::ui
