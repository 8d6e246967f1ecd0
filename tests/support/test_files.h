#pragma once

// A private temporary folder, whole-file reads and writes, and running the
// queued events of the offscreen application.
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace pimbrel::test {

// Runs queued events (posted functions, deferred deletes) without waiting
// for timers.
inline void process_events()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pimbrel::test
