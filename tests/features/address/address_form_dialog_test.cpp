// The address form dialog and the stored-address choice on the main window over the stand-in,
// keys and clicks sent to the window: required fields by address type, the VAT number, the
// person/company switch, the e-mail check, read-only mode, the first focus, and the choice's
// entries with the remove confirmation.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/future_country_dropdown_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/address/address_form_dialog.h"
#include "features/address/address_form_widget.h"
#include "features/address/select_customer_address_dialog.h"
#include "features/orders/order_search_fixture.h"
#include "support/run_task.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class AddressFormDialogTest : public OrderScreensFixture {
protected:
    void TearDown() override {
        window.reset();
        settle();
        OrderScreensFixture::TearDown();
    }

    static QCoro::Task<> into(QCoro::Task<std::optional<AddressFormData>> task,
                              std::optional<std::optional<AddressFormData>> *out) {
        *out = co_await std::move(task);
    }

    // The dialog open over the page, its first focus placed.
    AddressFormWidget *open(AddressFormData data, bool readOnly = false) {
        result.reset();
        keep(into(AddressFormDialog::open(host->page(), std::move(data), readOnly), &result));
        Route *route = waitForRoute(AddressFormDialog::routeName);
        form = route ? route->content()->findChild<AddressFormWidget *>() : nullptr;
        settle();
        return form;
    }
    template <typename T = QWidget> T *part(const char *name) {
        settle();
        return form ? qobject_cast<T *>(form->part(QString::fromLatin1(name))) : nullptr;
    }
    GlobalTextFieldWidget *field(const char *name) { return part<GlobalTextFieldWidget>(name); }
    void typeInto(const char *name, const QString &text) {
        GlobalTextFieldWidget *f = field(name);
        ASSERT_TRUE(f) << name;
        f->focusNode()->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
        typeText(input(), text);
        settle();
    }
    void ctrlEnter() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    QString errorOf(const char *name) {
        GlobalTextFieldWidget *f = field(name);
        return f ? f->shownError().value_or(QString()) : QStringLiteral("<missing>");
    }
    GlobalRadioButtonWidget *segment(int index) {
        auto *choice = part<GlobalSegmentedRadioButtonsBase>("customerType");
        return choice ? choice->segments().value(index) : nullptr;
    }
    bool closed() { return QTest::qWaitFor([&] { return result.has_value(); }, 5000); }
    static AddressFormData address(AddressType type) {
        AddressFormData d;
        d.type = type;
        d.countryCode = QStringLiteral("NO");
        return d;
    }

    QPointer<AddressFormWidget> form;
    std::optional<std::optional<AddressFormData>> result;
};

