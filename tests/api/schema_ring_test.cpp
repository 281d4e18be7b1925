// Records that nest each other across declaration files (and a record that holds itself): they
// read, write, compare, hash and mask like any record, and boxed fields keep value semantics.
#include "api/gen/probe_links_schemas.h"
#include "api/gen/probe_schemas.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik::api;

namespace {

// Node -> link -> owner node -> link, a list of links, and the node's parent (itself).
const char *const kNode =
    R"({"name":"n1","link":{"label":"l1","note":"hush","owner":{"name":"n2","link":{"label":"l2","note":null,)"
    R"("owner":null,"child":null},"maybeLink":null,"links":[],"parent":null},"child":{"name":"c","password":"pw",)"
    R"("kind":"NEW","value":"v"}},"maybeLink":null,"links":[{"label":"l3","note":null,"owner":null,"child":null}],)"
    R"("parent":{"name":"p","link":{"label":"l4","note":"p-note","owner":null,"child":null},"maybeLink":null,)"
    R"("links":[],"parent":null}})";

ProbeNodeSchema readNode(const char *text = kNode) { return ProbeNodeSchema::fromJson(Json::parse(text)); }

} // namespace

TEST(SchemaRing, ReadsAndWritesBackByteExact) {
    const auto node = readNode();
    EXPECT_EQ(node.link->label, u"l1");
    ASSERT_TRUE(node.link->owner.has_value());
    EXPECT_EQ((*node.link->owner)->name, u"n2");
    EXPECT_EQ((*node.link->owner)->link->label, u"l2");
    ASSERT_EQ(node.links.size(), 1);
    EXPECT_EQ(node.links[0].label, u"l3");
    ASSERT_TRUE(node.parent.has_value());
    EXPECT_EQ((*node.parent)->link->note, u"p-note");
    EXPECT_FALSE(node.maybeLink.has_value());
    EXPECT_EQ(node.toJson().dump(), kNode);
}

TEST(SchemaRing, ReadingFailsDeepInsideTheRingWithTheWholePath) {
    try {
        readNode(R"({"name":"n","link":{"label":"l","owner":{"name":"o","link":{"label":7}}}})");
        ADD_FAILURE() << "read without error";
    } catch (const SchemaReadError &e) {
        EXPECT_EQ(e.schema(), u"ProbeNodeSchema");
        EXPECT_EQ(e.keyPath(), u"link.owner.link.label");
    }
    // A required boxed record is required like any nested record.
    EXPECT_THROW(readNode(R"({"name":"n"})"), SchemaReadError);
}

TEST(SchemaRing, EqualityAndHashLookThroughTheBoxes) {
    const auto a = readNode();
    const auto b = readNode();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());

    Json changed = Json::parse(kNode);
    changed["link"]["owner"]["link"]["label"] = "other";
    const auto c = ProbeNodeSchema::fromJson(changed);
    EXPECT_NE(a, c);
    EXPECT_NE(a.hashCode(), c.hashCode());

    // An empty box holds the empty record, so it equals a box given T{}.
    ProbeNodeSchema fresh;
    ProbeNodeSchema explicitEmpty;
    explicitEmpty.link = ProbeLinkSchema{};
    EXPECT_EQ(fresh, explicitEmpty);
    EXPECT_EQ(fresh.hashCode(), explicitEmpty.hashCode());
    EXPECT_EQ(fresh.toJson().dump(), R"({"name":"","link":{"label":"","note":null,"owner":null,"child":null},)"
                                     R"("maybeLink":null,"links":[],"parent":null})");
}

TEST(SchemaRing, CopiesAreIndependentValues) {
    const auto original = readNode();
    auto copy = original;
    ProbeLinkSchema link = *copy.link;
    link.label = u"changed"_qs;
    copy.link = link;
    EXPECT_EQ(original.link->label, u"l1");
    EXPECT_EQ(copy.link->label, u"changed");
    EXPECT_NE(original, copy);
}

TEST(SchemaRing, SecretsAreMaskedAcrossTheRing) {
    const auto node = readNode();
    const Json masked = node.toLogJson();
    EXPECT_EQ(masked["link"]["note"], "***");
    EXPECT_EQ(masked["link"]["child"]["password"], "***");
    EXPECT_EQ(masked["parent"]["link"]["note"], "***");
    EXPECT_EQ(masked["link"]["owner"]["link"]["note"], nullptr); // null stays null

    Json raw = Json::parse(kNode);
    ProbeNodeSchema::maskSecrets(raw);
    EXPECT_EQ(raw, masked);
    Json rawLink = Json::parse(R"({"label":"l","note":"n","owner":{"name":"o","link":{"label":"x","note":"deep"}}})");
    ProbeLinkSchema::maskSecrets(rawLink);
    EXPECT_EQ(rawLink["note"], "***");
    EXPECT_EQ(rawLink["owner"]["link"]["note"], "***");
}
