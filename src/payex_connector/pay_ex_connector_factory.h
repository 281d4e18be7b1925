// PayExConnectorFactory: makes the run's card terminal link over a real broker and terminal.
#pragma once

#include "data/repository/pay_ex.h"
#include "payex_connector/icmp_watch.h"

namespace palvik {

class PayExConnectorFactory final : public PayExFactory {
public:
    // The broker port without TLS (every other is TLS) and the terminal's ping watch; tests set both.
    explicit PayExConnectorFactory(qint64 plainBrokerPort = 5672, IcmpWatchFactory makeWatch = makeSystemIcmpWatch)
        : plainBrokerPort_(plainBrokerPort), makeWatch_(std::move(makeWatch)) {}

    std::unique_ptr<PayEx> create(CoreApi &api, ErrorHandler onError, HeartbeatFailureHandler onHeartbeatFailure,
                                  PayExConfig config) override;

private:
    qint64 plainBrokerPort_;
    IcmpWatchFactory makeWatch_;
};

} // namespace palvik
