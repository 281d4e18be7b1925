// PayexMessage: the one message shape of the card terminal link, as the terminal, the broker's
// commands and the backend's callback carry it, and the frame it goes to the terminal in.
#pragma once

#include "api/gen/schema_runtime.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace palvik {

struct PayexMessage {
    QString messageType;
    qint64 version = 0;
    std::optional<api::JsonObject> data;
    std::optional<api::JsonObject> receipt;
    std::optional<api::JsonObject> receiptStrings;

    // "message_type" a string and "version" an integer; "data", "receipt" and "receipt_strings"
    // each an object, null or missing; other keys ignored. Throws FormatException otherwise.
    static PayexMessage fromJson(const api::Json &json);
    // All five keys in order, null for an absent value.
    api::Json toJson() const;

    // The decimal length of the compact JSON, a line feed and the JSON, one Latin-1 byte per
    // character and nothing after it; none when a character lies outside Latin-1.
    std::optional<QByteArray> toTerminalPayload() const;

    // The link's own answer to the terminal's "ping".
    static PayexMessage pong();

    bool operator==(const PayexMessage &) const = default;
};

} // namespace palvik
