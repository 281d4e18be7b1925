// The abort trigger.
#include "http/abort_trigger.h"

namespace palvik {

AbortTrigger::AbortTrigger() : state_(std::make_shared<State>()) {}

void AbortTrigger::abort() {
    if (state_->aborted) return;
    state_->aborted = true;
    // One at a time: a callback may remove others (a transfer it ends may drop its neighbours).
    auto state = state_;
    while (!state->callbacks.empty()) {
        auto callback = std::move(state->callbacks.begin()->second);
        state->callbacks.erase(state->callbacks.begin());
        callback();
    }
}

bool AbortTrigger::isAborted() const { return state_->aborted; }

AbortTrigger::CallbackId AbortTrigger::onAbort(std::function<void()> callback) {
    const CallbackId id = ++state_->lastId;
    if (state_->aborted) {
        callback();
        return id;
    }
    state_->callbacks.emplace(id, std::move(callback));
    return id;
}

void AbortTrigger::removeCallback(CallbackId id) { state_->callbacks.erase(id); }

} // namespace palvik
