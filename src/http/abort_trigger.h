// AbortTrigger: fired by the caller to abort the requests made with it; RequestOptions carries
// it to the request factory. C++ has no scope that follows work across its waits, so the
// trigger travels explicitly with each call, and requests that middlewares send on their own
// never get it.
#pragma once

#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace palvik {

class AbortTrigger {
public:
    using CallbackId = quint64;

    // A new trigger that has not fired.
    AbortTrigger();

    // Fires once; later calls do nothing. Callbacks run in the order they were added.
    void abort();
    bool isAborted() const;

    // Runs when the trigger fires (at once when it has fired already).
    CallbackId onAbort(std::function<void()> callback);
    void removeCallback(CallbackId id);

    bool operator==(const AbortTrigger &other) const { return state_ == other.state_; }

private:
    struct State {
        bool aborted = false;
        CallbackId lastId = 0;
        std::map<CallbackId, std::function<void()>> callbacks;
    };
    std::shared_ptr<State> state_;
};

struct RequestOptions {
    // Aborts the request when fired before its answer has been read completely.
    std::optional<AbortTrigger> abortTrigger;

    static RequestOptions abortableBy(AbortTrigger trigger) { return RequestOptions{std::move(trigger)}; }
    // What middlewares send their own requests with: never aborted by the caller's trigger.
    static RequestOptions shielded() { return {}; }
};

} // namespace palvik
