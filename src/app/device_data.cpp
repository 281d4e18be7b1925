// The device record's derived values and its JSON form.
#include "app/device_data.h"

#include "core/app_exception.h"
#include "core/time_source.h"
#include "http/developer_log.h"

#include <QStringList>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace palvik {

using Json = nlohmann::ordered_json;

namespace {

std::string utf8(const QString &s) { return s.toStdString(); }
QString text(const std::string &s) { return QString::fromStdString(s); }

// Readers that name the key of a fault, never the value found there.
const Json *member(const Json &object, const char *key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString readText(const Json &object, const char *key, const QString &fallback = {}) {
    const Json *value = member(object, key);
    if (!value) return fallback;
    if (!value->is_string()) throw TypeError(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return text(value->get<std::string>());
}

std::optional<QString> readNullableText(const Json &object, const char *key) {
    const Json *value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) throw TypeError(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return text(value->get<std::string>());
}

bool readBool(const Json &object, const char *key) {
    const Json *value = member(object, key);
    if (!value) return false;
    if (!value->is_boolean())
        throw TypeError(QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key)));
    return value->get<bool>();
}

EnvironmentENUM readEnvironment(const Json &object) {
    const QString name = readText(object, "environment", QStringLiteral("unknown"));
    for (const EnvironmentENUM e : enumMembers<EnvironmentENUM>())
        if (enumName(e) == name) return e;
    throw FormatException(QStringLiteral("\"environment\" is not a known environment"));
}

LastUsedData readLastUsed(const Json &link) {
    const Json *value = member(link, "lastUsed");
    if (!value) return {};
    if (!value->is_object()) throw TypeError(QStringLiteral("\"lastUsed\" is not an object"));
    LastUsedData lastUsed;
    if (const auto label = readNullableText(*value, "productLabelType")) {
        for (const api::LabelTypeENUM type : api::enumMembers<api::LabelTypeENUM>())
            if (api::enumJsonValue(type) == *label) lastUsed.productLabelType = type;
    }
    lastUsed.downloadDirectoryPath = readNullableText(*value, "downloadDirectoryPath");
    return lastUsed;
}

DeviceOnboardingData readLink(const Json &link) {
    if (!link.is_object()) throw TypeError(QStringLiteral("A device link is not an object"));
    DeviceOnboardingData d;
    d.onboardingUid = readText(link, "onboardingUid");
    d.tenantUid = readText(link, "tenantUid");
    d.tenantName = readText(link, "tenantName");
    d.storeUid = readText(link, "storeUid");
    d.storeName = readText(link, "storeName");
    d.tillUid = readText(link, "tillUid");
    d.tillName = readText(link, "tillName");
    d.tillNumber = readText(link, "tillNumber");
    d.deviceToken = readText(link, "deviceToken");
    d.deviceName = readText(link, "deviceName");
    d.deviceIdentifier = readText(link, "deviceIdentifier");
    // Older records had no refresh token of their own: the identifier served as one.
    d.deviceRefreshToken = readText(link, "deviceRefreshToken", d.deviceIdentifier);
    d.environmentUrl = readText(link, "environmentUrl");
    d.environmentVersion = readText(link, "environmentVersion");
    d.apiVersion = readText(link, "apiVersion");
    d.environment = readEnvironment(link);
    d.touchMode = readBool(link, "touchMode");
    if (member(link, "createdAt")) {
        const auto created = DateTime::parseIso8601(readText(link, "createdAt"));
        if (!created) throw FormatException(QStringLiteral("\"createdAt\" is not an ISO 8601 date"));
        d.createdAt = created->toLocal();
    } else {
        d.createdAt = TimeSource::current().now();
    }
    d.lastUsed = readLastUsed(link);
    return d;
}

Json writeLink(const DeviceOnboardingData &d) {
    Json lastUsed = Json::object();
    lastUsed["productLabelType"] =
        d.lastUsed.productLabelType ? Json(utf8(*api::enumJsonValue(*d.lastUsed.productLabelType))) : Json();
    lastUsed["downloadDirectoryPath"] =
        d.lastUsed.downloadDirectoryPath ? Json(utf8(*d.lastUsed.downloadDirectoryPath)) : Json();
    Json link = Json::object();
    link["onboardingUid"] = utf8(d.onboardingUid);
    link["tenantUid"] = utf8(d.tenantUid);
    link["tenantName"] = utf8(d.tenantName);
    link["storeUid"] = utf8(d.storeUid);
    link["storeName"] = utf8(d.storeName);
    link["tillUid"] = utf8(d.tillUid);
    link["tillName"] = utf8(d.tillName);
    link["tillNumber"] = utf8(d.tillNumber);
    link["deviceToken"] = utf8(d.deviceToken);
    link["deviceRefreshToken"] = utf8(d.deviceRefreshToken);
    link["deviceName"] = utf8(d.deviceName);
    link["deviceIdentifier"] = utf8(d.deviceIdentifier);
    link["environmentUrl"] = utf8(d.environmentUrl);
    link["environmentVersion"] = utf8(d.environmentVersion);
    link["apiVersion"] = utf8(d.apiVersion);
    link["environment"] = utf8(enumName(d.environment));
    link["touchMode"] = d.touchMode;
    link["createdAt"] = utf8(d.createdAt.toLocal().toIso8601());
    link["lastUsed"] = std::move(lastUsed);
    return link;
}

} // namespace

