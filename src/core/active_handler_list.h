// ActiveHandlerList: the handlers mounted for a process-wide request channel, in the order they
// registered; only the most recently registered one that still lives serves requests.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <algorithm>

namespace palvik {

class ActiveHandlerList {
public:
    // Registering again moves the handler to the end.
    void add(QObject *handler) {
        remove(handler);
        handlers_.append(handler);
    }
    void remove(QObject *handler) {
        handlers_.removeIf([handler](const QPointer<QObject> &h) { return !h || h == handler; });
    }
    bool isActive(const QObject *handler) const {
        for (auto it = handlers_.crbegin(); it != handlers_.crend(); ++it)
            if (*it) return *it == handler;
        return false;
    }
    bool hasAny() const {
        return std::any_of(handlers_.cbegin(), handlers_.cend(), [](const QPointer<QObject> &h) { return !h.isNull(); });
    }

private:
    QList<QPointer<QObject>> handlers_;
};

} // namespace palvik
