// The price list's state holder on the stand-in: pending edits and their questions, the one
// batch a save sends, prices the backend refuses, a batch whose answer was lost read back before
// anything goes again, deleting prices and the list, and the variant count.
#include "data/models/product/product.h"
#include "data/repository/price_repository.h"
#include "data/repository/repositories.h"
#include "features/orders/order_search_fixture.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>
#include <memory>

using namespace palvik;
using namespace palvik::test;

namespace {

constexpr const char *batchRoute = "/tenants/{t}/pricelists/{l}/prices/batch";

class PricelistOpenCubitTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        backend.server().clearRequests();
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        OrderScreensFixture::TearDown();
    }
    PricelistOpenCubit &open(const QString &uid = "dev-pricelist-1") {
        cubit = std::make_unique<PricelistOpenCubit>(scope->repositories().priceRepository(), uid);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cubit->state().data.isInProgress(); }, 5000));
        EXPECT_TRUE(cubit->state().data.isComplete());
        backend.server().clearRequests();
        return *cubit;
    }
    PricelistPrice row(const QString &uid) const { return *cubit->state().data.value().price(uid); }
    devbackend::DemoPricelist &list(const QString &uid = "dev-pricelist-1") {
        for (auto &l : backend.tenant().pricelists)
            if (l.record.pricelistUid == uid) return l;
        throw std::runtime_error("no list");
    }
    api::PriceResponseSchema &stored(const QString &priceUid) {
        for (auto &p : list().prices)
            if (p.priceUid == priceUid) return p;
        throw std::runtime_error("no price");
    }
    QStringList lines() const {
        QStringList out;
        for (const auto &r : backend.requests()) out << r.requestLine();
        return out;
    }
    QList<nlohmann::json> batches() const {
        QList<nlohmann::json> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/prices/batch")) out << bodyOf(r);
        return out;
    }
    bool waitSaved() {
        return QTest::qWaitFor([&] { return !cubit->state().savePricesState.isInProgress(); }, 5000);
    }
    static DateTime local(const char16_t *iso) { return *DateTime::parseIso8601(iso); }

    std::unique_ptr<PricelistOpenCubit> cubit;
};

TEST_F(PricelistOpenCubitTest, ATypedDateGivesMidnightAndOnlyTheTimeBackUndoesTheTimeChange) {
    PricelistOpenCubit &c = open();
    const PricelistPrice p = row("dev-price-1");
    // Seeded 2025-01-06 10:30 Oslo time.
    ASSERT_EQ(timeOfDayOf(p.fromDate), (TimeOfDay{10, 30}));
    c.onPriceFromDateChanged(local(u"2025-01-06T00:00:00"), p);
    const PricelistPriceFormData *edit = c.state().getPriceFormData(p);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->fromTime, (TimeOfDay{0, 0}));
    EXPECT_TRUE(c.state().priceHasChanges(p.priceUid));
    EXPECT_TRUE(c.state().isEditedFromTimeDifferentThanOldFromTime(p.priceUid));
    EXPECT_TRUE(c.state().isEditedFromDateDifferentThanOldFromDate(p.priceUid));

    c.onPriceFromTimeChanged({10, 30}, p);
    EXPECT_FALSE(c.state().isEditedFromTimeDifferentThanOldFromTime(p.priceUid));
    // Midnight is not the saved instant: the day still counts as changed.
    EXPECT_TRUE(c.state().priceHasChanges(p.priceUid));
    // A second date keeps the edit's time.
    c.onPriceFromDateChanged(local(u"2025-02-01T00:00:00"), p);
    EXPECT_EQ(c.state().getPriceFormData(p)->fromTime, (TimeOfDay{10, 30}));

    // A price typed back to its saved value: the edit stays and counts for nothing.
    const PricelistPrice q = row("dev-price-2");
    c.onPriceNewPriceChanged(q.price + 100, q);
    c.onPriceNewPriceChanged(q.price, q);
    EXPECT_TRUE(c.state().getPriceFormData(q));
    EXPECT_FALSE(c.state().priceHasChanges(q.priceUid));
    EXPECT_EQ(c.state().pricesFormData.size(), 2);
}

TEST_F(PricelistOpenCubitTest, SavingSendsOneBatchOfTheChangedEditsInUtcInTheOrderTheyWereStarted) {
    PricelistOpenCubit &c = open();
    const PricelistPrice a = row("dev-price-3"), b = row("dev-price-1"), back = row("dev-price-2");
    c.onPriceNewPriceChanged(1250, a);
    c.onPriceNewPriceChanged(back.price + 1, back);
    c.onPriceNewPriceChanged(back.price, back);
    c.onMultiplePriceFromDateChanged(local(u"2025-03-10T00:00:00"), {14, 15}, {b});
    c.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    EXPECT_TRUE(c.state().savePricesState.isComplete());
    ASSERT_EQ(batches().size(), 1);
    // Oslo is UTC+1 in March before the switch: 14:15 local is 13:15 UTC.
    EXPECT_EQ(batches().first().dump(),
              R"({"update":[{"fromDate":"2025-01-06T09:30:00.000Z","price":1250,"priceUid":"dev-price-3"},)"
              R"({"fromDate":"2025-03-10T13:15:00.000Z","price":)" +
                  std::to_string(b.price) + R"(,"priceUid":"dev-price-1"}]})");
    EXPECT_EQ(stored("dev-price-3").price, 1250);
    EXPECT_EQ(backend.appliedWrites("batchCreatePrices"), 1);

    // Nothing changed: an empty update list, and it counts as saved.
    backend.server().clearRequests();
    PricelistOpenCubit &again = open();
    again.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    EXPECT_TRUE(again.state().savePricesState.isComplete());
    ASSERT_EQ(batches().size(), 1);
    EXPECT_EQ(batches().first().dump(), R"({"update":[]})");
}

