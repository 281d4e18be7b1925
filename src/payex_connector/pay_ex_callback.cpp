// The terminal's messages to the backend's callback and its answers back.
#include "payex_connector/pay_ex_callback.h"

#include "api/core_api.h"
#include "api/gen/payex_callback_response.h"
#include "api/gen/payex_callback_schema.h"
#include "payex_connector/terminal.h"

#include <nlohmann/json.hpp>

namespace palvik {

QCoro::Task<> payExCallback(CoreApi &api, QString tenantUid, QPointer<Terminal> terminal, PayexMessage message) {
    try {
        const api::PayexCallbackSchema body = api::PayexCallbackSchema::fromJson(message.toJson());
        const api::PayexCallbackResponse answer = co_await api.callbackPayex(tenantUid, body);
        if (answer.message_type.isEmpty() || !terminal) co_return;
        co_await terminal->messageSend(PayexMessage{answer.message_type, answer.version, {}, {}, {}});
    } catch (...) {
        // The payment learns its outcome by polling the backend, not from here.
    }
}

} // namespace palvik
