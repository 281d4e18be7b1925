// The debouncer's timer handling.
#include "core/debouncer.h"

namespace palvik {

void Debouncer::run(std::function<void()> action) { timer_.start(delayMs_, std::move(action)); }

void Debouncer::cancel() { timer_.stop(); }

} // namespace palvik