TEST_F(PricelistOpenCubitTest, ARefusedPriceKeepsItsEditWhileTheSavedOnesGoAndAFailedBatchKeepsEveryEdit) {
    PricelistOpenCubit &c = open();
    const PricelistPrice a = row("dev-price-1"), b = row("dev-price-2");
    c.onPriceNewPriceChanged(111, a);
    c.onPriceNewPriceChanged(222, b);

    backend.failNext("POST", batchRoute, 500, "ErrInternal", "The price service is down");
    c.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    EXPECT_EQ(c.state().savePricesState.error, QString("The price service is down"));
    EXPECT_EQ(c.state().pricesFormData.size(), 2);
    EXPECT_TRUE(c.state().hasChanges());

    backend.tenant().priceBatchRefusals.insert("dev-price-2", "The price is locked by a campaign");
    c.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    ASSERT_TRUE(c.state().savePricesState.isError());
    EXPECT_EQ(*c.state().savePricesState.error,
              AppLocalizations::current().pricelistPricesNotSavedErrorBannerText(1, "The price is locked by a campaign"));
    EXPECT_FALSE(c.state().getPriceFormData(a));
    ASSERT_TRUE(c.state().getPriceFormData(b));
    EXPECT_EQ(c.state().getPriceFormData(b)->newPrice, 222);
    // Read again: the saved price shows its new value.
    EXPECT_EQ(row("dev-price-1").price, 111);
    EXPECT_EQ(stored("dev-price-2").price, b.price);
}

TEST_F(PricelistOpenCubitTest, ABatchWhoseAnswerWasLostIsReadBackAndNeverSentAgainBlind) {
    PricelistOpenCubit &c = open();
    const PricelistPrice a = row("dev-price-1"), b = row("dev-price-2");
    c.onPriceNewPriceChanged(111, a);
    c.onPriceNewPriceChanged(222, b);

    // Made, answer lost: the read back finds both, so the save is done after one batch.
    backend.dropAnswerAfterApply("POST", batchRoute);
    c.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    EXPECT_TRUE(c.state().savePricesState.isComplete());
    EXPECT_EQ(batches().size(), 1);
    EXPECT_EQ(backend.appliedWrites("batchCreatePrices"), 1);
    EXPECT_FALSE(c.state().hasChanges());
    const QStringList sent = lines();
    ASSERT_GE(sent.size(), 3);
    EXPECT_TRUE(sent[0].startsWith("POST ")) << sent.join('\n').toStdString();
    EXPECT_TRUE(sent[1].startsWith("GET ") && sent[1].contains("/pricelists/dev-pricelist-1"));

    // Lost again, one refused, and the read back fails: nothing may go out until it is read.
    PricelistOpenCubit &d = open();
    const PricelistPrice e = row("dev-price-3"), f = row("dev-price-4");
    d.onPriceNewPriceChanged(333, e);
    d.onPriceNewPriceChanged(444, f);
    backend.tenant().priceBatchRefusals.insert("dev-price-4", "Locked");
    backend.dropAnswerAfterApply("POST", batchRoute);
    backend.failNext("GET", "/tenants/{t}/pricelists/{l}", 503, "ErrBusy", "Busy");
    d.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    EXPECT_TRUE(d.state().savePricesState.isError());
    EXPECT_TRUE(d.hasUnconfirmedBatch());
    EXPECT_EQ(d.state().pricesFormData.size(), 2);

    backend.tenant().priceBatchRefusals.clear();
    backend.server().clearRequests();
    d.onSavePricesSubmitted();
    ASSERT_TRUE(waitSaved());
    EXPECT_TRUE(d.state().savePricesState.isComplete());
    EXPECT_FALSE(d.hasUnconfirmedBatch());
    const QStringList retry = lines();
    ASSERT_GE(retry.size(), 3);
    // Read first; then only the change that was not made goes.
    EXPECT_TRUE(retry[0].startsWith("GET ")) << retry.join('\n').toStdString();
    ASSERT_EQ(batches().size(), 1);
    EXPECT_EQ(batches().first()["update"].size(), 1);
    EXPECT_EQ(batches().first()["update"][0]["priceUid"], "dev-price-4");
    EXPECT_EQ(stored("dev-price-3").price, 333);
    EXPECT_EQ(stored("dev-price-4").price, 444);
}

