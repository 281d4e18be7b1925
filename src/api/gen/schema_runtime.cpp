// The schema runtime: value converters, the key reader and writer, enumeration matching, JSON
// objects of `map` keys, hashes, masks and the reading and writing errors.
#include "api/gen/schema_json.h"

#include "core/date_time_utf8.h"
#include "core/json_nesting.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palvik::api {

namespace {

const char *jsonTypeName(const Json &v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

const Json &nullJson() {
    static const Json null;
    return null;
}

bool deepEqual(const Json &a, const Json &b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !deepEqual(it.value(), *other))
                return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!deepEqual(a[i], b[i]))
                return false;
        return true;
    }
    return a == b; // numbers compare by value across integer and real
}

} // namespace

JsonObject::JsonObject() : json_(std::make_shared<const Json>(Json::object())) {}
JsonObject::JsonObject(const Json &object) : json_(std::make_shared<const Json>(object)) {}
const Json &JsonObject::json() const { return *json_; }
bool JsonObject::operator==(const JsonObject &other) const {
    return json_ == other.json_ || deepEqual(*json_, *other.json_);
}
std::size_t JsonObject::hash() const { return detail::jsonHash(*json_); }

SchemaReadError::SchemaReadError(Kind kind, QString reason, QString schema, QString keyPath)
    : AppException(kind == Kind::type ? QStringLiteral("TypeError") : QStringLiteral("FormatException"),
                   text(reason, schema, keyPath)),
      kind_(kind), reason_(std::move(reason)), schema_(std::move(schema)), keyPath_(std::move(keyPath)) {}

QString SchemaReadError::text(const QString &reason, const QString &schema, const QString &keyPath) {
    if (schema.isEmpty())
        return reason;
    return schema + (keyPath.isEmpty() ? QString() : u'.' + keyPath) + QStringLiteral(": ") + reason;
}

void SchemaReadError::raise(Kind kind, QString reason, QString schema, QString keyPath) {
    if (kind == Kind::type)
        throw SchemaTypeError(std::move(reason), std::move(schema), std::move(keyPath));
    throw SchemaFormatError(std::move(reason), std::move(schema), std::move(keyPath));
}

void SchemaReadError::raiseWithin(const QString &schema, const QString &segment) const {
    QString path = segment;
    if (!keyPath_.isEmpty())
        path += keyPath_.startsWith(u'[') ? keyPath_ : u'.' + keyPath_;
    raise(kind_, reason_, schema, path);
}

void SchemaReadError::raiseAtIndex(qsizetype index) const {
    QString path = u'[' + QString::number(index) + u']';
    if (!keyPath_.isEmpty())
        path += keyPath_.startsWith(u'[') ? keyPath_ : u'.' + keyPath_;
    raise(kind_, reason_, QString(), path);
}

// The virtual base is built here, by the most derived class; the bases' own texts are ignored.
SchemaTypeError::SchemaTypeError(QString reason, QString schema, QString keyPath)
    : AppException(QStringLiteral("TypeError"), text(reason, schema, keyPath)),
      SchemaReadError(Kind::type, reason, schema, keyPath), TypeError(QString()) {}

SchemaFormatError::SchemaFormatError(QString reason, QString schema, QString keyPath)
    : AppException(QStringLiteral("FormatException"), text(reason, schema, keyPath)),
      SchemaReadError(Kind::format, reason, schema, keyPath), FormatException(QString()) {}

SchemaWriteError::SchemaWriteError(const QString &message) : ArgumentError(message) {}

std::optional<QString> dateToJson(const std::optional<DateTime> &value) {
    if (!value)
        return std::nullopt;
    return value->toDateString();
}

namespace detail {

void failMissing() {
    SchemaReadError::raise(SchemaReadError::Kind::type, QStringLiteral("a required value is missing or null"));
}

void failType(const char *expected, const Json &got) {
    if (got.is_null())
        failMissing();
    SchemaReadError::raise(SchemaReadError::Kind::type,
                           QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QLatin1String(jsonTypeName(got))));
}

