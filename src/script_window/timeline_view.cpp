/*
 * Draws the timeline of a played script and lets its marks be picked and dragged. Painting and hit
 * testing both start from geometry() and xOf(), so what is under the pointer matches what is
 * drawn. A press on a mark picks its step and prepares a drag, moving far enough starts it, and
 * the release reports the step with the distance in frames. The view itself never changes the
 * script: it only emits signals, and a new script arrives through setPlayed().
 */
#include "script_window/timeline_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tarvex::ui {

namespace {

// Must match the enumerators of Lane, whose values serve as lane positions and array indices.
constexpr int LaneCount = 3;
// Marks this many pixels either side of the pointer count as under it.
constexpr int HoverReach = 4;
// A tooltip names at most this many marks.
constexpr int MarksNamed = 6;

const QString AxisName = QStringLiteral("Frame");

QString laneName(Lane lane)
{
    switch (lane) {
    case Lane::Plane:
        return QStringLiteral("Plane");
    case Lane::Vehicle:
        return QStringLiteral("Vehicle");
    case Lane::Objects:
        return QStringLiteral("Objects");
    }
    return {};
}

QColor markColour(const TimelineColours &colours, MarkKind kind)
{
    switch (kind) {
    case MarkKind::Created:
        return colours.created;
    case MarkKind::Lost:
        return colours.lost;
    case MarkKind::Destroyed:
        return colours.destroyed;
    case MarkKind::Attached:
    case MarkKind::Released:
        return colours.vehicleMark;
    }
    return {};
}

// A tick's frame: whole numbers, and far frames in powers of ten.
QString frameLabel(double frame)
{
    // Below this limit the rounded frame fits a qint64 easily; above it 2e15 is shown as "2e+15",
    // which keeps the labels short.
    if (frame < 1e15)
        return QString::number(qint64(std::llround(frame)));
    return QString::number(frame, 'g', 3);
}

} // namespace

TimelineColours timelineColours(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so the upper half counts as a light background and gets pale
    // bars with dark marks. A dark one gets the reverse.
    if (palette.color(QPalette::Base).lightness() >= 128) {
        return {QColor(190, 210, 240), QColor(245, 215, 170), QColor(0, 120, 40), QColor(190, 0, 0),
                QColor(30, 60, 130),   QColor(140, 65, 0),    QColor(90, 90, 90)};
    }
    return {QColor(40, 60, 100),   QColor(100, 70, 30),   QColor(110, 220, 130),
            QColor(255, 150, 150), QColor(150, 190, 255), QColor(255, 190, 90),
            QColor(200, 200, 200)};
}

TimelineView::TimelineView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt then leaves the background unpainted, so paintEvent() has to fill the whole widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on a mark takes the focus, so that Escape can cancel its drag.
    setFocusPolicy(Qt::ClickFocus);
}

void TimelineView::setPlayed(std::shared_ptr<const PlayedScript> played)
{
    // The dragged step is an index into the old play and would mean another step, or none, in the
    // new one.
    cancelDrag();
    m_played = std::move(played);
    m_currentStep = -1;
    update();
}

void TimelineView::setCurrentStep(int step)
{
    // Any number is accepted, as paintEvent() checks the range; -1 shows no current step.
    m_currentStep = step;
    update();
}

QSize TimelineView::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int laneHeight = metrics.height() + 8;
    // The height repeats the spacing of geometry(), so the two change together. With a font height
    // of 16 a lane is 24 high, and the whole is 4 + 72 + 6 + 16 + 4 = 102.
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 40,
            4 + LaneCount * laneHeight + 6 + metrics.height() + 4};
}

QSize TimelineView::sizeHint() const
{
    return {minimumSizeHint().width() * 2, minimumSizeHint().height()};
}

TimelineView::Geometry TimelineView::geometry() const
{
    const QFontMetrics metrics = fontMetrics();
    Geometry result;
    int labels = 0;
    // The widest name sets the margin, so that the lanes and the axis all start at the same x.
    for (const Lane lane : {Lane::Plane, Lane::Vehicle, Lane::Objects})
        labels = std::max(labels, metrics.horizontalAdvance(laneName(lane)));
    labels = std::max(labels, metrics.horizontalAdvance(AxisName));
    result.left = 6 + labels + 10;
    // Room for half the last tick's label.
    const QString last = m_played ? frameLabel(m_played->timeline.axisEnd) : QStringLiteral("0");
    // In a very narrow widget this can fall left of result.left, so code that divides by the width
    // checks for it.
    result.right = width() - 6 - metrics.horizontalAdvance(last) / 2;
    result.laneTop = 4;
    result.laneHeight = metrics.height() + 8;
    result.axisY = result.laneTop + LaneCount * result.laneHeight + 2;
    return result;
}