TEST_F(PricelistOpenCubitTest, DeletingPricesSendsOneDeleteListPrunesTheirEditsAndFreesTheListForDeletion) {
    PricelistOpenCubit &c = open();
    EXPECT_FALSE(c.state().canDeletePricelist());
    const PricelistPrice a = row("dev-price-1"), b = row("dev-price-2"), keep = row("dev-price-5");
    c.onPriceNewPriceChanged(1, a);
    c.onPriceNewPriceChanged(2, keep);
    c.onPricesDeleted({});
    EXPECT_TRUE(lines().isEmpty());

    c.onPricesDeleted({a.priceUid, b.priceUid, "dev-price-3"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.state().priceDeleteState.isInProgress(); }, 5000));
    EXPECT_TRUE(c.state().priceDeleteState.isComplete());
    ASSERT_EQ(batches().size(), 1);
    EXPECT_EQ(batches().first().dump(),
              R"({"delete":[{"priceUid":"dev-price-1"},{"priceUid":"dev-price-2"},{"priceUid":"dev-price-3"}]})");
    EXPECT_FALSE(c.state().getPriceFormData(a));
    EXPECT_TRUE(c.state().getPriceFormData(keep));
    EXPECT_EQ(c.state().data.value().prices().size(), 7);

    // The rest, answer lost: read back, all gone, the list may now be deleted.
    QList<QString> rest;
    for (const PricelistPrice &p : c.state().data.value().prices()) rest << p.priceUid;
    backend.dropAnswerAfterApply("POST", batchRoute);
    c.onPricesDeleted(rest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.state().priceDeleteState.isInProgress(); }, 5000));
    EXPECT_TRUE(c.state().priceDeleteState.isComplete());
    EXPECT_TRUE(c.state().canDeletePricelist());
    EXPECT_TRUE(c.state().pricesFormData.isEmpty());
    EXPECT_EQ(backend.appliedWrites("batchCreatePrices"), 2);

    backend.server().clearRequests();
    c.onDeletePricelist();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.state().deletePricelistState.isInProgress(); }, 5000));
    EXPECT_TRUE(c.state().deletePricelistState.isComplete());
    EXPECT_EQ(lines(), QStringList{"DELETE /tenants/" + backend.script().tenantUid + "/pricelists/dev-pricelist-1"});
}

TEST_F(PricelistOpenCubitTest, AddingRecordsTheLastPriceAndALostAnswerFindsThePriceMade) {
    PricelistOpenCubit &c = open("dev-pricelist-2");
    const auto &product = backend.tenant().products[12].record;
    const DateTime from = local(u"2025-04-01T08:00:00");
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/pricelists/{l}/prices");
    c.onProductAdded({from, 1250, product.productUid, std::nullopt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.state().productAddState.isInProgress(); }, 5000));
    ASSERT_TRUE(c.state().productAddState.isComplete());
    EXPECT_EQ(c.state().productAddState.data->productName, product.name);
    ASSERT_TRUE(c.state().lastPriceAddedInSession);
    EXPECT_TRUE(c.state().lastPriceAddedInSession->fromDate.isAtSameMomentAs(from));
    EXPECT_EQ(backend.appliedWrites("createPrice"), 1);
    EXPECT_EQ(c.state().data.value().prices().size(), 1);
}

TEST_F(PricelistOpenCubitTest, VariantsArePricedOnceEachHoweverManyPricesTheyHave) {
    PricelistOpenCubit &c = open();
    Product parent;
    parent.productUid = "parent";
    const auto &products = backend.tenant().products;
    // dev-price-1 and dev-price-2 price the first two products; the third variant has none.
    parent.variantProductUids = {products[0].record.productUid, products[1].record.productUid, "unpriced"};
    EXPECT_TRUE(c.state().hasPriceWithProduct(parent));
    EXPECT_EQ(c.state().variantsOfProductAddedCount(parent), 2);
    EXPECT_FALSE(c.state().isAllVariantsOfProductAdded(parent));

    // One variant priced twice, the other not at all: one of two, not all added.
    Product twice;
    twice.variantProductUids = {products[0].record.productUid, "unpriced"};
    list().prices << list().prices.last();
    list().prices.last().priceUid = "dev-price-dup";
    PricelistOpenCubit &d = open();
    EXPECT_EQ(d.state().variantsOfProductAddedCount(twice), 1);
    EXPECT_FALSE(d.state().isAllVariantsOfProductAdded(twice));

    Product plain;
    plain.productUid = products[0].record.productUid;
    EXPECT_TRUE(d.state().hasPriceWithProduct(plain));
    EXPECT_EQ(d.state().variantsOfProductAddedCount(plain), 0);
    EXPECT_TRUE(d.state().isAllVariantsOfProductAdded(plain));

    // A stored price of 0 never shows as changed, though the row counts.
    const PricelistPrice p = row("dev-price-1");
    PricelistPrice zero = p;
    zero.price = 0;
    d.onPriceNewPriceChanged(500, zero);
    EXPECT_FALSE(d.state().isEditedPriceDifferentThanOldPrice(zero.priceUid));
    EXPECT_TRUE(d.state().priceHasChanges(zero.priceUid));
}

} // namespace
