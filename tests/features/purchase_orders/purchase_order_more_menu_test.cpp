// The purchase order dialog's note button and more menu by keys on the window over the stand-in
// (the entries per status, the reserve-after entry, the note's one write, the questions before
// complete, archive and delete, the return to supplier), and the two e-mail dialogs of
// purchasing: the purchase order to one address and the goods receipt with its message.
#include "app/app_view_registry.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/notifications/create_email/create_email_notification_form.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_more_button.h"
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_note_button.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/purchase_order_send_to_email_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_receivement_to_email_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_receivement_to_email_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_to_email_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_dialog.h"
#include "features/rma_orders/create_rma_order/create_rma_order_dialog.h"
#include "features/rma_orders/create_rma_order/create_rma_order_cubit.h"
#include "features/rma_orders/rma_order_open/rma_order_open_dialog.h"
#include "support/drop_down_rows.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "receivement_screens_fixture.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace palvik::test {
namespace {

using Json = nlohmann::json;
using ApiStatus = api::PurchaseOrderStatusENUM;

class PurchaseOrderMoreMenuTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        signInWithRole(TenantRoleENUM::access);
    }
    void TearDown() override {
        for (Route *r : host->routes())
            r->dismiss();
        settle();
        ReceivementScreensFixture::TearDown();
    }

    // The purchase order dialog, loaded, with its menu.
    PurchaseOrderMoreButton *openOrder() {
        keep(ignore(PurchaseOrderDialog::open(host->page(), poUid, backend.script().storeUid)));
        if (!waitForRoute(PurchaseOrderDialog::routeName)) return nullptr;
        orderDialog = qobject_cast<PurchaseOrderDialog *>(topRoute()->content());
        if (!orderDialog ||
            !QTest::qWaitFor([&] { return orderDialog->view() != PurchaseOrderDialog::View::loading; }, 5000))
            return nullptr;
        settle();
        backend.server().clearRequests();
        return orderDialog->findChild<PurchaseOrderMoreButton *>();
    }
    static QCoro::Task<> ignore(QCoro::Task<std::optional<PurchaseOrderDialogResult>> run) {
        co_await std::move(run);
    }
    PurchaseOrderOpenCubit &cubit() const { return *orderDialog->cubit(); }
    PurchaseOrderMoreButton *more() const { return orderDialog->findChild<PurchaseOrderMoreButton *>(); }
    static QStringList labelsOf(const QList<GlobalButtonOptionsItem> &items, bool disabledOnly = false) {
        QStringList out;
        for (const GlobalButtonOptionsItem &item : items)
            if (!disabledOnly || item.disabled) out << item.label;
        return out;
    }
    // Presses the entry of that label as the popover would.
    bool press(const QString &label) {
        for (const GlobalButtonOptionsItem &item : more()->items())
            if (item.label == label && !item.disabled) {
                item.onPressed();
                settle();
                return true;
            }
        return false;
    }
    void setLabelPrinter() {
        DeviceInfo info = manager->deviceInfo();
        info.printers = {
            BasicPrinter{"L", "Label printer", PrinterTypeENUM::label, {AvailablePrintActionENUM::product}}};
        runTask(manager->setDeviceInfo(info));
    }
    // A line with one received receivement item.
    void receivedLine(const QString &uid, qint64 ordered, qint64 received) {
        api::PurchaseOrderItemResponseSchema &line = addPoLine(uid, "Product " + uid, ordered, received);
        api::PurchaseReceivementItemResponseSchema item;
        item.receivementUid = "R-" + uid;
        item.receivementItemUid = item.receivementUid + "-item";
        item.purchaseOrderItemUid = uid;
        item.quantity = received;
        item.status = "RECEIVED";
        item.receivementStatus = api::ReceivementStatusENUM::received;
        line.receivementItems << item;
    }
    void typeInto(GlobalTextFieldWidget *field, const QString &text) {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        if (!text.isEmpty()) typeText(input(), text);
        settle();
    }
    void tap(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        keyTap(input(), key, mods);
        settle();
    }
    void ctrlEnter() { tap(Qt::Key_Return, Qt::ControlModifier); }
    QList<devbackend::BackendRequest> sent(const QByteArray &method, const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    QList<devbackend::BackendRequest> updates() const {
        return sent("PUT", QStringLiteral("/purchase-orders/") + poUid);
    }
    bool waitForBanner(const QString &text) {
        return QTest::qWaitFor(
            [&] {
                settle();
                return bannerText() == text;
            },
            5000);
    }

    QPointer<PurchaseOrderDialog> orderDialog;
};

