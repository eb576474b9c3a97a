/*
 * Builds script text in memory: a fixed six-line header, then pairs of lines that share a frame
 * number.
 */
#include "bench_script.h"

namespace tarvex::bench {

QByteArray makeScript(int lineCount)
{
    QByteArray bytes;
    bytes += "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
             "-1  Play_Animation,     1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0\r\n"
             "-1  Play_Audio,     \"C130_IDLE_02\", 1, \"Cargo\"\r\n"
             "-360    Destroy_Object,     1\r\n"
             "-1  Attach_To_Bone,     3, 1, \"cargo\"\r\n"
             "-180    Attach_To_Bone,     3, -1, \"cargo\"\r\n";
    int frame = 196;
    // Counting starts after the six header lines, two per pass: a lineCount of 7 gives 8 lines, 6
    // or less the header alone.
    for (int line = 6; line < lineCount; line += 2) {
        const QByteArray number = QByteArray::number(frame);
        bytes += '-' + number + " Create_Real_Object, 8, \"CnC_GDI_Humm-Vee\", 1, \"Cargo\"\r\n";
        bytes += '-' + number + " Attach_Script, 8, \"M00_SSM_DLS\"\r\n";
        // Steps by 6 and wraps: 196 gives 202, but 32002 gives 8.
        frame = frame % 32000 + 6;
    }
    return bytes;
}

} // namespace tarvex::bench