QString createOnboardingUid() {
    return QString::number(TimeSource::current().nowUtc().millisecondsSinceEpoch());
}

DeviceOnboardingData DeviceOnboardingData::create(QString uid) {
    DeviceOnboardingData d;
    d.onboardingUid = std::move(uid);
    d.createdAt = TimeSource::current().now();
    return d;
}

QString DeviceOnboardingData::logText() const {
    return QStringLiteral(
               "DeviceOnboardingData(onboardingUid: %1, tenant: %2, store: %3, till: %4, environment: %5)")
        .arg(onboardingUid, tenantName, storeName, tillName, enumName(environment));
}

DeviceData DeviceData::empty(QString appVersion) {
    DeviceData data;
    data.currentOnboardingUid = createOnboardingUid();
    data.deviceOnboardingDataList = {DeviceOnboardingData::create(data.currentOnboardingUid)};
    data.appVersion = std::move(appVersion);
    return data;
}

DeviceOnboardingData DeviceData::currentOnboardingData() const {
    for (const auto &link : deviceOnboardingDataList)
        if (link.onboardingUid == currentOnboardingUid) return link;
    QStringList uids;
    for (const auto &link : deviceOnboardingDataList)
        uids << link.onboardingUid;
    developerLog(QStringLiteral("Error: Could not find onboarding data for UID: %1\nAvailable UIDs: [%2]")
                     .arg(currentOnboardingUid, uids.join(QStringLiteral(", "))),
                 QStringLiteral("DeviceData"));
    return DeviceOnboardingData::create(currentOnboardingUid);
}

bool DeviceData::hasValidOnboardingData() const {
    return std::any_of(deviceOnboardingDataList.begin(), deviceOnboardingDataList.end(),
                       [](const DeviceOnboardingData &link) { return link.isValid(); });
}

DeviceData DeviceData::copyWithNewOnboardingData(const DeviceOnboardingData &link) const {
    DeviceData copy = *this;
    copy.deviceOnboardingDataList.append(link);
    return copy;
}

QString DeviceData::toJsonText() const {
    Json links = Json::array();
    for (const auto &link : deviceOnboardingDataList)
        links.push_back(writeLink(link));
    Json record = Json::object();
    record["currentOnboardingUid"] = utf8(currentOnboardingUid);
    record["deviceOnboardingDataList"] = std::move(links);
    record["accessToken"] = utf8(accessToken);
    record["labFeaturesEnabled"] = labFeaturesEnabled;
    record["appVersion"] = utf8(appVersion);
    return text(record.dump());
}

DeviceData DeviceData::fromJsonText(const QString &jsonText) {
    const std::string bytes = utf8(jsonText);
    Json record;
    try {
        record = Json::parse(bytes);
    } catch (const nlohmann::json::parse_error &e) {
        throw FormatException(QStringLiteral("The device record is not valid JSON: %1")
                                  .arg(jsonFaultPlace(e.byte, qsizetype(bytes.size()))));
    }
    if (!record.is_object()) throw TypeError(QStringLiteral("The device record is not a JSON object"));
    DeviceData data;
    data.currentOnboardingUid = readText(record, "currentOnboardingUid");
    if (const Json *links = member(record, "deviceOnboardingDataList")) {
        if (!links->is_array()) throw TypeError(QStringLiteral("\"deviceOnboardingDataList\" is not a list"));
        for (const Json &link : *links)
            data.deviceOnboardingDataList.append(readLink(link));
    }
    data.accessToken = readText(record, "accessToken");
    data.labFeaturesEnabled = readBool(record, "labFeaturesEnabled");
    data.appVersion = readText(record, "appVersion");
    return data;
}

DeviceData DeviceData::withSecretsMapped(const std::function<QString(const QString &)> &map) const {
    DeviceData copy = *this;
    copy.accessToken = map(accessToken);
    for (auto &link : copy.deviceOnboardingDataList) {
        link.deviceToken = map(link.deviceToken);
        link.deviceRefreshToken = map(link.deviceRefreshToken);
        link.deviceIdentifier = map(link.deviceIdentifier);
    }
    return copy;
}

} // namespace palvik
