// Wrapped: the argument of a copy operation that sets a field which may be set to nothing.
// One holder for the whole code base: state copies and the schema records' copies take it alike.
#pragma once

#include <optional>
#include <utility>

namespace palvik {

// Passing a holder sets the field to the held value, also when that value is nothing; passing
// no holder (an empty std::optional<Wrapped<T>>) leaves the field as it was.
template <typename T> struct Wrapped {
    std::optional<T> value;

    bool operator==(const Wrapped &) const = default;
};

template <typename T> Wrapped<T> wrapped(std::optional<T> value) { return Wrapped<T>{std::move(value)}; }

// Applies the copy convention: an absent argument keeps the field, a Wrapped replaces it.
template <typename T>
std::optional<T> applyWrapped(const std::optional<T> &field, const std::optional<Wrapped<T>> &argument) {
    return argument ? argument->value : field;
}

} // namespace palvik
