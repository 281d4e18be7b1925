// Reading, writing and framing the terminal message.
#include "payex_connector/payex_message.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace palvik {

namespace {

std::optional<api::JsonObject> objectOrNull(const api::Json &json, const char *key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (!it->is_object())
        throw FormatException(QStringLiteral("The terminal message's \"%1\" is no object").arg(QLatin1String(key)));
    return api::JsonObject(*it);
}

api::Json jsonOf(const std::optional<api::JsonObject> &value) {
    return value ? value->json() : api::Json(nullptr);
}

} // namespace

PayexMessage PayexMessage::fromJson(const api::Json &json) {
    if (!json.is_object()) throw FormatException(QStringLiteral("The terminal message is no JSON object"));
    const auto type = json.find("message_type");
    if (type == json.end() || !type->is_string())
        throw FormatException(QStringLiteral("The terminal message's \"message_type\" is no string"));
    const auto version = json.find("version");
    // An unsigned value above the signed range is no version either.
    if (version == json.end() || !version->is_number_integer() ||
        (version->is_number_unsigned() && version->get<quint64>() > quint64(std::numeric_limits<qint64>::max())))
        throw FormatException(QStringLiteral("The terminal message's \"version\" is no integer"));

    PayexMessage message;
    message.messageType = QString::fromStdString(type->get<std::string>());
    message.version = version->get<qint64>();
    message.data = objectOrNull(json, "data");
    message.receipt = objectOrNull(json, "receipt");
    message.receiptStrings = objectOrNull(json, "receipt_strings");
    return message;
}

api::Json PayexMessage::toJson() const {
    api::Json json = api::Json::object();
    json["message_type"] = messageType.toStdString();
    json["version"] = version;
    json["data"] = jsonOf(data);
    json["receipt"] = jsonOf(receipt);
    json["receipt_strings"] = jsonOf(receiptStrings);
    return json;
}

std::optional<QByteArray> PayexMessage::toTerminalPayload() const {
    const QString text = QString::fromStdString(toJson().dump());
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return std::nullopt;
    // One byte per character, so the count of characters is the count of bytes.
    return QByteArray::number(text.size()) + '\n' + text.toLatin1();
}

PayexMessage PayexMessage::pong() { return PayexMessage{QStringLiteral("pong"), 1, {}, {}, {}}; }

} // namespace palvik
