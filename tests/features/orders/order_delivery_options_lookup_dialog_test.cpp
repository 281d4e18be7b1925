// The delivery options lookup dialog over the stand-in, driven through the window: services,
// options and offers, the submit, the states of the options area and the sale checks of the
// service chips.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_dialog.h"

#include <QLabel>
#include <QScrollArea>

#include "core/day_boundaries.h"
#include "features/orders/delivery_options_lookup_fixture.h"

namespace palvik::test::lookup {

namespace {

// The dialog, opened as the tile form opens it, driven through the window.
class DeliveryOptionsLookupDialogTest : public DeliveryOptionsLookupTest {
protected:
    void TearDown() override {
        cubit = nullptr; // the dialog's
        DeliveryOptionsLookupTest::TearDown();
    }
    QCoro::Task<> run(QList<ServiceProduct> chosen, QString postalCode) {
        auto opened = OrderDeliveryOptionsLookupDialog::open(host->page(), std::move(chosen), QString("dev-warehouse-floor"),
                                                             lines, "order-5001", std::move(postalCode), "Shop floor");
        result = co_await std::move(opened);
        closed = true;
    }
    OrderDeliveryOptionsLookupDialog *openDialog(QList<ServiceProduct> chosen = {}, QString postalCode = "0155",
                                                 bool waitForAnswer = true) {
        keep(run(std::move(chosen), std::move(postalCode)));
        waitForRoute(OrderDeliveryOptionsLookupDialog::routeName);
        dialog = window->findChild<OrderDeliveryOptionsLookupDialog *>();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        cubit = &dialog->cubit();
        if (waitForAnswer) EXPECT_TRUE(waitForOptions(1));
        settle();
        return dialog;
    }
    // The service chips of the line with that uid, in chip order.
    QList<GlobalWrapItem *> chipsOf(const QString &lineUid) {
        const QList<OrderItem> shown = cubit->state().orderItemsWithAvailableServices();
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown[i].orderItemUid == lineUid) return dialog->serviceRows()[i]->tiles();
        return {};
    }
    // A click on the widget once the scrolling area shows it.
    void press(QWidget *widget) {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(widget);
                break;
            }
        settle();
        clickOn(widget);
        settle();
    }
    // "Custom" as the range field reports it: with the ends of the range before.
    void chooseCustom() {
        DateRange custom = *cubit->state().lookupDateRange;
        custom.type = DateRangeIntervalTypeENUM::custom;
        cubit->onDateRangeChanged(custom);
        settle();
    }

    OrderDeliveryOptionsLookupDialog *dialog = nullptr;
    std::optional<OrderDeliveryOptionsLookupResult> result;
    bool closed = false;
};

TEST_F(DeliveryOptionsLookupDialogTest, ServicesOptionsAndOffersThenCtrlEnterClosesWithTheChoice) {
    ASSERT_TRUE(openDialog());
    EXPECT_TRUE(dialog->dateRangeField()->isAncestorOf(QApplication::focusWidget()));
    // Three lines are offered services; the machine's values first, then its freight service.
    ASSERT_EQ(dialog->serviceRows().size(), 3);
    ASSERT_EQ(chipsOf("L1").size(), 3);
    const QList<ServiceProduct> l1 =
        GlobalListItemBodyOrderDeliveryProductServices::servicesOf(*cubit->state().serviceProductForOrderItem(lines[0]), lines[0]);
    EXPECT_EQ(l1, (QList<ServiceProduct>{service("L1", setup), service("L1", warranty),
                                         service("L1", cityDelivery, ServiceTypeENUM::freight)}));
    ASSERT_EQ(dialog->optionRows().size(), 3);
    EXPECT_TRUE(dialog->offerRows().isEmpty());
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    EXPECT_EQ(dialog->submitButton()->faceRect().width(), 280);

    press(dialog->optionRows()[0]);
    settle();
    // Evening deliveries on day 1 and 3; the one of day 12 lies outside the ten days.
    ASSERT_EQ(dialog->offerRows().size(), 2);
    auto timeWindow = [&](int row) {
        auto *body = dialog->offerRows()[row]->findChild<GlobalListItemBodyOrderDeliveryOptionAddress *>();
        return body && body->timeWindowLabel() ? body->timeWindowLabel()->text() : QString();
    };
    EXPECT_TRUE(timeWindow(0).contains("17:00"));
    EXPECT_EQ(timeWindow(1), QString()); // "00:00"-"00:00" is no window
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    press(dialog->offerRows()[0]);
    settle();
    EXPECT_FALSE(dialog->submitButton()->isButtonDisabled());
    saveScreenshot(window.get(), "delivery_options_lookup_with_services_and_options");

    dialog->optionRows()[0]->setFocus();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->freightProductUid, QString("dev-freight-home"));
    EXPECT_EQ(result->startTime, QString("17:00"));
    EXPECT_EQ(result->endTime, QString("21:00"));
    EXPECT_EQ(result->price, 19900);
}

