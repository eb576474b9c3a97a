#include "main_window/main_window.h"

#include "drop/custom_drop.h"
#include "drop/standard_drop.h"
#include "drop/vehicle_attach_drop.h"
#include "main_window/control_inventory.h"
#include "main_window/hidden_modes.h"
#include "main_window/item_panes.h"
#include "main_window/menu_bar.h"
#include "main_window/page_navigation.h"
#include "main_window/plane_watcher.h"
#include "main_window/selection_rules.h"
#include "main_window/settings_file.h"
#include "reference_windows/reference_windows.h"
#include "ui_common/message_box.h"
#include "ui_common/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tarvex::ui {

namespace {

// The client area below the menu bar, in twips.
constexpr int ClientWidth = 8505;
constexpr int ClientHeight = 5175;

constexpr int FilepathEntry = 10;

} // namespace

MainWindow::MainWindow(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Form1"));
    // The title bar shows the ampersand as it stands.
    setWindowTitle(QStringLiteral("C&C: Renegade Tarvex"));
    setWindowIcon(QIcon(QStringLiteral(":/tarvex/icon.png")));

    auto *client = new QWidget(this);
    client->setFixedSize(twipsSize(ClientWidth, ClientHeight));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildControls(client);
    buildItemPanes(client);
    buildMenuBar(menuBar());

    auto *list = control<QListWidget>("List1");
    list->addItems(navigationEntries());
    list->setFocus();
    hideAllPages(this);

    connectMenu();
    connectNavigation();
    connectItemOptions();
    connectDrops();
    connectFilepath();

    m_hiddenModes = new HiddenModes(this);
    connect(control<QLineEdit>("Text2"), &QLineEdit::textChanged, m_hiddenModes,
            &HiddenModes::textChanged);

    watchPlaneType(control<QComboBox>("Combo2"), control<QLabel>("Label7"));

    // The load step: the script list, then the game directory from the settings file.
    control<QComboBox>("Combo20")->insertItems(0, scriptNames());
    control<QComboBox>("Combo20")->setEditText(QStringLiteral("Combo20"));
    loadSettings();
}

template <typename T> T *MainWindow::control(const char *name) const
{
    T *found = findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "MainWindow::control", name);
    return found;
}

