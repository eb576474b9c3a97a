#include "script_lines.h"

#include "game/game_types.h"

namespace tarvex::drop::lines {

QStringList planeHeader(const QString &model, HangLine hang, ReleaseLine release)
{
    // The last two lines hang the bought vehicle on the plane and release it; the clearing run's
    // release line is read as no release, and the vehicle stays on.
    const int vehicle = game::BoughtVehicleSlot;
    return {
        QStringLiteral("-1  Create_Object,      1, \"%1\"").arg(model),
        QStringLiteral("-1  Play_Animation,     1, \"V_NOD_cargop_sm.M_cargo-drop_sm\", 0"),
        QStringLiteral("-1  Play_Audio,     \"C130_IDLE_02\", 1, \"Cargo\""),
        QStringLiteral("-360    Destroy_Object,     1"),
        (hang == HangLine::Plain ? QStringLiteral("-1  Attach_To_Bone,     %1, 1, \"cargo\"")
                                 : QStringLiteral("-1; Attach_To_Bone, %1, 1, \"cargo\""))
            .arg(vehicle),
        (release == ReleaseLine::Plain
             ? QStringLiteral("-180    Attach_To_Bone,     %1, -1, \"cargo\"")
             : QStringLiteral("-180    Attach_To_Bone,     %1, ;-1, \"cargo\""))
            .arg(vehicle),
    };
}

// User text goes in unchanged, so it is appended rather than passed through arg(), which would
// read "%1" inside it as a placeholder.
QString dropLine(const QString &frameText, const QString &presetName)
{
    return u'-' + frameText + QStringLiteral(" Create_Real_Object, 8, \"") + presetName +
           QStringLiteral("\", 1, \"Cargo\"");
}

QString dropScriptLine(const QString &frameText, const QString &scriptName)
{
    return u'-' + frameText + QStringLiteral(" Attach_Script, 8, \"") + scriptName + u'"';
}

QStringList singleDropBlock(const QString &presetName, const QString *userScript)
{
    QStringList block;
    block << QStringLiteral("-220 Create_Real_Object, 4, \"") + presetName + u'"';
    // Slot 4 exists from frame 220 on; the game ignores a script attached to an empty slot.
    block << QStringLiteral("-220  Attach_Script,      4, \"M02_Player_Vehicle\", \"5\"");
    if (userScript)
        block << QStringLiteral("-220  Attach_Script,      4, \"") + *userScript +
                     QStringLiteral("\", \"5\"");
    block << QStringLiteral("-220    Create_Real_Object, 6, \"") + presetName + u'"';
    block << QStringLiteral("-250    Destroy_Object,     6");
    return block;
}

QStringList vehicleAttachLines(const QString &mainItem, const QString &attachedItem,
                               const QString &bone, qint64 mainFrame, qint64 attachedFrame,
                               qint64 weldFrame)
{
    return {
        u'-' + QString::number(mainFrame) + QStringLiteral(" Create_Real_Object, 4, \"") +
            mainItem + u'"',
        u'-' + QString::number(attachedFrame) + QStringLiteral(" Create_Real_Object, 5, \"") +
            attachedItem + u'"',
        u'-' + QString::number(weldFrame) + QStringLiteral(" attach_to_bone, 5, 4, \"") + bone +
            u'"',
    };
}

} // namespace tarvex::drop::lines
