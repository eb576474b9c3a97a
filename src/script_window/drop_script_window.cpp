#include "script_window/drop_script_window.h"

#include "drop/messages.h"
#include "game/code_page.h"
#include "script_window/timeline_view.h"
#include "ui_common/message_box.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace tarvex::ui {

namespace {

// The lines that play no command yet are misread are listed up to this many.
constexpr int LineProblemsListed = 10;

// The size the window opens at, when the screen has room for it.
const QSize OpenedSize(900, 600);

// Where the window was last, while the program runs: it opens there again.
QRect &lastGeometry()
{
    static QRect geometry;
    return geometry;
}

QLabel *makeLabel(QWidget *parent, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString lineProblemsText(const QList<game::LineProblem> &problems)
{
    QStringList lines;
    for (qsizetype i = 0; i < std::min<qsizetype>(problems.size(), LineProblemsListed); ++i)
        lines << QStringLiteral("Line %1: %2").arg(problems[i].line).arg(problems[i].text);
    if (problems.size() > LineProblemsListed)
        lines << QStringLiteral("and %1 more lines that play nothing and are misread")
                     .arg(problems.size() - LineProblemsListed);
    return lines.join(u'\n');
}

// Where a window of the outer size opens first: to the right of the main window when the room
// has space there, else to its left, else over its middle, its top level with the main window's.
QPoint besideMainWindow(const QRect &main, const QSize &outer, const QRect &room)
{
    if (main.right() + 1 + outer.width() <= room.right() + 1)
        return {main.right() + 1, main.top()};
    if (main.left() - outer.width() >= room.left())
        return {main.left() - outer.width(), main.top()};
    return main.center() - QPoint(outer.width(), outer.height()) / 2;
}

// The window's actions on the rows selected: in its context menu in this order, each named for
// tests and for anyone scripting the window.
struct ActionRow
{
    const char *name;
    const char *text;
    QKeySequence::StandardKey key;
    void (DropScriptWindow::*run)();
};

} // namespace

void DropScriptWindow::buildActions()
{
    const ActionRow rows[] = {
        {"mnuDeleteLines", "Delete", QKeySequence::Delete, &DropScriptWindow::deleteLines},
        {"mnuShiftLines", "Shift by frames...", QKeySequence::UnknownKey,
         &DropScriptWindow::shiftLines},
        {"mnuSetFrame", "Set frame...", QKeySequence::UnknownKey, &DropScriptWindow::setFrame},
        {"mnuRenameLine", "Rename...", QKeySequence::UnknownKey, &DropScriptWindow::renameLine},
        {"mnuSelectDrop", "Select the whole drop", QKeySequence::UnknownKey,
         &DropScriptWindow::selectWholeDrop},
    };
    for (const ActionRow &row : rows) {
        auto *action = new QAction(QString::fromLatin1(row.text), m_table);
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.key != QKeySequence::UnknownKey) {
            action->setShortcut(row.key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(action, &QAction::triggered, this, row.run);
        m_table->addAction(action);
        m_actions << action;
    }
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    updateActions();
}

DropScriptWindow::DropScriptWindow(const QString &gameDirectory, QWidget *mainWindow,
                                   EditWriter editWriter)
    : m_mainWindow(mainWindow), m_editWriter(std::move(editWriter))
{
    setObjectName(QStringLiteral("frmDropScript"));
    setWindowTitle(QStringLiteral("Drop Script"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    m_location = makeLabel(this, "lblLocation");
    m_readingLabel = makeLabel(this, "lblReading");
    m_readingLabel->setText(QStringLiteral("Reading ..."));
    m_summary = makeLabel(this, "lblSummary");
    m_problem = makeLabel(this, "lblProblem");
    // What the user looks for first: how much the script does, or why there is nothing to show.
    for (QLabel *label : {m_summary, m_problem}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    m_lineProblems = makeLabel(this, "lblLineProblems");
    // What the last edit changed, or why it changed nothing.
    m_editStatus = makeLabel(this, "lblEditStatus");
    m_timeline = new TimelineView(this);
    m_timeline->setObjectName(QStringLiteral("picTimeline"));

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("grdCommands"));
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    // Every row one line high, so that a long script needs no measuring of its rows.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->setIconSize(QSize(fontMetrics().height() - 2, fontMetrics().height() - 2));
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_location);
    layout->addWidget(m_readingLabel);
    layout->addWidget(m_summary);
    layout->addWidget(m_problem);
    layout->addWidget(m_lineProblems);
    layout->addWidget(m_timeline);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_editStatus);
    // Nothing is read yet: only the words saying so.
    for (QWidget *hidden :
         {static_cast<QWidget *>(m_summary), static_cast<QWidget *>(m_problem),
          static_cast<QWidget *>(m_lineProblems), static_cast<QWidget *>(m_timeline),
          static_cast<QWidget *>(m_editStatus)})
        hidden->hide();

    // The row picked in the table is marked on the timeline, and a mark clicked there picks its
    // row.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                m_timeline->setCurrentStep(current.row());
                updateActions();
            });
    connect(m_timeline, &TimelineView::stepPicked, this, [this](int step) {
        const QModelIndex index = m_model.index(step, 0);
        // A mark of a row selected keeps the selection, so that the selected marks drag as one.
        if (m_table->selectionModel()->isRowSelected(step, {}))
            m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else
            m_table->setCurrentIndex(index);
        m_table->scrollTo(index, QAbstractItemView::PositionAtCenter);
    });

