// The campaign state holder against the stand-in: what each status and details change sends,
// the one-shot action states, and a failed read that keeps what was read before.
#include "campaign_fixture.h"

#include "data/repository/campaign_repository.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/store_repository.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"

using namespace palvik;
using namespace palvik::test;
using nlohmann::ordered_json;

namespace {

class CampaignOpenCubitTest : public CampaignFixture {
protected:
    std::unique_ptr<CampaignOpenCubit> make(const QString &uid) {
        Repositories &r = scope->repositories();
        auto cubit = std::make_unique<CampaignOpenCubit>(r.campaignRepository(), r.productGroupRepository(),
                                                         r.storeRepository(), uid);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cubit->state().campaignData.isComplete(); }, 5000));
        return cubit;
    }
    // Runs the change and gives the bodies of the PUTs it sent.
    QList<ordered_json> putsOf(const std::function<void()> &change, const std::function<bool()> &done,
                               const QString &uid = QStringLiteral("campaign-draft")) {
        backend.server().clearRequests();
        change();
        EXPECT_TRUE(QTest::qWaitFor(done, 5000));
        QList<ordered_json> out;
        for (const auto &r : requestsTo("PUT", tenantPath() + "/campaigns/" + uid)) out << orderedBody(r);
        return out;
    }
    static DateTime local(int y, int m, int d, int h, int min) {
        return DateTime::fromFields({y, m, d, h, min, 0, 0}, false).value();
    }
};

TEST_F(CampaignOpenCubitTest, StatusChangesSendTheStatusAndOnlyTheBoundsGiven) {
    auto cubit = make(QStringLiteral("campaign-draft"));
    CampaignOpenCubit *c = cubit.get();
    const auto statusDone = [c] { return c->state().campaignUpdateStatusState.isComplete(); };

    QList<ordered_json> sent = putsOf([c] { c->onCampaignActivated(std::nullopt, std::nullopt); }, statusDone);
    EXPECT_EQ(sent, QList<ordered_json>{ordered_json({{"status", "ACTIVE"}})});
    EXPECT_EQ(c->state().campaign().status, CampaignStatusENUM::active);
    EXPECT_EQ(c->state().campaignUpdateStatusState.data, std::optional(CampaignStatusENUM::active));

    sent = putsOf([c] { c->onCampaignDeactivated(); }, statusDone);
    EXPECT_EQ(sent, QList<ordered_json>{ordered_json({{"status", "NEW"}})});
    EXPECT_EQ(c->state().campaign().status, CampaignStatusENUM::new_);

    // Summer time in Oslo: local midnight of 1 June is 22:00 UTC the day before.
    const DateTime from = local(2026, 6, 1, 0, 0), to = local(2026, 6, 30, 23, 59);
    sent = putsOf([c, from, to] { c->onCampaignActivated(from, to); }, statusDone);
    EXPECT_EQ(sent, QList<ordered_json>{ordered_json(
                        {{"status", "ACTIVE"}, {"validFrom", "2026-05-31T22:00:00.000Z"}, {"validTo", "2026-06-30T21:59:00.000Z"}})});

    sent = putsOf([c] { c->onCampaignClosed(); }, statusDone);
    EXPECT_EQ(sent, QList<ordered_json>{ordered_json({{"status", "CLOSED"}})});
    EXPECT_EQ(c->state().campaign().status, CampaignStatusENUM::closed);
    EXPECT_FALSE(c->state().canContinue());
}

TEST_F(CampaignOpenCubitTest, DetailsChangesSendOnlyTheirMembers) {
    auto cubit = make(QStringLiteral("campaign-draft"));
    CampaignOpenCubit *c = cubit.get();
    const auto done = [c] { return c->state().campaignDetailsUpdateState.isComplete(); };
    EXPECT_EQ(putsOf([c] { c->onCampaignNameUpdated(QStringLiteral("Shown"), QStringLiteral("Inside")); }, done),
              QList<ordered_json>{ordered_json({{"name", "Inside"}, {"displayName", "Shown"}})});
    EXPECT_EQ(c->state().campaign().displayName, "Shown");
    EXPECT_EQ(putsOf([c] { c->onStoreUidsChanged({QStringLiteral("dev-store-2")}); }, done),
              QList<ordered_json>{ordered_json({{"storeUids", {"dev-store-2"}}})});
    ASSERT_EQ(c->state().campaign().stores.size(), 1);
    EXPECT_EQ(c->state().campaign().stores.first().name, "Demo Outlet");
    const DateTime from = local(2026, 1, 5, 8, 0), to = local(2026, 1, 6, 18, 0);
    EXPECT_EQ(putsOf([c, from, to] { c->onValidDateRangeChanged(from, to); }, done),
              QList<ordered_json>{ordered_json({{"validFrom", "2026-01-05T07:00:00.000Z"}, {"validTo", "2026-01-06T17:00:00.000Z"}})});
}

