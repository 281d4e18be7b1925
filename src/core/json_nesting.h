// How deep JSON from outside may nest. Every walk over a parsed tree (copy, compare, dump, the
// log's masking, the developer tools) recurses once per level, so text nested deeper is refused
// where it is read, before any walk meets it.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace palvik {

inline constexpr std::size_t kMaxJsonDepth = 256;

// JSON text or a tree nested deeper than kMaxJsonDepth arrays and objects.
class JsonNestingError : public std::runtime_error {
public:
    JsonNestingError() : std::runtime_error("JSON nested too deeply") {}
};

} // namespace palvik
