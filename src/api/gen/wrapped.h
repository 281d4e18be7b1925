// Wrapped: the holder that the copy operations of schema records take for a field that may be
// set to nothing. The schema library's own type, apart from the client's holder of the same name.
#pragma once

#include <optional>
#include <utility>

namespace palvik::api {

// Passing a holder sets the field to the held value, also when that value is nothing.
template <typename T> struct Wrapped {
    std::optional<T> value;

    bool operator==(const Wrapped &) const = default;
};

template <typename T> Wrapped<T> wrapped(std::optional<T> value) { return Wrapped<T>{std::move(value)}; }

} // namespace palvik::api