    // A mark dragged sideways retimes its line, or the lines selected when its row is among them.
    connect(m_timeline, &TimelineView::markDragged, this, [this](int step, qint64 frames) {
        if (!m_table->selectionModel()->isRowSelected(step, {}))
            m_table->selectRow(step);
        edit(drop::EditKind::Shift, frames);
    });

    buildActions();
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DropScriptWindow::updateActions);

    // Escape closes the window, as its close control does.
    auto *closeWindow = new QAction(this);
    closeWindow->setShortcut(Qt::Key_Escape);
    addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);

    connect(&m_follower, &ScriptFollower::readingStarted, m_readingLabel, &QWidget::show);
    connect(&m_follower, &ScriptFollower::scriptRead, this, &DropScriptWindow::showReading);
    if (m_mainWindow) {
        m_mainWindow->installEventFilter(this);
        connect(m_mainWindow, &QObject::destroyed, this, &QWidget::close);
    }

    m_follower.setGameDirectory(gameDirectory);
    m_location->setText(
        QStringLiteral("Script: %1").arg(QDir::toNativeSeparators(m_follower.scriptPath())));
    m_table->setFocus();
    placeOnScreen();
}

DropScriptWindow::~DropScriptWindow()
{
    // A reading under way ends on its own thread, and nothing waits for it.
    lastGeometry() = QRect(pos(), size());
}

bool DropScriptWindow::readingPending() const
{
    return m_follower.readingPending();
}

