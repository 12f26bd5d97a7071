/*
 * Scales each duration by `scale`, rounded to whole milliseconds, then pause sleeps the thread and
 * wait keeps events running; a scaled value of zero or less does nothing.
 */
#include "links/link_pacing.h"

#include "shell/shell_open.h"

#include <QThread>

#include <cmath>

namespace {

// lround rounds halves away from zero, so scale 0.5 of 5 ms gives 3 ms and scale 0 always gives 0.
int scaled(double scale, int milliseconds)
{
    return static_cast<int>(std::lround(scale * milliseconds));
}

} // namespace

void LinkPacing::pause(int milliseconds) const
{
    const int ms = scaled(scale, milliseconds);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void LinkPacing::wait(int milliseconds) const
{
    const int ms = scaled(scale, milliseconds);
    if (ms > 0)
        waitProcessingEvents(ms);
}