QString stringValue(const Json &value) {
    if (!value.is_string())
        failType("a string", value);
    return QString::fromStdString(value.get_ref<const std::string &>());
}

qint64 intValue(const Json &value) {
    switch (value.type()) {
    case Json::value_t::number_integer:
        return value.get<qint64>();
    case Json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            break;
        return qint64(u);
    }
    case Json::value_t::number_float: {
        // Cut toward zero; 2^63 itself is already out of range.
        const double d = std::trunc(value.get<double>());
        if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return qint64(d);
        break;
    }
    default:
        failType("a number", value);
    }
    SchemaReadError::raise(SchemaReadError::Kind::type, QStringLiteral("the number does not fit a 64-bit integer"));
}

double doubleValue(const Json &value) {
    if (!value.is_number())
        failType("a number", value);
    const double d = value.get<double>();
    if (!std::isfinite(d))
        SchemaReadError::raise(SchemaReadError::Kind::type, QStringLiteral("the number is not finite"));
    return d;
}

bool boolValue(const Json &value) {
    if (!value.is_boolean())
        failType("true or false", value);
    return value.get<bool>();
}

DateTime dateTimeValue(const Json &value) {
    if (!value.is_string())
        failType("a string", value);
    const std::string &text = value.get_ref<const std::string &>();
    const auto parsed = parseIso8601Utf8(text);
    if (!parsed)
        SchemaReadError::raise(SchemaReadError::Kind::format,
                               QStringLiteral("a text of %1 characters that is not an ISO 8601 date or date-time")
                                   .arg(QString::fromStdString(text).size()));
    return *parsed;
}

JsonObject mapValue(const Json &value) {
    if (!value.is_object())
        failType("a JSON object", value);
    return JsonObject(value);
}

Reader::Reader(const Json &json, const char *schema) : json_(json), schema_(schema) {
    if (!json.is_object()) {
        try {
            failType("a JSON object", json);
        } catch (const SchemaReadError &e) {
            SchemaReadError::raise(e.kind(), e.reason(), QString::fromLatin1(schema));
        }
    }
}

const Json &Reader::lookup(const char *key) const {
    const auto &object = json_.get_ref<const Json::object_t &>();
    const std::size_t count = object.size();
    const std::string_view wanted(key);
    const auto first = object.begin();
    // From the cursor to the end, then from the start: keys are unique, so the first match is
    // the one find() would give.
    for (std::size_t i = 0, at = cursor_; i < count; ++i, ++at) {
        if (at >= count)
            at = 0;
        if (std::string_view((first + std::ptrdiff_t(at))->first) == wanted) {
            cursor_ = at + 1;
            return (first + std::ptrdiff_t(at))->second;
        }
    }
    return nullJson();
}

int matchEnumText(const std::string &text, const EnumMember *members, int count) {
    for (int i = 1; i < count; ++i)
        if (text == members[i].json)
            return i;
    return 0;
}

int matchEnumValue(const Json &value, const EnumMember *members, int count) {
    if (!value.is_string())
        return 0;
    return matchEnumText(value.get_ref<const std::string &>(), members, count);
}

std::string enumElementText(const Json &element) {
    if (element.is_string())
        return element.get<std::string>();
    return element.dump(); // null gives "null", true gives "true", 5 gives "5"
}

void failUnknownInList(const char *typeName) {
    throw SchemaWriteError(QStringLiteral("%1: swaggerGeneratedUnknown has no JSON value and cannot be written in a list")
                               .arg(QLatin1String(typeName)));
}

Json dateTimeToJson(const DateTime &value) { return Json(toIso8601Utf8(value)); }

Writer::Writer(bool maskSecrets, std::size_t keys) : out_(Json::object()), mask_(maskSecrets) {
    out_.get_ref<Json::object_t &>().reserve(keys);
}

void Writer::putJson(const char *key, Json value) {
    // Generated writers add each key once, so appending keeps table order without a search.
    out_.get_ref<Json::object_t &>().emplace_back(key, std::move(value));
}

