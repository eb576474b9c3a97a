#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QStringListModel;
class QWidget;

namespace tarvex::ui {

class GameIndexLoader;

// Completes the item fields of the custom drop and the vehicle attach from the presets of the
// game the directory field names that the cinematic creates: any letter case, anywhere in the
// name, as one types. The game's index is read off the window's thread, again when the field's
// directory changes; while no game data is found, the fields complete nothing, as before.
class PresetCompletion : public QObject
{
    Q_OBJECT
public:
    PresetCompletion(QLineEdit *gameDirectory, QObject *parent);

    void complete(QLineEdit *field);
    void complete(QComboBox *field);
    // Reads the index again when the game folder's archives have changed since.
    void refresh();

private:
    void apply(QWidget *field);
    void indexReady();

    QPointer<QLineEdit> m_gameDirectory;
    GameIndexLoader *m_loader = nullptr;
    QStringListModel *m_names = nullptr;
    QList<QPointer<QWidget>> m_fields;
};

} // namespace tarvex::ui
