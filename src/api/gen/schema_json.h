// The rules of reading, writing, hashing and masking schema records, held once for all of them.
// Only the generated .cpp files and the runtime include this (it pulls in nlohmann/json.hpp);
// a generated reader or writer is a straight list of calls into it, one per key.
#pragma once

#include "api/gen/schema_runtime.h"

#include <QHashFunctions>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace palvik::api::detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<QList<T>> : std::true_type {};
template <class T> struct IsBoxed : std::false_type {};
template <class T> struct IsBoxed<Boxed<T>> : std::true_type {};

// Converters of one JSON value by type word. They fail with a SchemaReadError without a key;
// the Reader adds the key. Null fails in each (presence is the Reader's business).
QString stringValue(const Json &value);
qint64 intValue(const Json &value);
double doubleValue(const Json &value);
bool boolValue(const Json &value);
DateTime dateTimeValue(const Json &value);
JsonObject mapValue(const Json &value);

[[noreturn]] void failMissing();
[[noreturn]] void failType(const char *expected, const Json &got);

// Reads the keys of one record, in the order the generated reader asks for them.
class Reader {
public:
    Reader(const Json &json, const char *schema);

    // The key's value through conv; a missing key is null, which conv decides on.
    template <class F> auto read(const char *key, F conv) {
        const Json &v = lookup(key);
        try {
            return conv(v);
        } catch (const SchemaReadError &e) {
            e.raiseWithin(QString::fromLatin1(schema_), QString::fromUtf8(key));
        }
    }
    template <class F> auto readNonNull(const char *key, F conv) {
        return read(key, [&](const Json &v) {
            if (v.is_null())
                failMissing();
            return conv(v);
        });
    }
    template <class F> auto readOptional(const char *key, F conv) {
        using R = std::decay_t<decltype(conv(std::declval<const Json &>()))>;
        return read(key, [&](const Json &v) -> std::optional<R> {
            if (v.is_null())
                return std::nullopt;
            return conv(v);
        });
    }
    template <class F, class T> T readOr(const char *key, F conv, T fallback) {
        return read(key, [&](const Json &v) -> T { return v.is_null() ? fallback : T(conv(v)); });
    }
    // `empty list`: null gives an empty list.
    template <class F> auto readList(const char *key, F conv) {
        return read(key, [&](const Json &v) {
            return v.is_null() ? decltype(listOf(v, conv))() : listOf(v, conv);
        });
    }
    template <class F> auto readRequiredList(const char *key, F conv) {
        return read(key, [&](const Json &v) {
            if (v.is_null())
                failMissing();
            return listOf(v, conv);
        });
    }
    // `empty if missing`: null gives an empty list, held as given.
    template <class F> auto readListOrEmpty(const char *key, F conv) {
        return read(key, [&](const Json &v) {
            using L = decltype(listOf(v, conv));
            return std::optional<L>(v.is_null() ? L() : listOf(v, conv));
        });
    }
    template <class F> auto readOptionalList(const char *key, F conv) {
        return read(key, [&](const Json &v) -> std::optional<decltype(listOf(v, conv))> {
            if (v.is_null())
                return std::nullopt;
            return listOf(v, conv);
        });
    }

private:
    template <class F> static auto listOf(const Json &v, F conv) {
        using R = std::decay_t<decltype(conv(v))>;
        if (!v.is_array())
            failType("a JSON array", v);
        QList<R> out;
        out.reserve(qsizetype(v.size()));
        qsizetype i = 0;
        for (const Json &element : v) {
            try {
                out.append(conv(element));
            } catch (const SchemaReadError &e) {
                e.raiseAtIndex(i);
            }
            ++i;
        }
        return out;
    }
    const Json &lookup(const char *key) const;

    const Json &json_;
    const char *schema_;
    // Where the next key is looked for first: readers ask for the keys in table order, which is
    // the order in which the backend writes them, so each lookup is usually one comparison.
    mutable std::size_t cursor_ = 0;
};

// Enumerations: matching by exact JSON value, the unknown member 0 for everything else.
int matchEnumText(const std::string &text, const EnumMember *members, int count);
int matchEnumValue(const Json &value, const EnumMember *members, int count);
std::string enumElementText(const Json &element);
[[noreturn]] void failUnknownInList(const char *typeName);

template <class E> E enumFromJson(const Json &value) {
    return static_cast<E>(matchEnumValue(value, EnumInfo<E>::members, enumCount<E>()));
}
template <class E> std::optional<E> enumNullableFromJson(const Json &value) {
    const int index = matchEnumValue(value, EnumInfo<E>::members, enumCount<E>());
    if (index == 0)
        return std::nullopt;
    return static_cast<E>(index);
}
template <class E> QList<E> enumListFromJson(const Json &value) {
    QList<E> out;
    if (value.is_null())
        return out;
    if (!value.is_array())
        failType("a JSON array", value);
    for (const Json &element : value)
        out.append(static_cast<E>(matchEnumText(enumElementText(element), EnumInfo<E>::members, enumCount<E>())));
    return out;
}
template <class E> Json enumToJson(E value) {
    const char *json = EnumInfo<E>::members[enumIndex(value)].json;
    return json ? Json(json) : Json();
}
// swaggerGeneratedUnknown has no JSON value: an enumeration declared `lists skip unknown` leaves
// it out of a list, any other fails to write it.
template <class E> Json enumListToJson(const QList<E> &values) {
    Json out = Json::array();
    out.template get_ref<Json::array_t &>().reserve(std::size_t(values.size()));
    for (E value : values) {
        if (enumIndex(value) == 0) {
            if constexpr (EnumInfo<E>::listsSkipUnknown)
                continue;
            else
                failUnknownInList(EnumInfo<E>::typeName);
        }
        out.push_back(enumToJson(value));
    }
    return out;
}

