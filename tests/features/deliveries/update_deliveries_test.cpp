// Bulk changes of deliveries on the stand-in: the date, time slot and method writes with their
// bodies and order, the stop at the first failure, the packing list, and the three dialogs by
// keys.
#include "core/day_boundaries.h"
#include "core/ui/dropdowns/delivery_provider_dropdown_widget.h"
#include "core/ui/dropdowns/timeslot_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/deliveries/deliveries_fixture.h"
#include "features/deliveries/timeslots/timeslot_list_button.h"
#include "features/deliveries/timeslots/timeslot_list_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_date_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_provider_method_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_state_dialog.h"
#include "support/run_task.h"

namespace palvik::test {
namespace {

DateTime day(int y, int m, int d) { return localMidnight(QDate(y, m, d)); }

const char *shippingBody(const char *slotUid, const char *date) {
    static std::string body;
    body = std::string(R"({"shipping":{"deliveryProviderUid":"P1","deliveryProviderMethodUid":"M1",)") +
           R"("deliveryProviderMethodTimeslotUid":")" + slotUid + R"(","agreedDeliveryDate":")" + date +
           R"("}})";
    return body.c_str();
}

class UpdateDeliveriesTest : public DeliveriesFixture {
protected:
    template <typename T> T *waitForDialog() {
        T *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (dialog = window->findChild<T *>()) != nullptr; }, 5000));
        settle();
        return dialog;
    }
    void submitByKeys() { keyTap(input(), Qt::Key_Return, Qt::ControlModifier); }
};

TEST_F(UpdateDeliveriesTest, TheProvidersComeAsPairsWithTheirDistinctProvidersAndMethods) {
    UpdateDeliveriesCubit &cubit = pageUpdates();
    const UpdateDeliveriesState &s = cubit.state();
    ASSERT_EQ(s.deliveryProvidersWithMethod.value().size(), 3);
    EXPECT_EQ(s.deliveryProvidersWithMethod.value()[0].label(), "Carrier - Home");
    ASSERT_EQ(s.deliveryProviders().size(), 1);
    EXPECT_EQ(s.deliveryProviderMethods("P1").size(), 3);
    EXPECT_TRUE(s.deliveryProviderMethods("P2").isEmpty());
}

// D1 is a store pickup the caller does not know as one: it is read first. D2 is shipped.
TEST_F(UpdateDeliveriesTest, TheDateChangeReadsUnknownDeliveriesAndWritesOnlyTheirOwnPart) {
    addDelivery("D1", true);
    addDelivery("D2");
    addDelivery("D3", true);
    UpdateDeliveriesCubit &cubit = pageUpdates();
    DeliveryDataUpdate known = update("D3");
    known.storePickup = OrderDeliveryStorePickup{};
    runTask(cubit.onChangeDeliveryDate({update("D1"), update("D2"), known}, day(2025, 3, 15), ""));
    ASSERT_TRUE(cubit.state().updateDeliveryDateState.isComplete());
    EXPECT_EQ(cubit.state().updateDeliveryDateState.data, day(2025, 3, 15));
    EXPECT_EQ(lines(), (QStringList{"GET " + path("D1"), "PUT " + path("D1"), "GET " + path("D2"),
                                    "PUT " + path("D2"), "PUT " + path("D3")}));
    EXPECT_EQ(bodyOf("PUT " + path("D1")), R"({"storePickup":{"agreedPickupDate":"2025-03-15"}})");
    EXPECT_EQ(bodyOf("PUT " + path("D2")), shippingBody("", "2025-03-15"));
    EXPECT_EQ(bodyOf("PUT " + path("D3")), R"({"storePickup":{"agreedPickupDate":"2025-03-15"}})");
    // Only the date and slot changed: the tracking number stays.
    EXPECT_EQ(delivery("D2")->shipping->trackingNumber, "TRACK-D2");
    EXPECT_EQ(delivery("D2")->shipping->deliveryProviderMethodTimeslotUid, "");

    // The status is one-shot: the next change starts from idle.
    runTask(cubit.onDownloadDeliveriesPackingList({"D1", "D2"}));
    EXPECT_TRUE(cubit.state().updateDeliveryDateState.isIdle());
    EXPECT_EQ(lines().last(), "POST " + tenantPath("/deliveries/download"));
    EXPECT_EQ(bodyOf("POST " + tenantPath("/deliveries/download")), R"({"deliveryUids":["D1","D2"]})");
    ASSERT_TRUE(cubit.state().createDeliveryPackingListState.isComplete());
    EXPECT_EQ(cubit.state().createDeliveryPackingListState.value().contentType, "application/pdf");
}

