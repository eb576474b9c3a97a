#pragma once

#include "script_window/played_script.h"

#include <QColor>
#include <QWidget>

#include <memory>

class QPalette;

namespace tarvex::ui {

// The colours of the timeline for a palette: on a light background dark marks, on a dark one
// light marks, each standing out against its lane and the bar it is drawn on. The lanes and their
// names take the palette's Base, AlternateBase and Text.
struct TimelineColours
{
    QColor planeBar;    // the plane alive
    QColor vehicleBar;  // the vehicle hanging
    QColor created;     // an object created
    QColor lost;        // a drop that creates nothing
    QColor destroyed;   // the plane's end
    QColor vehicleMark; // the vehicle hung and released
    QColor current;     // the line at the row picked in the table
};

TimelineColours timelineColours(const QPalette &palette);

// The timeline of the Drop Script window: frames from 0 to past the last one across, and three
// lanes: the plane alive, the bought vehicle hanging and its release, and every object created,
// or lost when its drop creates nothing. Hovering a mark names its line; clicking one picks it.
class TimelineView : public QWidget
{
    Q_OBJECT
public:
    explicit TimelineView(QWidget *parent = nullptr);

    void setPlayed(std::shared_ptr<const PlayedScript> played);
    // Draws a line at the frame of the step (index into Play::steps); -1 for none.
    void setCurrentStep(int step);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The marks within a few pixels of the point, on the lane under it; for the tooltip and tests.
    QList<TimelineMark> marksAt(QPoint point) const;
    // The bars under the point: the plane's life or the vehicle hanging.
    QList<TimelineBar> barsAt(QPoint point) const;
    // Where the mark is drawn.
    QPoint markPosition(const TimelineMark &mark) const;
    // The frames a sideways drag of so many pixels moves a mark by, rounded to whole frames.
    qint64 framesForPixels(int pixels) const;

signals:
    // The user clicked a mark: the step it stands for.
    void stepPicked(int step);
    // The user dragged the mark of the step sideways by frames (never 0) and let it go there.
    void markDragged(int step, qint64 frames);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The geometry of the picture for the current size and font.
    struct Geometry
    {
        int left;    // the axis' 0
        int right;   // the axis' end
        int laneTop; // the top of the first lane
        int laneHeight;
        int axisY; // the axis line
    };
    Geometry geometry() const;
    double xOf(const Geometry &geometry, double frameNumber) const;
    int laneCentre(const Geometry &geometry, Lane lane) const;

    // Ends a drag without moving anything.
    void cancelDrag();

    std::shared_ptr<const PlayedScript> m_played;
    int m_currentStep = -1;
    // A mark pressed, and once the pointer has moved far enough, dragged: by m_dragFrames.
    int m_dragStep = -1;
    QPoint m_dragFrom;
    bool m_dragging = false;
    qint64 m_dragFrames = 0;
};

} // namespace tarvex::ui
