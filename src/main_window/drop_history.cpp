#include "main_window/drop_history.h"

#include "drop/drop_undo.h"
#include "drop/messages.h"
#include "files/file_messages.h"
#include "files/script_lock.h"
#include "ui_common/message_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QUndoStack>

#include <memory>
#include <optional>

namespace tarvex::ui {

// One drop on the stack. Its undo() and redo() do nothing: DropHistory writes the file first and
// moves the stack only when the write succeeded.
class DropCommand : public QUndoCommand
{
public:
    DropCommand(const QString &name, std::unique_ptr<drop::DropUndo> step, bool edit = false)
        : QUndoCommand(name), m_step(std::move(step)), m_edit(edit)
    {
    }
    void undo() override {}
    void redo() override {}
    drop::DropUndo &step() const { return *m_step; }
    // What the step is called in the status bar and the questions: "drop" or "edit".
    QString noun() const { return m_edit ? QStringLiteral("edit") : QStringLiteral("drop"); }

private:
    std::unique_ptr<drop::DropUndo> m_step;
    bool m_edit;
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

DropHistory::DropHistory(QWidget *window, QAction *undo, QAction *redo, QAbstractButton *cancel,
                         std::function<void(const QString &)> showStatus,
                         std::function<QString()> currentPath, std::function<void(bool)> setWriting)
    : QObject(window), m_window(window), m_undo(undo), m_redo(redo), m_cancel(cancel),
      m_stack(new QUndoStack(this)), m_showStatus(std::move(showStatus)),
      m_currentPath(std::move(currentPath)), m_setWriting(std::move(setWriting))
{
    connect(m_undo, &QAction::triggered, this, &DropHistory::undo);
    connect(m_redo, &QAction::triggered, this, &DropHistory::redo);
    m_cancel->hide();
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (m_cancelled)
            m_cancelled->store(true);
    });
    updateActions();
}

DropHistory::Outcome DropHistory::run(drop::DropRequest request,
                                      const std::function<QString(const drop::DropOutcome &)> &name)
{
    Outcome result;
    if (m_writing) {
        // A control built while a write is under way: the write in hand goes first.
        result.cancelled = true;
        return result;
    }
    // The drop notes what undo needs under its own lock, from the bytes it reads.
    request.keepForUndo = MaxKeptBytes;
    drop::DropOutcome &outcome = result.outcome;
    result.cancelled = runStep(
        fileLabel(m_currentPath()), [&] { outcome = drop::runDrop(request); }, outcome,
        [&] { return name(outcome); }, false);
    return result;
}

DropHistory::EditResult DropHistory::edit(drop::EditRequest request)
{
    EditResult result;
    if (m_writing) {
        result.cancelled = true;
        return result;
    }
    request.keepForUndo = MaxKeptBytes;
    drop::EditOutcome &outcome = result.outcome;
    result.cancelled = runStep(
        fileLabel(request.path), [&] { outcome = drop::runEdit(request); }, outcome,
        [&] { return outcome.stepName; }, true);
    return result;
}

bool DropHistory::runStep(const QString &file, const std::function<void()> &work,
                          drop::DropOutcome &outcome, const std::function<QString()> &stepName,
                          bool edit)
{
    inBackground(file, QStringLiteral("Writing %1 ...").arg(file), work);
    if (!outcome.ok() && outcome.errorString == files::messages::waitCancelled(outcome.path)) {
        m_showStatus(outcome.errorString);
        return true;
    }
    if (outcome.ok() && outcome.change.noted) {
        // A write too large to keep is a step all the same: the menu says it cannot be undone.
        auto step = std::make_unique<drop::DropUndo>(
            drop::DropUndo::fromChange(outcome.path, outcome.change));
        outcome.change = {};
        m_stack->push(new DropCommand(stepName(), std::move(step), edit));
        keepWithinBudget();
        updateActions();
    }
    return false;
}

