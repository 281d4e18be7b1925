// The terminal's messages to the backend's callback and its answers back.
#include "payex_connector/pay_ex_callback.h"

#include "api/core_api.h"
#include "api/gen/payex_callback_response.h"
#include "api/gen/payex_callback_schema.h"
#include "payex_connector/terminal.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace palvik {

QCoro::Task<> payExCallback(CoreApi &api, QString tenantUid, QPointer<Terminal> terminal, PayexMessage message) {
    // The payment learns its outcome by polling the backend, not from here: failures end quietly.
    // No co_return inside the try blocks: GCC 12 destroys such a block's locals twice.
    std::optional<PayexMessage> reply;
    try {
        api::PayexCallbackSchema body = api::PayexCallbackSchema::fromJson(message.toJson());
        api::PayexCallbackResponse answer = co_await api.callbackPayex(tenantUid, body);
        if (!answer.message_type.isEmpty())
            reply = PayexMessage{answer.message_type, answer.version, {}, {}, {}};
    } catch (...) {
        reply.reset();
    }
    if (reply && terminal) {
        try {
            co_await terminal->messageSend(*reply);
        } catch (...) {
        }
    }
}

} // namespace palvik
