// What the client models share for value equality: a model lists its compared fields in
// fields() (a std::tie, in declared order), and equality and hash both follow that list, so
// equal models hash alike.
// A model's fields() and its qHash are templates (`template <int = 0>`, and a hidden friend
// taking `std::same_as<Model>` and a seed without default, so that Qt's own qHash(T, seed) for
// types with a one-argument qHash does not compete), so they are instantiated only where a
// model is hashed or compared through them. Plain inline members would instantiate the tuple and the whole hash in
// every file that includes the model's header, which made each such file seconds slower.
#pragma once

#include <QHashFunctions>
#include <QList>
#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace palvik {

template <typename T>
concept ModelValue = requires(const T &model) {
    model.fields();
};

template <typename T> size_t hashField(const T &value, size_t seed);
template <typename T> size_t hashField(const std::optional<T> &value, size_t seed);
template <typename T> size_t hashField(const QList<T> &values, size_t seed);

template <typename T> size_t hashField(const T &value, size_t seed) {
    if constexpr (std::is_enum_v<T>)
        return ::qHash(static_cast<std::underlying_type_t<T>>(value), seed);
    else if constexpr (std::is_arithmetic_v<T>)
        return ::qHash(value, seed);
    else
        return qHash(value, seed);
}
template <typename T> size_t hashField(const std::optional<T> &value, size_t seed) {
    return value ? hashField(*value, seed ^ 0x9e3779b9u) : ::qHash(0, seed);
}
template <typename T> size_t hashField(const QList<T> &values, size_t seed) {
    QtPrivate::QHashCombine combine;
    size_t h = ::qHash(values.size(), seed);
    for (const T &v : values)
        h = combine(h, hashField(v, 0));
    return h;
}

// The hash over a model's fields(). Each model's qHash is a hidden friend that calls it: a
// qHash template at namespace scope would hide Qt's own overloads from the rest of palvik.
template <ModelValue T> size_t hashModel(const T &model, size_t seed) {
    return std::apply(
        [seed](const auto &...field) {
            QtPrivate::QHashCombine combine;
            size_t h = seed;
            ((h = combine(h, hashField(field, 0))), ...);
            return h;
        },
        model.fields());
}

// A schema list read element by element with the model's fromTeskalCore, in order.
template <typename Model, typename Schema> QList<Model> fromTeskalCoreList(const QList<Schema> &schemas) {
    QList<Model> out;
    out.reserve(schemas.size());
    for (const Schema &schema : schemas)
        out.append(Model::fromTeskalCore(schema));
    return out;
}

// Request records written element by element with their toTeskalCore, in order.
template <typename Model> auto toTeskalCoreList(const QList<Model> &models) {
    QList<decltype(std::declval<const Model &>().toTeskalCore())> out;
    out.reserve(models.size());
    for (const Model &model : models)
        out.append(model.toTeskalCore());
    return out;
}

// An optional nested schema read with the model's fromTeskalCore; nothing stays nothing.
template <typename Model, typename Schema>
std::optional<Model> fromTeskalCoreOptional(const std::optional<Schema> &schema) {
    if (!schema) return std::nullopt;
    return Model::fromTeskalCore(*schema);
}

} // namespace palvik
