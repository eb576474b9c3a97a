#include "main_window/main_window.h"

#include "drop/drop_request.h"
#include "drop/game_directory.h"
#include "drop/script_file.h"
#include "main_window/drop_history.h"
#include "main_window/hidden_modes.h"
#include "main_window/page_table.h"
#include "main_window/pane_scroll_bar.h"
#include "main_window/plane_watcher.h"
#include "main_window/preset_completion.h"
#include "main_window/selection_rules.h"
#include "reference_windows/reference_windows.h"
#include "settings/game_directory_choice.h"
#include "settings/settings_file.h"
#include "settings/settings_messages.h"
#include "ui_common/application_style.h"
#include "ui_common/built_in_picture.h"
#include "ui_common/game_index_loader.h"
#include "ui_common/message_box.h"
#include "ui_common/pool_task.h"
#include "ui_common/twips.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

namespace tarvex::ui {

namespace {

// The client area below the menu bar, in twips.
constexpr int ClientWidth = 8505;
constexpr int ClientHeight = 5175;
// The lines of text the status bar has room for.
constexpr int MaxStatusLines = 2;

} // namespace

MainWindow::MainWindow(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Form1"));
    // The controls are placed to the pixel for this font, whatever the desktop's theme sets.
    setFont(layoutFont());
    // The title bar shows the ampersand as it stands.
    setWindowTitle(QStringLiteral("C&C: Renegade Tarvex"));
    setWindowIcon(QIcon(QPixmap::fromImage(builtInPicture("icon", 32, 32))));

    m_client = new QWidget(this);
    m_client->setFixedSize(twipsSize(ClientWidth, ClientHeight));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Below the client area, so that the window grows by its height and nothing else moves.
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    setStatusBar(status);
    // A permanent widget: the hints of menus and their commands do not replace what it says.
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setTextFormat(Qt::PlainText);
    // Two lines high from the start, so that a long message takes its second line without making
    // the window taller.
    m_status->setText(QStringLiteral("|\n|"));
    m_status->setFixedHeight(m_status->sizeHint().height());
    m_status->clear();
    status->addPermanentWidget(m_status, 1);
    // Ends a wait for another drop's lock; shown only while one lasts.
    m_cancelWait = new QPushButton(QStringLiteral("Cancel"), status);
    m_cancelWait->setObjectName(QStringLiteral("btnCancelWait"));
    m_cancelWait->setShortcut(Qt::Key_Escape);
    m_cancelWait->hide();
    status->addPermanentWidget(m_cancelWait);

    m_fixed = buildFixedControls(m_client);
    m_menu = buildMenuBar(menuBar());
    const auto rows = pageTable();
    m_pages.resize(rows.size());
    m_itemPanes.resize(rows.size());

    QListWidget *list = m_fixed.navigation;
    for (const PageRow &row : rows)
        list->addItem(QString::fromLatin1(row.entry));
    // No page is shown until the user picks one; a header entry keeps the page shown before.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < int(m_pages.size()) && pageTable()[row].kind != PageKind::Header)
            showPage(row);
    });
    list->setFocus();

    connectMenu();
    m_dropHistory = new DropHistory(
        this, m_menu.undoDrop, m_menu.redoDrop, m_cancelWait,
        [this](const QString &text) { showStatus(text, text); },
        [this] { return drop::scriptPath(filepathPage().directory->text()); },
        [this](bool writing) { setWriting(writing); });
    m_hiddenModes = new HiddenModes(this);
    loadSettings();
    // Once the directory is known; the index is read on a thread of its own.
    m_presetCompletion = new PresetCompletion(filepathPage().directory, this);
    if (m_customDropPage)
        m_presetCompletion->complete(m_customDropPage->item);
    if (m_vehicleAttachPage) {
        m_presetCompletion->complete(m_vehicleAttachPage->mainItem);
        m_presetCompletion->complete(m_vehicleAttachPage->attachedItem);
    }
}

