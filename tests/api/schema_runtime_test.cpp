// The rules every generated record follows, over probe records that hold each type and presence
// word: reading and its first failing key, byte-exact writing, equality, hash, enumerations and
// masking of secrets.
#include "api/gen/common_schemas.h"
#include "api/gen/probe_schemas.h"
#include "api/gen/schema_json.h"
#include "core/json_nesting.h"
#include "support/printers.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik::api;
using palvik::DateTime;

namespace {

// Keys in table order, so reading and writing back gives the same text.
const char *const kFullProbe =
    R"({"text":"a","maybeText":"b","count":5,"maybeCount":-3,"ratio":1.5,"flag":true,"maybeFlag":false,)"
    R"("lenient":true,"at":"2024-03-05T14:30:00.000250Z","maybeAt":"2024-03-05T15:30:00.000","day":"2024-03-05",)"
    R"("extra":{"b":1,"a":[1,{"x":null}]},"tags":["t1","t2"],"counts":[1,2],"maybeTags":[],"kind":"NEW",)"
    R"("strictKind":"FIRST","maybeKind":"DELETE","kinds":["FIRST","40x50"],)"
    R"("child":{"name":"c","password":"pw","kind":"NEW","value":"v"},"maybeChild":null,)"
    R"("children":[{"name":"d","password":null,"kind":"FIRST","value":"visible"}],"odd key:":"odd",)"
    R"("default":true,"token_type":"Bearer"})";

Json fullProbe() { return Json::parse(kFullProbe); }

Json with(const char *key, Json value) {
    Json j = fullProbe();
    j[key] = std::move(value);
    return j;
}

Json without(const char *key) {
    Json j = fullProbe();
    j.erase(key);
    return j;
}

ProbeRecordSchema read(const Json &json) { return ProbeRecordSchema::fromJson(json); }

} // namespace

TEST(SchemaReading, FullRecordReadsEveryField) {
    const auto r = read(fullProbe());
    EXPECT_EQ(r.text, u"a");
    EXPECT_EQ(r.maybeText, u"b");
    EXPECT_EQ(r.count, 5);
    EXPECT_EQ(r.maybeCount, -3);
    EXPECT_EQ(r.ratio, 1.5);
    EXPECT_EQ(r.maybeFlag, false);
    EXPECT_EQ(r.at, DateTime::fromMicrosecondsSinceEpoch(1709649000000250LL, true));
    EXPECT_EQ(r.maybeAt, DateTime::fromMicrosecondsSinceEpoch(1709649000000000LL, false));
    EXPECT_EQ(r.day->fields(), (DateTime::Fields{2024, 3, 5, 0, 0, 0, 0}));
    EXPECT_FALSE(r.day->isUtc());
    EXPECT_EQ(r.tags, (QList<QString>{u"t1"_qs, u"t2"_qs}));
    EXPECT_EQ(r.maybeTags, QList<QString>());
    EXPECT_EQ(r.kind, ProbeKindENUM::new_);
    EXPECT_EQ(r.maybeKind, ProbeKindENUM::delete_);
    EXPECT_EQ(r.kinds, (QList<ProbeKindENUM>{ProbeKindENUM::first, ProbeKindENUM::value_40x50}));
    EXPECT_EQ(r.child.password, u"pw");
    EXPECT_FALSE(r.maybeChild.has_value());
    ASSERT_EQ(r.children.size(), 1);
    EXPECT_FALSE(r.children[0].password.has_value());
    EXPECT_EQ(r.oddKey, u"odd");
    EXPECT_EQ(r.default_, true);
    EXPECT_EQ(r.token_type, u"Bearer");
}

