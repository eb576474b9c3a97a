#pragma once

#include <QByteArray>

namespace tarvex::bench {

// A script as the editor writes it: the plane header, then drops with their script lines,
// appended again and again so that the frames keep growing; lineCount lines in all.
QByteArray makeScript(int lineCount);

} // namespace tarvex::bench