TEST_F(CampaignOpenCubitTest, AnOutcomeIsSeenOnceAndAFailureKeepsTheCampaign) {
    auto cubit = make(QStringLiteral("campaign-draft"));
    CampaignOpenCubit *c = cubit.get();
    c->onCampaignNameUpdated(QStringLiteral("Shown"), QStringLiteral("Inside"));
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->state().campaignDetailsUpdateState.isComplete(); }, 5000));
    // Any later emit sets it back to idle.
    c->onSelectionItemSelectionToggled(c->state().campaignSelectionItems().first());
    EXPECT_TRUE(c->state().campaignDetailsUpdateState.isIdle());
    EXPECT_EQ(c->state().selectedCampaignSelectionItems.size(), 1);

    const Campaign before = c->state().campaign();
    backend.failNext("PUT", "/tenants/{tenantUid}/campaigns/{campaignUid}", 409, "ErrNope", "Not now");
    c->onCampaignActivated(std::nullopt, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->state().campaignUpdateStatusState.isError(); }, 5000));
    EXPECT_EQ(c->state().campaignUpdateStatusState.error, std::optional<QString>("Not now"));
    EXPECT_EQ(c->state().campaign(), before);
    c->onCampaignUpdated(before);
    EXPECT_TRUE(c->state().campaignUpdateStatusState.isIdle());
    // The ticked rows live through other changes.
    EXPECT_EQ(c->state().selectedCampaignSelectionItems.size(), 1);
}

TEST_F(CampaignOpenCubitTest, AFailedReadKeepsGroupsAndStoresAndRetryReadsAllThreeInOrder) {
    auto cubit = make(QStringLiteral("campaign-draft"));
    CampaignOpenCubit *c = cubit.get();
    const CampaignOpenState first = c->state();
    ASSERT_TRUE(first.productGroupsData.isComplete());
    EXPECT_EQ(first.productGroupsData.value().size(), backend.tenant().groups.size());
    ASSERT_TRUE(first.storesData.isComplete());
    EXPECT_EQ(first.storesData.value().size(), 1 + backend.tenant().otherStores.size());

    backend.failNext("GET", "/tenants/{tenantUid}/campaigns/{campaignUid}", 500, "ErrDown", "Campaigns are down");
    backend.server().clearRequests();
    c->onInit();
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->state().campaignData.isError(); }, 5000));
    EXPECT_EQ(c->state().campaignData.error, std::optional<QString>("Campaigns are down"));
    // Nothing further is asked for after a failure.
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(c->state().productGroupsData, first.productGroupsData);
    EXPECT_EQ(c->state().storesData, first.storesData);

    backend.server().clearRequests();
    c->onInit();
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->state().campaignData.isComplete(); }, 5000));
    QStringList order;
    for (const auto &r : backend.requests()) order << r.path.mid(r.path.indexOf("/tenants/")).section('/', 3);
    EXPECT_EQ(order, QStringList({"campaigns/campaign-draft", "product-groups", "stores"}));
    EXPECT_EQ(queryOf(backend.requests().last(), "sortBy"), "name");
}

TEST_F(CampaignOpenCubitTest, StoresAreReadToTheLastPage) {
    for (int i = 0; i < 130; ++i) backend.tenant().otherStores.insert(QStringLiteral("extra-%1").arg(i), QStringLiteral("Extra %1").arg(i, 3, 10, QChar('0')));
    auto cubit = make(QStringLiteral("campaign-draft"));
    EXPECT_EQ(cubit->state().storesData.value().size(), 1 + backend.tenant().otherStores.size());
    EXPECT_EQ(requestsTo("GET", tenantPath() + "/stores").size(), 2);
}

TEST_F(CampaignOpenCubitTest, TheDraftsRowsComeInSixBlocksWithSkusOnlyForIncludedProducts) {
    auto cubit = make(QStringLiteral("campaign-draft"));
    const CampaignOpenState &s = cubit->state();
    QStringList rows;
    for (const CampaignSelectionItemModel &item : s.campaignSelectionItems())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(enumName(item.inclusion), enumName(item.type), item.name, item.sku.value_or("-"));
    const QStringList expected{
        "include product " + productName(0) + " " + backend.tenant().products.at(0).record.sku,
        "include product " + productName(1) + " " + backend.tenant().products.at(1).record.sku,
        "exclude product " + productName(2) + " -",
        "include brand Nordic Roast -",
        "exclude brand Budget Beans -",
        "include productGroup " + backend.tenant().groups.at(0).name + " -",
        "exclude productGroup " + backend.tenant().groups.at(1).name + " -",
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(s.canEditCampaignSelectionItems());
    EXPECT_TRUE(s.canContinue());
    EXPECT_TRUE(s.isProductUidExcluded(backend.tenant().products.at(2).record.productUid));
    EXPECT_FALSE(s.isProductUidIncluded(backend.tenant().products.at(2).record.productUid));
}

} // namespace
