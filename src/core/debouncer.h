// Debouncers: run an action only after input has been quiet for a set time.
#pragma once

#include "core/time_source.h"

#include <functional>

namespace palvik {

class Debouncer {
public:
    explicit Debouncer(int delayMs) : delayMs_(delayMs) {}

    // Restarts the delay; only the last action given within it runs.
    void run(std::function<void()> action);
    void cancel();
    bool isRunning() const { return timer_.isActive(); }
    int delayMs() const { return delayMs_; }

private:
    int delayMs_;
    Timer timer_;
};

class SearchDebouncer : public Debouncer {
public:
    SearchDebouncer() : Debouncer(200) {}
};

class CustomDebouncer : public Debouncer {
public:
    explicit CustomDebouncer(int delayMs) : Debouncer(delayMs) {}
};

} // namespace palvik
