// What every generated schema header needs: the wire JSON type (declared, not defined), the
// JSON object value of `map` keys, enumeration member tables, and the reading and writing errors.
// Kept light on purpose: hundreds of generated headers include it.
#pragma once

#include "core/app_exception.h"
#include "core/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace palvik::api {

// The wire JSON: keeps key order and tells integers from reals. Only .cpp files include its
// definition (nlohmann/json.hpp).
using Json = nlohmann::ordered_json;

// A JSON object taken as it is (`map` keys). Equality and hash ignore key order at every level.
class JsonObject {
public:
    JsonObject(); // an empty object
    explicit JsonObject(const Json &object);
    const Json &json() const;

    bool operator==(const JsonObject &other) const;
    std::size_t hash() const;

private:
    std::shared_ptr<const Json> json_;
};

// A nested record of a record that it nests in turn (directly or through other records): their
// headers can only declare each other, so the field holds the record through a pointer. It is a
// value like any other field: copies share the immutable record, equality and hash look through
// to it, and a box that was never given a record holds the empty record.
template <class T> class Boxed {
public:
    Boxed() = default;
    Boxed(T value) : value_(std::make_shared<const T>(std::move(value))) {}

    const T &value() const { return value_ ? *value_ : empty(); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }

    bool operator==(const Boxed &other) const { return value_ == other.value_ || value() == other.value(); }

private:
    static const T &empty() {
        static const T record;
        return record;
    }
    std::shared_ptr<const T> value_;
};

// One member of a generated enumeration: its name as the backend's description writes it
// ("$new") and its JSON value (nullptr for swaggerGeneratedUnknown).
struct EnumMember {
    const char *name;
    const char *json;
};

// Specialised by every generated enumeration with `typeName` and `members` (index order).
template <class E> struct EnumInfo;

template <class E> constexpr int enumIndex(E value) { return static_cast<int>(value); }
template <class E> QString enumName(E value) {
    return QString::fromUtf8(EnumInfo<E>::members[enumIndex(value)].name);
}
// The member's JSON value; nothing for swaggerGeneratedUnknown.
template <class E> std::optional<QString> enumJsonValue(E value) {
    const char *json = EnumInfo<E>::members[enumIndex(value)].json;
    if (!json)
        return std::nullopt;
    return QString::fromUtf8(json);
}
// The wire values of several members in order; members without one are dropped.
template <class E> QStringList enumWireValues(const QList<E> &values) {
    QStringList out;
    for (E value : values)
        if (const auto json = enumJsonValue(value))
            out.append(*json);
    return out;
}
template <class E> constexpr int enumCount() {
    return int(sizeof(EnumInfo<E>::members) / sizeof(EnumMember));
}
// Every member in index order, swaggerGeneratedUnknown first.
template <class E> QList<E> enumMembers() {
    QList<E> out;
    for (int i = 0; i < enumCount<E>(); ++i)
        out.append(static_cast<E>(i));
    return out;
}
// The member at an index; nothing when the index is out of range.
template <class E> std::optional<E> enumFromIndex(int index) {
    if (index < 0 || index >= enumCount<E>())
        return std::nullopt;
    return static_cast<E>(index);
}

// A backend body that does not fit its schema. The key path leads from the outermost schema
// to the failing key ("settings[2].key"), and reading stops at the first failing key. The
// message names the schema and the key path, never the value read there, which may be a secret.
// A type error is also a TypeError, a format error (a date text that is no date) also a
// FormatException, so either can be caught by its general kind.
class SchemaReadError : public virtual AppException {
public:
    enum class Kind { type, format };

    // Throws the error of the kind given.
    [[noreturn]] static void raise(Kind kind, QString reason, QString schema = {}, QString keyPath = {});

    Kind kind() const { return kind_; }
    const QString &reason() const { return reason_; }
    const QString &schema() const { return schema_; }
    const QString &keyPath() const { return keyPath_; }

    // Throws the same error seen from one level further out, of the same kind.
    [[noreturn]] void raiseWithin(const QString &schema, const QString &segment) const;
    [[noreturn]] void raiseAtIndex(qsizetype index) const;

protected:
    SchemaReadError(Kind kind, QString reason, QString schema, QString keyPath);
    static QString text(const QString &reason, const QString &schema, const QString &keyPath);

private:
    Kind kind_;
    QString reason_;
    QString schema_;
    QString keyPath_;
};

class SchemaTypeError final : public SchemaReadError, public TypeError {
public:
    SchemaTypeError(QString reason, QString schema, QString keyPath);
};

class SchemaFormatError final : public SchemaReadError, public FormatException {
public:
    SchemaFormatError(QString reason, QString schema, QString keyPath);
};

// A record that cannot be written: a list of enumeration members that holds
// swaggerGeneratedUnknown, which has no JSON value.
class SchemaWriteError : public ArgumentError {
public:
    explicit SchemaWriteError(const QString &message);
};

// _dateToJson: the year-month-day text of the value's own calendar fields, or nothing.
std::optional<QString> dateToJson(const std::optional<DateTime> &value);

} // namespace palvik::api