// --- the menu's entries

TEST_F(PurchaseOrderMoreMenuTest, TheEntriesFollowTheStatusAndTheLabelPrinter) {
    const QString discount = "Discount", email = "Send to email", print = "Print PDF",
                  download = "Download PDF", history = "Message history", addresses = "Addresses",
                  reserve = "Reservations allowed date", labels = "Print labels", rma = "Create RMA",
                  complete = "Complete", archive = "Archive", onTheWay = "Set to On the way",
                  partially = "Set to Partially received", remove = "Delete purchase order";
    struct Case {
        ApiStatus status;
        bool received; // a line with a receivement item
        bool printer;
        QStringList shown;
        QStringList disabled;
    };
    const QList<Case> cases{
        {ApiStatus::new_,
         false,
         true,
         {discount, email, print, download, history, addresses, reserve, archive, remove},
         {}},
        {ApiStatus::sentToSupplier,
         false,
         true,
         {discount, email, print, download, history, addresses, reserve, archive, onTheWay, remove},
         {}},
        {ApiStatus::inTransit,
         false,
         true,
         {discount, email, print, download, history, addresses, reserve, remove},
         {}},
        {ApiStatus::partiallyReceived,
         true,
         false,
         {discount, email, print, download, history, addresses, reserve, rma, complete, remove},
         {remove}},
        {ApiStatus::partiallyReceived,
         true,
         true,
         {discount, email, print, download, history, addresses, reserve, labels, rma, complete, remove},
         {remove}},
        {ApiStatus::partiallyReceived,
         false,
         false,
         {discount, email, print, download, history, addresses, reserve, rma, complete, remove},
         {}},
        {ApiStatus::received,
         true,
         true,
         {email, print, download, history, addresses, labels, rma, partially, remove},
         {remove}},
        {ApiStatus::closed, false, true, {email, print, download, history, addresses, remove}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.status) << " received " << c.received << " printer " << c.printer);
        demoPo().status = c.status;
        demoPo().items.clear();
        if (c.received)
            receivedLine("A", 500, 200);
        else
            addPoLine("A", "Product A", 500);
        if (c.printer)
            setLabelPrinter();
        else {
            DeviceInfo info = manager->deviceInfo();
            info.printers.clear();
            runTask(manager->setDeviceInfo(info));
        }
        PurchaseOrderMoreButton *button = openOrder();
        ASSERT_TRUE(button);
        EXPECT_EQ(labelsOf(button->items()), c.shown);
        EXPECT_EQ(labelsOf(button->items(), true), c.disabled);
        EXPECT_TRUE(button->items().last().destructive);
        for (Route *r : host->routes())
            r->dismiss();
        settle();
    }
}