void DropHistory::undo()
{
    if (!m_undo->isEnabled() || m_writing)
        return;
    DropCommand *command = commandAt(m_stack->index() - 1);
    drop::DropUndo &step = command->step();
    const QString file = fileLabel(step.path());
    if (!write(step, true, phrase(command->text()), command->noun()))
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
    if (!m_redo->isEnabled() || m_writing)
        return;
    DropCommand *command = commandAt(m_stack->index());
    drop::DropUndo &step = command->step();
    const QString file = fileLabel(step.path());
    if (!write(step, false, phrase(command->text()), command->noun()))
        return;
    m_stack->redo();
    keepWithinBudget();
    updateActions();
    m_showStatus(QStringLiteral("Redid the %1: %2 is as the %3 left it")
                     .arg(phrase(command->text()), file, command->noun()));
}

bool DropHistory::write(drop::DropUndo &step, bool undo, const QString &what, const QString &noun)
{
    const QString file = fileLabel(step.path());
    const QString question =
        undo ? QStringLiteral("%1 changed since the %2. Undo anyway and lose that change?")
             : QStringLiteral("%1 changed since the undo. Redo anyway?");
    const QString status = undo ? QStringLiteral("Undoing the %1 in %2 ...")
                                : QStringLiteral("Redoing the %1 in %2 ...");
    // The file is looked at and written under its lock; a change found there, or found again at
    // the commit, is written over only when the user says so.
    std::optional<drop::ScriptState> agreed;
    for (;;) {
        drop::DropUndo::Written written;
        inBackground(file, status.arg(what, file),
                     [&] { written = undo ? step.undoLocked(agreed) : step.redoLocked(agreed); });
        if (written.ok())
            return true;
        if (written.errorString == files::messages::waitCancelled(step.path())) {
            m_showStatus(written.errorString);
            return false;
        }
        if (!written.errorString.isEmpty()) {
            m_showStatus({});
            showWarning(m_window, written.errorString);
            return false;
        }
        if (!askYesNo(m_window, undo ? question.arg(file, noun) : question.arg(file))) {
            m_showStatus((undo ? QStringLiteral("Did not undo the %1: nothing was changed.")
                               : QStringLiteral("Did not redo the %1: nothing was changed."))
                             .arg(what));
            return false;
        }
        agreed = written.found;
    }
}

void DropHistory::inBackground(const QString &file, const QString &status,
                               const std::function<void()> &work)
{
    m_writing = true;
    m_setWriting(true);
    updateActions();
    m_writingStatus = status;
    m_showStatus(status);
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    QEventLoop loop;
    // On a thread of the program's pool, which lives until the program ends.
    const auto done = std::make_shared<QSemaphore>(0);
    QThreadPool::globalInstance()->start([this, cancelled, file, &work, &loop, done] {
        {
            const files::LockWaitControl control(
                [this, file](bool waiting) {
                    QMetaObject::invokeMethod(
                        this, [this, file, waiting] { showWaiting(file, waiting); },
                        Qt::QueuedConnection);
                },
                [cancelled] { return cancelled->load(); });
            work();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        done->release();
    });
    loop.exec();
    // The loop ends before the work only when the program ends: the wait stops then.
    if (!done->tryAcquire()) {
        cancelled->store(true);
        done->acquire();
    }
    m_cancelled.reset();
    m_cancel->hide();
    m_writing = false;
    m_setWriting(false);
    updateActions();
}

void DropHistory::showWaiting(const QString &file, bool waiting)
{
    if (!m_writing)
        return;
    if (waiting) {
        m_showStatus(QStringLiteral("Waiting for another drop to finish with %1 (its lock is "
                                    "%1.lock) ... Cancel or Escape stops waiting.")
                         .arg(file));
        m_cancel->show();
    } else {
        m_cancel->hide();
        m_showStatus(m_writingStatus);
    }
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
    if (m_writing) {
        // One write at a time: the texts stay, the commands wait.
        m_undo->setEnabled(false);
        m_redo->setEnabled(false);
        return;
    }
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
