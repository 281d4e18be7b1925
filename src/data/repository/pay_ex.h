// PayEx: the card terminal link as the repositories see it (a broker queue consumer and a TCP
// link to the terminal), with its configuration, its errors and the factory that makes it. The
// link itself is built by the terminal link code above this layer.
#pragma once

#include "core/app_exception.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

enum class PayExErrorType { fatal, warning, notice };

struct PayExError {
    PayExErrorType type = PayExErrorType::notice;
    QString message;
    // The failure's own text or the unreadable frame.
    std::optional<QString> data;
    std::optional<QString> stackTrace;

    // "PayExError: <message> | PayExErrorType: PayExErrorType.<type> | Data: <data> | StackTrace:
    // <trace>", an absent value written "null".
    QString toString() const;

    bool operator==(const PayExError &) const = default;
};

// The terminal side of the link could not be connected; carries the link's error.
class PayExTerminalConnectionFailedException : public AppException {
public:
    explicit PayExTerminalConnectionFailedException(PayExError error);
    const PayExError &error() const { return error_; }

private:
    PayExError error_;
};

// The link's queue on the broker could not be made; carries the link's error.
class PayExMessageQueCreateFailedException : public AppException {
public:
    explicit PayExMessageQueCreateFailedException(PayExError error);
    const PayExError &error() const { return error_; }

private:
    PayExError error_;
};

// No text form on purpose: it holds the broker credentials.
struct PayExConfig {
    QString tenantUid;
    QString terminalIp;
    qint64 terminalPort = 0;
    QString brokerHost;
    QString virtualHost;
    qint64 brokerPort = 0;
    QString brokerUser;
    QString brokerPassword;
    QString queueName;

    bool operator==(const PayExConfig &) const = default;
};

class PayEx {
public:
    virtual ~PayEx() = default;
    // The terminal first, then the queue; completes when both are up.
    virtual QCoro::Task<> connect() = 0;
    virtual QCoro::Task<> reconnection() = 0;
    virtual QCoro::Task<> disconnect() = 0;
};

class PayExFactory {
public:
    using ErrorHandler = std::function<void(const PayExError &)>;
    using HeartbeatFailureHandler = std::function<void(const QString &)>;

    virtual ~PayExFactory() = default;
    // Opens nothing.
    virtual std::unique_ptr<PayEx> create(CoreApi &api, ErrorHandler onError,
                                          HeartbeatFailureHandler onHeartbeatFailure, PayExConfig config) = 0;
};

} // namespace palvik