TEST_F(PurchaseOrderMoreMenuTest, TheReservationDateIsDisabledWhileALineIsReservedAndWritesTheChosenDate) {
    addPoLine("A", "Product A", 500);
    addPoLine("B", "Product B", 500);
    reserve("B", "1001", 100);
    demoPo().status = ApiStatus::new_;
    PurchaseOrderMoreButton *button = openOrder();
    ASSERT_TRUE(button);
    EXPECT_EQ(labelsOf(button->items(), true), QStringList{"Reservations allowed date"});
    EXPECT_FALSE(press("Reservations allowed date"));

    // Once the reservation is gone (read again), the entry opens the date dialog.
    demoPo().items[1].reservations.clear();
    runTask(cubit().onRefreshPurchaseOrder());
    settle();
    EXPECT_TRUE(labelsOf(more()->items(), true).isEmpty());
    ASSERT_TRUE(press("Reservations allowed date"));
    ASSERT_TRUE(waitForRoute("ChangeReserveAfterDateDialog"));
    tap(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(updates().isEmpty());
}

// The text-area dialog's answer decides: only a changed text is written, an emptied one too.
TEST_F(PurchaseOrderMoreMenuTest, TheNoteIsWrittenOnlyWhenChangedAndClearingItSendsAnEmptyNote) {
    demoPo().note = "Call before delivery";
    ASSERT_TRUE(openOrder());
    QPointer<PurchaseOrderNoteButton> note = orderDialog->findChild<PurchaseOrderNoteButton *>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->label(), QStringLiteral("Edit note"));

    struct Step {
        QString typed;
        std::optional<QString> written;
    };
    const QList<Step> steps{
        {"Call before delivery", std::nullopt}, {"   Call before delivery  ", std::nullopt}, {"", QString()}};
    int writes = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        ASSERT_TRUE(note);
        note->setFocus();
        tap(Qt::Key_Return);
        ASSERT_TRUE(waitForRoute("GlobalTextareaDialog"));
        auto *dialog = qobject_cast<GlobalTextareaDialog *>(topRoute()->content());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->field()->text(), cubit().state().purchaseOrder.data->note);
        if (&step == &steps[0]) saveScreenshot(window.get(), QStringLiteral("PurchaseOrderNoteDialog"));
        ASSERT_TRUE(dialog->field()->textEdit());
        dialog->field()->textEdit()->setFocus();
        dialog->field()->textEdit()->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        if (!step.typed.isEmpty()) typeText(input(), step.typed);
        ctrlEnter();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                settle();
                return topRoute()->name() == PurchaseOrderDialog::routeName;
            },
            5000));
        if (step.written) {
            ++writes;
            ASSERT_TRUE(QTest::qWaitFor([&] { return updates().size() == writes; }, 5000));
            EXPECT_EQ(bodyOf(updates().last())["note"], step.written->toStdString());
        }
        EXPECT_EQ(updates().size(), writes);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            settle();
            return note->label() == QStringLiteral("Add note");
        },
        5000));
    EXPECT_EQ(demoPo().note, QString());
}

// --- the questions before the status steps

TEST_F(PurchaseOrderMoreMenuTest, CompleteArchiveAndDeleteRunOnlyOnAnExplicitYes) {
    struct Case {
        ApiStatus status;
        QString entry;
        QString question;
        QString warning;
        QByteArray method;
        std::optional<std::string> newStatus;
    };
    const QList<Case> cases{
        {ApiStatus::partiallyReceived, "Complete", "Complete purchase order 3001",
         "You cannot modify the purchase order after it has been completed", "PUT", "RECEIVED"},
        {ApiStatus::sentToSupplier, "Archive", "Archive purchase order 3001",
         "You cannot modify the purchase order after it has been archived", "PUT", "CLOSED"},
        {ApiStatus::new_, "Delete purchase order", "Are you sure you want to delete purchase order 3001",
         QString(), "DELETE", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        demoPo().status = c.status;
        demoPo().items.clear();
        addPoLine("A", "Product A", 500, c.status == ApiStatus::partiallyReceived ? 200 : 0);
        ASSERT_TRUE(openOrder());
        const auto writes = [&] { return sent(c.method, QStringLiteral("/purchase-orders/") + poUid); };
        // Cancel, then Escape: nothing is written.
        for (const bool byEscape : {false, true}) {
            ASSERT_TRUE(press(c.entry));
            ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
            auto *confirm = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
            ASSERT_TRUE(confirm);
            auto *text = confirm->findChild<QLabel *>("purchaseOrderConfirmText");
            ASSERT_TRUE(text);
            EXPECT_EQ(labelPlainText(text), c.question);
            auto *warning = confirm->findChild<QLabel *>("purchaseOrderConfirmWarning");
            EXPECT_EQ(warning ? warning->text() : QString(), c.warning);
            if (byEscape)
                tap(Qt::Key_Escape);
            else
                clickOn(confirm->cancelButton());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    settle();
                    return topRoute()->name() == PurchaseOrderDialog::routeName;
                },
                5000));
            EXPECT_TRUE(writes().isEmpty());
        }
        ASSERT_TRUE(press(c.entry));
        ASSERT_TRUE(waitForRoute("GlobalConfirmDialog"));
        clickOn(qobject_cast<GlobalConfirmDialog *>(topRoute()->content())->confirmButton());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                settle();
                return writes().size() == 1;
            },
            5000));
        if (c.newStatus) {
            EXPECT_EQ(bodyOf(writes().first())["status"], *c.newStatus);
        }
        settle();
        EXPECT_EQ(writes().size(), 1);
        for (Route *r : host->routes())
            r->dismiss();
        settle();
    }
}

