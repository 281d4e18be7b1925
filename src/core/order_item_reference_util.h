// OrderItemReferenceUtil: the rule language of the reference that some products ask for when they
// are added to an order or a service case: named kinds, simple length rules and custom patterns.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

enum class OrderItemReferenceTypeEnum {
    none,
    phone,
    email,
    notEmpty,
    numbersOnly,
    lettersOnly,
    alphanumeric,
    custom
};

struct ParsedOrderItemReference {
    OrderItemReferenceTypeEnum type = OrderItemReferenceTypeEnum::none;
    std::optional<int> minLength;
    std::optional<int> maxLength;
    // Only for custom rules.
    std::optional<QString> pattern;
    bool operator==(const ParsedOrderItemReference &) const = default;
};

class OrderItemReferenceUtil {
public:
    static ParsedOrderItemReference parseReference(const QString &rule);
    // Custom patterns come from the backend and are matched with a bound on effort: a pattern
    // that does not compile or gives up, and a text too long to search, do not match.
    static bool validateReference(const QString &text, const ParsedOrderItemReference &parsed);
};

} // namespace palvik