double TimelineView::xOf(const Geometry &geometry, double frameNumber) const
{
    // Without a script any positive end will do; it only keeps the division valid.
    const double end = m_played ? m_played->timeline.axisEnd : 1.0;
    // Frames off the axis land on its ends. With an axis of 1200 frames from x 60 to 660, frame
    // 300 has a share of 0.25 and lies at 210.
    const double share = std::clamp(frameNumber / end, 0.0, 1.0);
    return geometry.left + share * (geometry.right - geometry.left);
}

int TimelineView::laneCentre(const Geometry &geometry, Lane lane) const
{
    // Lanes are stacked from the top in the order of the enumerators.
    return geometry.laneTop + int(lane) * geometry.laneHeight + geometry.laneHeight / 2;
}

QPoint TimelineView::markPosition(const TimelineMark &mark) const
{
    const Geometry f = geometry();
    // Rounded as in paintEvent(), so this is the very pixel at which the mark is drawn.
    return {int(std::lround(xOf(f, mark.frame))), laneCentre(f, mark.lane)};
}

qint64 TimelineView::framesForPixels(int pixels) const
{
    const Geometry f = geometry();
    if (!m_played || f.right <= f.left)
        return 0;
    // A distance, not a position, so the left margin plays no part and the result may be negative.
    // On an axis of 1200 frames over 600 pixels, 30 pixels are 60 frames.
    return std::llround(pixels * m_played->timeline.axisEnd / (f.right - f.left));
}

QList<TimelineMark> TimelineView::marksAt(QPoint point) const
{
    QList<TimelineMark> found;
    if (!m_played)
        return found;
    const Geometry f = geometry();
    // Integer division rounds towards zero, so a point just above the first lane would also give
    // 0. The test of point.y() below rules that out.
    const int laneIndex = (point.y() - f.laneTop) / f.laneHeight;
    if (point.y() < f.laneTop || laneIndex >= LaneCount || f.right <= f.left)
        return found;
    const Lane lane = Lane(laneIndex);
    const double perPixel = m_played->timeline.axisEnd / (f.right - f.left);
    // The inverse of xOf(), without its clamping. At 2 frames a pixel with the axis starting at
    // 60, a pointer at 210 covers frames 292 to 308.
    const double from = (point.x() - HoverReach - f.left) * perPixel;
    const double to = (point.x() + HoverReach - f.left) * perPixel;
    const QList<TimelineMark> &marks = m_played->timeline.marks;
    // Frames past the axis end are drawn at its end.
    const bool atEnd = point.x() + HoverReach >= f.right;
    for (qsizetype i = firstMarkFrom(m_played->timeline, from); i < marks.size(); ++i) {
        // The marks are in frame order, so the search can stop at the first one past the reach,
        // except at the axis end, where later frames are drawn too.
        const TimelineMark &mark = marks.at(i);
        if (mark.frame > to && !atEnd)
            break;
        if (mark.lane == lane)
            found.append(mark);
    }
    return found;
}

QList<TimelineBar> TimelineView::barsAt(QPoint point) const
{
    QList<TimelineBar> found;
    if (!m_played)
        return found;
    const Geometry f = geometry();
    const int laneIndex = (point.y() - f.laneTop) / f.laneHeight;
    if (point.y() < f.laneTop || laneIndex >= LaneCount)
        return found;
    for (const TimelineBar &bar : m_played->timeline.bars) {
        // A bar without an end is drawn to the edge of the widget, and is found there too.
        const double right = std::isfinite(bar.to) ? xOf(f, bar.to) : width();
        if (int(bar.lane) == laneIndex && point.x() >= xOf(f, bar.from) - HoverReach &&
            point.x() <= right + HoverReach)
            found.append(bar);
    }
    return found;
}

