// The order customer dialog against the stand-in: what it shows per customer type, what a save
// writes (the contact, the addresses, the customer type question), and when Save is enabled.
#include "core/ui/global_button_body.h"
#include "features/customers/customer_services.h"
#include "features/sale/features/customer/order_customer_dialog.h"
#include "features/sale/features/customer/order_customer_edit_cubit.h"
#include "features/sale/sale_actions_fixture.h"
#include "core/price.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "data/repository/customer_repository.h"
#include "data/repository/repositories.h"
#include <QLabel>

namespace palvik::test {
namespace {

class OrderCustomerDialogTest : public SaleActionsFixture {
protected:
    Customer customerOf(const api::CustomerResponseSchema &record) {
        return runTask(scope->repositories().customerRepository().getCustomer(record.customerUid,
                                                                              backend.script().tenantUid));
    }
    api::CustomerResponseSchema &customerOfType(api::CustomerTypeENUM type, bool withContacts = false) {
        for (auto &c : backend.tenant().customers)
            if (c.customerType == type && (!withContacts || !c.contacts.isEmpty())) return c;
        throw std::logic_error("no such customer in the demo tenant");
    }
    // The order with that customer, and the dialog open on it.
    OrderCustomerDialog *openWith(api::CustomerResponseSchema &record, const QString &number) {
        openOrder(number);
        EXPECT_TRUE(runTask(sale().onCustomerAdded(customerOf(record))));
        backend.server().clearRequests();
        result.reset();
        closed_ = std::make_shared<bool>(false);
        keep([](QWidget *from, std::optional<std::optional<bool>> *out, std::shared_ptr<bool> flag) -> QCoro::Task<> {
            *out = co_await OrderCustomerDialog::open(from);
            *flag = true;
        }(page, &result, closed_));
        Route *route = waitForRoute(OrderCustomerDialog::routeName);
        return route ? qobject_cast<OrderCustomerDialog *>(route->content()) : nullptr;
    }
    bool closed() { return QTest::qWaitFor([&] { return *closed_; }); }
    void save() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    QList<Json> orderPuts(const QString &orderUid) const {
        QList<Json> out;
        for (const auto &r : requestsTo("PUT", "/orders/" + orderUid)) out << Json::parse(r.body.toStdString());
        return out;
    }

    std::optional<std::optional<bool>> result;
    std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
};

TEST_F(OrderCustomerDialogTest, RowsByCustomerType) {
    api::CustomerResponseSchema &contract = customerOfType(api::CustomerTypeENUM::company);
    contract.customerType = api::CustomerTypeENUM::b2b;
    contract.vatNumber = "987654321";
    contract.credit.limit = 5000000;
    contract.credit.balance = 123450;
    OrderCustomerDialog *dialog = openWith(contract, "7601");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), OrderCustomerDialog::dialogWidth);
    const QStringList rows = dialog->customerRows();
    EXPECT_TRUE(rows.contains("Company name: " + contract.displayName));
    EXPECT_TRUE(rows.contains("Organization Number: 987654321"));
    EXPECT_TRUE(rows.contains("Credit limit: " + Price::fromInt(5000000).displayable()));
    EXPECT_TRUE(rows.contains("Outstanding balance: " + Price::fromInt(123450).displayable()));
    EXPECT_NE(dialog->contactSection(), nullptr);
    EXPECT_TRUE(dialog->saveButton()->isButtonDisabled());
    saveScreenshot(window.get(), "order_customer_dialog_contract");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_EQ(result, std::optional<std::optional<bool>>(std::optional<bool>()));

    api::CustomerResponseSchema &person = customerOfType(api::CustomerTypeENUM::person);
    dialog = openWith(person, "7602");
    ASSERT_NE(dialog, nullptr);
    for (const QString &row : dialog->customerRows()) {
        EXPECT_FALSE(row.startsWith("Organization Number")) << row.toStdString();
        EXPECT_FALSE(row.startsWith("Credit limit")) << row.toStdString();
    }
    EXPECT_TRUE(dialog->customerRows().contains("Name: " + person.displayName));
    EXPECT_EQ(dialog->contactSection(), nullptr);
    saveScreenshot(window.get(), "order_customer_dialog_person");
}

