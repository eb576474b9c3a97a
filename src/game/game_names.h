#pragma once

#include <QString>
#include <QStringList>

// What the game folder says about the names a script gives: the presets Create_Real_Object
// creates and the models Create_Object shows. The game model asks through this interface; the
// game data's index answers it, so that the game model reads no archive itself.
namespace tarvex::game {

// What is wrong with a name, as the game folder tells it.
struct NameFault
{
    enum class What : signed char
    {
        None,
        NoPreset,           // no database holds the preset
        WrongKind,          // a preset of that name, of a kind the cinematic cannot create
        OnlyOnMaps,         // only some maps' own databases hold it
        NoModel,            // no .w3d file of the model's name
        ModelEndsInW3d,     // the model is named with ".w3d", which names no model
        NoGenericCinematic, // Create_Object creates Generic_Cinematic, which the game lacks
    };
    What what = What::None;
    QString name;        // as given
    QString kind;        // WrongKind: the kind of the preset ("building")
    QStringList maps;    // OnlyOnMaps: the maps that hold it
    QString file;        // NoModel, ModelEndsInW3d: the file the game loads
    QStringList nearest; // the names nearest to it that the game has, closest first

    bool ok() const { return what == What::None; }
};

class GameNames
{
public:
    virtual ~GameNames() = default;
    // The game directory the names come from, as messages show it.
    virtual QString gameDirectory() const = 0;
    // Why no names can be checked (no game data there); empty when they can.
    virtual QString unavailable() const = 0;
    // The preset a Create_Real_Object names.
    virtual NameFault preset(const QString &name) const = 0;
    // The model a Create_Object names.
    virtual NameFault model(const QString &name) const = 0;
    // Whether Generic_Cinematic, which every Create_Object creates, is there.
    virtual bool hasGenericCinematic() const = 0;
};

// Names that cannot be checked, and why.
class UncheckedNames final : public GameNames
{
public:
    explicit UncheckedNames(QString why) : m_why(std::move(why)) {}
    QString gameDirectory() const override { return {}; }
    QString unavailable() const override { return m_why; }
    NameFault preset(const QString &) const override { return {}; }
    NameFault model(const QString &) const override { return {}; }
    bool hasGenericCinematic() const override { return true; }

private:
    QString m_why;
};

// What is wrong with the name, in words: "the game in DIR has no object preset X; did you mean
// Y?" With no directory given, "the game has no object preset X; ...". Empty when nothing is.
QString nameFaultText(const NameFault &fault, const QString &gameDirectory = {});

// "names were not checked: WHY", for a summary.
QString namesNotCheckedText(const QString &why);

} // namespace tarvex::game
