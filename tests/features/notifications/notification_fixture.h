// The notification screens over the in-process stand-in: the order screens' fixture (device,
// scope, shown window) with the notification requests the stand-in got.
#pragma once

#include "features/orders/order_search_fixture.h"

namespace palvik::test {

class NotificationScreensFixture : public OrderScreensFixture {
protected:
    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    bool waitForRequests(const QByteArray &method, const QString &pathEnd, int count, int ms = 5000) {
        return QTest::qWaitFor([&] { return requestsTo(method, pathEnd).size() >= count; }, ms);
    }
    template <typename T> T *waitForInTopRoute(const char *objectName = nullptr, int ms = 5000) {
        T *found = nullptr;
        QTest::qWaitFor(
            [&] {
                Route *r = topRoute();
                if (!r) return false;
                found = objectName ? r->content()->findChild<T *>(QString::fromLatin1(objectName))
                                   : r->content()->findChild<T *>();
                if (!found) found = qobject_cast<T *>(r->content());
                return found != nullptr;
            },
            ms);
        return found;
    }
};

} // namespace palvik::test
