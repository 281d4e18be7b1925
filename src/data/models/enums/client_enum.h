// What every generated client enumeration shares: its member table (names and value strings),
// the generic name, value and text helpers, and the conversions of optional values.
#pragma once

#include <QList>
#include <QString>
#include <concepts>
#include <cstddef>
#include <optional>

namespace palvik {

struct ColorTheme;

// One constant of a client enumeration: its name ("$new" for new_) and its value string, the
// backend's JSON text (nullptr for constants that have none).
struct ClientEnumMember {
    const char *name;
    const char *value;
};

// Specialised by every generated client enumeration with `typeName`, `members` (declaration
// order) and, for those with a backend twin, `Api`.
template <class E> struct ClientEnumInfo;

template <class E>
concept ClientEnumeration = requires {
    ClientEnumInfo<E>::typeName;
    ClientEnumInfo<E>::members;
};

template <class E>
concept ClientEnumWithTwin = ClientEnumeration<E> && requires {
    typename ClientEnumInfo<E>::Api;
};

template <ClientEnumeration E> constexpr int enumCount() {
    return int(sizeof(ClientEnumInfo<E>::members) / sizeof(ClientEnumMember));
}
template <ClientEnumeration E> constexpr int enumPosition(E value) { return static_cast<int>(value); }

template <ClientEnumeration E> QString enumName(E value) {
    return QString::fromUtf8(ClientEnumInfo<E>::members[enumPosition(value)].name);
}
// The value string; nothing for constants without one.
template <ClientEnumeration E> std::optional<QString> enumValue(E value) {
    const char *text = ClientEnumInfo<E>::members[enumPosition(value)].value;
    if (!text) return std::nullopt;
    return QString::fromUtf8(text);
}
// The default text form, "SettlementCodeENUM.cash".
template <ClientEnumeration E> QString enumText(E value) {
    return QString::fromUtf8(ClientEnumInfo<E>::typeName) + QLatin1Char('.') + enumName(value);
}
// Every constant in declaration order.
template <ClientEnumeration E> QList<E> enumMembers() {
    QList<E> out;
    for (int i = 0; i < enumCount<E>(); ++i)
        out.append(static_cast<E>(i));
    return out;
}
// The first constant, in declaration order, whose value string equals the text exactly.
template <ClientEnumeration E> std::optional<E> enumFromValue(const QString &text) {
    for (int i = 0; i < enumCount<E>(); ++i) {
        const char *value = ClientEnumInfo<E>::members[i].value;
        if (value && text == QString::fromUtf8(value)) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The client twin of a backend enumeration: `type` and `convert`, specialised by the generated
// headers next to their fromApi (so the helpers below find it through the template argument).
template <class A> struct ClientTwinOf;

template <class A>
concept ApiEnumWithTwin = requires {
    typename ClientTwinOf<A>::type;
};

// Optional values and lists of the schemas: nothing stays nothing, lists keep their order.
template <ApiEnumWithTwin A>
std::optional<typename ClientTwinOf<A>::type> fromApi(const std::optional<A> &value) {
    if (!value) return std::nullopt;
    return ClientTwinOf<A>::convert(*value);
}
template <ApiEnumWithTwin A> QList<typename ClientTwinOf<A>::type> fromApi(const QList<A> &values) {
    QList<typename ClientTwinOf<A>::type> out;
    out.reserve(values.size());
    for (const A &v : values)
        out.append(ClientTwinOf<A>::convert(v));
    return out;
}
template <ClientEnumWithTwin E>
std::optional<typename ClientEnumInfo<E>::Api> toApi(const std::optional<E> &value) {
    if (!value) return std::nullopt;
    return ClientEnumInfo<E>::toApi(*value);
}
template <ClientEnumWithTwin E> QList<typename ClientEnumInfo<E>::Api> toApi(const QList<E> &values) {
    QList<typename ClientEnumInfo<E>::Api> out;
    out.reserve(values.size());
    for (const E &v : values)
        out.append(ClientEnumInfo<E>::toApi(v));
    return out;
}
// The members that have a backend value, mapped in order; unknown (and any other member
// without a backend twin) is dropped rather than written as null.
template <ClientEnumWithTwin E> QList<typename ClientEnumInfo<E>::Api> toApiKnown(const QList<E> &values) {
    using Api = typename ClientEnumInfo<E>::Api;
    QList<Api> out;
    for (const E &v : values) {
        const Api api = ClientEnumInfo<E>::toApi(v);
        if (api != Api::swaggerGeneratedUnknown) out.append(api);
    }
    return out;
}
// An absent list stays absent.
template <ClientEnumWithTwin E>
std::optional<QList<typename ClientEnumInfo<E>::Api>> toApi(const std::optional<QList<E>> &values) {
    if (!values) return std::nullopt;
    return toApi(*values);
}
// The same for a list that may be absent: an absent list gives an empty one.
template <ClientEnumWithTwin E>
QList<typename ClientEnumInfo<E>::Api> toApiKnown(const std::optional<QList<E>> &values) {
    return values ? toApiKnown(*values) : QList<typename ClientEnumInfo<E>::Api>{};
}

} // namespace palvik
