// The environments' table.
#include "api/api_settings.h"

namespace palvik {

namespace {
ApiSettings &installed() {
    static ApiSettings settings = ApiSettings::defaults();
    return settings;
}
} // namespace

ApiSettings ApiSettings::defaults() {
    return ApiSettings{
        QStringLiteral("a902fef0-b2cb-440b-b613-7ff69557eb6b"),
        QStringLiteral("https://core.palvik.app"),
        QStringLiteral("https://core.stage.palvik.app"),
        QStringLiteral("http://localhost:3010/vx"),
        QStringLiteral("https://brenmark-fi.core.palvik.app"),
        QStringLiteral("https://brenmark-no.core.palvik.app"),
        QStringLiteral("https://brenmark-dk.core.palvik.app"),
        QStringLiteral("https://brenmark-se.core.palvik.app"),
    };
}

const ApiSettings &ApiSettings::current() { return installed(); }

void ApiSettings::install(ApiSettings settings) { installed() = std::move(settings); }

} // namespace palvik