void MainWindow::connectMenu()
{
    const auto rows = pageTable();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The list follows the page shown.
        if (rows[row].menuCommand)
            connect(m_menu.*rows[row].menuCommand, &QAction::triggered, this, [this, row] {
                m_fixed.navigation->setCurrentRow(int(row));
                showPage(int(row));
            });
    }
    connect(m_menu.exit, &QAction::triggered, this, [] {
        // Ends the program at once: every window closes and nothing is saved.
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    connect(m_menu.presetNames, &QAction::triggered, this,
            [this] { openPresetNamesWindow(filepathPage().directory); });
    connect(m_menu.scripts, &QAction::triggered, this, &openScriptsWindow);
    connect(m_menu.dropScript, &QAction::triggered, this, [this] {
        // Edits go through the same history as the drops, and say what they changed in
        // the status bar.
        openDropScriptWindow(filepathPage().directory, [this](const drop::EditRequest &request) {
            const DropHistory::EditResult done = m_dropHistory->edit(request);
            if (!done.cancelled)
                showStatus(done.outcome.ok() ? done.outcome.written : QString());
            return DropScriptWindow::EditDone{done.outcome, done.cancelled};
        });
    });
    connect(m_menu.helpTopics, &QAction::triggered, this, &openHelpWindow);
    connect(m_menu.about, &QAction::triggered, this, &openAboutWindow);
    connect(m_menu.saveFilepath, &QAction::triggered, this, &MainWindow::saveFilepath);
    connect(m_menu.newFilepath, &QAction::triggered, this, &MainWindow::showFilepathForNewEntry);

    // F10 opens the first menu, as on the Linux desktops; Alt and the menus' letters work too.
    auto *openMenuBar = new QAction(this);
    openMenuBar->setShortcut(Qt::Key_F10);
    addAction(openMenuBar);
    connect(openMenuBar, &QAction::triggered, this, [this] {
        QAction *first = menuBar()->actions().constFirst();
        menuBar()->setActiveAction(first);
        first->menu()->setActiveAction(first->menu()->actions().constFirst());
    });
}

const MainWindow::BuiltPage &MainWindow::page(int row)
{
    if (!m_pages[row])
        m_pages[row] = buildPage(pageTable()[row], row);
    return *m_pages[row];
}

MainWindow::BuiltPage MainWindow::buildPage(const PageRow &row, int index)
{
    switch (row.kind) {
    case PageKind::Header:
        break;
    case PageKind::Items: {
        const ItemPaneControls &pane = *(m_itemPanes[index] = buildItemPane(m_client, row.pane));
        const DropOptions &options = dropOptions();
        connect(pane.options, &QButtonGroup::idClicked, this, [this](int option) {
            if (const drop::CatalogueItem *item = drop::catalogueItem(option))
                applyItemRule(*item, dropOptions());
        });
        BuiltPage built{{pane.viewport, pane.scrollBar}, {}};
        for (QAbstractButton *option : pane.options->buttons())
            built.tabOrder << option;
        built.tabOrder << pane.scrollBar;
        built.controls << options.controls();
        built.tabOrder << options.controls();
        return built;
    }
    case PageKind::CustomDrop: {
        const CustomDropPage &custom = customDropPage();
        BuiltPage built{{custom.frame}, {custom.item}};
        for (const ScriptField &script : custom.scripts)
            built.tabOrder << script.ticked << script.name;
        built.tabOrder << custom.append << custom.drop << custom.presets;
        return built;
    }
    case PageKind::VehicleAttach: {
        const VehicleAttachPage &attach = vehicleAttachPage();
        return {{attach.frame, attach.drop},
                {attach.append, attach.mainItem, attach.attachedItem, attach.bone, attach.drop,
                 attach.presets}};
    }
    case PageKind::Filepath: {
        const FilepathPage &filepath = filepathPage();
        return {{filepath.frame}, {filepath.directory, filepath.save}};
    }
    case PageKind::PlaneType: {
        const PlaneTypePage &plane = planeTypePage();
        return {{plane.planeType, plane.warning}, {plane.planeType}};
    }
    }
    return {};
}

void MainWindow::showPage(int row)
{
    const BuiltPage &shown = page(row);
    for (const std::optional<BuiltPage> &other : m_pages) {
        if (!other || &*other == &shown)
            continue;
        for (QWidget *control : other->controls)
            if (!shown.controls.contains(control))
                control->hide();
    }
    for (QWidget *control : shown.controls)
        control->show();
    // The item fields complete from the game as it is now: archives changed since are read again.
    const PageKind kind = pageTable()[row].kind;
    if (m_presetCompletion && (kind == PageKind::CustomDrop || kind == PageKind::VehicleAttach))
        m_presetCompletion->refresh();
    // Tab goes from the navigation list through the page on display.
    QWidget *before = m_fixed.navigation;
    for (QWidget *control : shown.tabOrder) {
        setTabOrder(before, control);
        before = control;
    }
}

DropOptions &MainWindow::dropOptions()
{
    if (!m_dropOptions) {
        m_dropOptions = buildDropOptions(m_client);
        connectSelectionRules(*m_dropOptions);
        connect(m_dropOptions->drop, &QPushButton::clicked, this, &MainWindow::standardDrop);
        m_dropOptions->drop->setEnabled(!m_dropHistory || !m_dropHistory->writing());
    }
    return *m_dropOptions;
}

PlaneTypePage &MainWindow::planeTypePage()
{
    if (!m_planeTypePage) {
        m_planeTypePage = buildPlaneTypePage(m_client);
        watchPlaneType(m_planeTypePage->planeType, m_planeTypePage->warning);
    }
    return *m_planeTypePage;
}

CustomDropPage &MainWindow::customDropPage()
{
    if (!m_customDropPage) {
        m_customDropPage = buildCustomDropPage(m_client);
        connect(m_customDropPage->item, &QLineEdit::textChanged, m_hiddenModes,
                &HiddenModes::textChanged);
        connect(m_customDropPage->drop, &QPushButton::clicked, this, &MainWindow::customDrop);
        m_customDropPage->drop->setEnabled(!m_dropHistory || !m_dropHistory->writing());
        connect(m_customDropPage->presets, &QPushButton::clicked, this,
                [this] { openPresetNamesWindow(filepathPage().directory); });
        if (m_presetCompletion)
            m_presetCompletion->complete(m_customDropPage->item);
    }
    return *m_customDropPage;
}

VehicleAttachPage &MainWindow::vehicleAttachPage()
{
    if (!m_vehicleAttachPage) {
        m_vehicleAttachPage = buildVehicleAttachPage(m_client);
        connect(m_vehicleAttachPage->drop, &QPushButton::clicked, this,
                &MainWindow::vehicleAttachDrop);
        m_vehicleAttachPage->drop->setEnabled(!m_dropHistory || !m_dropHistory->writing());
        // Opens the same preset names window as the Custom Drop page's button.
        connect(m_vehicleAttachPage->presets, &QPushButton::clicked, this,
                [this] { openPresetNamesWindow(filepathPage().directory); });
        if (m_presetCompletion) {
            m_presetCompletion->complete(m_vehicleAttachPage->mainItem);
            m_presetCompletion->complete(m_vehicleAttachPage->attachedItem);
        }
    }
    return *m_vehicleAttachPage;
}

FilepathPage &MainWindow::filepathPage()
{
    if (!m_filepathPage) {
        m_filepathPage = buildFilepathPage(m_client);
        connect(m_filepathPage->save, &QPushButton::clicked, this, &MainWindow::saveFilepath);
    }
    return *m_filepathPage;
}

drop::DropRequest MainWindow::standardRequest()
{
    const DropOptions &options = dropOptions();
    drop::StandardRequest standard;
    // The item chosen on the page on display; the option selected on another page plays no part.
    QList<int> chosen;
    const auto rows = pageTable();
    for (std::size_t row = 0; row < m_itemPanes.size(); ++row) {
        const std::optional<ItemPaneControls> &pane = m_itemPanes[row];
        if (!pane || !pane->viewport->isVisibleTo(this))
            continue;
        standard.page = rows[row].pane.page;
        chosen << pane->options->checkedId();
    }
    standard.item = drop::chosenItem(chosen);
    standard.append = options.append->isChecked();
    if (standard.item) {
        // The options that apply to the item and mode, and any box left available besides: a box
        // greyed because its option does not apply keeps its value unread, and the engine refuses
        // a request that carries such an option all the same.
        const drop::ApplicableOptions applicable =
            drop::applicableOptions(*standard.item, standard.append);
        const auto carried = [](const QWidget *box, bool applies) {
            return box->isEnabled() || applies;
        };
        if (applicable.count)
            standard.countText = options.count->currentText();
        if (applicable.planeType)
            standard.planeType = planeTypePage().planeType->currentText();
        standard.disableAnticlip =
            options.anticlip->isChecked() && carried(options.anticlip, applicable.disableAnticlip);
        standard.clearingRun =
            drop::clearingRunApplies(standard.disableAnticlip) && options.clearingRun->isChecked();
        if (options.attachScript->isChecked() &&
            carried(options.attachScript, applicable.attachScript))
            standard.attachScript = options.scriptName->currentText();
    }
    return {.gameDirectory = filepathPage().directory->text(),
            .drop = standard,
            .nameIndex = &gameIndexCache()};
}

void MainWindow::standardDrop()
{
    const drop::DropRequest request = standardRequest();
    const DropHistory::Outcome done = m_dropHistory->run(
        request, [](const drop::DropOutcome &done) { return standardDropName(done); });
    if (done.cancelled)
        return;
    const drop::DropOutcome &outcome = done.outcome;
    showOutcome(outcome);
    if (!outcome.ok())
        return;
    // The plane warning shows what it shows for the plane type.
    const PlaneTypePage &plane = planeTypePage();
    refreshPlaneWarning(plane.planeType, plane.warning);
}

void MainWindow::customDrop()
{
    const CustomDropPage &page = customDropPage();
    drop::CustomRequest custom;
    custom.presetName = page.item->text();
    for (std::size_t i = 0; i < custom.scripts.size(); ++i) {
        if (page.scripts[i].ticked->isChecked())
            custom.scripts[i] = page.scripts[i].name->text();
    }
    custom.append = page.append->isChecked();
    const DropHistory::Outcome done = m_dropHistory->run(
        {.gameDirectory = filepathPage().directory->text(),
         .drop = custom,
         .nameIndex = &gameIndexCache()},
        [&](const drop::DropOutcome &) { return customDropName(custom.presetName); });
    if (!done.cancelled)
        showOutcome(done.outcome);
}

void MainWindow::vehicleAttachDrop()
{
    const VehicleAttachPage &page = vehicleAttachPage();
    drop::VehicleAttachRequest attach;
    attach.mainItem = page.mainItem->currentText();
    attach.attachedItem = page.attachedItem->currentText();
    attach.bone = page.bone->currentText();
    attach.append = page.append->isChecked();
    const DropHistory::Outcome done =
        m_dropHistory->run({.gameDirectory = filepathPage().directory->text(),
                            .drop = attach,
                            .nameIndex = &gameIndexCache()},
                           [](const drop::DropOutcome &) { return vehicleAttachName(); });
    if (!done.cancelled)
        showOutcome(done.outcome);
}

void MainWindow::setWriting(bool writing)
{
    // Only the pages built so far have buttons; a page built meanwhile is refused by the history.
    if (m_dropOptions)
        m_dropOptions->drop->setEnabled(!writing);
    if (m_customDropPage)
        m_customDropPage->drop->setEnabled(!writing);
    if (m_vehicleAttachPage)
        m_vehicleAttachPage->drop->setEnabled(!writing);
}

void MainWindow::showStatus(const QString &text, const QString &toolTip)
{
    // Broken into lines at the spaces that the bar's width asks for: the window cannot grow
    // wider, so it grows by a line instead.
    const int room = m_client->width() - 12;
    const QFontMetrics metrics = m_status->fontMetrics();
    QStringList lines;
    for (const QString &word : text.split(u' ')) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= room)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    // Within the label's two lines; the tooltip holds the whole text.
    if (lines.size() > MaxStatusLines) {
        const QString rest = lines.mid(MaxStatusLines - 1).join(u' ');
        lines.resize(MaxStatusLines - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, room);
    }
    m_status->setText(lines.join(u'\n'));
    m_status->setToolTip(toolTip.isEmpty() ? text : toolTip);
}

