// PayexRepository: sets up the card terminal link once per run, from the till's broker address
// and terminal address, and keeps it for the payment processing.
#pragma once

#include "core/app_exception.h"
#include "data/repository/pay_ex.h"

#include <QString>
#include <memory>
#include <vector>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

// A broker address that is no AMQP address with user, password, host and virtual host. The
// message never holds the address: it carries the credentials.
class PayexBrokerAddressException : public AppException {
public:
    explicit PayexBrokerAddressException(const QString &reason);
};

// The broker part of the link's configuration, read from the till's "PAYEX_COMMAND_QUEUE".
struct PayexBrokerAddress {
    QString user;
    QString password;
    QString host;
    QString virtualHost;
    qint64 port = 0;

    // User, password and virtual host percent-decoded; the port as written, else 5671 for
    // "amqps" and 5672 otherwise. Throws PayexBrokerAddressException.
    static PayexBrokerAddress parse(const QString &address);

    bool operator==(const PayexBrokerAddress &) const = default;
};

class PayexRepository {
public:
    static constexpr const char *kQueueName = "payex-messages";

    PayexRepository(CoreApi &api, std::shared_ptr<PayExFactory> factory)
        : api_(api), factory_(std::move(factory)) {}

    // Creates the link, keeps it, and connects it. A connection failure reaches the caller and
    // the link stays kept; a bad address keeps none. A second set-up with the same configuration
    // fails; one with another disconnects the old link first and keeps the new one.
    QCoro::Task<> setupPayex(QString commandQueueAddress, QString tenantUid, QString terminalIp,
                             qint64 terminalPort);

    bool hasPayEx() const { return payEx_ != nullptr; }
    // Throws while no link is set up.
    PayEx &payEx() const;

    // The link's callbacks: a fatal error is one crash message of level fatal with the error's
    // text form (warnings and notices are dropped); a heartbeat failure is one development-log line.
    static void handlePayexError(const PayExError &error);
    static void handleHeartbeatFailure(const QString &message);

private:
    CoreApi &api_;
    std::shared_ptr<PayExFactory> factory_;
    std::unique_ptr<PayEx> payEx_;
    PayExConfig config_;
    // Links replaced by a later set-up, disconnected.
    std::vector<std::unique_ptr<PayEx>> retired_;
    quint64 setups_ = 0;
};

} // namespace palvik