TEST_F(UpdateDeliveriesTest, TheMethodChangeClearsEverySlotWithoutReading) {
    addDelivery("D1", true);
    addDelivery("D2");
    UpdateDeliveriesCubit &cubit = pageUpdates();
    const DeliveryProviderWithMethod home = cubit.state().deliveryProvidersWithMethod.value()[0];
    runTask(cubit.onChangeDeliveryMethod({update("D1"), update("D2")}, home));
    EXPECT_EQ(lines(), (QStringList{"PUT " + path("D1"), "PUT " + path("D2")}));
    const std::string body = R"({"shipping":{"deliveryProviderUid":"P1","deliveryProviderMethodUid":"M1",)"
                             R"("deliveryProviderMethodTimeslotUid":""}})";
    EXPECT_EQ(bodyOf("PUT " + path("D1")), body);
    EXPECT_EQ(bodyOf("PUT " + path("D2")), body);
    EXPECT_EQ(cubit.state().updateDeliveryMethodState.data, "Carrier - Home");
}

// The second of three fails: the first keeps its change, the third is never touched, and the
// dialog shows the error and stays.
TEST_F(UpdateDeliveriesTest, AFailureStopsTheChangeAndKeepsTheDialogOpen) {
    for (const char *uid : {"D1", "D2", "D3"})
        addDelivery(uid);
    pageUpdates();
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/D2", 500, "ErrDelivery",
                     "Delivery is locked");
    auto opened = ChangeDeliveryDateDialog::open(page, {update("D1"), update("D2"), update("D3")});
    auto *dialog = waitForDialog<ChangeDeliveryDateDialog>();
    ASSERT_NE(dialog, nullptr);
    // Several deliveries: no time slot choice.
    EXPECT_FALSE(dialog->hasTimeslots());
    EXPECT_EQ(dialog->listButton(), nullptr);
    EXPECT_EQ(dialog->dropdown(), nullptr);
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Delivery is locked"; }, 5000));
    // The first delivery's method slots are read at opening, then the deliveries one by one.
    EXPECT_EQ(lines(), (QStringList{"GET " + tenantPath("/delivery-providers/P1/methods/M1/timeslots"),
                                    "GET " + path("D1"), "PUT " + path("D1"), "GET " + path("D2"),
                                    "PUT " + path("D2")}));
    // Opened without a date: today, and no present slot kept.
    EXPECT_EQ(bodyOf("PUT " + path("D1")), shippingBody("", "2025-12-15"));
    EXPECT_EQ(delivery("D3")->shipping->deliveryProviderMethodTimeslotUid, "S3");
    settle();
    EXPECT_EQ(window->findChild<ChangeDeliveryDateDialog *>(), dialog);
    EXPECT_FALSE(opened.isReady());
}

TEST_F(UpdateDeliveriesTest, OneShippedDeliveryKeepsItsSlotUntouchedAndSendsEmptyOnceEmptied) {
    addDelivery("D1");
    pageUpdates();
    auto opened = ChangeDeliveryDateDialog::open(page, {update("D1")}, day(2025, 12, 17));
    auto *dialog = waitForDialog<ChangeDeliveryDateDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->dropdown() && dialog->listButton(); }, 5000));
    EXPECT_EQ(dialog->dropdown()->value()->deliveryProviderMethodTimeslotUid, "S3");
    EXPECT_EQ(GlobalDateFormFieldWidget::parseDate(dialog->dateField()->lineEdit()->text()),
              day(2025, 12, 17));
    saveScreenshot(window.get(), "change_delivery_date_dialog");
    EXPECT_EQ(dialog->resolveTimeslotUid(), "S3");

    ASSERT_TRUE(chooseRow(dialog->dropdown(), "Blank"));
    EXPECT_EQ(dialog->resolveTimeslotUid(), "");
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isReady(); }, 5000));
    EXPECT_EQ(bodyOf("PUT " + path("D1")), shippingBody("", "2025-12-17"));
    EXPECT_EQ(bannerText(), "Agreed date changed to 17.12.2025");
    const std::optional<ChangeDeliveryDateResult> result = runTask(std::move(opened));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->date, day(2025, 12, 17));
    EXPECT_EQ(result->timeslot, AssociatedTimeslot{});
}

TEST_F(UpdateDeliveriesTest, OneShippedDeliveryOpenedWithItsDateSendsItsPresentSlotAgain) {
    addDelivery("D1");
    pageUpdates();
    auto opened = ChangeDeliveryDateDialog::open(page, {update("D1")}, day(2025, 12, 17));
    auto *dialog = waitForDialog<ChangeDeliveryDateDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->dropdown() != nullptr; }, 5000));
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isReady(); }, 5000));
    EXPECT_EQ(bodyOf("PUT " + path("D1")), shippingBody("S3", "2025-12-17"));
}

