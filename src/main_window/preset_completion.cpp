/*
 * Offers preset names as completions in the registered fields. A change of the directory text goes
 * to the loader, whose ready signal leads to indexReady(); that refills one shared name list and
 * has apply() add or remove each field's completer.
 */
#include "main_window/preset_completion.h"

#include "ui_common/game_index_loader.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace tarvex::ui {

PresetCompletion::PresetCompletion(QLineEdit *gameDirectory, QObject *parent)
    : QObject(parent), m_gameDirectory(gameDirectory), m_loader(new GameIndexLoader(this)),
      m_names(new QStringListModel(this))
{
    // Connected ahead of the first refresh(), so its result cannot be missed.
    connect(m_loader, &GameIndexLoader::ready, this, &PresetCompletion::indexReady);
    connect(gameDirectory, &QLineEdit::textChanged, m_loader, &GameIndexLoader::loadSoon);
    refresh();
}

void PresetCompletion::complete(QLineEdit *field)
{
    // Remembered because names may arrive or vanish later; apply() serves the field at once if
    // names are already there.
    m_fields << field;
    apply(field);
}

void PresetCompletion::complete(QComboBox *field)
{
    m_fields << field;
    apply(field);
}

void PresetCompletion::refresh()
{
    if (m_gameDirectory)
        m_loader->load(m_gameDirectory->text());
}

void PresetCompletion::indexReady()
{
    const auto index = m_loader->index();
    // No index, or one without game data, counts as an empty list, for which apply() wants no
    // completer.
    const QStringList names =
        index && index->hasGameData() ? creatablePresetNames(*index) : QStringList();
    if (names == m_names->stringList())
        return;
    // Completers made in apply() read this model, so they offer the new names without being
    // rebuilt.
    m_names->setStringList(names);
    for (const QPointer<QWidget> &field : std::as_const(m_fields))
        if (field)
            apply(field);
}

void PresetCompletion::apply(QWidget *field)
{
    auto *combo = qobject_cast<QComboBox *>(field);
    auto *line = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(field);
    if (!line)
        return;
    const bool wanted = m_names->rowCount() > 0;
    QCompleter *now = line->completer();
    if (wanted == (now != nullptr))
        return;
    QCompleter *completer = nullptr;
    if (wanted) {
        completer = new QCompleter(m_names, field);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCompletionMode(QCompleter::PopupCompletion);
    }
    if (combo)
        combo->setCompleter(completer);
    else
        line->setCompleter(completer);
    if (now)
        now->deleteLater();
}

} // namespace tarvex::ui
