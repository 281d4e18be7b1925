// IcmpWatch: the terminal link's ping watch, a continuous ICMP echo to the terminal whose
// failures only go to a callback; it never touches the link. SystemIcmpWatch is Linux's
// unprivileged ICMP echo socket.
#pragma once

#include "core/time_source.h"

#include <QHostAddress>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace palvik {

class IcmpWatch {
public:
    using FailureHandler = std::function<void(const QString &)>;

    virtual ~IcmpWatch() = default;
    // Starts echoing to target; each failed echo's text goes to onFailure. Throws AppException
    // when the watch cannot start.
    virtual void start(const QHostAddress &target, FailureHandler onFailure) = 0;
    virtual void stop() = 0;
};

// Makes one watch per connection.
using IcmpWatchFactory = std::function<std::unique_ptr<IcmpWatch>()>;

// One echo a second on an IPv4 ICMP datagram socket (TTL 255), each answered within 2000 ms or
// failed. Linux allows the socket only to the groups in net.ipv4.ping_group_range.
class SystemIcmpWatch final : public IcmpWatch {
public:
    static constexpr qint64 intervalMs = 1000;
    static constexpr qint64 answerWaitMs = 2000;

    SystemIcmpWatch();
    ~SystemIcmpWatch() override;

    void start(const QHostAddress &target, FailureHandler onFailure) override;
    void stop() override;

    int answersReceived() const { return answers_; }

private:
    void sendEcho();
    void readAnswers();

    int fd_ = -1;
    quint32 target_ = 0;
    FailureHandler onFailure_;
    std::unique_ptr<QSocketNotifier> notifier_;
    Timer interval_;
    quint16 sequence_ = 0;
    // Echoes sent and not yet answered, by sequence number.
    std::map<quint16, std::unique_ptr<Timer>> waiting_;
    int answers_ = 0;
};

std::unique_ptr<IcmpWatch> makeSystemIcmpWatch();

} // namespace palvik
