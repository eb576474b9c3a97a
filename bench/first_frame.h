#pragma once

#include <QObject>

namespace tarvex::bench {

// How a benchmark window program was started: "stay" keeps it running after its first frame,
// "phases" makes it print how long each step of its start took.
struct StartOptions
{
    bool stay = false;
    bool phases = false;
};
StartOptions startOptions(int argc, char *argv[]);

// Notes the time a step of the start ended; printed with the first frame when phases are asked for.
void markPhase(const char *name);

// Watches the program's first paint. Once that frame has been painted and handed to the display,
// prints "first-frame <monotonic nanoseconds>" on stdout. Unless told to stay, the program then
// ends after a short settle, so that its peak memory covers a started, drawn window.
class FirstFrameReporter : public QObject
{
public:
    explicit FirstFrameReporter(const StartOptions &options, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    StartOptions m_options;
    bool m_seen = false;
};

} // namespace tarvex::bench