void MainWindow::connectMenu()
{
    for (const PageEntry &page : pages()) {
        if (!page.menuAction)
            continue;
        connect(control<QAction>(page.menuAction), &QAction::triggered, this,
                [this, p = page.page] { showPage(this, p); });
    }
    connect(control<QAction>("mnuExit"), &QAction::triggered, this, [] {
        // Ends the program at once: every window closes and nothing is saved.
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    connect(control<QAction>("mnuPresetnames"), &QAction::triggered, this, &openPresetNamesWindow);
    connect(control<QAction>("mnuScripts"), &QAction::triggered, this, &openScriptsWindow);
    connect(control<QAction>("mnuHelptopics"), &QAction::triggered, this, &openHelpWindow);
    connect(control<QAction>("mnuAbout"), &QAction::triggered, this, &openAboutWindow);
    // Both preset buttons open the one preset names window.
    connect(control<QPushButton>("Command3"), &QPushButton::clicked, this, &openPresetNamesWindow);
    connect(control<QPushButton>("Command6"), &QPushButton::clicked, this, &openPresetNamesWindow);
}

void MainWindow::connectNavigation()
{
    connect(control<QListWidget>("List1"), &QListWidget::currentRowChanged, this,
            &MainWindow::navigateToListEntry);
}

void MainWindow::navigateToListEntry(int entry)
{
    if (const auto page = pageOfListEntry(entry))
        showPage(this, *page);
}

void MainWindow::connectItemOptions()
{
    const DropOptionControls controls{control<QComboBox>("Combo1"), control<QCheckBox>("Check1"),
                                      control<QCheckBox>("Check2"), control<QCheckBox>("Check22")};
    connectSelectionRules(controls);
    for (const drop::CatalogueItem &item : drop::catalogue()) {
        auto *option = control<QRadioButton>(item.optionName().toLatin1().constData());
        connect(option, &QRadioButton::clicked, this, [this, controls, kind = item.kind] {
            applyItemRule(kind, controls, m_dropState.singleDropFlag);
        });
    }
}

void MainWindow::connectDrops()
{
    connect(control<QPushButton>("Command1"), &QPushButton::clicked, this,
            &MainWindow::standardDrop);
    connect(control<QPushButton>("Command4"), &QPushButton::clicked, this, &MainWindow::customDrop);
    connect(control<QPushButton>("Command2"), &QPushButton::clicked, this,
            &MainWindow::vehicleAttachDrop);
}

QList<int> MainWindow::qualifyingOptions() const
{
    // An option qualifies when it is selected and its page is the one on display.
    QList<int> options;
    for (const ItemPane &pane : itemPanes()) {
        if (!control<QWidget>(pane.viewport)->isVisibleTo(this))
            continue;
        for (const int option : pane.rows) {
            const QString name = QStringLiteral("Option%1").arg(option);
            if (findChild<QRadioButton *>(name)->isChecked())
                options << option;
        }
    }
    return options;
}

void MainWindow::standardDrop()
{
    drop::StandardDropInput input;
    input.gameDirectory = control<QLineEdit>("Text1")->text();
    input.qualifyingOptions = qualifyingOptions();
    input.append = control<QCheckBox>("Check21")->isChecked();
    input.planeType = control<QComboBox>("Combo2")->currentText();
    input.clearingRun = control<QCheckBox>("Check2")->isChecked();
    input.disableAnticlip = control<QCheckBox>("Check1")->isChecked();
    input.countText = control<QComboBox>("Combo1")->currentText();
    input.attachScript = control<QCheckBox>("Check22")->isChecked();
    input.scriptName = control<QComboBox>("Combo20")->currentText();

    const drop::StandardDropResult result = drop::runStandardDrop(input, m_dropState);
    if (!result.ok()) {
        showWarning(this, result.errorString);
        return;
    }
    m_dropState = result.state;
    auto *warning = control<QLabel>("Label7");
    if (result.planeWarning)
        warning->setText(*result.planeWarning);
    // The plane warning shows what it shows for the plane type, whatever the drop wrote there.
    refreshPlaneWarning(control<QComboBox>("Combo2"), warning);
}

void MainWindow::customDrop()
{
    drop::CustomDropInput input;
    input.gameDirectory = control<QLineEdit>("Text1")->text();
    input.item = control<QLineEdit>("Text2")->text();
    const char *const rows[][2] = {{"Check3", "Text3"}, {"Check4", "Text4"}, {"Check5", "Text5"}};
    for (std::size_t i = 0; i < input.rows.size(); ++i) {
        input.rows[i].ticked = control<QCheckBox>(rows[i][0])->isChecked();
        input.rows[i].name = control<QLineEdit>(rows[i][1])->text();
    }
    const QString error = drop::runCustomDrop(input);
    if (!error.isEmpty())
        showWarning(this, error);
}

void MainWindow::vehicleAttachDrop()
{
    drop::VehicleAttachInput input;
    input.gameDirectory = control<QLineEdit>("Text1")->text();
    input.mainItem = control<QComboBox>("Combo3")->currentText();
    input.attachedItem = control<QComboBox>("Combo4")->currentText();
    input.bone = control<QComboBox>("Combo5")->currentText();
    const QString error = drop::runVehicleAttachDrop(input);
    if (!error.isEmpty())
        showWarning(this, error);
}

void MainWindow::connectFilepath()
{
    connect(control<QPushButton>("Command5"), &QPushButton::clicked, this,
            &MainWindow::saveFilepath);
    connect(control<QAction>("mnuSaveFilepath"), &QAction::triggered, this,
            &MainWindow::saveFilepath);
    connect(control<QAction>("mnuNewFilepath"), &QAction::triggered, this,
            &MainWindow::showFilepathForNewEntry);
}

void MainWindow::loadSettings()
{
    SettingsFile settings(m_programFolder);
    if (const auto directory = settings.load())
        control<QLineEdit>("Text1")->setText(*directory);
    const QString error = settings.errorString();
    if (!error.isEmpty()) {
        // Said once the window is on screen; the directory field keeps its text meanwhile.
        QTimer::singleShot(0, this, [this, error] { showWarning(this, error); });
    }
}

void MainWindow::saveFilepath()
{
    SettingsFile settings(m_programFolder);
    if (!settings.save(control<QLineEdit>("Text1")->text()))
        showWarning(this, settings.errorString());
}

void MainWindow::showFilepathForNewEntry()
{
    control<QLineEdit>("Text1")->clear();
    // Selecting the Filepath entry shows its page; when the entry is selected already, the page is
    // shown all the same, so that no other page stays on screen beside it.
    control<QListWidget>("List1")->setCurrentRow(FilepathEntry);
    showPage(this, Page::Filepath);
}

} // namespace tarvex::ui
