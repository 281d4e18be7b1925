// The pick-up label state holder against the stand-in: which lines are listed, the two prints
// with their bodies and printers, and the print without any label printer.
#include "features/orders/order_pickup_label/order_pickup_label_cubit.h"
#include "l10n/app_localizations.h"
#include "order_lines_fixture.h"

namespace palvik::test {
namespace {

class OrderPickupLabelCubitTest : public OrderLinesFixture {
protected:
    std::unique_ptr<OrderPickupLabelCubit> labels(std::optional<QString> printerUid = QStringLiteral("P")) {
        return std::make_unique<OrderPickupLabelCubit>(order(), scope->repositories().orderRepository(), *manager,
                                                       std::move(printerUid));
    }
    static QStringList uids(const std::vector<OrderPickupLabelActionItem> &items) {
        QStringList out;
        for (const auto &i : items) out << i.itemUid();
        return out;
    }
};

TEST_F(OrderPickupLabelCubitTest, ListsTheLinesWithSomethingLeftToHandOut) {
    struct Case {
        const char *uid;
        qint64 ordered, credited, delivered;
        bool listed;
    };
    const Case cases[] = {{"credited-rest-delivered", 500, 200, 300, false}, {"credited-some-left", 500, 200, 200, true},
                          {"empty", 0, 0, 0, false},                         {"none-delivered", 300, 0, 0, true},
                          {"all-delivered", 300, 0, 300, false},             {"return", -200, 0, 0, true}};
    QStringList expected;
    for (const Case &c : cases) {
        addLine(c.uid, c.ordered, c.delivered, 0, c.credited);
        if (c.listed) expected << c.uid;
    }
    auto cubit = labels();
    EXPECT_TRUE(cubit->state().initStatus.isComplete());
    EXPECT_EQ(uids(cubit->state().allItems), expected);
    EXPECT_TRUE(cubit->state().hideFinishedItems);
}

TEST_F(OrderPickupLabelCubitTest, TheOrderPrintCarriesNoLinesAndTheSubmitTheSelectedInListOrder) {
    addLine("a", 100);
    addLine("b", 100);
    addLine("c", 100);
    auto cubit = labels();
    runTask(cubit->onPrintPickupLabelForOrder("P"));
    ASSERT_EQ(lines(), QStringList{"POST " + orderPath() + "/print"});
    EXPECT_EQ(lastBody(), (nlohmann::json{{"type", "PICKUP"}, {"printerUid", "P"}}));
    EXPECT_TRUE(cubit->state().printState.isComplete());

    // Marked c first, then a: the labels follow the list.
    runTask(cubit->onItemSelectionToggled("c"));
    runTask(cubit->onItemSelectionToggled("a"));
    EXPECT_EQ(cubit->state().selectedCount(), 2);
    backend.server().clearRequests();
    runTask(cubit->onSubmitted());
    ASSERT_EQ(lines(), QStringList{"POST " + orderPath() + "/print"});
    EXPECT_EQ(lastBody(), (nlohmann::json{{"type", "PICKUP"}, {"orderItemUids", {"a", "c"}}, {"printerUid", "P"}}));

    // Nothing marked: an empty list of lines.
    runTask(cubit->onItemSelectionToggledAll());
    runTask(cubit->onItemSelectionToggledAll());
    EXPECT_FALSE(cubit->state().isAnySelected());
    backend.server().clearRequests();
    runTask(cubit->onSubmitted());
    EXPECT_EQ(lastBody()["orderItemUids"], nlohmann::json::array());
}

TEST_F(OrderPickupLabelCubitTest, WithoutAPrinterTheDevicesLabelPrinterOrNothingAtAll) {
    addLine("a", 100);
    auto cubit = labels(std::nullopt);
    runTask(cubit->onItemSelectionToggled("a"));
    runTask(cubit->onSubmitted());
    EXPECT_TRUE(lines().isEmpty());
    ASSERT_TRUE(cubit->state().printState.isError());
    EXPECT_EQ(*cubit->state().printState.error,
              QStringLiteral("The device does not have any printers supporting Pickup label"));
    EXPECT_TRUE(cubit->state().getItem("a")->isSelected());

    useLabelPrinter();
    runTask(cubit->onSubmitted());
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lastBody()["printerUid"], "L");
    EXPECT_TRUE(cubit->state().printState.isComplete());
}

TEST_F(OrderPickupLabelCubitTest, AFailedPrintIsAnErrorAndMayBeRepeated) {
    addLine("a", 100);
    auto cubit = labels();
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/print", 500, "ErrInternal", "The printer is offline");
    runTask(cubit->onPrintPickupLabelForOrder("P"));
    ASSERT_TRUE(cubit->state().printState.isError());
    EXPECT_EQ(*cubit->state().printState.error, QStringLiteral("The printer is offline"));
    runTask(cubit->onPrintPickupLabelForOrder("P"));
    EXPECT_TRUE(cubit->state().printState.isComplete());
    EXPECT_EQ(lines().size(), 2);
}

} // namespace
} // namespace palvik::test
