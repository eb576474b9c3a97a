#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace tarvex::game_data {
class GameIndex;
}

namespace tarvex::ui {

class GameIndexLoader;
struct PresetCategory;

// Form5, "Preset Names": the game's preset names by category, each one ready to be copied to
// the clipboard. It starts with a disabled list that asks for a category. Its "In this game" page
// lists the presets the game folder's databases hold that the cinematic can create, with their
// kind and source and a filter, read off the window's thread.
class PresetNamesWindow : public QWidget
{
    Q_OBJECT
public:
    PresetNamesWindow();

    // The game directory whose presets the "In this game" page lists; read again when it changes
    // while the page is shown (once the text has settled), else when the page is next shown.
    void setGameDirectory(const QString &gameDirectory);

private:
    void showCategory(const PresetCategory &category);
    void showGamePresets();
    void showPage(bool gamePresets);
    void fillGamePresets();
    void filterGamePresets(const QString &text);
    void copySelected();

    QListWidget *m_list = nullptr;
    QLabel *m_gameStatus = nullptr;
    QLineEdit *m_filter = nullptr;
    QTreeWidget *m_gamePresets = nullptr;
    GameIndexLoader *m_loader = nullptr;
    std::shared_ptr<const game_data::GameIndex> m_shownIndex; // the index the page shows
    QString m_gameDirectory;
    bool m_directorySet = false;
};

} // namespace tarvex::ui