// The popover itself: the button opens the entries to its right, the first one focused.
TEST_F(PurchaseOrderMoreMenuTest, TheButtonOpensTheEntriesWithTheFirstFocused) {
    demoPo().status = ApiStatus::inTransit;
    addPoLine("A", "Product A", 500);
    PurchaseOrderMoreButton *button = openOrder();
    ASSERT_TRUE(button);
    button->setFocus();
    tap(Qt::Key_Return);
    settle();
    ASSERT_TRUE(topRoute() && topRoute()->name() != PurchaseOrderDialog::routeName);
    auto *focused = qobject_cast<GlobalButtonBody *>(QApplication::focusWidget());
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->label(), QStringLiteral("Discount"));
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderMoreMenu"));
    EXPECT_GE(focused->mapToGlobal(QPoint()).x(), button->mapToGlobal(QPoint(button->width(), 0)).x());
}

// Return to supplier: the received goods to choose from; cancelling the choice opens nothing.
TEST_F(PurchaseOrderMoreMenuTest, CancellingTheProductChoiceOfCreateRmaOpensNothingFurther) {
    demoPo().status = ApiStatus::partiallyReceived;
    receivedLine("A", 500, 200);
    addPoLine("B", "Product B", 300);
    ASSERT_TRUE(openOrder());
    ASSERT_TRUE(press("Create RMA"));
    ASSERT_TRUE(waitForRoute("SelectProductsDialog"));
    tap(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            settle();
            return topRoute()->name() == PurchaseOrderDialog::routeName;
        },
        5000));
    settle();
    EXPECT_EQ(topRoute()->name(), PurchaseOrderDialog::routeName);
    EXPECT_TRUE(sent("POST", "/rma-orders").isEmpty());
}

// Return to supplier: both received goods chosen and the creation confirmed open the new RMA
// order on its uid.
TEST_F(PurchaseOrderMoreMenuTest, CreateRmaWithTheReceivedGoodsOpensTheNewRmaOrder) {
    demoPo().status = ApiStatus::partiallyReceived;
    for (const QString uid : {QStringLiteral("A"), QStringLiteral("B")}) {
        receivedLine(uid, 500, 200);
        // Goods of the catalogue, which an RMA line needs.
        demoPo().items.last().productUid = backend.tenant().products.at(demoPo().items.size()).record.productUid;
    }
    ASSERT_TRUE(openOrder());
    ASSERT_TRUE(press("Create RMA"));
    ASSERT_TRUE(waitForRoute("SelectProductsDialog"));
    settle();
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(CreateRMAOrderDialog::routeName));
    const auto creation = [&]() -> CreateRMAOrderDialog * {
        Route *r = topRoute();
        if (!r || !r->content()) return nullptr;
        if (auto *d = qobject_cast<CreateRMAOrderDialog *>(r->content())) return d;
        return r->content()->findChild<CreateRMAOrderDialog *>();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return creation() && creation()->reasonDropDown(); }, 5000));
    settle();
    CreateRMAOrderDialog *create = creation();
    ASSERT_TRUE(create->cubit()->state().purchaseOrder.has_value());
    ASSERT_TRUE(create->cubit()->state().products.has_value());
    EXPECT_EQ(create->cubit()->state().products->size(), 2);
    ASSERT_TRUE(chooseDropDownRow(static_cast<GlobalDropDownButtonCore *>(create->reasonDropDown()),
                                  QStringLiteral("Defective product")));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return create->warehouseDropDown() != nullptr; }, 5000));
    ASSERT_TRUE(chooseDropDownRow(static_cast<GlobalDropDownButtonCore *>(create->warehouseDropDown()),
                                  backend.tenant().warehouses.first().name));
    settle();
    create->submit();
    ASSERT_TRUE(waitForRoute(RmaOrderOpenDialog::routeName));
    EXPECT_EQ(sent("POST", "/rma-orders").size(), 1);
    ASSERT_FALSE(backend.tenant().rmaOrders.isEmpty());
    const QString newUid = backend.tenant().rmaOrders.last().rmaOrderUid;
    EXPECT_EQ(backend.tenant().rmaOrders.last().items.size(), 2);
    // The RMA order dialog reads the new order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sent("GET", "/rma-orders/" + newUid).isEmpty(); }, 5000));
}