bool TimelineView::event(QEvent *event)
{
    // Escape during a drag cancels it, before the window's own Escape closes the window.
    if (event->type() == QEvent::ShortcutOverride && m_dragStep >= 0 &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt send the key as an ordinary press, and keyPressEvent()
        // then cancels the drag.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QList<TimelineMark> marks = marksAt(help->pos());
    QStringList lines;
    // Between the marks a bar says what it stands for.
    if (marks.isEmpty()) {
        // Without a script barsAt() finds nothing, so m_played is not null inside the loop.
        for (const TimelineBar &bar : barsAt(help->pos()))
            lines << barText(m_played->script, m_played->play, bar);
    }
    if (marks.isEmpty() && lines.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // With eight marks here, six are named and a last line says "and 2 more here".
    for (qsizetype i = 0; i < std::min<qsizetype>(marks.size(), MarksNamed); ++i)
        lines << markText(m_played->script, m_played->play, marks.at(i));
    if (marks.size() > MarksNamed)
        lines << QStringLiteral("and %1 more here").arg(marks.size() - MarksNamed);
    QToolTip::showText(help->globalPos(), lines.join(u'\n'), this);
    return true;
}

void TimelineView::mousePressEvent(QMouseEvent *event)
{
    const QList<TimelineMark> marks = marksAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !marks.isEmpty()) {
        // Of several marks within reach the earliest in playing order is taken. The press only
        // prepares the drag: m_dragging stays false until the pointer has moved far enough.
        m_dragStep = marks.constFirst().step;
        m_dragFrom = event->position().toPoint();
        m_dragging = false;
        m_dragFrames = 0;
        // Emitted once the drag state is set, so that a slot calling setPlayed() at once also
        // clears it.
        emit stepPicked(marks.constFirst().step);
    }
    QWidget::mousePressEvent(event);
}

void TimelineView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragStep < 0 || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const int dx = event->position().toPoint().x() - m_dragFrom.x();
    // The threshold counts only until the drag starts. After that even a small distance is
    // followed, so a mark can be brought back to where it was.
    if (!m_dragging && std::abs(dx) < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Measured from the press each time, so rounding does not add up over many moves.
    m_dragFrames = framesForPixels(dx);
    update();
}

void TimelineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_dragStep < 0)
        return QWidget::mouseReleaseEvent(event);
    // Copied first because cancelDrag() resets both. The signal comes last, when the view is
    // already out of the drag and a slot may set another script.
    const int step = m_dragStep;
    const qint64 frames = m_dragging ? m_dragFrames : 0;
    cancelDrag();
    // A plain click, or a mark brought back to its start, moves nothing and is not reported.
    if (frames != 0)
        emit markDragged(step, frames);
}

