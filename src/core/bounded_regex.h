// Matching of regular expressions that come from outside (the backend), with a bound on effort.
#pragma once

#include <QString>

namespace palvik {

// Longer texts are not searched: the reference fields that these patterns check are short.
inline constexpr qsizetype boundedRegexMaxSubjectLength = 1024;

// True when the pattern finds a match anywhere in the text. The engine's own backtracking limits
// are lowered for the pattern, so a pattern that backtracks without end gives up quickly; giving
// up, a pattern that does not compile and a text longer than the bound all read as no match.
// Character classes (\s, \d, \w) are Unicode-aware, so a no-break space is white space.
bool boundedRegexHasMatch(const QString &pattern, const QString &text);

} // namespace palvik