void MainWindow::showOutcome(const drop::DropOutcome &outcome)
{
    if (!outcome.ok()) {
        // Nothing was written: what the bar said of an earlier drop no longer holds.
        showStatus({});
        QString error = outcome.errorString;
        // A folder that is not there is most often a game directory typed wrongly.
        if (!QFileInfo(QFileInfo(outcome.path).absolutePath()).isDir())
            error += u' ' + settings::messages::setGameDirectory();
        showWarning(this, error);
        return;
    }
    // The bar names the file, and its game folder when that is not the saved one; the tooltip says
    // where it is.
    const QString shownPath = QDir::toNativeSeparators(outcome.path);
    QString text = outcome.written;
    QString shownName = QFileInfo(outcome.path).fileName();
    if (!m_savedDirectory || drop::scriptPath(*m_savedDirectory) != outcome.path)
        shownName += QStringLiteral(" in ") +
                     QDir::toNativeSeparators(QFileInfo(QFileInfo(outcome.path).path()).path());
    text.replace(shownPath, shownName);
    QString toolTip = outcome.written;
    // A name the game lacks is written all the same (a server may run other data): said here.
    for (const QString &warning : outcome.nameWarnings) {
        text += u' ' + warning;
        toolTip += u'\n' + warning;
    }
    const game::DropReport &report = outcome.report;
    if (!report.warning.isEmpty()) {
        QString warning = report.warning;
        if (report.appear > 0 && report.appear < report.asked)
            warning += QStringLiteral(" At this spacing %1 fit before the plane leaves.")
                           .arg(report.appear);
        text += u' ' + warning;
        toolTip += u'\n' + warning;
    }
    showStatus(text, toolTip);
}