TEST(SchemaReading, FailsAtTheFirstBadKeyAndNamesIt) {
    const struct {
        Json json;
        const char *keyPath;
        SchemaReadError::Kind kind;
    } cases[] = {
        {without("text"), "text", SchemaReadError::Kind::type},
        {with("text", nullptr), "text", SchemaReadError::Kind::type},
        {with("text", 5), "text", SchemaReadError::Kind::type},
        {with("count", "5"), "count", SchemaReadError::Kind::type},
        {with("count", true), "count", SchemaReadError::Kind::type}, // a boolean is not a number
        {with("count", 1e300), "count", SchemaReadError::Kind::type},
        {with("count", 9223372036854775808.0), "count", SchemaReadError::Kind::type},
        {with("count", std::uint64_t(18446744073709551615ULL)), "count", SchemaReadError::Kind::type},
        {with("maybeCount", "1"), "maybeCount", SchemaReadError::Kind::type},
        {without("ratio"), "ratio", SchemaReadError::Kind::type},
        {with("ratio", "1.5"), "ratio", SchemaReadError::Kind::type},
        {with("flag", 1), "flag", SchemaReadError::Kind::type},
        {with("maybeFlag", "true"), "maybeFlag", SchemaReadError::Kind::type},
        {with("lenient", 0), "lenient", SchemaReadError::Kind::type},
        {without("at"), "at", SchemaReadError::Kind::type},
        {with("at", 1709649000), "at", SchemaReadError::Kind::type},
        {with("at", "5 March 2024"), "at", SchemaReadError::Kind::format},
        {with("day", "2024-02-30"), "day", SchemaReadError::Kind::format},
        {with("extra", Json::array()), "extra", SchemaReadError::Kind::type},
        {with("tags", "t1"), "tags", SchemaReadError::Kind::type},
        {with("tags", Json::parse(R"(["a",1])")), "tags[1]", SchemaReadError::Kind::type},
        {with("tags", Json::parse(R"(["a",null])")), "tags[1]", SchemaReadError::Kind::type},
        {without("counts"), "counts", SchemaReadError::Kind::type}, // a required list has no default
        {with("counts", nullptr), "counts", SchemaReadError::Kind::type},
        {with("maybeTags", Json::object()), "maybeTags", SchemaReadError::Kind::type},
        {with("kinds", "FIRST"), "kinds", SchemaReadError::Kind::type},
        {without("child"), "child", SchemaReadError::Kind::type},
        {with("child", "c"), "child", SchemaReadError::Kind::type},
        {with("child", Json::parse(R"({"password":"p"})")), "child.name", SchemaReadError::Kind::type},
        {with("maybeChild", Json::parse(R"({"name":2})")), "maybeChild.name", SchemaReadError::Kind::type},
        {with("children", Json::parse("[null]")), "children[0]", SchemaReadError::Kind::type},
        {with("children", Json::parse(R"([{"name":"a"},{"name":1}])")), "children[1].name",
         SchemaReadError::Kind::type},
        {with("odd key:", 3), "odd key:", SchemaReadError::Kind::type},
    };
    for (const auto &c : cases) {
        try {
            read(c.json);
            ADD_FAILURE() << "read without error: " << c.keyPath;
        } catch (const SchemaReadError &e) {
            EXPECT_EQ(e.schema(), u"ProbeRecordSchema") << c.keyPath;
            EXPECT_EQ(e.keyPath(), QString::fromUtf8(c.keyPath));
            EXPECT_EQ(e.kind(), c.kind) << c.keyPath;
            // Caught by its general kind as well, as one class per kind of error.
            EXPECT_EQ(dynamic_cast<const palvik::FormatException *>(&e) != nullptr,
                      c.kind == SchemaReadError::Kind::format) << c.keyPath;
            EXPECT_EQ(dynamic_cast<const palvik::TypeError *>(&e) != nullptr, c.kind == SchemaReadError::Kind::type)
                << c.keyPath;
        }
    }
}