void TimelineView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_dragStep >= 0) {
        cancelDrag();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TimelineView::cancelDrag()
{
    // Only a drag that has started has a line on screen to remove.
    const bool shown = m_dragging;
    m_dragStep = -1;
    m_dragging = false;
    m_dragFrames = 0;
    if (shown)
        update();
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const Geometry f = geometry();
    const QFontMetrics metrics = fontMetrics();
    const QColor text = palette().color(QPalette::Text);

    // Lane names and separators.
    for (int i = 0; i < LaneCount; ++i) {
        const QRect laneRect(0, f.laneTop + i * f.laneHeight, width(), f.laneHeight);
        if (i % 2 == 1)
            painter.fillRect(laneRect, palette().color(QPalette::AlternateBase));
        painter.setPen(text);
        painter.drawText(QRect(6, laneRect.top(), f.left - 12, laneRect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, laneName(Lane(i)));
    }

    // The axis with its ticks and frame numbers.
    painter.setPen(text);
    painter.drawLine(f.left, f.axisY, f.right, f.axisY);
    painter.drawText(6, f.axisY + 5 + metrics.ascent(), AxisName);
    if (m_played) {
        const Timeline &timeline = m_played->timeline;
        // Half a frame of slack lets the last tick through if rounding in the sum takes it
        // slightly past the end. The loop needs a tickStep above zero, which tickStepFor()
        // provides by returning at least 1.
        for (double tick = 0; tick <= timeline.axisEnd + 0.5; tick += timeline.tickStep) {
            const int x = int(std::lround(xOf(f, tick)));
            painter.drawLine(x, f.axisY, x, f.axisY + 4);
            const QString label = frameLabel(tick);
            const int w = metrics.horizontalAdvance(label);
            painter.drawText(x - w / 2, f.axisY + 5 + metrics.ascent(), label);
        }
    }
    if (!m_played)
        return;

    // The plane alive and the vehicle hanging, as bars; one that never ends runs off the axis.
    // A bar is outlined in the colour of its lane's marks, so that it shows on any lane.
    const TimelineColours colours = timelineColours(palette());
    const int barHeight = f.laneHeight / 2;
    for (const TimelineBar &bar : m_played->timeline.bars) {
        const double x1 = xOf(f, bar.from);
        const double x2 = std::isfinite(bar.to) ? xOf(f, bar.to) : width();
        // At least 2 pixels wide, so that a very short stretch stays visible.
        const QRectF shape(x1, laneCentre(f, bar.lane) - barHeight / 2.0, std::max(x2 - x1, 2.0),
                           barHeight);
        const bool plane = bar.lane == Lane::Plane;
        painter.fillRect(shape, plane ? colours.planeBar : colours.vehicleBar);
        painter.setPen(QPen(plane ? colours.destroyed : colours.vehicleMark, 1));
        // Moved in by half a pixel, so that the outline lies within the filled shape.
        painter.drawRect(shape.adjusted(0.5, 0.5, -0.5, -0.5));
    }

    // The marks; of several that fall on one pixel only one is drawn.
    painter.setRenderHint(QPainter::Antialiasing);
    const int half = f.laneHeight / 2 - 2;
    // The last x drawn for each lane and kind, 5 being the number of MarkKind values. Marks come
    // in frame order, so comparing with the last one is enough, and different kinds on one pixel
    // are still all drawn.
    int lastX[LaneCount][5];
    std::fill(&lastX[0][0], &lastX[0][0] + LaneCount * 5, -1);
    for (const TimelineMark &mark : m_played->timeline.marks) {
        const int x = int(std::lround(xOf(f, mark.frame)));
        int &last = lastX[int(mark.lane)][int(mark.kind)];
        if (x == last)
            continue;
        last = x;
        const int y = laneCentre(f, mark.lane);
        painter.setPen(QPen(markColour(colours, mark.kind), 2));
        switch (mark.kind) {
        case MarkKind::Created:
            painter.drawLine(x, y - half, x, y + half);
            break;
        case MarkKind::Lost:
            painter.drawLine(x - 3, y - 3, x + 3, y + 3);
            painter.drawLine(x - 3, y + 3, x + 3, y - 3);
            break;
        case MarkKind::Destroyed:
            painter.drawLine(x - 4, y - 4, x + 4, y + 4);
            painter.drawLine(x - 4, y + 4, x + 4, y - 4);
            break;
        case MarkKind::Attached:
        case MarkKind::Released: {
            // A triangle: pointing up where the vehicle is hung, down where it is let go.
            const int tip = mark.kind == MarkKind::Released ? half : -half;
            QPainterPath path;
            path.moveTo(x - 4, y);
            path.lineTo(x + 4, y);
            // y grows downwards, so a negative tip points up.
            path.lineTo(x, y + tip);
            path.closeSubpath();
            painter.fillPath(path, markColour(colours, mark.kind));
            break;
        }
        }
    }

    // A mark being dragged: where it would land, and the frame it would play at.
    if (m_dragging && m_dragStep < m_played->play.steps.size()) {
        const game::Step &step = m_played->play.steps.at(m_dragStep);
        const double from = m_played->script.lines.at(step.line).frame();
        // The start is rounded before the shift is added, so the label shows a whole frame: 195.6
        // moved by 10 gives 206.
        const double to = std::llround(from) + double(m_dragFrames);
        // xOf() holds the line within the axis, while the label still gives the frame beyond it.
        const int x = int(std::lround(xOf(f, to)));
        painter.setPen(QPen(text, 1, Qt::DashLine));
        painter.drawLine(x, f.laneTop, x, f.axisY);
        // A negative number brings its own sign, so only the plus has to be added.
        const QString label = QStringLiteral("frame %1 (%2%3)")
                                  .arg(frameLabel(to))
                                  .arg(m_dragFrames > 0 ? QStringLiteral("+") : QString())
                                  .arg(m_dragFrames);
        const int w = metrics.horizontalAdvance(label);
        // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
        // allow, when the label is wider than the widget.
        const int left = std::clamp(x + 4, 0, std::max(0, width() - w - 2));
        painter.fillRect(QRect(left - 2, f.laneTop, w + 4, metrics.height()),
                         palette().color(QPalette::Base));
        painter.drawText(left, f.laneTop + metrics.ascent(), label);
    }

    // Drawn last, over the bars and marks. The range is tested here because setCurrentStep() takes
    // any number.
    if (m_currentStep >= 0 && m_currentStep < m_played->play.steps.size()) {
        const game::Step &step = m_played->play.steps.at(m_currentStep);
        const int x = int(std::lround(xOf(f, m_played->script.lines.at(step.line).frame())));
        painter.setPen(QPen(colours.current, 1, Qt::DashLine));
        painter.drawLine(x, f.laneTop, x, f.axisY);
    }
}

} // namespace tarvex::ui