TEST_F(AddressFormDialogTest, RequiredFieldsFollowTheAddressType) {
    struct Case {
        const char *what;
        AddressType type;
        QString street, postalCode, city, country;
        // The field that stops the confirm, or none when it goes through.
        const char *refused;
    };
    const QList<Case> cases = {
        {"delivery without postal code", AddressType::delivery, "Storgata 1", "", "Oslo", "NO", "postalCode"},
        {"delivery without street", AddressType::delivery, "", "0150", "Oslo", "NO", "address"},
        {"complete delivery", AddressType::delivery, "Storgata 1", "0150", "Oslo", "NO", nullptr},
        {"order with only a country", AddressType::order, "", "", "", "NO", nullptr},
        {"stored address with only a country", AddressType::customerAddress, "", "", "", "SE", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AddressFormData data;
        data.type = c.type;
        data.address = c.street;
        data.postalCode = c.postalCode;
        data.city = c.city;
        data.countryCode = c.country;
        ASSERT_TRUE(open(data));
        ctrlEnter();
        if (c.refused) {
            EXPECT_FALSE(result.has_value());
            EXPECT_EQ(errorOf(c.refused), "The field is required.");
            for (const char *other : {"address", "postalCode", "city"}) {
                if (QString::fromLatin1(other) != QString::fromLatin1(c.refused)) {
                    EXPECT_EQ(errorOf(other), "") << other;
                }
            }
            // Typing the missing part takes its message away at once.
            typeInto(c.refused, "x");
            EXPECT_EQ(errorOf(c.refused), "");
            keyTap(input(), Qt::Key_Escape);
            ASSERT_TRUE(closed());
            EXPECT_FALSE(*result);
        } else {
            ASSERT_TRUE(closed());
            ASSERT_TRUE(*result);
            EXPECT_TRUE((*result)->isEqualTo(data));
            EXPECT_EQ((*result)->type, c.type);
        }
    }
}

TEST_F(AddressFormDialogTest, TheVatNumberShowsInCompanyModeOfCustomerAndOrderAddressesOnly) {
    struct Case {
        AddressType type;
        bool vat;
    };
    for (const Case &c : {Case{AddressType::order, true}, Case{AddressType::customer, true},
                          Case{AddressType::delivery, false}, Case{AddressType::customerAddress, false}}) {
        SCOPED_TRACE(int(c.type));
        AddressFormData data = address(c.type);
        data.companyName = QStringLiteral("Fjordtre AS");
        ASSERT_TRUE(open(data));
        EXPECT_TRUE(form->isCompanyMode());
        EXPECT_EQ(field("vatNumber") != nullptr, c.vat);
        EXPECT_EQ(field("customerFirstName"), nullptr);
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(closed());
    }
}

TEST_F(AddressFormDialogTest, SwitchingModesClearsTheOtherModesNames) {
    AddressFormData data = address(AddressType::order);
    data.companyName = QStringLiteral("Fjordtre AS");
    data.vatNumber = QStringLiteral("912345678");
    data.address = QStringLiteral("Kaigata 1");
    ASSERT_TRUE(open(data));
    saveScreenshot(window.get(), "address_form_company");
    clickOn(segment(0));
    settle();
    EXPECT_FALSE(form->isCompanyMode());
    EXPECT_EQ(form->formData().companyName, "");
    EXPECT_EQ(form->formData().vatNumber, "");
    EXPECT_EQ(field("companyName"), nullptr);
    ASSERT_TRUE(field("customerFirstName"));
    EXPECT_EQ(field("customerFirstName")->text(), "");
    typeInto("customerFirstName", "Kari");
    typeInto("customerLastName", "Nordmann");
    clickOn(segment(1));
    settle();
    EXPECT_TRUE(form->isCompanyMode());
    EXPECT_EQ(form->formData().firstname, "");
    EXPECT_EQ(form->formData().lastname, "");
    ASSERT_TRUE(field("companyName"));
    EXPECT_EQ(field("companyName")->text(), "");
    EXPECT_EQ(field("vatNumber")->text(), "");
    // Tab on the company option goes to the company name.
    EXPECT_TRUE(segment(1)->hasFocus());
    keyTap(input(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(field("companyName")->focusNode()->hasFocus());
    typeText(input(), "Ny AS");
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->companyName, "Ny AS");
    EXPECT_EQ((*result)->firstname, "");
    EXPECT_EQ((*result)->vatNumber, "");
    EXPECT_EQ((*result)->address, "Kaigata 1");
}

TEST_F(AddressFormDialogTest, AnEmailNeedsADomainButMayBeEmpty) {
    ASSERT_TRUE(open(address(AddressType::order)));
    typeInto("email", "a@");
    ctrlEnter();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(errorOf("email"), "Invalid E-mail address.");
    typeInto("email", "");
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->email, "");
}

TEST_F(AddressFormDialogTest, ThePhoneIsKeptInInternationalForm) {
    ASSERT_TRUE(open(address(AddressType::order)));
    auto *phone = part<GlobalPhoneNumberInputWidget>("mobile");
    ASSERT_TRUE(phone);
    phone->lineEdit()->setFocus();
    typeText(input(), "91234567");
    settle();
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->mobile, "+4791234567");
}

TEST_F(AddressFormDialogTest, FirstFocusFollowsTheName) {
    AddressFormData company = address(AddressType::order);
    company.companyName = QStringLiteral("Fjordtre AS");
    ASSERT_TRUE(open(company));
    EXPECT_TRUE(form->isCompanyMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return part("confirm") && part("confirm")->hasFocus(); }));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());

    ASSERT_TRUE(open(AddressFormData::empty()));
    EXPECT_FALSE(form->isCompanyMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return field("customerFirstName")->focusNode()->hasFocus(); }));
    saveScreenshot(window.get(), "address_form_person");
}

TEST_F(AddressFormDialogTest, ReadOnlyShowsTheAddressWithAFocusedCloseButton) {
    AddressFormData data = address(AddressType::delivery);
    data.firstname = QStringLiteral("Kari");
    data.address = QStringLiteral("Storgata 1");
    ASSERT_TRUE(open(data, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return part("close") && part("close")->hasFocus(); }));
    saveScreenshot(window.get(), "address_form_read_only");
    EXPECT_EQ(part("customerType"), nullptr);
    EXPECT_EQ(part("confirm"), nullptr);
    for (const char *name : {"customerFirstName", "customerLastName", "email", "address", "postalCode", "city"})
        EXPECT_TRUE(field(name)->lineEdit()->isReadOnly()) << name;
    EXPECT_FALSE(part<GlobalPhoneNumberInputWidget>("mobile")->lineEdit()->isEnabled());
    auto *country = part<FutureCountryDropdownWidget>("country");
    ASSERT_TRUE(QTest::qWaitFor([&] { return country->dropDown() != nullptr; }));
    EXPECT_FALSE(country->dropDown()->isEnabled());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(*result);
}

