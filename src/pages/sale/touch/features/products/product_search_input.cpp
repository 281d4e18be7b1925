// ProductSearchInput::parse.
#include "pages/sale/touch/features/products/product_search_input.h"

#include <QRegularExpression>

namespace palvik {

ProductSearchInput ProductSearchInput::parse(const QString &text) {
    // ASCII digits only; "." stops at a line break and \z is the very end (no trailing newline).
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)\\*(.+)\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return {text, std::nullopt};
    bool ok = false;
    const qint64 quantity = match.captured(1).toLongLong(&ok);
    if (!ok || quantity < 1) return {text, std::nullopt};
    return {match.captured(2), quantity};
}

} // namespace palvik
