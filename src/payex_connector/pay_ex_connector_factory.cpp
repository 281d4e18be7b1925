// Making the card terminal link.
#include "payex_connector/pay_ex_connector_factory.h"

#include "payex_connector/pay_ex.h"

namespace palvik {

std::unique_ptr<PayEx> PayExConnectorFactory::create(CoreApi &api, ErrorHandler onError,
                                                     HeartbeatFailureHandler onHeartbeatFailure, PayExConfig config) {
    return std::make_unique<PayExConnector>(api, std::move(onError), std::move(onHeartbeatFailure), std::move(config),
                                            plainBrokerPort_, makeWatch_);
}

} // namespace palvik