void Writer::putJson(const char *key, Json value, SecretTag tag) {
    if (mask_ && tag.secret && !value.is_null())
        value = kMasked;
    putJson(key, std::move(value));
}

QString compactText(const Json &json) {
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace {

// SAX events into the wire tree. Values wait on one stack and keys on another until their
// object or list ends; then the container is made at its size and the values moved in. The
// DOM parser of ordered_json instead grows each object one key at a time, searching it for
// the key first.
class TreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return push(Json()); }
    bool boolean(bool value) { return push(Json(value)); }
    bool number_integer(number_integer_t value) { return push(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return push(Json(value)); }
    bool number_float(number_float_t value, const string_t &) { return push(Json(value)); }
    bool string(string_t &value) { return push(Json(std::move(value))); }
    bool binary(binary_t &value) { return push(Json::binary(std::move(value))); }

    bool start_object(std::size_t) {
        open();
        return true;
    }
    bool key(string_t &key) {
        keys_.push_back(std::move(key));
        return true;
    }
    bool end_object() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        const std::size_t count = values_.size() - frame.values;
        Json object(Json::value_t::object);
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(count);
        const bool unique = count < 2 || !hasRepeatedKey(frame.keys, count);
        for (std::size_t i = 0; i < count; ++i) {
            std::string &key = keys_[frame.keys + i];
            Json &value = values_[frame.values + i];
            if (!unique) {
                // As the DOM parser: a repeated key keeps its first place and takes the new value.
                const auto it = members.find(key);
                if (it != members.end()) {
                    it->second = std::move(value);
                    continue;
                }
            }
            members.emplace_back(std::move(key), std::move(value));
        }
        keys_.resize(frame.keys);
        values_.resize(frame.values);
        return push(std::move(object));
    }
    bool start_array(std::size_t) {
        open();
        return true;
    }
    bool end_array() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        Json array(Json::value_t::array);
        auto &elements = array.get_ref<Json::array_t &>();
        elements.reserve(values_.size() - frame.values);
        for (std::size_t i = frame.values; i < values_.size(); ++i)
            elements.push_back(std::move(values_[i]));
        values_.resize(frame.values);
        return push(std::move(array));
    }
    template <class Exception> bool parse_error(std::size_t, const std::string &, const Exception &error) {
        throw error;
    }

    Json take() { return std::move(values_.front()); }

private:
    struct Frame {
        std::size_t values;
        std::size_t keys;
    };

    bool push(Json value) {
        values_.push_back(std::move(value));
        return true;
    }

    void open() {
        if (frames_.size() >= kMaxJsonDepth) throw JsonNestingError();
        frames_.push_back({values_.size(), keys_.size()});
    }

    // Whether two of the count keys from first are equal: an open-addressing table of their
    // hashes, the keys compared only when the hashes meet.
    bool hasRepeatedKey(std::size_t first, std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        slots_.assign(size, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string &key = keys_[first + i];
            std::size_t slot = std::hash<std::string_view>()(key) & (size - 1);
            while (const std::uint32_t taken = slots_[slot]) {
                if (keys_[first + taken - 1] == key)
                    return true;
                slot = (slot + 1) & (size - 1);
            }
            slots_[slot] = std::uint32_t(i + 1);
        }
        return false;
    }

    std::vector<Json> values_;
    std::vector<std::string> keys_;
    std::vector<Frame> frames_;
    std::vector<std::uint32_t> slots_;
};

// Well-formed JSON text read into the builder in one pass, strings copied a run at a time.
// It gives up (false) on anything it does not take as it is: a fault, a byte order mark or a
// number out of range; nlohmann's parser then reads the text again and reports the fault as
// it always has.
class JsonScanner {
public:
    JsonScanner(const char *first, const char *last, TreeBuilder &out) : p_(first), end_(last), out_(out) {}

