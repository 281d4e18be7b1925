// ProductSearchInput: a text submitted in the touch product search, read as an optional quantity
// before "*" and the text to search for ("3*ABC123" asks for three units of ABC123).
#pragma once

#include <QString>
#include <optional>

namespace palvik {

struct ProductSearchInput {
    QString text;
    // Whole units, at least 1 when present.
    std::optional<qint64> quantity;

    bool operator==(const ProductSearchInput &) const = default;

    // A quantity too large for 64 bits or below 1 leaves the whole text as the search text.
    static ProductSearchInput parse(const QString &text);
};

} // namespace palvik
