// Cubit<State>: a state holder with an immutable state. emit() drops a state equal to the
// current one and anything after close(), so late results of a closed screen vanish.
// findAbove<T>: the nearest holder of a type provided above an object.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace palvik {

class CubitBase : public QObject {
    Q_OBJECT
public:
    explicit CubitBase(QObject *parent = nullptr);
    ~CubitBase() override;

    bool isClosed() const { return closed_; }
    // Closing twice is harmless; a closed holder keeps its last state.
    void close();

Q_SIGNALS:
    // The state was replaced.
    void changed();
    void closed();

protected:
    bool closed_ = false;
};

template <typename State>
class Cubit : public CubitBase {
public:
    using StateType = State;
    using Listener = std::function<void(const State &previous, const State &current)>;

    explicit Cubit(State initial, QObject *parent = nullptr)
        : CubitBase(parent), state_(std::move(initial)) {}

    const State &state() const { return state_; }

    void emit(State next) {
        if (closed_ || next == state_) return;
        State previous = std::exchange(state_, std::move(next));
        const State current = state_; // a listener may emit again
        auto snapshot = listeners_;
        for (const auto &entry : snapshot) {
            if (entry->removed) continue;
            if (entry->hasContext && !entry->context) continue;
            entry->fn(previous, current);
        }
        Q_EMIT changed();
    }

    // Listeners see the value once, and the holder ends where it was.
    void pulseEmit(State value) {
        State remembered = state_;
        emit(std::move(value));
        emit(std::move(remembered));
    }

    // Calls fn(previous, current) for every new state, until context is destroyed or the id
    // is passed to unlisten(). A null context listens for the holder's lifetime.
    int listen(QObject *context, Listener fn) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->context = context;
        entry->hasContext = context != nullptr;
        entry->fn = std::move(fn);
        listeners_.push_back(entry);
        return entry->id;
    }

    void unlisten(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                listeners_.erase(it);
                return;
            }
        }
    }

private:
    struct Entry {
        int id = 0;
        QPointer<QObject> context;
        bool hasContext = false;
        bool removed = false;
        Listener fn;
    };
    State state_;
    std::vector<std::shared_ptr<Entry>> listeners_;
    int lastId_ = 0;
};

// The nearest T provided above object: object itself, or a child of object or of one of its
// QObject ancestors, nearest first; nullptr when there is none. Holders are provided by being
// made a child of (or being) the object whose subtree they serve.
template <typename T>
T *findAbove(const QObject *object) {
    for (QObject *o = const_cast<QObject *>(object); o; o = o->parent()) {
        if (auto *found = dynamic_cast<T *>(o)) return found;
        for (QObject *child : o->children())
            if (auto *found = dynamic_cast<T *>(child)) return found;
    }
    return nullptr;
}

} // namespace palvik
