#include "script_window/drop_script_window.h"

#include "drop/script_file.h"
#include "script_window/timeline_view.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvex::ui {

namespace {

using game::PlayRowsModel;

// The lines that play no command yet are misread are listed up to this many.
constexpr int LineProblemsListed = 10;

const QColor NothingBackground(255, 220, 220);
const QColor MisreadBackground(255, 240, 200);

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

// What the file is now, in a few bytes: whether it is there, its size and when it was written.
QString fileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

} // namespace

CommandRowsModel::CommandRowsModel(QObject *parent)
    : PlayRowsModel(parent),
      m_nothingIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)),
      m_misreadIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation))
{
}

QVariant CommandRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole && role != Qt::DecorationRole)
        return PlayRowsModel::data(index, role);
    const int problem = PlayRowsModel::data(index, ProblemRole).toInt();
    if (problem == NoProblem)
        return {};
    if (role == Qt::BackgroundRole)
        return problem == DoesNothing ? NothingBackground : MisreadBackground;
    if (index.column() == WhatHappensColumn)
        return problem == DoesNothing ? m_nothingIcon : m_misreadIcon;
    return {};
}

DropScriptWindow::DropScriptWindow(QLineEdit *gameDirectory) : m_gameDirectory(gameDirectory)
{
    setObjectName(QStringLiteral("frmDropScript"));
    setWindowTitle(QStringLiteral("Drop Script"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    m_location = makeLabel(this, "lblLocation");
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
    layout->addWidget(m_summary);
    layout->addWidget(m_problem);
    layout->addWidget(m_lineProblems);
    layout->addWidget(m_timeline);
    layout->addWidget(m_table, 1);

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

    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DropScriptWindow::reloadSoon);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &DropScriptWindow::folderChanged);
    if (gameDirectory)
        connect(gameDirectory, &QLineEdit::textChanged, this, &DropScriptWindow::reload);

    reload();
    m_table->setFocus();
    resize(900, 600);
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

void DropScriptWindow::reloadSoon()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reloadPending = false;
            reload();
        },
        Qt::QueuedConnection);
}

void DropScriptWindow::folderChanged()
{
    if (fileStamp(m_path) != m_fileStamp || !m_watcher.files().contains(m_path))
        reloadSoon();
}

void DropScriptWindow::reload()
{
    // The window keeps showing the last directory once the main window has gone.
    if (m_gameDirectory)
        m_path = drop::scriptPath(m_gameDirectory->text());
    m_fileStamp = fileStamp(m_path);
    const game::ScriptFile file = game::readScriptFile(m_path);

    m_location->setText(QStringLiteral("Script: %1").arg(QDir::toNativeSeparators(m_path)));
    const int selected = m_table->currentIndex().row();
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
    // The row picked before stays picked while the script still has it.
    if (selected >= 0 && selected < m_model.rowCount())
        m_table->setCurrentIndex(m_model.index(selected, 0));
    watch();
}

void DropScriptWindow::watch()
{
    // The file itself is watched anew each time: a drop replaces it by another file of the same
    // name. Its folder tells when it appears or is replaced, the game directory when the folder
    // appears.
    const QString folder = QFileInfo(m_path).absolutePath();
    const QString gameFolder = QFileInfo(folder).absolutePath();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    const QStringList folders{folder, gameFolder};
    for (const QString &watched : m_watcher.directories()) {
        if (!folders.contains(watched))
            m_watcher.removePath(watched);
    }
    for (const QString &wanted : folders) {
        if (!m_watcher.directories().contains(wanted) && QFileInfo(wanted).isDir())
            m_watcher.addPath(wanted);
    }
    if (QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

} // namespace tarvex::ui
