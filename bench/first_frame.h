#pragma once

#include <QObject>

namespace tarvex::bench {

// Watches the program's first paint. Once that frame has been painted and handed to the display,
// prints "first-frame <monotonic nanoseconds>" on stdout. Unless told to stay, the program then
// ends after a short settle, so that its peak memory covers a started, drawn window.
class FirstFrameReporter : public QObject
{
public:
    explicit FirstFrameReporter(bool stay, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    bool m_stay = false;
    bool m_seen = false;
};

// True when the program was started with the single argument "stay".
bool stayRequested(int argc, char *argv[]);

} // namespace tarvex::bench
