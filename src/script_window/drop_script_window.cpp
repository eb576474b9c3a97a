#include "script_window/drop_script_window.h"

#include "script_window/timeline_view.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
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

} // namespace

DropScriptWindow::DropScriptWindow(const QString &gameDirectory, QWidget *mainWindow)
    : m_mainWindow(mainWindow)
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
    m_timeline = new TimelineView(this);
    m_timeline->setObjectName(QStringLiteral("picTimeline"));

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("grdCommands"));
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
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
    // Nothing is read yet: only the words saying so.
    for (QWidget *hidden :
         {static_cast<QWidget *>(m_summary), static_cast<QWidget *>(m_problem),
          static_cast<QWidget *>(m_lineProblems), static_cast<QWidget *>(m_timeline)})
        hidden->hide();

    // The row picked in the table is marked on the timeline, and a mark clicked there picks its
    // row.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_timeline->setCurrentStep(current.row()); });
    connect(m_timeline, &TimelineView::stepPicked, this, [this](int step) {
        const QModelIndex index = m_model.index(step, 0);
        m_table->setCurrentIndex(index);
        m_table->scrollTo(index, QAbstractItemView::PositionAtCenter);
    });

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
        at = m_mainWindow->frameGeometry().center() - QPoint(outer.width(), outer.height()) / 2;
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
    if (const int step = stepOf(file.played.get(), picked); step >= 0) {
        m_table->setCurrentIndex(m_model.index(step, 0));
    } else if (m_model.rowCount() > 0 && m_table->hasFocus()) {
        // As a table that takes the focus with rows in it: the keys start from the first row.
        m_table->selectionModel()->setCurrentIndex(m_model.index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    }
    emit scriptShown();
}

} // namespace tarvex::ui