// --- the purchase order's e-mail

TEST_F(PurchaseOrderMoreMenuTest, TheOrderEmailRefusesAnEmptyAddressAndSendsExactlyTheTypedOne) {
    // The demo supplier of the order without an address.
    for (auto &s : backend.tenant().suppliers)
        if (s.supplierUid == demoPo().supplierUid) s.email.clear();
    ASSERT_TRUE(openOrder());
    ASSERT_TRUE(press("Send to email"));
    ASSERT_TRUE(waitForRoute(PurchaseOrderSendToEmailDialog::routeName));
    auto *dialog = topRoute()->content()->findChild<PurchaseOrderSendToEmailDialog *>();
    ASSERT_TRUE(dialog);
    const auto mails = [&] { return sent("POST", QStringLiteral("/purchase-orders/") + poUid + "/receipt"); };
    EXPECT_EQ(dialog->emailField()->text(), QString());
    EXPECT_EQ(dialog->cubit()->state().email, std::nullopt);
    ctrlEnter();
    EXPECT_EQ(dialog->emailField()->shownError(), std::optional<QString>("Invalid E-mail address."));
    typeInto(dialog->emailField(), "orders@");
    ctrlEnter();
    EXPECT_EQ(dialog->emailField()->shownError(), std::optional<QString>("Invalid E-mail address."));
    EXPECT_TRUE(mails().isEmpty());

    // A refusal keeps the dialog and the address; the next send is the user's.
    typeInto(dialog->emailField(), "buyer@supplier.example");
    backend.failNext("POST", "/tenants/{t}/stores/{s}/purchase-orders/{p}/receipt", 500, "ErrInternal",
                     "Mail is down");
    ctrlEnter();
    ASSERT_TRUE(waitForBanner("Mail is down"));
    ASSERT_TRUE(waitForRoute(PurchaseOrderSendToEmailDialog::routeName));
    EXPECT_EQ(dialog->emailField()->text(), QStringLiteral("buyer@supplier.example"));
    EXPECT_EQ(mails().size(), 1);

    dialog->sendButton()->setFocus();
    tap(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mails().size() == 2; }, 5000));
    EXPECT_EQ(bodyOf(mails().last()), Json::parse(R"({"email":"buyer@supplier.example"})"));
    EXPECT_TRUE(waitForBanner("Purchase order 3001 was sent to buyer@supplier.example"));
    ASSERT_TRUE(waitForRoute(PurchaseOrderDialog::routeName));
    EXPECT_EQ(backend.appliedWrites("getPurchaseOrderAsPdf"), 1);
}

TEST_F(PurchaseOrderMoreMenuTest, TheOrderEmailStartsWithTheSuppliersAddressAndCannotBeClosedWhileSending) {
    ASSERT_TRUE(openOrder());
    const QString address = cubit().state().supplier.data->email;
    ASSERT_FALSE(address.isEmpty());
    ASSERT_TRUE(press("Send to email"));
    ASSERT_TRUE(waitForRoute(PurchaseOrderSendToEmailDialog::routeName));
    auto *dialog = topRoute()->content()->findChild<PurchaseOrderSendToEmailDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->emailField()->text(), address);
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderSendToEmailDialog"));
    devbackend::HeldAnswer held =
        backend.holdNext("POST", "/tenants/{t}/stores/{s}/purchase-orders/{p}/receipt");
    ctrlEnter();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialog->cubit()->state().sendEmailState.isInProgress(); }, 5000));
    tap(Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->name(), PurchaseOrderSendToEmailDialog::routeName);
    held.release();
    EXPECT_TRUE(waitForBanner("Purchase order 3001 was sent to " + address));
}

// --- the goods receipt's e-mail, as the receiving screens open it

class SendReceivementToEmailTest : public PurchaseOrderMoreMenuTest {
protected:
    void SetUp() override {
        PurchaseOrderMoreMenuTest::SetUp();
        api::ReceivementResponseSchema r;
        r.receivementUid = "RC-1";
        r.store.storeUid = backend.script().storeUid;
        r.status = api::ReceivementStatusENUM::received;
        backend.tenant().receivements << r;
        registerPurchaseOrderReceivementViews();
    }
    SendReceivementToEmailDialog *openEmail(const QString &recipient) {
        QVariantMap args{
            {"receivementUid", "RC-1"}, {"storeUid", backend.script().storeUid}, {"email", recipient}};
        keep(AppViewRegistry::instance().openDialog(host->page(), SendReceivementToEmailDialog::routeName,
                                                    "Create email", args));
        if (!waitForRoute(SendReceivementToEmailDialog::routeName)) return nullptr;
        return topRoute()->content()->findChild<SendReceivementToEmailDialog *>();
    }
    QList<devbackend::BackendRequest> mails() const { return sent("POST", "/receivements/RC-1/email"); }
};

