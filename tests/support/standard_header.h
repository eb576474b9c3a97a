#pragma once

#include <QByteArray>

namespace tarvex::test {

// The plane header that every standard drop writes.
inline const QByteArray StandardHeader =
    "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
    "-1  Play_Animation,     1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0\r\n"
    "-1  Play_Audio,     \"C130_IDLE_02\", 1, \"Cargo\"\r\n"
    "-360    Destroy_Object,     1\r\n"
    "-1  Attach_To_Bone,     3, 1, \"cargo\"\r\n"
    "-180    Attach_To_Bone,     3, -1, \"cargo\"\r\n";

} // namespace tarvex::test