// The list opened from the date dialog answers a slot; the dialog then lists that day's slots
// with it chosen, and sends it.
TEST_F(UpdateDeliveriesTest, ASlotClickedInTheListIsChosenInTheDateDialog) {
    addDelivery("D1");
    pageUpdates();
    auto opened = ChangeDeliveryDateDialog::open(page, {update("D1")}, day(2025, 12, 17));
    auto *dialog = waitForDialog<ChangeDeliveryDateDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->listButton() != nullptr; }, 5000));
    QTest::mouseClick(dialog->listButton(), Qt::LeftButton);
    auto *list = waitForDialog<TimeslotListDialog>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->cubit().state().weekTimeslots.isComplete(); }, 5000));
    settle();
    TimeslotListItemWidget *target = nullptr;
    for (TimeslotListItemWidget *row : list->list()->rows())
        if (row->day() == day(2025, 12, 15) && row->slot().name == "Half") target = row;
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<TimeslotListDialog *>() == nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return dialog->dropdown() != nullptr &&
                   !dialog->timeslots().state().availableTimeslots.isInProgress();
        },
        5000));
    settle();
    EXPECT_EQ(dialog->chosenDate(), day(2025, 12, 15));
    EXPECT_EQ(GlobalDateFormFieldWidget::parseDate(dialog->dateField()->lineEdit()->text()),
              day(2025, 12, 15));
    ASSERT_TRUE(dialog->dropdown()->value());
    EXPECT_EQ(dialog->dropdown()->value()->deliveryProviderMethodTimeslotUid, "S2");
    saveScreenshot(window.get(), "change_delivery_date_dialog_with_slots");
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isReady(); }, 5000));
    EXPECT_EQ(bodyOf("PUT " + path("D1")), shippingBody("S2", "2025-12-15"));
    const std::optional<ChangeDeliveryDateResult> result = runTask(std::move(opened));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->timeslot, (AssociatedTimeslot{"S2", "Half"}));
}

// A store pickup known as one: its label, no time slots, no read, and no day after its latest.
TEST_F(UpdateDeliveriesTest, AKnownStorePickupIsBoundByItsLatestPickupDay) {
    addDelivery("D1", true);
    pageUpdates();
    DeliveryDataUpdate pickup = update("D1", std::nullopt);
    pickup.storePickup = OrderDeliveryStorePickup{std::nullopt, std::nullopt, day(2025, 12, 20)};
    auto opened = ChangeDeliveryDateDialog::open(page, {pickup});
    auto *dialog = waitForDialog<ChangeDeliveryDateDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasTimeslots());
    EXPECT_EQ(dialog->dateField()->field()->args().label, "Agreed pickup date");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->dateField()->lineEdit()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    typeText(input(), "12/21/2025");
    submitByKeys();
    settle();
    EXPECT_EQ(dialog->dateField()->field()->currentError(), "Invalid date.");
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    typeText(input(), "12/20/2025");
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isReady(); }, 5000));
    // Known as a pickup: written without a read.
    EXPECT_FALSE(lines().contains("GET " + path("D1")));
    EXPECT_EQ(lines().filter(path("D1")), QStringList{"PUT " + path("D1")});
    EXPECT_EQ(bodyOf("PUT " + path("D1")), R"({"storePickup":{"agreedPickupDate":"2025-12-20"}})");
}

TEST_F(UpdateDeliveriesTest, TheMethodDialogSubmitsOnlyANewChoice) {
    addDelivery("D1", true);
    addDelivery("D2");
    UpdateDeliveriesCubit &cubit = pageUpdates();
    const QList<DeliveryProviderWithMethod> methods = cubit.state().deliveryProvidersWithMethod.value();
    auto opened = ChangeDeliveryProviderMethodDialog::open(page, {update("D1"), update("D2")}, methods[2]);
    auto *dialog = waitForDialog<ChangeDeliveryProviderMethodDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), 650);
    ASSERT_NE(dialog->dropdown(), nullptr);
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    submitByKeys();
    settle();
    EXPECT_TRUE(lines().isEmpty());
    ASSERT_TRUE(chooseRow(dialog->dropdown(), "Carrier - Home"));
    EXPECT_FALSE(dialog->submitButton()->isButtonDisabled());
    saveScreenshot(window.get(), "change_delivery_method_dialog");
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isReady(); }, 5000));
    // A store pickup gets the shipping request all the same.
    EXPECT_EQ(lines(), (QStringList{"PUT " + path("D1"), "PUT " + path("D2")}));
    EXPECT_EQ(bannerText(), "Delivery method changed to Carrier - Home");
    EXPECT_EQ(runTask(std::move(opened)), methods[0]);
}