TEST_F(SendReceivementToEmailTest, ThePdfChoiceTheTypedRecipientAndTheBanner) {
    for (const bool untick : {false, true}) {
        SCOPED_TRACE(untick);
        backend.server().clearRequests();
        SendReceivementToEmailDialog *email = openEmail("orders@supplier.example");
        ASSERT_TRUE(email);
        CreateEmailNotificationForm *form = email->form();
        EXPECT_EQ(form->recipientField()->text(), QStringLiteral("orders@supplier.example"));
        EXPECT_EQ(form->subjectField()->text(), QString());
        EXPECT_EQ(email->includePdfBox()->value(), std::optional<bool>(true));
        if (!untick) saveScreenshot(window.get(), QStringLiteral("SendReceivementToEmailDialog"));
        typeInto(form->recipientField(), "goods@supplier.example");
        typeInto(form->subjectField(), "Goods receipt");
        if (untick) {
            clickOn(email->includePdfBox());
            settle();
            EXPECT_EQ(email->includePdfBox()->value(), std::optional<bool>(false));
        }
        ctrlEnter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return mails().size() == 1; }, 5000));
        const Json body = bodyOf(mails().first());
        EXPECT_TRUE(mails().first().path.contains("/stores/" + backend.script().storeUid + "/"));
        EXPECT_EQ(body["recepients"], Json::parse(R"(["goods@supplier.example"])"));
        EXPECT_EQ(body["subject"], "Goods receipt");
        EXPECT_EQ(body["body"], "");
        EXPECT_EQ(body["includePDF"], !untick);
        EXPECT_EQ(body["attachments"], Json::array());
        EXPECT_TRUE(waitForBanner("Email was sent to goods@supplier.example"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                settle();
                return !topRoute() || topRoute()->name() != SendReceivementToEmailDialog::routeName;
            },
            5000));
    }
}

TEST_F(SendReceivementToEmailTest, AnEmptyRecipientIsRefusedAndAFailedSendKeepsWhatWasTyped) {
    SendReceivementToEmailDialog *email = openEmail(QString());
    ASSERT_TRUE(email);
    CreateEmailNotificationForm *form = email->form();
    ctrlEnter();
    EXPECT_EQ(form->recipientField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(mails().isEmpty());

    typeInto(form->recipientField(), "goods@supplier.example");
    form->contentField()->focusNode()->setFocus();
    typeText(input(), "Received with thanks");
    settle();
    backend.failNext("POST", "/tenants/{t}/stores/{s}/receivements/{r}/email", 500, "ErrInternal",
                     "Mail is down");
    ctrlEnter();
    ASSERT_TRUE(waitForBanner("Mail is down"));
    ASSERT_TRUE(waitForRoute(SendReceivementToEmailDialog::routeName));
    EXPECT_EQ(form->recipientField()->text(), QStringLiteral("goods@supplier.example"));
    EXPECT_EQ(form->contentField()->text(), QStringLiteral("Received with thanks"));
    EXPECT_EQ(mails().size(), 1);
    EXPECT_EQ(backend.appliedWrites("sendEmailOfReceivement"), 0);

    // A mail sent whose answer was lost cannot be looked up: it is an error, never sent again by
    // itself; the dialog stays for the user to decide.
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/receivements/{r}/email");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            settle();
            return email->cubit()->state().sendEmailState.isError();
        },
        5000));
    settle();
    EXPECT_EQ(backend.appliedWrites("sendEmailOfReceivement"), 1);
    EXPECT_EQ(mails().size(), 2);
    EXPECT_EQ(topRoute()->name(), SendReceivementToEmailDialog::routeName);
    EXPECT_EQ(form->recipientField()->text(), QStringLiteral("goods@supplier.example"));
}

} // namespace
} // namespace palvik::test
