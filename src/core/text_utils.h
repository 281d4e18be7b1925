// Small text functions: suggested passwords, masking, a stable colour per name and store names
// without the tenant's name.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace palvik {

// Three groups like "Hoka-bemi-7tus" from the system's secure random source; 14 characters.
QString generateSuggestedPassword();

// The first half (rounded up) as "*": 123456 gives ***456. Texts shorter than 2 stay.
QString obfuscateString(const QString &text);

// One name always gets one colour; transparent for the empty text.
QColor calculateColorFromString(const QString &text);

// Removes the first "<tenant name> " from a store name.
QString formatStoreName(const QString &name);
// The device manager installs the reader of the tenant's name.
void setTenantNameReader(std::function<std::optional<QString>()> reader);

} // namespace palvik
