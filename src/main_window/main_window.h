#pragma once

#include "drop/drop_outcome.h"
#include "drop/drop_request.h"
#include "main_window/item_panes.h"
#include "main_window/main_controls.h"
#include "main_window/menu_bar.h"

#include <QMainWindow>

class QLabel;
class QPushButton;

#include <memory>
#include <optional>
#include <vector>

namespace tarvex::settings {
struct GameDirectoryChoice;
}

namespace tarvex::ui {

class DropHistory;
class HiddenModes;
class PresetCompletion;
struct PageRow;

// The editor window Form1: the navigation list, the pages of the page table and the menu bar. A
// page's controls are built when the page is first shown, or first read by a drop.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder holds the settings file.
    explicit MainWindow(const QString &programFolder, QWidget *parent = nullptr);

    // Says the text in the status bar until the next one, in a label (lblStatus) that opening a
    // menu leaves alone; a text wider than the window takes a second line. The tooltip holds what
    // is too long to show, such as a path. An empty text clears the bar.
    void showStatus(const QString &text, const QString &toolTip = {});

private:
    // What a built page shows, and its controls in tab order after the navigation list.
    struct BuiltPage
    {
        QList<QWidget *> controls;
        QList<QWidget *> tabOrder;
    };

    void connectMenu();
    const BuiltPage &page(int row);
    BuiltPage buildPage(const PageRow &row, int index);
    void showPage(int row);

    DropOptions &dropOptions();
    PlaneTypePage &planeTypePage();
    CustomDropPage &customDropPage();
    VehicleAttachPage &vehicleAttachPage();
    FilepathPage &filepathPage();

    void showFilepathForNewEntry();
    void loadSettings();
    // Offers the game directory that the search at the start chose, unless the user typed another
    // into the field or something else was said in the status bar meanwhile.
    void offerGameFound(const settings::GameDirectoryChoice &choice, const QString &fieldBefore,
                        const QString &statusBefore);
    void saveFilepath();
    void standardDrop();
    void customDrop();
    void vehicleAttachDrop();
    // Says in the status bar what a drop wrote and where, and the warning of its report; a
    // failure in a message box.
    void showOutcome(const drop::DropOutcome &outcome);
    // While a drop, undo or redo writes, the buttons that would start another are disabled.
    void setWriting(bool writing);
    // The standard drop's request: the item chosen on the page shown and the options that apply.
    drop::DropRequest standardRequest();

    QString m_programFolder;
    // The game directory the settings file holds, as last read or saved.
    std::optional<QString> m_savedDirectory;
    QWidget *m_client = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_cancelWait = nullptr; // in the status bar while a write waits for the lock
    FixedControls m_fixed;
    MenuActions m_menu;
    std::vector<std::optional<BuiltPage>> m_pages;            // by page row
    std::vector<std::optional<ItemPaneControls>> m_itemPanes; // by page row
    std::optional<DropOptions> m_dropOptions;
    std::optional<PlaneTypePage> m_planeTypePage;
    std::optional<CustomDropPage> m_customDropPage;
    std::optional<VehicleAttachPage> m_vehicleAttachPage;
    std::optional<FilepathPage> m_filepathPage;
    HiddenModes *m_hiddenModes = nullptr;
    DropHistory *m_dropHistory = nullptr; // the drops to undo and redo from the Edit menu
    // The item fields' completion from the game's presets.
    PresetCompletion *m_presetCompletion = nullptr;
};

} // namespace tarvex::ui