TEST_F(OrderCustomerDialogTest, OnlyTheContactChangedWritesTheContactAndGivesFalse) {
    api::CustomerResponseSchema &company = customerOfType(api::CustomerTypeENUM::company, true);
    OrderCustomerDialog *dialog = openWith(company, "7603");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->cubit()->state().hasChanges);
    const Customer customer = dialog->cubit()->state().customer;
    ASSERT_FALSE(customer.contacts.isEmpty());
    dialog->cubit()->onCustomerContactChanged(customer.contacts.first());
    EXPECT_TRUE(dialog->cubit()->state().hasChanges);
    save();
    ASSERT_TRUE(closed());
    EXPECT_EQ(result, std::optional<std::optional<bool>>(std::optional<bool>(false)));
    EXPECT_EQ(bannerText(), "Order was updated");
    const QList<Json> puts = orderPuts("order-7603");
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0]["customerContactUid"], customer.contacts.first().customerContactUid.toStdString());
    EXPECT_FALSE(puts[0].contains("customerAddress"));
    EXPECT_EQ(sale().state().order.data->customerContact.customerContactUid,
              customer.contacts.first().customerContactUid);
}

TEST_F(OrderCustomerDialogTest, APersonAddressGainingACompanyNameOnlyTellsAndSavesTheAddress) {
    api::CustomerResponseSchema &person = customerOfType(api::CustomerTypeENUM::person);
    OrderCustomerDialog *dialog = openWith(person, "7604");
    ASSERT_NE(dialog, nullptr);
    const AddressFormData initial = dialog->cubit()->state().customerAddress;
    ASSERT_FALSE(initial.isNameEmpty());
    AddressFormData edited = initial.copyWith({.companyName = QString("Nordmann AS")});
    dialog->cubit()->onCustomerAddressChanged(edited, true);
    ASSERT_TRUE(dialog->cubit()->state().hasChanges);
    save();
    Route *info = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(info, nullptr);
    bool told = false;
    for (auto *l : info->content()->findChildren<QLabel *>())
        told = told || l->text().startsWith("The customer type on the order was changed from Person to Company.");
    EXPECT_TRUE(told);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(closed());
    EXPECT_EQ(result, std::optional<std::optional<bool>>(std::optional<bool>(true)));
    const QList<Json> puts = orderPuts("order-7604");
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts[0]["customerAddress"]["companyName"], "Nordmann AS");
    EXPECT_EQ(sale().state().order.data->customerAddress.companyName, "Nordmann AS");
}

TEST_F(OrderCustomerDialogTest, EditingBackToTheOrdersValuesDisablesSaveAndClosingAsksWhileChanged) {
    api::CustomerResponseSchema &person = customerOfType(api::CustomerTypeENUM::person);
    OrderCustomerDialog *dialog = openWith(person, "7605");
    ASSERT_NE(dialog, nullptr);
    const AddressFormData initial = dialog->cubit()->state().customerAddress;
    dialog->cubit()->onCustomerAddressChanged(initial.copyWith({.city = QString("Bergen")}), true);
    EXPECT_TRUE(dialog->cubit()->state().hasChanges);
    keyTap(input(), Qt::Key_Escape);
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    bool asked = false;
    for (auto *l : question->content()->findChildren<QLabel *>()) asked = asked || l->text() == "Close without saving?";
    EXPECT_TRUE(asked);
    keyTap(input(), Qt::Key_Escape); // dismissed: the dialog stays
    settle();
    EXPECT_FALSE(*closed_);
    dialog->cubit()->onCustomerAddressChanged(initial, true);
    EXPECT_FALSE(dialog->cubit()->state().hasChanges);
    save();
    EXPECT_TRUE(requestsTo("PUT", "/orders/order-7605").isEmpty());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_EQ(result, std::optional<std::optional<bool>>(std::optional<bool>()));
}

} // namespace
} // namespace palvik::test
