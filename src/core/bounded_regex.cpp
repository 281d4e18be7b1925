// Bounded matching of outside patterns: PCRE2's start-of-pattern limits (which can only lower the
// engine's limits, never raise them) plus a cap on the length of the text.
#include "core/bounded_regex.h"

#include <QRegularExpression>

namespace palvik {

namespace {

// Backtracking steps per start position, backtracking depth and heap (KiB) per match. The empty
// group ends the start-of-pattern options, so a pattern's own (*LIMIT_...) fails to compile
// instead of setting the limits again.
constexpr auto limits = "(*LIMIT_MATCH=20000)(*LIMIT_DEPTH=2000)(*LIMIT_HEAP=4096)(?:)";

} // namespace

bool boundedRegexHasMatch(const QString &pattern, const QString &text) {
    if (text.size() > boundedRegexMaxSubjectLength) return false;
    const QRegularExpression re(QLatin1String(limits) + pattern,
                                QRegularExpression::UseUnicodePropertiesOption);
    if (!re.isValid()) return false;
    // A match that hits a limit ends without a match, like one that found none.
    return re.match(text).hasMatch();
}

} // namespace palvik