void MainWindow::loadSettings()
{
    // The Filepath page is built at once: its field holds the game directory that every drop reads.
    QLineEdit *directoryField = filepathPage().directory;
    // A missing file is created with the default directory, as a first start always did.
    const settings::SettingsOutcome loaded = settings::loadSettings(m_programFolder);
    m_savedDirectory = loaded.gameDirectory;
    if (loaded.gameDirectory)
        directoryField->setText(*loaded.gameDirectory);
    const QString error = loaded.errorString;
    if (!error.isEmpty()) {
        // Said once the window is on screen; the directory field keeps its text meanwhile.
        QTimer::singleShot(0, this, [this, error] { showWarning(this, error); });
        return;
    }
    // Until a game is known (the default saved, or a folder without a data folder), every start
    // looks for it: the game may have been installed since. The search reads the registry files
    // of Wine prefixes, which may be large, so it runs off the window's thread.
    const std::optional<QString> saved = loaded.gameDirectory;
    auto *search = new QFutureWatcher<settings::GameDirectoryChoice>(this);
    connect(search, &QFutureWatcherBase::finished, this,
            [this, search, field = directoryField->text(), status = m_status->text()] {
                search->deleteLater();
                offerGameFound(search->result(), field, status);
            });
    search->setFuture(runInPool<settings::GameDirectoryChoice>([saved] {
        return settings::chooseGameDirectory(saved,
                                             settings::SavedDirectory::LookedPastWithoutGame);
    }));
}