TEST(SchemaReading, ErrorTextLeadsToTheKeyAndReadingStopsAtTheFirstOne) {
    Json j = with("children", Json::parse(R"([{"name":"a"},{"name":1}])"));
    try {
        read(j);
        FAIL();
    } catch (const SchemaReadError &e) {
        EXPECT_EQ(e.message(), u"ProbeRecordSchema.children[1].name: expected a string, got a number");
        EXPECT_EQ(e.typeName(), u"TypeError");
    }
    // Both "text" and "count" are bad: table order decides.
    j = with("count", "x");
    j["text"] = nullptr;
    try {
        read(j);
        FAIL();
    } catch (const SchemaReadError &e) {
        EXPECT_EQ(e.keyPath(), u"text");
    }
    EXPECT_THROW(ProbeRecordSchema::fromJson(Json::array()), SchemaReadError);
}

TEST(SchemaReading, LenientCases) {
    using Check = std::function<void(const ProbeRecordSchema &)>;
    const struct {
        const char *name;
        Json json;
        Check check;
    } cases[] = {
        {"int cut toward zero", with("count", 2.9), [](auto &r) { EXPECT_EQ(r.count, 2); }},
        {"negative cut toward zero", with("count", -2.9), [](auto &r) { EXPECT_EQ(r.count, -2); }},
        {"integral real", with("count", 14.0), [](auto &r) { EXPECT_EQ(r.count, 14); }},
        {"smallest int", with("count", std::numeric_limits<qint64>::min()),
         [](auto &r) { EXPECT_EQ(r.count, std::numeric_limits<qint64>::min()); }},
        {"double from integer", with("ratio", 59), [](auto &r) { EXPECT_EQ(r.ratio, 59.0); }},
        {"optional missing", without("maybeText"), [](auto &r) { EXPECT_FALSE(r.maybeText); }},
        {"optional null", with("maybeCount", nullptr), [](auto &r) { EXPECT_FALSE(r.maybeCount); }},
        {"optional bool stays nothing", without("maybeFlag"), [](auto &r) { EXPECT_FALSE(r.maybeFlag); }},
        {"default false missing", without("lenient"), [](auto &r) { EXPECT_FALSE(r.lenient); }},
        {"default false null", with("lenient", nullptr), [](auto &r) { EXPECT_FALSE(r.lenient); }},
        {"empty list missing", without("tags"), [](auto &r) { EXPECT_TRUE(r.tags.isEmpty()); }},
        {"empty list null", with("children", nullptr), [](auto &r) { EXPECT_TRUE(r.children.isEmpty()); }},
        {"optional list missing", without("maybeTags"), [](auto &r) { EXPECT_FALSE(r.maybeTags); }},
        {"enum list missing", without("kinds"), [](auto &r) { EXPECT_TRUE(r.kinds.isEmpty()); }},
        {"optional nested null", with("maybeChild", nullptr), [](auto &r) { EXPECT_FALSE(r.maybeChild); }},
        {"enum case differs", with("kind", "new"),
         [](auto &r) { EXPECT_EQ(r.kind, ProbeKindENUM::swaggerGeneratedUnknown); }},
        {"enum number", with("kind", 1), [](auto &r) { EXPECT_EQ(r.kind, ProbeKindENUM::swaggerGeneratedUnknown); }},
        {"enum null", with("kind", nullptr),
         [](auto &r) { EXPECT_EQ(r.kind, ProbeKindENUM::swaggerGeneratedUnknown); }},
        {"required enum missing", without("strictKind"),
         [](auto &r) { EXPECT_EQ(r.strictKind, ProbeKindENUM::swaggerGeneratedUnknown); }},
        {"ordinary member unknown", with("kind", "UNKNOWN"), [](auto &r) { EXPECT_EQ(r.kind, ProbeKindENUM::unknown); }},
        {"optional enum unknown text", with("maybeKind", "DELETED"), [](auto &r) { EXPECT_FALSE(r.maybeKind); }},
        {"optional enum null", with("maybeKind", nullptr), [](auto &r) { EXPECT_FALSE(r.maybeKind); }},
        {"keys are case-sensitive, unlisted keys ignored",
         [] {
             Json j = with("Text", "other");
             j["surprise"] = Json::object();
             return j;
         }(),
         [](auto &r) { EXPECT_EQ(r.text, u"a"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.check(read(c.json));
        } catch (const SchemaReadError &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(SchemaEnumerations, ListElementsAreMatchedByTheirTextForm) {
    const auto list = probeKindENUMListFromJson(Json::parse(R"(["FIRST",null,"SECOND",1,true,"null","first"])"));
    // A null element becomes the text "null", which is the value of the member $null.
    const QList<ProbeKindENUM> expected{ProbeKindENUM::first,
                                        ProbeKindENUM::null_,
                                        ProbeKindENUM::swaggerGeneratedUnknown,
                                        ProbeKindENUM::swaggerGeneratedUnknown,
                                        ProbeKindENUM::swaggerGeneratedUnknown,
                                        ProbeKindENUM::null_,
                                        ProbeKindENUM::swaggerGeneratedUnknown};
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(probeKindENUMListFromJson(Json()).isEmpty());
    EXPECT_THROW(probeKindENUMListFromJson(Json("FIRST")), SchemaReadError);
    // A single JSON null is nothing, never the member $null.
    EXPECT_EQ(probeKindENUMFromJson(Json()), ProbeKindENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(probeKindENUMFromJson(Json("null")), ProbeKindENUM::null_);
    EXPECT_FALSE(probeKindENUMNullableFromJson(Json()).has_value());
    EXPECT_FALSE(probeKindENUMNullableFromJson(Json("nope")).has_value());
    EXPECT_EQ(probeKindENUMNullableFromJson(Json("DEFAULT")), ProbeKindENUM::default_);
}

TEST(SchemaEnumerations, WritingMembersAndLists) {
    EXPECT_EQ(probeKindENUMToJson(ProbeKindENUM::new_).dump(), R"("NEW")");
    EXPECT_TRUE(probeKindENUMToJson(ProbeKindENUM::swaggerGeneratedUnknown).is_null());
    EXPECT_EQ(probeKindENUMListToJson(QList<ProbeKindENUM>{ProbeKindENUM::value_40x50, ProbeKindENUM::unknown}).dump(),
              R"(["40x50","UNKNOWN"])");
    EXPECT_EQ(probeKindENUMListToJson(std::optional<QList<ProbeKindENUM>>()).dump(), "[]");
    EXPECT_THROW(probeKindENUMListToJson(QList<ProbeKindENUM>{ProbeKindENUM::first,
                                                              ProbeKindENUM::swaggerGeneratedUnknown}),
                 SchemaWriteError);
}

TEST(SchemaEnumerations, MembersKnowIndexNameAndValue) {
    EXPECT_EQ(enumCount<ProbeKindENUM>(), 8);
    EXPECT_EQ(enumIndex(ProbeKindENUM::swaggerGeneratedUnknown), 0);
    EXPECT_EQ(enumIndex(ProbeKindENUM::new_), 2);
    EXPECT_EQ(enumName(ProbeKindENUM::new_), u"$new");
    EXPECT_EQ(enumName(ProbeKindENUM::delete_), u"delete");
    EXPECT_EQ(enumName(ProbeKindENUM::swaggerGeneratedUnknown), u"swaggerGeneratedUnknown");
    EXPECT_EQ(enumJsonValue(ProbeKindENUM::null_), u"null");
    EXPECT_FALSE(enumJsonValue(ProbeKindENUM::swaggerGeneratedUnknown).has_value());
    EXPECT_NE(ProbeKindENUM::unknown, ProbeKindENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(enumMembers<ProbeKindENUM>().last(), ProbeKindENUM::delete_);
    EXPECT_EQ(enumFromIndex<ProbeKindENUM>(5), ProbeKindENUM::unknown);
    EXPECT_FALSE(enumFromIndex<ProbeKindENUM>(8).has_value());
}

TEST(SchemaWriting, WritesEveryKeyOnceInTableOrder) {
    EXPECT_EQ(read(fullProbe()).toString(), QString::fromUtf8(kFullProbe));
    EXPECT_EQ(ProbeRecordSchema().toString(),
              QStringLiteral(
                  R"({"text":"","maybeText":null,"count":0,"maybeCount":null,"ratio":0.0,"flag":false,"maybeFlag":null,)"
                  R"("lenient":false,"at":"1970-01-01T01:00:00.000","maybeAt":null,"day":null,"extra":null,"tags":[],)"
                  R"("counts":[],"maybeTags":null,"kind":null,"strictKind":null,"maybeKind":null,"kinds":[],)"
                  R"("child":{"name":"","password":null,"kind":null,"value":null},"maybeChild":null,"children":[],)"
                  R"("odd key:":null,"default":null,"token_type":null})"));
    // Read values come back normalised: ints cut, missing optional keys as null, dates as dates.
    Json j = with("counts", Json::parse("[1.9,-2.5]"));
    j.erase("maybeText");
    j["day"] = "2024-03-05T10:11:12Z";
    const Json written = read(j).toJson();
    EXPECT_EQ(written["counts"].dump(), "[1,-2]");
    EXPECT_TRUE(written.contains("maybeText") && written["maybeText"].is_null());
    EXPECT_EQ(written["day"], "2024-03-05");
}

TEST(SchemaWriting, RequestKeysThatAreNeverFilledAreNull) {
    ProbeRequestSchema request;
    request.name = u"n"_qs;
    request.when = DateTime::fromMicrosecondsSinceEpoch(1731195000LL * 1000000LL, true); // 9 Nov, 23:30 UTC
    EXPECT_EQ(request.toString(),
              QStringLiteral(R"({"name":"n","unset":null,"untyped":null,"kinds":[],"when":"2024-11-09","child":null})"));
    request.kinds = QList<ProbeKindENUM>{ProbeKindENUM::swaggerGeneratedUnknown};
    EXPECT_THROW(request.toJson(), SchemaWriteError);
    EXPECT_THROW(request.toString(), SchemaWriteError);
}

TEST(SchemaWriting, AnUnknownSingleMemberIsNullButAnUnknownInAListFails) {
    auto r = read(fullProbe());
    r.kind = ProbeKindENUM::swaggerGeneratedUnknown;
    EXPECT_TRUE(r.toJson()["kind"].is_null());
    r.kinds.append(ProbeKindENUM::swaggerGeneratedUnknown);
    EXPECT_THROW(r.toString(), SchemaWriteError);
}

TEST(SchemaWriting, ListsReadAsEmptyAreSentAgainAndSkippedMembersLeftOut) {
    // `empty if missing`: a missing or null list reads as an empty one that counts as given.
    const auto read = ProbeFilterSchema::fromJson(Json::parse(R"({"children": null, "kinds": ["FIRST", "THIRD"]})"));
    EXPECT_EQ(read.tags, QList<QString>{});
    EXPECT_EQ(read.children, QList<ProbeChildSchema>{});
    EXPECT_EQ(read.maybeKinds, QList<ProbeSkippedENUM>{});
    EXPECT_EQ(read.kinds, (QList<ProbeSkippedENUM>{ProbeSkippedENUM::first, ProbeSkippedENUM::swaggerGeneratedUnknown}));
    // `lists skip unknown`: the member without a JSON value is left out, not a failure.
    EXPECT_EQ(read.toString(), uR"({"tags":[],"children":[],"kinds":["FIRST"],"maybeKinds":[]})"_qs);
    // A record the client builds leaves those lists unset, and they go out as null.
    EXPECT_EQ(ProbeFilterSchema{}.toString(), uR"({"tags":null,"children":null,"kinds":[],"maybeKinds":null})"_qs);
    ProbeFilterSchema built;
    built.maybeKinds = QList<ProbeSkippedENUM>{ProbeSkippedENUM::swaggerGeneratedUnknown, ProbeSkippedENUM::second};
    EXPECT_EQ(built.toJson()["maybeKinds"].dump(), R"(["SECOND"])");
    // Elements still have to be of their type.
    EXPECT_THROW(ProbeFilterSchema::fromJson(Json::parse(R"({"tags": [1]})")), SchemaReadError);
    EXPECT_THROW(ProbeFilterSchema::fromJson(Json::parse(R"({"children": {}})")), palvik::TypeError);
}

TEST(SchemaEquality, DeepInFieldOrderAndMapsRegardlessOfKeyOrder) {
    const auto a = read(fullProbe());
    const auto b = read(fullProbe());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(qHash(a), qHash(b));

    auto reordered = b;
    std::swap(reordered.tags[0], reordered.tags[1]);
    EXPECT_NE(a, reordered);

    const auto mapA = read(with("extra", Json::parse(R"({"a":[1,{"x":null,"y":2}],"b":1})")));
    const auto mapB = read(with("extra", Json::parse(R"({"b":1.0,"a":[1,{"y":2,"x":null}]})")));
    EXPECT_EQ(mapA, mapB);
    EXPECT_EQ(mapA.hashCode(), mapB.hashCode());
    EXPECT_NE(mapA, read(with("extra", Json::parse(R"({"b":1,"a":[{"y":2,"x":null},1]})"))));

    auto local = a;
    local.at = a.at.toLocal();
    EXPECT_NE(a, local);

    auto nested = a;
    nested.children[0].name = u"e"_qs;
    EXPECT_NE(a, nested);

    // Records of different schemas never compare, even when their fields could.
    static_assert(!std::equality_comparable_with<ProbeChildSchema, ProbeRecordSchema>);
}

TEST(SchemaSecrets, LogFormsMaskSecretValues) {
    const auto r = read(fullProbe());
    EXPECT_TRUE(r.toString().contains(u"Bearer"));
    const Json logged = r.toLogJson();
    EXPECT_EQ(logged["token_type"], "***");
    EXPECT_EQ(logged["child"]["password"], "***");
    EXPECT_EQ(logged["child"]["value"], "***"); // secret while kind is NEW
    EXPECT_TRUE(logged["children"][0]["password"].is_null());
    EXPECT_EQ(logged["children"][0]["value"], "visible");
    EXPECT_EQ(logged["text"], "a");
    EXPECT_FALSE(r.toLogString().contains(u"Bearer"));
    EXPECT_FALSE(r.toLogString().contains(u"\"pw\""));

    // Raw bodies are masked the same way, without reading them into a record.
    Json raw = fullProbe();
    raw["children"][0]["password"] = "hunter2";
    ProbeRecordSchema::maskSecrets(raw);
    EXPECT_EQ(raw["token_type"], "***");
    EXPECT_EQ(raw["child"]["password"], "***");
    EXPECT_EQ(raw["child"]["value"], "***");
    EXPECT_EQ(raw["children"][0]["password"], "***");
    EXPECT_EQ(raw["children"][0]["value"], "visible");
}

TEST(Paging, ReadsWritesAndFails) {
    const auto page = Paging::fromJson(Json::parse(R"({"pageNumber":2.9,"pageSize":30,"totalCount":75})"));
    EXPECT_EQ(page.pageNumber, 2);
    EXPECT_EQ(page.pageSize, 30);
    EXPECT_EQ(page.totalCount, 75);
    for (const char *body : {R"({"pageNumber":2,"pageSize":30})", R"({"pageNumber":2,"pageSize":30,"totalCount":null})"}) {
        try {
            Paging::fromJson(Json::parse(body));
            ADD_FAILURE() << body;
        } catch (const SchemaReadError &e) {
            EXPECT_EQ(e.keyPath(), u"totalCount");
        }
    }
    EXPECT_EQ((Paging{1, 30, 2}).toString(), u"{\"pageNumber\":1,\"pageSize\":30,\"totalCount\":2}");
}

TEST(SchemaReading, KeysInAnyOrderReadAlike) {
    const ProbeRecordSchema inOrder = read(fullProbe());
    // Reversed, and with unlisted keys between them: every key is still found once.
    Json reversed = Json::object();
    const Json full = fullProbe();
    std::vector<std::pair<std::string, Json>> members;
    for (auto it = full.begin(); it != full.end(); ++it) members.emplace_back(it.key(), it.value());
    int n = 0;
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        reversed[it->first] = it->second;
        reversed["unlisted" + std::to_string(n++)] = it->second;
    }
    EXPECT_EQ(read(reversed), inOrder);
    // Rotated: the reader starts where the first key is found and wraps around.
    Json rotated = Json::object();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto &m = members[(i + 7) % members.size()];
        rotated[m.first] = m.second;
    }
    EXPECT_EQ(read(rotated), inOrder);
}

TEST(SchemaJsonParsing, SameTreeAsTheDomParser) {
    for (const char *text : {
             R"({"b":1,"a":{"z":[1,2.5,-3,18446744073709551615,true,null,"x"],"y":{}},"c":[]})",
             R"([{"k":1},{"k":2,"k":3,"j":4},[[]],"\u00e5\ud83d\ude00"])",
             R"({"d":1,"e":2,"d":{"x":1},"f":3,"e":null})", // repeated keys: first place, last value
             R"("just a text")", R"(  42  )", R"(1e308)", R"(-0.0)",
         }) {
        const Json expected = Json::parse(text);
        const std::string s(text);
        const Json parsed = palvik::api::detail::parseJson(s.data(), s.data() + s.size());
        EXPECT_EQ(parsed, expected) << text;
        EXPECT_EQ(parsed.dump(), expected.dump()) << text; // key order too
    }
    // Many keys, one repeated far apart.
    std::string wide = "{";
    for (int i = 0; i < 300; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"k17\":\"again\"}";
    const Json parsed = palvik::api::detail::parseJson(wide.data(), wide.data() + wide.size());
    EXPECT_EQ(parsed.dump(), Json::parse(wide).dump());
    EXPECT_EQ(parsed.size(), 300u);
}

TEST(SchemaJsonParsing, FailsAsTheDomParserAtTheSameByte) {
    for (const char *text : {"", "{", R"({"a":1,})", R"({"a" 1})", "[1,2", R"({"a":1} x)", "\xff"}) {
        const std::string s(text);
        std::size_t expectedByte = 0;
        try {
            (void)Json::parse(s);
            ADD_FAILURE() << "the DOM parser took " << text;
        } catch (const Json::parse_error &e) {
            expectedByte = e.byte;
        }
        try {
            (void)palvik::api::detail::parseJson(s.data(), s.data() + s.size());
            ADD_FAILURE() << "took " << text;
        } catch (const Json::parse_error &e) {
            EXPECT_EQ(e.byte, expectedByte) << text;
        }
    }
}

// What a parser makes of a text: its tree's text, or the kind and text of its error.
template <typename Parse> std::string outcomeOf(const std::string &text, Parse parse) {
    try {
        return "tree " + parse(text).dump();
    } catch (const Json::parse_error &e) {
        return "parse_error " + std::to_string(e.byte) + " " + e.what();
    } catch (const Json::exception &e) {
        return std::string("exception ") + e.what();
    } catch (const std::exception &e) {
        return std::string("other ") + e.what();
    }
}

TEST(SchemaJsonParsing, EveryTokenReadsAsTheDomParserReadsIt) {
    for (const std::string &text : {
             // Escapes, including a NUL, a pair and the solidus.
             std::string(R"(["\"\\\/\b\f\n\r\t", "\u0000", "\u00E5\u20aC", "\uD83D\uDE00", "a\u0041b"])"),
             // Raw UTF-8 of two, three and four bytes at the edges of their ranges.
             std::string("[\"\xC2\x80\xDF\xBF\", \"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\", "
                         "\"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\", \"bl\xC3\xA5 \xC3\xB8l\"]"),
             // Numbers: the integer edges, one past them, fractions and exponents.
             std::string("[0, -0, 1, -1, 9223372036854775807, -9223372036854775808, 18446744073709551615, "
                         "18446744073709551616, -9223372036854775809, 1.5, -0.25, 1e3, 1E+3, 2e-3, 0.1, "
                         "123456789012345678901234567890, 4.9e-324, 1.7976931348623157e308, 1e-400]"),
             // Whitespace of every kind, empty containers and literals.
             std::string(" \t\r\n{ \"a\" :\t[ ] ,\"b\"\n:{ },\"c\": true ,\"d\":false,\"e\" : null } \r\n"),
             // A byte order mark is skipped.
             std::string("\xEF\xBB\xBF{\"a\":1}"),
             // Faults: each one reported as the DOM parser reports it.
             std::string("\"\x01\""), std::string("\"a\nb\""), std::string(R"("\uD83D")"), std::string(R"("\uDE00")"),
             std::string(R"("\uD83Dx")"), std::string(R"("\uD83D\u0041")"), std::string(R"("\x")"),
             std::string(R"("\u12G4")"), std::string("\"\xC0\x80\""), std::string("\"\xE0\x80\x80\""),
             std::string("\"\xED\xA0\x80\""), std::string("\"\xF4\x90\x80\x80\""), std::string("\"\xC3\""),
             std::string("\"\x80\""), std::string("\"abc"), std::string("01"), std::string("1."), std::string("-"),
             std::string(".5"), std::string("1e"), std::string("1e+"), std::string("+1"), std::string("tru"),
             std::string("nul"), std::string("[1 2]"), std::string("{\"a\" 1}"), std::string("{1:2}"),
             std::string("[1,]"), std::string("1e400"), std::string("-1e400"), std::string("[1] [2]"),
             std::string("\xEF\xBB"),
         }) {
        const std::string expected = outcomeOf(text, [](const std::string &t) { return Json::parse(t); });
        const std::string parsed = outcomeOf(text, [](const std::string &t) {
            return palvik::api::detail::parseJson(t.data(), t.data() + t.size());
        });
        EXPECT_EQ(parsed, expected) << text;
    }
    // Nesting: as deep as allowed reads, one deeper fails as too deep, also after a fault-free
    // start that the fast path has read.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string atLimit = nested(palvik::kMaxJsonDepth);
    EXPECT_EQ(palvik::api::detail::parseJson(atLimit.data(), atLimit.data() + atLimit.size()), Json::parse(atLimit));
    for (const std::string &deeper : {nested(palvik::kMaxJsonDepth + 1), "{\"a\":[1,2],\"b\":" + nested(300) + "}"})
        EXPECT_THROW((void)palvik::api::detail::parseJson(deeper.data(), deeper.data() + deeper.size()),
                     palvik::JsonNestingError);
}

TEST(SchemaJsonParsing, CompactTextIsDumpsToTheByte) {
    Json tree = Json::parse(R"({"plain":"abc","esc":"q\"b\\s\/n\nt\tc\u0001\u001f","del":"\u007f",)"
                            R"("utf":"\u00e5\u20ac\ud83d\ude00","e":{},"l":[],"n":[null,true,false],)"
                            R"("i":-9223372036854775808,"u":18446744073709551615,"r":[1.5,-0.0,1e300,59.913868,0.1],)"
                            R"("k\"ey":{"nested":[{"x":"y"}]}})");
    EXPECT_EQ(palvik::api::detail::dumpJson(tree), tree.dump());
    EXPECT_EQ(palvik::api::detail::dumpJson(Json("top")), Json("top").dump());
    // Bytes that are no UTF-8 fail as in dump().
    tree["bad"] = std::string("x\xff");
    EXPECT_THROW(tree.dump(), Json::type_error);
    EXPECT_THROW(palvik::api::detail::dumpJson(tree), Json::type_error);
}
