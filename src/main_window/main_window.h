#pragma once

#include "drop/drop_state.h"

#include <QMainWindow>

class QLabel;

namespace tarvex::ui {

class HiddenModes;

// The editor window Form1: the navigation list, the nine pages and the menu bar.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder holds the settings file.
    explicit MainWindow(const QString &programFolder, QWidget *parent = nullptr);

    // The values kept between standard drops, the single-drop flag among them.
    const drop::DropState &dropState() const { return m_dropState; }

private:
    template <typename T> T *control(const char *name) const;

    void connectMenu();
    void connectNavigation();
    void connectItemOptions();
    void connectDrops();
    void connectFilepath();
    void loadSettings();

    void navigateToListEntry(int entry);
    void showFilepathForNewEntry();
    void saveFilepath();
    void standardDrop();
    void customDrop();
    void vehicleAttachDrop();
    QList<int> qualifyingOptions() const;

    QString m_programFolder;
    drop::DropState m_dropState;
    HiddenModes *m_hiddenModes = nullptr;
};

} // namespace tarvex::ui