class SelectCustomerAddressDialogTest : public OrderScreensFixture {
protected:
    void TearDown() override {
        window.reset();
        settle();
        OrderScreensFixture::TearDown();
    }
    static QCoro::Task<> into(QCoro::Task<std::optional<SelectCustomerAddressResult>> task,
                              std::optional<std::optional<SelectCustomerAddressResult>> *out) {
        *out = co_await std::move(task);
    }
    Route *open(SelectCustomerAddressDialogArgs args) {
        result.reset();
        keep(into(SelectCustomerAddressDialog::open(host->page(), std::move(args)), &result));
        return waitForRoute(SelectCustomerAddressDialog::routeName);
    }
    GlobalListTileWidget *tile(Route *route, const char *name, int index = 0) {
        QList<GlobalListTileWidget *> found;
        for (auto *t : route->content()->findChildren<GlobalListTileWidget *>())
            if (t->objectName() == QLatin1String(name)) found << t;
        return found.value(index);
    }
    bool closed() { return QTest::qWaitFor([&] { return result.has_value(); }, 5000); }
    static CustomerAddress stored(const QString &uid, const QString &first, const QString &street) {
        CustomerAddress a;
        a.customerAddressUid = uid;
        a.firstname = first;
        a.lastname = QStringLiteral("Nordmann");
        a.address = street;
        a.postalCode = QStringLiteral("0150");
        a.city = QStringLiteral("Oslo");
        a.type = CustomerAddressTypeENUM::deliveryAddress;
        return a;
    }

    std::optional<std::optional<SelectCustomerAddressResult>> result;
};

TEST_F(SelectCustomerAddressDialogTest, WithoutAddressesTheTextShowsAndLookUpCustomerHasTheFocus) {
    SelectCustomerAddressDialogArgs args;
    args.noAddressesText = QStringLiteral("The customer has no delivery addresses");
    args.showSearchForCustomer = true;
    Route *route = open(args);
    ASSERT_TRUE(route);
    auto *text = route->content()->findChild<QLabel *>("noAddressesText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "The customer has no delivery addresses");
    GlobalListTileWidget *search = tile(route, "searchForCustomer");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->titleLabel()->text(), "Look up customer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }));
    keyTap(input(), Qt::Key_Down);
    settle();
    EXPECT_TRUE(tile(route, "enterAddress")->hasFocus());
    keyTap(input(), Qt::Key_Up);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->kind, SelectCustomerAddressResult::Kind::searchForCustomer);

    // Without the search entry, "Enter address" takes the focus.
    SelectCustomerAddressDialogArgs plain;
    route = open(plain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile(route, "enterAddress")->hasFocus(); }));
    EXPECT_EQ(route->content()->findChild<QLabel *>("noAddressesText"), nullptr);
}

TEST_F(SelectCustomerAddressDialogTest, AddressesComeFirstAndTheRemoveEntryAsksFirst) {
    SelectCustomerAddressDialogArgs args;
    args.addresses = {stored("a-1", "Kari", "Storgata 1"), stored("a-2", "Ola", "")};
    args.noAddressesText = QStringLiteral("not shown");
    args.showClear = true;
    Route *route = open(args);
    ASSERT_TRUE(route);
    saveScreenshot(window.get(), "select_customer_address");
    EXPECT_EQ(route->content()->findChild<QLabel *>("noAddressesText"), nullptr);
    GlobalListTileWidget *first = tile(route, "address", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
    EXPECT_EQ(first->titleLabel()->text(), "Kari Nordmann");
    QStringList lines;
    for (QLabel *label : first->findChildren<QLabel *>()) lines << label->text();
    EXPECT_TRUE(lines.contains("Storgata 1 0150 Oslo")) << lines.join('|').toStdString();
    EXPECT_EQ(tile(route, "searchForCustomer"), nullptr);

    // Declined: the choice stays.
    clickOn(tile(route, "removeAddress"));
    Route *ask = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(ask);
    keyTap(input(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() == route; }));
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(route->isPending());

    // Confirmed: the remove answer.
    clickOn(tile(route, "removeAddress"));
    ask = waitForRoute("GlobalConfirmDialog");
    ASSERT_TRUE(ask);
    auto *confirm = qobject_cast<GlobalConfirmDialog *>(ask->content());
    ASSERT_TRUE(confirm);
    clickOn(confirm->confirmButton());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->kind, SelectCustomerAddressResult::Kind::removeAddress);

    // A stored address answers itself, with Arrow Down and Enter.
    route = open(args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile(route, "address", 0)->hasFocus(); }));
    keyTap(input(), Qt::Key_Down);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->kind, SelectCustomerAddressResult::Kind::address);
    EXPECT_EQ((*result)->address->customerAddressUid, "a-2");
}

} // namespace
