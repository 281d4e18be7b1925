// The installed tenant country reader.
#include "core/ui/tenant_country_reader.h"

namespace palvik {

namespace {
std::function<std::optional<QString>()> &installed() {
    static std::function<std::optional<QString>()> reader;
    return reader;
}
} // namespace

void setTenantCountryReader(std::function<std::optional<QString>()> reader) {
    installed() = std::move(reader);
}

std::optional<QString> tenantCountryCode() {
    if (!installed()) return std::nullopt;
    return installed()();
}

} // namespace palvik
