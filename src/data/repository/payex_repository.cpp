// Setting up the card terminal link.
#include "data/repository/payex_repository.h"

#include "core/crash_reporter.h"
#include "http/developer_log.h"

#include <QUrl>

namespace palvik {

PayexBrokerAddressException::PayexBrokerAddressException(const QString &reason)
    : AppException(QStringLiteral("PayexBrokerAddressException"),
                   QStringLiteral("The terminal link's broker address is not usable: ") + reason) {}

PayexBrokerAddress PayexBrokerAddress::parse(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        throw PayexBrokerAddressException(QStringLiteral("no scheme or host"));
    // The user information must hold both parts, "user:password".
    if (url.userName().isEmpty() || !url.userInfo(QUrl::FullyEncoded).contains(QLatin1Char(':')))
        throw PayexBrokerAddressException(QStringLiteral("no user name and password"));
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1Char('/')))
        throw PayexBrokerAddressException(QStringLiteral("no virtual host"));
    // The first segment after the host; an encoded "/" (%2F) belongs to it.
    const QString virtualHost = path.mid(1).section(QLatin1Char('/'), 0, 0);

    PayexBrokerAddress out;
    out.user = url.userName(QUrl::FullyDecoded);
    out.password = url.password(QUrl::FullyDecoded);
    out.host = url.host(QUrl::FullyDecoded);
    out.virtualHost = QUrl::fromPercentEncoding(virtualHost.toUtf8());
    out.port = url.port() != -1 ? url.port() : (url.scheme() == QStringLiteral("amqps") ? 5671 : 5672);
    return out;
}

QCoro::Task<> PayexRepository::setupPayex(QString commandQueueAddress, QString tenantUid, QString terminalIp,
                                          qint64 terminalPort) {
    const PayexBrokerAddress broker = PayexBrokerAddress::parse(commandQueueAddress);
    PayExConfig config{tenantUid,   terminalIp,         terminalPort,
                       broker.host, broker.virtualHost, broker.port,
                       broker.user, broker.password,    QString::fromLatin1(kQueueName)};
    if (payEx_ && config == config_)
        throw AppException(QStringLiteral("LateInitializationError"),
                           QStringLiteral("Field 'payEx' has already been initialized."));
    if (!factory_)
        throw AppException(QStringLiteral("StateError"),
                           QStringLiteral("No terminal link factory installed"));

    const quint64 setup = ++setups_;
    if (payEx_) {
        // Another till's terminal or broker: card payments must not reach the old ones.
        std::unique_ptr<PayEx> old = std::move(payEx_);
        co_await old->disconnect();
        // Kept, not freed: a payment may still be inside one of its calls.
        retired_.push_back(std::move(old));
        if (setup != setups_)
            throw AppException(QStringLiteral("StateError"),
                               QStringLiteral("A later terminal link set-up took over"));
    }
    config_ = config;
    payEx_ = factory_->create(api_, &PayexRepository::handlePayexError,
                              &PayexRepository::handleHeartbeatFailure, std::move(config));
    co_await payEx_->connect();
}

PayEx &PayexRepository::payEx() const {
    if (!payEx_)
        throw AppException(QStringLiteral("LateInitializationError"),
                           QStringLiteral("Field 'payEx' has not been initialized."));
    return *payEx_;
}

void PayexRepository::handlePayexError(const PayExError &error) {
    if (error.type != PayExErrorType::fatal) return;
    reportMessage(error.toString(), CrashLevel::fatal);
}

void PayexRepository::handleHeartbeatFailure(const QString &message) {
    developerLog(QStringLiteral("Payex heartbeat failed: ") + message, QStringLiteral("PayexRepository"));
}

} // namespace palvik