void DropScriptWindow::updateActions()
{
    const PlayedScript *played = m_model.played().get();
    const QModelIndexList rows =
        played ? m_table->selectionModel()->selectedRows() : QModelIndexList();
    const bool editable = !rows.isEmpty() && !m_editing && m_editWriter;
    const auto lineOf = [played](int row) -> const game::Line & {
        return played->script.lines.at(played->play.steps.at(row).line);
    };
    const int current = m_table->currentIndex().row();
    const bool creates = played && current >= 0 && current < int(played->play.steps.size()) &&
                         played->play.steps.at(current).effect == game::Effect::Created;
    const bool enabled[] = {
        editable,
        editable,
        editable,
        editable && rows.size() == 1 &&
            drop::renamableName(played->script, lineOf(rows.constFirst().row())).has_value(),
        creates,
    };
    for (qsizetype i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setEnabled(enabled[i]);
}

QList<int> DropScriptWindow::selectedLines() const
{
    const PlayedScript *played = m_model.played().get();
    QList<int> lines;
    if (!played)
        return lines;
    for (const QModelIndex &row : m_table->selectionModel()->selectedRows())
        lines << played->script.lines.at(played->play.steps.at(row.row()).line).number;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void DropScriptWindow::selectLines(const QList<int> &lines)
{
    const PlayedScript *played = m_model.played().get();
    if (!played)
        return;
    QItemSelection selection;
    int first = -1;
    for (int step = 0; step < int(played->play.steps.size()); ++step) {
        const int number = played->script.lines.at(played->play.steps.at(step).line).number;
        if (!lines.contains(number))
            continue;
        selection.select(m_model.index(step, 0),
                         m_model.index(step, PlayRowsModel::ColumnCount - 1));
        if (first < 0)
            first = step;
    }
    if (first < 0)
        return;
    QItemSelectionModel *model = m_table->selectionModel();
    model->setCurrentIndex(m_model.index(first, 0), QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::ClearAndSelect);
    m_table->scrollTo(m_model.index(first, 0));
}

void DropScriptWindow::selectWholeDrop()
{
    const PlayedScript *played = m_model.played().get();
    const int current = m_table->currentIndex().row();
    if (!played || current < 0)
        return;
    const game::Step &create = played->play.steps.at(current);
    if (create.effect != game::Effect::Created || create.object < 0)
        return;
    // Every command that acts on the object the row creates, as the game links them.
    QList<int> lines;
    for (const game::Step &step : played->play.steps) {
        if (step.object == create.object)
            lines << played->script.lines.at(step.line).number;
    }
    selectLines(lines);
}

namespace {

// A whole number of frames typed, in the user's locale or plain; nothing when it is none.
std::optional<qint64> framesTyped(const QString &text)
{
    bool ok = false;
    qint64 frames = QLocale().toLongLong(text.trimmed(), &ok);
    if (!ok)
        frames = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(frames) : std::nullopt;
}

} // namespace

void DropScriptWindow::deleteLines()
{
    edit(drop::EditKind::Delete);
}

void DropScriptWindow::shiftLines()
{
    const QList<int> lines = selectedLines();
    if (lines.isEmpty())
        return;
    const std::optional<QString> typed = askText(
        this,
        QStringLiteral("Shift line %1 by how many frames? (Later when positive, earlier when "
                       "negative.)")
            .arg(drop::messages::lineList(lines)),
        QStringLiteral("0"));
    if (!typed)
        return;
    const std::optional<qint64> frames = framesTyped(*typed);
    if (!frames) {
        showWarning(this, QStringLiteral("\"%1\" is not a whole number of frames; nothing was "
                                         "changed.")
                              .arg(*typed));
        return;
    }
    edit(drop::EditKind::Shift, *frames);
}

void DropScriptWindow::setFrame()
{
    const QList<int> lines = selectedLines();
    const int current = m_table->currentIndex().row();
    if (lines.isEmpty() || current < 0)
        return;
    const std::optional<QString> typed =
        askText(this, QStringLiteral("The frame for line %1:").arg(drop::messages::lineList(lines)),
                m_model.rowAt(current).frame);
    if (!typed)
        return;
    const std::optional<qint64> frame = framesTyped(*typed);
    if (!frame) {
        showWarning(
            this,
            QStringLiteral("\"%1\" is not a whole frame number; nothing was changed.").arg(*typed));
        return;
    }
    edit(drop::EditKind::SetFrame, *frame);
}

void DropScriptWindow::renameLine()
{
    const PlayedScript *played = m_model.played().get();
    const QList<int> lines = selectedLines();
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (!played || lines.size() != 1 || rows.isEmpty())
        return;
    const game::Line &line = played->script.lines.at(played->play.steps.at(rows[0].row()).line);
    const QString name = drop::renamableName(played->script, line).value_or(QString());
    const std::optional<QString> typed =
        askText(this, QStringLiteral("The new name in line %1:").arg(lines[0]), name);
    if (!typed || *typed == name)
        return;
    edit(drop::EditKind::Rename, 0, *typed);
}

void DropScriptWindow::edit(drop::EditKind kind, qint64 frame, const QString &name)
{
    const QList<int> lines = selectedLines();
    if (!m_editWriter || m_editing || lines.isEmpty())
        return;
    // A script read while another program kept writing it has no state to hold the edit to: it is
    // read again rather than edited blind.
    if (m_shownState.hash.isEmpty()) {
        showWarning(this, drop::messages::changedSinceShown(m_follower.scriptPath()));
        m_follower.readAgain();
        return;
    }
    drop::EditRequest request;
    request.path = m_follower.scriptPath();
    request.shown = m_shownState;
    request.kind = kind;
    request.lines = lines;
    request.frame = frame;
    request.name = name;
    request.summarize = true;
    m_editing = true;
    updateActions();
    // The window may be closed while the edit waits for the lock; the edit is written all the same.
    const QPointer<DropScriptWindow> alive(this);
    const EditDone done = m_editWriter(request);
    if (!alive)
        return;
    m_editing = false;
    updateActions();
    if (done.cancelled)
        return;
    const drop::EditOutcome &outcome = done.outcome;
    if (!outcome.ok()) {
        m_editStatus->setText(outcome.errorString);
        m_editStatus->show();
        showWarning(this, outcome.errorString);
        // The script as it is now, whatever kept the edit from being written.
        m_follower.readAgain();
        return;
    }
    m_editStatus->setText(outcome.written);
    m_editStatus->show();
    // The new outcome at once: the summary from the edit, the rows and the timeline once the
    // script is read again, with the edited lines selected.
    if (outcome.summary)
        m_summary->setText(game::summaryText(*outcome.summary));
    m_selectAfterEdit = outcome.lines;
    m_follower.readAgain();
}

void DropScriptWindow::setGameDirectory(const QString &gameDirectory)
{
    m_follower.setGameDirectory(gameDirectory);
}

bool DropScriptWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow && event->type() == QEvent::Close) {
        // Once the close has run its course: a close that the main window refuses leaves it open.
        QTimer::singleShot(0, this, [this] {
            if (!m_mainWindow || !m_mainWindow->isVisible())
                close();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void DropScriptWindow::placeOnScreen()
{
    // On the main window's screen, within the room it leaves for windows, frame and title bar
    // included; where the window was last while the program runs.
    QScreen *screen = m_mainWindow ? m_mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The frame that the window system puts around a window, as around the main window.
    QSize frame(0, 0);
    if (m_mainWindow && m_mainWindow->isVisible())
        frame = m_mainWindow->frameGeometry().size() - m_mainWindow->geometry().size();
    const QRect last = lastGeometry();
    QSize size = last.isValid() ? last.size() : OpenedSize;
    size = size.boundedTo(room.size() - frame).expandedTo(minimumSizeHint());
    const QSize outer = size + frame;
    QPoint at;
    if (last.isValid())
        at = last.topLeft();
    else if (m_mainWindow)
        at = besideMainWindow(m_mainWindow->frameGeometry(), outer, room);
    else
        at = room.center() - QPoint(outer.width(), outer.height()) / 2;
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    resize(size);
    move(at);
}

void DropScriptWindow::fitColumns()
{
    // Widths for the first rows; the arguments and what happens are read in full as tooltips.
    // A column of unusual text is kept narrow enough to leave room for what happens.
    const int widest = fontMetrics().averageCharWidth() * 40;
    for (int column = 0; column < PlayRowsModel::WhatHappensColumn; ++column) {
        m_table->resizeColumnToContents(column);
        m_table->setColumnWidth(column, std::min(m_table->columnWidth(column), widest));
    }
    // A script of millions of lines numbers its later rows with seven digits, which the first
    // rows do not show: the Line column has room for them from the start.
    const int sevenDigits = m_table->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                            2 * m_table->style()->pixelMetric(QStyle::PM_HeaderMargin) +
                            2 * m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
    m_table->setColumnWidth(PlayRowsModel::LineColumn,
                            std::max(m_table->columnWidth(PlayRowsModel::LineColumn), sevenDigits));
}

namespace {

// A command of a played script, known by its text and how many commands of the same text play
// before it: the same command after the script has changed around it.
struct CommandKey
{
    QByteArray text;
    int ordinal = 0;
};

QByteArrayView commandText(const PlayedScript &played, int step)
{
    return played.script.view(played.script.lines.at(played.play.steps.at(step).line).text());
}

std::optional<CommandKey> commandKey(const PlayedScript *played, int step)
{
    if (!played || step < 0 || step >= played->play.steps.size())
        return std::nullopt;
    CommandKey key{commandText(*played, step).toByteArray(), 0};
    for (int i = 0; i < step; ++i)
        key.ordinal += commandText(*played, i) == key.text;
    return key;
}

int stepOf(const PlayedScript *played, const std::optional<CommandKey> &key)
{
    if (!played || !key)
        return -1;
    int seen = 0;
    for (int i = 0; i < int(played->play.steps.size()); ++i) {
        if (commandText(*played, i) == key->text && seen++ == key->ordinal)
            return i;
    }
    return -1;
}

} // namespace

void DropScriptWindow::showReading(const QString &path, const ScriptFile &file)
{
    m_readingLabel->hide();
    m_location->setText(QStringLiteral("Script: %1").arg(QDir::toNativeSeparators(path)));
    // The command picked before stays picked while the script still has it, wherever it plays now.
    const std::optional<CommandKey> picked =
        commandKey(m_model.played().get(), m_table->currentIndex().row());
    const bool wasEmpty = m_model.rowCount() == 0;
    m_model.setPlayed(file.played);
    // The columns fit the first rows shown; later the user's widths stay.
    if (wasEmpty && m_model.rowCount() > 0)
        fitColumns();
    m_timeline->setPlayed(file.played);
    m_problem->setText(file.problem);
    m_problem->setVisible(!file.played);
    m_summary->setVisible(bool(file.played));
    m_timeline->setVisible(bool(file.played));
    if (file.played) {
        m_summary->setText(game::summaryText(file.played->play.summary));
        m_lineProblems->setText(lineProblemsText(file.played->lineProblems));
    }
    m_lineProblems->setVisible(file.played && !file.played->lineProblems.isEmpty());
    m_shownState = file.state;
    if (m_selectAfterEdit) {
        const QList<int> lines = *std::exchange(m_selectAfterEdit, std::nullopt);
        selectLines(lines);
    } else if (const int step = stepOf(file.played.get(), picked); step >= 0) {
        m_table->setCurrentIndex(m_model.index(step, 0));
    } else if (m_model.rowCount() > 0 && m_table->hasFocus()) {
        // As a table that takes the focus with rows in it: the keys start from the first row.
        m_table->selectionModel()->setCurrentIndex(m_model.index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    }
    updateActions();
    emit scriptShown();
}

} // namespace tarvex::ui