TEST_F(UpdateDeliveriesTest, TheStateDialogAnswersThePickedStateEvenTheCurrentOneAndNoneOnEscape) {
    auto dismissed = ChangeDeliveryStateDialog::open(page, DeliveryStateENUM::started);
    auto *first = waitForDialog<ChangeDeliveryStateDialog>();
    ASSERT_NE(first, nullptr);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dismissed.isReady(); }, 5000));
    EXPECT_EQ(runTask(std::move(dismissed)), std::nullopt);
    settle();

    auto opened = ChangeDeliveryStateDialog::open(page, DeliveryStateENUM::started);
    auto *dialog = waitForDialog<ChangeDeliveryStateDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->dropdown()->face()->text(), "Started");
    EXPECT_TRUE(dialog->submitButton()->isButtonDisabled());
    QStringList labels;
    for (DeliveryStateENUM s : validValues<DeliveryStateENUM>())
        labels << ChangeDeliveryStateDialog::itemLabel(s);
    EXPECT_EQ(labels,
              (QStringList{"New", "Started", "In transit", "Delivered", "(Deprecated) Not delivered"}));
    saveScreenshot(window.get(), "change_delivery_state_dialog");
    ASSERT_TRUE(chooseRow(dialog->dropdown(), "Started"));
    EXPECT_FALSE(dialog->submitButton()->isButtonDisabled());
    submitByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isReady(); }, 5000));
    EXPECT_EQ(runTask(std::move(opened)), DeliveryStateENUM::started);
    EXPECT_TRUE(lines().isEmpty());
}

} // namespace
} // namespace palvik::test

namespace palvik::test {
namespace {

// A lost answer is read back at once: the change was made, so the run goes on and the write is
// never sent a second time.
TEST_F(UpdateDeliveriesTest, ALostAnswerIsReadBackAndTheRunGoesOnWithoutSendingItAgain) {
    for (const char *uid : {"D1", "D2", "D3"})
        addDelivery(uid);
    UpdateDeliveriesCubit &cubit = pageUpdates();
    const DeliveryProviderWithMethod morning = cubit.state().deliveryProvidersWithMethod.value()[1];
    const int before = backend.appliedWrites("updateOrderDelivery");
    backend.dropAnswerAfterApply("PUT", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/D2");
    runTask(cubit.onChangeDeliveryMethod({update("D1"), update("D2"), update("D3")}, morning));
    ASSERT_TRUE(cubit.state().updateDeliveryMethodState.isComplete()) << cubit.state().updateDeliveryMethodState.error->toStdString();
    EXPECT_EQ(lines(), (QStringList{"PUT " + path("D1"), "PUT " + path("D2"), "GET " + path("D2"), "PUT " + path("D3")}));
    EXPECT_EQ(backend.appliedWrites("updateOrderDelivery"), before + 3);
    EXPECT_EQ(delivery("D3")->shipping->deliveryProviderMethodUid, "M2");
}

// The read-back fails too: the change stops with the error. Trying again sends neither the write
// that was made nor the one whose answer was lost (it is read first and found made).
TEST_F(UpdateDeliveriesTest, ATryAgainAfterALostAnswerReadsItFirstAndSendsOnlyWhatIsLeft) {
    for (const char *uid : {"D1", "D2", "D3"})
        addDelivery(uid);
    UpdateDeliveriesCubit &cubit = pageUpdates();
    const DeliveryProviderWithMethod morning = cubit.state().deliveryProvidersWithMethod.value()[1];
    const int before = backend.appliedWrites("updateOrderDelivery");
    backend.dropAnswerAfterApply("PUT", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/D2");
    backend.failNext("GET", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/D2", 503, "ErrUnavailable", "Try later");
    const QList<DeliveryDataUpdate> all{update("D1"), update("D2"), update("D3")};
    runTask(cubit.onChangeDeliveryMethod(all, morning));
    ASSERT_TRUE(cubit.state().updateDeliveryMethodState.isError());
    EXPECT_EQ(delivery("D3")->shipping->deliveryProviderMethodUid, "M1");
    backend.server().clearRequests();

    runTask(cubit.onChangeDeliveryMethod(all, morning));
    ASSERT_TRUE(cubit.state().updateDeliveryMethodState.isComplete());
    EXPECT_EQ(lines(), (QStringList{"GET " + path("D2"), "PUT " + path("D3")}));
    EXPECT_EQ(backend.appliedWrites("updateOrderDelivery"), before + 3);

    // Done: the same change later is a new one and writes every delivery again.
    backend.server().clearRequests();
    runTask(cubit.onChangeDeliveryMethod({update("D1")}, morning));
    EXPECT_EQ(lines(), QStringList{"PUT " + path("D1")});
}

} // namespace
} // namespace palvik::test