// Writing: every key once, in the order the generated writer adds them.
// A secret key's value is written as "***" by the masked writer; SecretIf masks only when the
// record says so (a parameter value of the password type).
struct SecretTag {
    bool secret = true;
};
inline constexpr SecretTag Secret;
constexpr SecretTag SecretIf(bool secret) { return SecretTag{secret}; }
inline const char *const kMasked = "***";

Json dateTimeToJson(const DateTime &value);

template <class T> Json toWire(const T &value, bool mask) {
    if constexpr (IsOptional<T>::value) {
        return value ? toWire(*value, mask) : Json();
    } else if constexpr (IsBoxed<T>::value) {
        return value->writeJson(mask);
    } else if constexpr (IsList<T>::value) {
        Json out = Json::array();
        auto &elements = out.template get_ref<Json::array_t &>();
        elements.reserve(std::size_t(value.size()));
        for (const auto &element : value)
            elements.push_back(toWire(element, mask));
        return out;
    } else if constexpr (std::is_same_v<T, QString>) {
        return Json(value.toStdString());
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint64> || std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return dateTimeToJson(value);
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        return value.json();
    } else if constexpr (std::is_enum_v<T>) {
        return enumToJson(value);
    } else {
        return value.writeJson(mask);
    }
}

template <class T> Json dateToWire(const T &value) {
    if constexpr (IsOptional<T>::value) {
        return value ? dateToWire(*value) : Json();
    } else if constexpr (IsList<T>::value) {
        Json out = Json::array();
        auto &elements = out.template get_ref<Json::array_t &>();
        elements.reserve(std::size_t(value.size()));
        for (const auto &element : value)
            elements.push_back(dateToWire(element));
        return out;
    } else {
        return Json(value.toDateString().toStdString());
    }
}

class Writer {
public:
    // keys: how many the record writes, so its object is made once at its size.
    Writer(bool maskSecrets, std::size_t keys);

    void putJson(const char *key, Json value);
    void putJson(const char *key, Json value, SecretTag);
    void putNull(const char *key) { putJson(key, Json()); }
    template <class T> void put(const char *key, const T &value) { putJson(key, toWire(value, mask_)); }
    template <class T> void put(const char *key, const T &value, SecretTag tag) {
        putJson(key, toWire(value, mask_), tag);
    }
    template <class T> void putDate(const char *key, const T &value) { putJson(key, dateToWire(value)); }
    template <class T> void putDate(const char *key, const T &value, SecretTag tag) {
        putJson(key, dateToWire(value), tag);
    }
    Json take() { return std::move(out_); }

private:
    Json out_;
    bool mask_;
};

QString compactText(const Json &json);

// Decodes JSON text into the wire tree: the same tree, key order and errors as Json::parse (a
// key given twice keeps its first place and its last value), with each object made once at its
// final size. Fails with Json::parse_error.
Json parseJson(const char *first, const char *last);
// The compact text of json, byte for byte as json.dump() writes it and failing as it does;
// texts of plain ASCII are copied as they are instead of being checked byte by byte.
std::string dumpJson(const Json &json);

// Masking raw bodies: a secret key's non-null value becomes "***"; nested records are masked by
// their own schema's maskSecrets.
void maskKey(Json &json, const char *key);
// Masks key only when the string under whenKey is whenValue.
void maskKeyIf(Json &json, const char *key, const char *whenKey, const char *whenValue);
void maskNested(Json &json, const char *key, void (*mask)(Json &));

// Hashes that agree with the records' equality.
std::size_t jsonHash(const Json &json);

template <class T> std::size_t deepHash(const T &value) {
    if constexpr (IsOptional<T>::value) {
        return value ? deepHash(*value) : std::size_t(0x2545f491);
    } else if constexpr (IsBoxed<T>::value) {
        return value->hashCode();
    } else if constexpr (IsList<T>::value) {
        std::size_t h = std::size_t(value.size());
        for (const auto &element : value)
            h = h * 31 + deepHash(element);
        return h;
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        return value.hash();
    } else if constexpr (std::is_enum_v<T>) {
        return ::qHash(enumIndex(value));
    } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, bool> || std::is_same_v<T, qint64> ||
                         std::is_same_v<T, double>) {
        return ::qHash(value); // qualified: the records' own qHash overloads would hide Qt's
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return qHash(value, 0);
    } else {
        return value.hashCode();
    }
}

class Hasher {
public:
    explicit Hasher(const char *schema);
    template <class T> void add(const T &value) { hash_ ^= deepHash(value); }
    std::size_t result() const { return hash_; }

private:
    std::size_t hash_;
};

} // namespace palvik::api::detail
