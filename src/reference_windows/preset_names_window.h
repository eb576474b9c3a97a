#pragma once

#include <QWidget>

class QListWidget;

namespace tarvex::ui {

struct PresetCategory;

// Form5, "Preset Names": the game's preset names by category, each one ready to be copied to
// the clipboard. It starts with a disabled list that asks for a category.
class PresetNamesWindow : public QWidget
{
    Q_OBJECT
public:
    PresetNamesWindow();

private:
    void showCategory(const PresetCategory &category);

    QListWidget *m_list = nullptr;
};

} // namespace tarvex::ui
