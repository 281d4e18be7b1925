// The tenant's country code as the kit reads it (the phone input's fallback country), through
// a reader that the device manager installs at start.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace palvik {

// Without a reader, or while it gives none, there is no tenant country.
void setTenantCountryReader(std::function<std::optional<QString>()> reader);
std::optional<QString> tenantCountryCode();

} // namespace palvik
