// Letting what is already queued run, with no real time passing: posted events, zero-time timers
// and deferred deletes. For checks that something did not happen in reply to an input.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace palvik::test {

inline void runQueuedEvents(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace palvik::test