TEST_F(DeliveryOptionsLookupDialogTest, LoadingThenErrorsInTheAnswerDisableTheSubmit) {
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/delivery-options");
    backend.tenant().deliveryOptionErrors = {"The carrier does not deliver on weekends"};
    backend.tenant().deliveryServiceInformation = {"Machine setup needs a power outlet"};
    ASSERT_TRUE(openDialog({}, "0155", false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    settle();
    EXPECT_EQ(dialog->statusText(), "Fetching delivery options from Shop floor");
    saveScreenshot(window.get(), "delivery_options_lookup_loading");
    held.release();
    ASSERT_TRUE(waitForOptions(1));
    settle();
    EXPECT_TRUE(cubit->state().hasErrors());
    press(dialog->optionRows()[2]); // the parcel
    settle();
    press(dialog->offerRows()[0]);
    settle();
    ASSERT_TRUE(cubit->state().selectionResult().has_value());
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    saveScreenshot(window.get(), "delivery_options_lookup_error_box");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(closed);
}

TEST_F(DeliveryOptionsLookupDialogTest, NoResultsForAPostalCodeOutOfReach) {
    ASSERT_TRUE(openDialog({}, "9170"));
    EXPECT_EQ(dialog->statusText(),
              "No delivery methods found for the combination of time period, products and services");
    EXPECT_TRUE(dialog->optionRows().isEmpty());
    saveScreenshot(window.get(), "delivery_options_lookup_no_results");
}

TEST_F(DeliveryOptionsLookupDialogTest, AFailedServicesLookupShowsItsBannerAndTheOptions) {
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/delivery-services", 500, "ErrInternal", "Services are down");
    ASSERT_TRUE(openDialog({service("L1", setup)}));
    EXPECT_EQ(bannerText(), "Services are down");
    EXPECT_TRUE(dialog->serviceRows().isEmpty());
    EXPECT_EQ(dialog->optionRows().size(), 3);
}

TEST_F(DeliveryOptionsLookupDialogTest, SwitchingOnChecksTheSaleSwitchingOffDoesNot) {
    backend.tenant().products[38].record.allowSale = api::AllowSaleENUM::no; // machine setup
    ASSERT_EQ(backend.tenant().products[38].record.productUid, setup);
    ASSERT_TRUE(openDialog());
    press(chipsOf("L1")[0]);
    ASSERT_NE(waitForRoute("ProductAllowSaleNoticeDialog"), nullptr);
    settle();
    EXPECT_EQ(calls("/delivery-options").size(), 1);
    EXPECT_TRUE(cubit->state().selectedServiceProducts.isEmpty());
}

TEST_F(DeliveryOptionsLookupDialogTest, SwitchingOffRemovesEveryEqualEntryWithoutChecks) {
    backend.tenant().products[38].record.allowSale = api::AllowSaleENUM::no;
    ASSERT_TRUE(openDialog({service("L1", setup)}));
    ASSERT_EQ(cubit->state().selectedServiceProducts.size(), 2);
    EXPECT_EQ(chipsOf("L1")[0]->args().selected, true);
    press(chipsOf("L1")[0]);
    ASSERT_TRUE(waitForOptions(2));
    EXPECT_TRUE(cubit->state().selectedServiceProducts.isEmpty());
    EXPECT_EQ(bodyOf(calls("/delivery-options")[1])["products"][0]["serviceProductUids"], nlohmann::json::array());
    EXPECT_EQ(topRoute()->name(), OrderDeliveryOptionsLookupDialog::routeName);
}

TEST_F(DeliveryOptionsLookupDialogTest, ACustomRangeWithOnlyAStartAsksNothing) {
    ASSERT_TRUE(openDialog());
    chooseCustom();
    ASSERT_TRUE(waitForOptions(2));
    ASSERT_NE(dialog->dateRangeField()->toField(), nullptr);
    // The end cleared, as the range field reports a custom range being typed.
    DateRange typing = *cubit->state().lookupDateRange;
    typing.end.reset();
    cubit->onDateRangeChanged(typing);
    settle();
    EXPECT_TRUE(cubit->state().deliveryOptions.isIdle());
    EXPECT_EQ(dialog->statusText(), "Fetching delivery options from Shop floor");
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    EXPECT_EQ(calls("/delivery-options").size(), 2);
    // The end given again: the lookup goes out.
    typing.end = endOfDate(*DateTime::fromFields({2026, 5, 12, 12}, false));
    cubit->onDateRangeChanged(typing);
    ASSERT_TRUE(waitForOptions(3));
    EXPECT_EQ(bodyOf(calls("/delivery-options").last())["startDate"], "2026-05-05");
    EXPECT_EQ(bodyOf(calls("/delivery-options").last())["endDate"], "2026-05-12");
}

} // namespace

} // namespace palvik::test::lookup
