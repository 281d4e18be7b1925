// EmptyNavigatorObserver: counts the routes of the root route host and reports to crash
// reporting when the last one left and nothing came back in the same frame.
#pragma once

#include <QObject>
#include <QPointer>

namespace palvik {

class RouteHost;

class EmptyNavigatorObserver : public QObject {
    Q_OBJECT
public:
    explicit EmptyNavigatorObserver(QObject *parent = nullptr);

    // Follows the host's push, pop and removal reports; replacements are not reported, so
    // they leave the count alone.
    void attach(RouteHost *host);
    void didPush();
    void didLeave(const QString &routeName);
    int count() const { return count_; }

private:
    int count_ = 0;
    QPointer<RouteHost> host_;
};

} // namespace palvik