    bool run() {
        skipSpace();
        if (!value())
            return false;
        skipSpace();
        return p_ == end_;
    }

private:
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool value() {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return container(true);
        case '[':
            return container(false);
        case '"': {
            std::string text;
            return string(text) && out_.string(text);
        }
        case 't':
            return literal("true") && out_.boolean(true);
        case 'f':
            return literal("false") && out_.boolean(false);
        case 'n':
            return literal("null") && out_.null();
        default:
            return number();
        }
    }

    bool literal(std::string_view word) {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // An object or a list, p_ on its opening bracket.
    bool container(bool object) {
        const char close = object ? '}' : ']';
        ++p_;
        if (!(object ? out_.start_object(std::size_t(-1)) : out_.start_array(std::size_t(-1))))
            return false;
        skipSpace();
        bool more = p_ == end_ || *p_ != close;
        if (!more)
            ++p_;
        while (more) {
            if (!(object ? member() : value()))
                return false;
            skipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == ',') {
                ++p_;
                skipSpace();
            } else if (*p_ == close) {
                ++p_;
                more = false;
            } else {
                return false;
            }
        }
        return object ? out_.end_object() : out_.end_array();
    }

    bool member() {
        if (p_ == end_ || *p_ != '"')
            return false;
        std::string key;
        if (!string(key))
            return false;
        out_.key(key);
        skipSpace();
        if (p_ == end_ || *p_ != ':')
            return false;
        ++p_;
        skipSpace();
        return value();
    }

    // The length of the well-formed UTF-8 sequence at p_ (RFC 3629), 0 for none.
    int utf8Length() const {
        const auto at = [this](std::ptrdiff_t i) { return i < end_ - p_ ? static_cast<unsigned char>(p_[i]) : 0; };
        const unsigned char b = at(0);
        const auto in = [](unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; };
        if (in(b, 0xC2, 0xDF))
            return in(at(1), 0x80, 0xBF) ? 2 : 0;
        if (in(b, 0xE0, 0xEF)) {
            const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = b == 0xED ? 0x9F : 0xBF;
            return in(at(1), low, high) && in(at(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(b, 0xF0, 0xF4)) {
            const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
            return in(at(1), low, high) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    bool string(std::string &out) {
        ++p_;
        const char *run = p_;
        // Most texts hold no escape: made at once from their bytes.
        while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) {
            if (static_cast<unsigned char>(*p_) < 0x80) {
                ++p_;
                continue;
            }
            const int length = utf8Length();
            if (length == 0)
                return false;
            p_ += length;
        }
        if (p_ != end_ && *p_ == '"') {
            out.assign(run, p_);
            ++p_;
            return true;
        }
        for (;;) {
            if (p_ == end_)
                return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                out.append(run, p_);
                if (!escape(out))
                    return false;
                run = p_;
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                ++p_;
            } else {
                const int length = utf8Length();
                if (length == 0)
                    return false;
                p_ += length;
            }
        }
    }

    bool hex4(std::uint32_t &value) {
        if (end_ - p_ < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            const int d = digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0)
                return false;
            value = value * 16 + std::uint32_t(d);
        }
        return true;
    }

    // p_ on the backslash.
    bool escape(std::string &out) {
        if (end_ - p_ < 2)
            return false;
        const char kind = p_[1];
        p_ += 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            out += kind;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code) || (code >= 0xDC00 && code <= 0xDFFF))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        return true;
    }

    // As nlohmann reads numbers: integers as signed (with a minus) or unsigned, those that do
    // not fit and the rest as doubles.
    bool number() {
        const char *start = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_)
            return false;
        if (*p_ == '0') {
            ++p_;
        } else if (digit(*p_)) {
            while (p_ != end_ && digit(*p_))
                ++p_;
        } else {
            return false;
        }
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !digit(*p_))
                return false;
            while (p_ != end_ && digit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !digit(*p_))
                return false;
            while (p_ != end_ && digit(*p_))
                ++p_;
        }
        if (integer) {
            if (negative) {
                std::int64_t value = 0;
                const auto [at, fault] = std::from_chars(start, p_, value);
                if (fault == std::errc() && at == p_)
                    return out_.number_integer(value);
            } else {
                std::uint64_t value = 0;
                const auto [at, fault] = std::from_chars(start, p_, value);
                if (fault == std::errc() && at == p_)
                    return out_.number_unsigned(value);
            }
        }
        double value = 0;
        const auto [at, fault] = std::from_chars(start, p_, value);
        if (fault != std::errc() || at != p_ || !std::isfinite(value))
            return false;
        return out_.number_float(value, {});
    }

    const char *p_;
    const char *end_;
    TreeBuilder &out_;
};

} // namespace

