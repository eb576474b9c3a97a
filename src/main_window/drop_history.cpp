#include "main_window/drop_history.h"

#include "drop/drop_undo.h"
#include "ui_common/message_box.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

#include <memory>

namespace tarvex::ui {

// One drop on the stack. Its undo() and redo() do nothing: DropHistory writes the file first and
// moves the stack only when the write succeeded.
class DropCommand : public QUndoCommand
{
public:
    DropCommand(const QString &name, std::unique_ptr<drop::DropUndo> step)
        : QUndoCommand(name), m_step(std::move(step))
    {
    }
    void undo() override {}
    void redo() override {}
    drop::DropUndo &step() const { return *m_step; }

private:
    std::unique_ptr<drop::DropUndo> m_step;
};

namespace {

// "drop of 50 Nod SSM Launcher" for the status bar, from "Drop of 50 Nod SSM Launcher".
QString phrase(const QString &name)
{
    const qsizetype of = name.indexOf(QLatin1String(" of "));
    return of < 0 ? name.toLower() : name.left(of).toLower() + name.mid(of);
}

// A menu text shows an ampersand as it stands.
QString menuText(const QString &text)
{
    return QString(text).replace(u'&', QLatin1String("&&"));
}

} // namespace

QString standardDropName(const drop::DropOutcome &done)
{
    return QStringLiteral("Drop of %1").arg(done.dropped);
}

QString customDropName(const QString &item)
{
    return QStringLiteral("Custom Drop of %1").arg(item);
}

QString vehicleAttachName()
{
    return QStringLiteral("Vehicle Attach");
}

DropHistory::DropHistory(QWidget *window, QAction *undo, QAction *redo,
                         std::function<void(const QString &)> showStatus,
                         std::function<QString()> currentPath)
    : QObject(window), m_window(window), m_undo(undo), m_redo(redo), m_stack(new QUndoStack(this)),
      m_showStatus(std::move(showStatus)), m_currentPath(std::move(currentPath))
{
    connect(m_undo, &QAction::triggered, this, &DropHistory::undo);
    connect(m_redo, &QAction::triggered, this, &DropHistory::redo);
    updateActions();
}

drop::DropOutcome DropHistory::run(bool append, const std::function<drop::DropOutcome()> &drop,
                                   const std::function<QString(const drop::DropOutcome &)> &name)
{
    using Kind = drop::DropUndo::Kind;
    const QString path = m_currentPath();
    auto step = std::make_unique<drop::DropUndo>(
        drop::DropUndo::before(path, append ? Kind::Append : Kind::Replace, MaxKeptBytes));
    drop::DropOutcome outcome = drop();
    if (outcome.ok() && outcome.path == path && step->recordAfter()) {
        m_stack->push(new DropCommand(name(outcome), std::move(step)));
        keepWithinBudget();
        updateActions();
    }
    return outcome;
}

void DropHistory::undo()
{
    if (!m_undo->isEnabled())
        return;
    DropCommand *command = commandAt(m_stack->index() - 1);
    drop::DropUndo &step = command->step();
    const QString file = fileLabel(step.path());
    if (!write(step, QStringLiteral("%1 changed since the drop. Undo anyway?").arg(file),
               &drop::DropUndo::undo))
        return;
    m_stack->undo();
    updateActions();
    const QString what = step.existedBefore()
                             ? QStringLiteral("%1 is as it was before").arg(file)
                             : QStringLiteral("%1 is removed, as there was none before").arg(file);
    m_showStatus(QStringLiteral("Undid the %1: %2").arg(phrase(command->text()), what));
}

void DropHistory::redo()
{
    if (!m_redo->isEnabled())
        return;
    DropCommand *command = commandAt(m_stack->index());
    drop::DropUndo &step = command->step();
    const QString file = fileLabel(step.path());
    if (!write(step, QStringLiteral("%1 changed since the undo. Redo anyway?").arg(file),
               &drop::DropUndo::redo))
        return;
    m_stack->redo();
    keepWithinBudget();
    updateActions();
    m_showStatus(QStringLiteral("Redid the %1: %2 is as the drop left it")
                     .arg(phrase(command->text()), file));
}

bool DropHistory::write(drop::DropUndo &step, const QString &question,
                        QString (drop::DropUndo::*writeStep)())
{
    // A script changed since the step was written is written over only when the user says so.
    if (!step.unchanged() && !askYesNo(m_window, question))
        return false;
    if (const QString error = (step.*writeStep)(); !error.isEmpty()) {
        showWarning(m_window, error);
        return false;
    }
    return true;
}

DropCommand *DropHistory::commandAt(int index) const
{
    // Every command on the stack is a DropCommand; the stack hands them out as const only.
    return const_cast<DropCommand *>(static_cast<const DropCommand *>(m_stack->command(index)));
}

QString DropHistory::fileLabel(const QString &path) const
{
    return path == m_currentPath() ? QFileInfo(path).fileName() : QDir::toNativeSeparators(path);
}

void DropHistory::keepWithinBudget()
{
    // From the newest step down: once the kept bytes pass the limit, or a step could not be kept,
    // that step and every older one let go of their bytes.
    qint64 kept = 0;
    bool releasing = false;
    for (int index = m_stack->index() - 1; index >= 0; --index) {
        drop::DropUndo &step = commandAt(index)->step();
        if (!releasing) {
            kept += step.heldBytes();
            releasing = !step.canUndo() || kept > MaxKeptBytes;
        }
        if (releasing)
            step.release();
    }
}

void DropHistory::updateActions()
{
    const int index = m_stack->index();
    if (index == 0) {
        m_undo->setText(QStringLiteral("Undo Drop"));
        m_undo->setEnabled(false);
    } else {
        const DropCommand *command = commandAt(index - 1);
        const bool kept = command->step().canUndo();
        m_undo->setText(menuText(kept ? QStringLiteral("Undo %1").arg(command->text())
                                      : QStringLiteral("Cannot Undo %1 (more than %2 MiB to keep)")
                                            .arg(command->text())
                                            .arg(MaxKeptBytes >> 20)));
        m_undo->setEnabled(kept);
    }
    const bool canRedo = index < m_stack->count();
    m_redo->setText(canRedo ? menuText(QStringLiteral("Redo %1").arg(commandAt(index)->text()))
                            : QStringLiteral("Redo Drop"));
    m_redo->setEnabled(canRedo);
}

} // namespace tarvex::ui
