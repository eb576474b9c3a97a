#pragma once

#include <QString>
#include <QStringList>

// Every line form of the drop script, each written in exactly one place. Lines carry no line
// break; the writer adds carriage return and line feed.
namespace tarvex::drop::lines {

enum class ReleaseLine
{
    Plain,       // -180    Attach_To_Bone,     3, -1, "cargo"
    ClearingRun, // -180    Attach_To_Bone,     3, ;-1, "cargo"
};

enum class HangLine
{
    Plain,     // -1  Attach_To_Bone,     3, 1, "cargo"
    Semicolon, // -1; Attach_To_Bone, 3, 1, "cargo"  (vehicle attach drop)
};

// The six lines that begin a replaced script.
QStringList planeHeader(const QString &model, HangLine hang = HangLine::Plain,
                        ReleaseLine release = ReleaseLine::Plain);

// -196 Create_Real_Object, 8, "<preset>", 1, "Cargo"
QString dropLine(const QString &frameText, const QString &presetName);

// -196 Attach_Script, 8, "<script>"
QString dropScriptLine(const QString &frameText, const QString &scriptName);

// The block that drops one single-drop item; the user's script line only when a script is given.
QStringList singleDropBlock(const QString &presetName, const QString *userScript = nullptr);

// The three lines of the vehicle attach drop: the main item, the attached item and the weld, each
// at its frame (-295, -300 and -301 after a header).
QStringList vehicleAttachLines(const QString &mainItem, const QString &attachedItem,
                               const QString &bone, qint64 mainFrame, qint64 attachedFrame,
                               qint64 weldFrame);

// The model of the standard cargo plane.
inline const QString StandardPlaneModel = QStringLiteral("V_NOD_cargop_sm");

} // namespace tarvex::drop::lines