// Text nested deeper than kMaxJsonDepth fails with JsonNestingError.
Json parseJson(const char *first, const char *last) {
    try {
        TreeBuilder builder;
        if (JsonScanner(first, last, builder).run())
            return builder.take();
    } catch (const JsonNestingError &) {
        // Reported by the full parser below, at the same place.
    }
    TreeBuilder builder;
    Json::sax_parse(first, last, &builder, nlohmann::detail::input_format_t::json, true);
    return builder.take();
}

namespace {

// A text that dump() writes as it is between its quotes: ASCII without quote, backslash or
// control characters.
bool writtenAsItIs(const std::string &text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
            return false;
    return true;
}

void appendText(std::string &out, const std::string &text) {
    if (writtenAsItIs(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += Json(text).dump(); // escapes and UTF-8 checks as dump() does
    }
}

void appendJson(std::string &out, const Json &json) {
    switch (json.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto &member : json.get_ref<const Json::object_t &>()) {
            if (!first)
                out += ',';
            first = false;
            appendText(out, member.first);
            out += ':';
            appendJson(out, member.second);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json &element : json.get_ref<const Json::array_t &>()) {
            if (!first)
                out += ',';
            first = false;
            appendJson(out, element);
        }
        out += ']';
        return;
    }
    case Json::value_t::string:
        appendText(out, json.get_ref<const std::string &>());
        return;
    case Json::value_t::boolean:
        out += json.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::number_integer:
        out += std::to_string(json.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out += std::to_string(json.get<std::uint64_t>());
        return;
    default: // reals and the rest in dump()'s own forms
        out += json.dump();
        return;
    }
}

} // namespace

std::string dumpJson(const Json &json) {
    std::string out;
    appendJson(out, json);
    return out;
}

void maskKey(Json &json, const char *key) {
    if (!json.is_object())
        return;
    const auto it = json.find(key);
    if (it != json.end() && !it->is_null())
        *it = kMasked;
}

void maskKeyIf(Json &json, const char *key, const char *whenKey, const char *whenValue) {
    if (!json.is_object())
        return;
    const auto when = json.find(whenKey);
    if (when != json.end() && when->is_string() && when->get_ref<const std::string &>() == whenValue)
        maskKey(json, key);
}

void maskNested(Json &json, const char *key, void (*mask)(Json &)) {
    if (!json.is_object())
        return;
    const auto it = json.find(key);
    if (it == json.end())
        return;
    if (it->is_object())
        mask(*it);
    else if (it->is_array())
        for (Json &element : *it)
            mask(element);
}

std::size_t jsonHash(const Json &json) {
    switch (json.type()) {
    case Json::value_t::object: {
        std::size_t h = 0x51ed27;
        for (auto it = json.begin(); it != json.end(); ++it)
            h ^= ::qHash(QString::fromStdString(it.key())) * 31 + jsonHash(it.value()); // order-free
        return h;
    }
    case Json::value_t::array: {
        std::size_t h = json.size();
        for (const Json &element : json)
            h = h * 31 + jsonHash(element);
        return h;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return ::qHash(json.get<double>()); // 1 and 1.0 are equal, so they hash alike
    case Json::value_t::string:
        return ::qHash(QString::fromStdString(json.get<std::string>()));
    case Json::value_t::boolean:
        return json.get<bool>() ? 0x1231 : 0x1237;
    default:
        return 0;
    }
}

Hasher::Hasher(const char *schema) : hash_(::qHash(QLatin1String(schema))) {}

} // namespace detail

} // namespace palvik::api