void MainWindow::offerGameFound(const settings::GameDirectoryChoice &choice,
                                const QString &fieldBefore, const QString &statusBefore)
{
    QLineEdit *directoryField = filepathPage().directory;
    if (!choice.lookedFor || directoryField->text() != fieldBefore ||
        m_status->text() != statusBefore)
        return;
    if (!choice.found) {
        showStatus(settings::messages::noGameFound());
        return;
    }
    // The folder found is offered, and kept in place of the default; a folder the user saved
    // stays saved.
    const QString &found = *choice.directory;
    directoryField->setText(found);
    if (choice.inPlaceOfDefault) {
        if (const settings::SettingsOutcome kept = settings::saveSettings(m_programFolder, found);
            !kept.ok()) {
            showWarning(this, kept.errorString);
        } else {
            m_savedDirectory = found;
        }
    }
    showStatus(settings::messages::gameFound(found));
}

void MainWindow::saveFilepath()
{
    const settings::SettingsOutcome saved =
        settings::saveSettings(m_programFolder, filepathPage().directory->text());
    if (!saved.ok())
        showWarning(this, saved.errorString);
    else
        m_savedDirectory = saved.gameDirectory;
}

void MainWindow::showFilepathForNewEntry()
{
    filepathPage().directory->clear();
    // Selecting the Filepath entry shows its page; when the entry is selected already, the page is
    // shown all the same, so that no other page stays on screen beside it.
    const int row = pageRowOf(PageKind::Filepath);
    m_fixed.navigation->setCurrentRow(row);
    showPage(row);
}

} // namespace tarvex::ui
