// The dialogs of adding a product: the order item reference dialog's titles, checks and input,
// the gift card product dialog by keys against the stand-in, the activation code dialog, and
// screenshots of the notices.
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "data/models/order/order_product_line_property.h"
#include "features/sale/add_product_fixture.h"
#include "features/sale/features/digital_product/digital_product_activation_code_dialog.h"
#include "features/sale/features/giftcard/giftcard_create_cubit.h"
#include "features/sale/features/giftcard/giftcard_product_input_dialog.h"
#include "features/sale/widgets/order_item_reference_dialog.h"
#include "features/sale/widgets/product_notice_dialogs.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleProductDialogsTest : public AddProductFixture {
protected:
    template <typename T> QCoro::Task<> openAndForget(QCoro::Task<T> task) { co_await std::move(task); }
    // Opens a dialog whose answer the test does not need.
    template <typename T> void start(QCoro::Task<T> task) { running.push_back(openAndForget(std::move(task))); }
    StoreProduct giftcardProduct(ProductTypeENUM type, bool allowCredit = true) {
        StoreProduct product = stockProduct();
        product.productType = type;
        product.allowCredit = allowCredit;
        return product;
    }
    QString giftcardPath(const QString &number) const {
        return QStringLiteral("/tenants/%1/stores/%2/giftcards/%3")
            .arg(backend.script().tenantUid, backend.script().storeUid, number);
    }
};

TEST_F(SaleProductDialogsTest, ReferenceTitlesAndChecksFollowTheRule) {
    struct Case {
        QString rule;
        QString title;
        QString text;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {R"(^\d{6}$)", "Enter numbers (6+ characters) for order item", "12345", "Must be 6-6 numbers"},
        {R"(^\d{6}$)", "Enter numbers (6+ characters) for order item", "1234567", "Must be 6-6 numbers"},
        {R"(^\d{4,6}$)", "Enter numbers (4-6 characters) for order item", "123", "Must be 4-6 numbers"},
        {R"(^\d{4,6}$)", "Enter numbers (4-6 characters) for order item", "1234", std::nullopt},
        {R"(^[a-zA-Z0-9]{3,}$)", "Enter alphanumeric (3+ characters) for order item", "ab",
         "Must be 3-256 characters"},
        {R"(^\d+$)", "Enter numbers only for order item", "", "Required"},
        {R"(^\d+$)", "Enter numbers only for order item", "12a", "Must contain only numbers"},
        {R"(^[a-zA-Z\s]{2,5}$)", "Enter letters (2-5 characters) for order item", "abcdef", "Must be 2-5 letters"},
        {"email", "Enter e-mail address for order item", "nope", "Invalid E-mail address."},
        {"not_empty", "Enter reference for order item", "  ", "Required"},
        {"([", "Enter reference for order item", "anything", "Invalid reference"},
        {"abc", "Enter reference for order item", " xabcx ", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule.toStdString() + " / " + c.text.toStdString());
        OrderItemReferenceDialog dialog(c.rule, "Product");
        EXPECT_EQ(dialog.args().title, c.title);
        EXPECT_EQ(dialog.check(c.text), c.error);
    }
}

TEST_F(SaleProductDialogsTest, APhoneRuleShowsThePhoneInputAndAnswersTheNumberTrimmed) {
    std::optional<OrderItemReferenceResult> answer;
    auto openIt = [&]() -> QCoro::Task<> {
        answer = co_await OrderItemReferenceDialog::open(page, "phone", "SIM card");
    };
    running.push_back(openIt());
    auto *dialog = waitForDialog<OrderItemReferenceDialog>("OrderItemReferenceDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->args().title, "Enter telephone number for order item");
    ASSERT_NE(dialog->phoneInput(), nullptr);
    EXPECT_EQ(dialog->field(), nullptr);
    saveScreenshot(window.get(), "order_item_reference_phone");
    // An empty number is refused by the input's own check.
    dialog->submit();
    EXPECT_TRUE(dialog->route()->isPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->phoneInput()->lineEdit()->hasFocus(); }, 2000));
    typeByHand("91234567", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000))
        << dialog->phoneInput()->validationError().value_or("-").toStdString() << " / "
        << dialog->text().toStdString() << " / " << dialog->phoneInput()->field()->text().toStdString();
    EXPECT_EQ(answer->text, "+4791234567");
}

TEST_F(SaleProductDialogsTest, AReferenceIsAnsweredTrimmed) {
    std::optional<OrderItemReferenceResult> answer;
    auto openIt = [&]() -> QCoro::Task<> { answer = co_await OrderItemReferenceDialog::open(page, "abc", "P"); };
    running.push_back(openIt());
    auto *dialog = waitForDialog<OrderItemReferenceDialog>("OrderItemReferenceDialog");
    ASSERT_NE(dialog, nullptr);
    typeText(input(), " xabcx ");
    saveScreenshot(window.get(), "order_item_reference_custom");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(answer->text, "xabcx");
}

TEST_F(SaleProductDialogsTest, APayexCardIsCheckedWithItsCvcAndGoesOnTheLineAsChecked) {
    const StoreProduct product = giftcardProduct(ProductTypeENUM::payexGiftcard);
    const QString number = "7013370000000001";
    add(product, 1);
    auto *dialog = waitForDialog<GiftcardProductInputDialog>("GiftcardProductInputDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->existingCardSwitch(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->amountField()->focusNode()->hasFocus(); }, 2000));
    typeText(input(), "250");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cardNumberField()->focusNode()->hasFocus(); }, 2000));
    typeText(input(), number);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cvcField()->focusNode()->hasFocus(); }, 2000));
    typeText(input(), "123");
    saveScreenshot(window.get(), "giftcard_payex");
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/stores/{s}/giftcards/{n}");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    const auto lookups = requestsTo("GET", giftcardPath(number));
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].query, "extensionCode=PAYEX_GIFTCARD&cvc=123");
    // While the card is checked its number cannot change.
    dialog->cardNumberField()->focusNode()->setFocus();
    typeText(input(), "9");
    EXPECT_EQ(dialog->cardNumberField()->text(), number);
    EXPECT_TRUE(dialog->confirmButton()->isWorking());
    held.release();
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitForItemPosts(1));
    const Json body = itemPosts().last();
    EXPECT_EQ(property(body, "PAYEX_GIFTCARD_NUMBER"), number.toStdString());
    EXPECT_EQ(property(body, "PAYEX_GIFTCARD_CVC"), "123");
    EXPECT_EQ(body["itemPrice"], 25000);
    EXPECT_EQ(body["quantityOrdered"], 100);
}

TEST_F(SaleProductDialogsTest, AnUnknownCardShowsTheErrorAndKeepsTheDialogOpen) {
    const StoreProduct product = giftcardProduct(ProductTypeENUM::teskalgiftcard);
    add(product, 1);
    auto *dialog = waitForDialog<GiftcardProductInputDialog>("GiftcardProductInputDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->existingCardSwitch(), nullptr);
    EXPECT_TRUE(dialog->cardNumberField()->isHidden());
    EXPECT_TRUE(dialog->cvcField()->isHidden());
    saveScreenshot(window.get(), "giftcard_new_own");
    QTest::mouseClick(dialog->existingCardSwitch(), Qt::LeftButton);
    EXPECT_TRUE(dialog->cubit().state().useExistingCardNumber);
    EXPECT_FALSE(dialog->cardNumberField()->isHidden());
    EXPECT_TRUE(dialog->cvcField()->isHidden());
    dialog->amountField()->setText("100");
    dialog->cardNumberField()->setText("12ab");
    dialog->submit();
    EXPECT_EQ(dialog->cardNumberField()->shownError(), "Invalid number.");
    dialog->cardNumberField()->setText("999");
    dialog->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().giftcardDetails.isError(); }, 3000));
    EXPECT_FALSE(dialog->errorView()->isHidden());
    EXPECT_EQ(requestsTo("GET", giftcardPath("999")).at(0).query, "");
    // The own card known to the stand-in is found; the line names it.
    dialog->cardNumberField()->setText("1000000001");
    dialog->submit();
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitForItemPosts(1));
    const Json body = itemPosts().last();
    EXPECT_EQ(property(body, "TESKALGIFTCARD_NUMBER"), "1000000001");
    EXPECT_EQ(property(body, "PAYEX_GIFTCARD_CVC"), std::nullopt);
    EXPECT_EQ(body["itemPrice"], 10000);
}

TEST_F(SaleProductDialogsTest, ANewOwnCardClosesAtOnceAndTheAmountMustBeWholeAndPositive) {
    GiftcardProductInputDialog *dialog = nullptr;
    std::optional<GiftcardProductInputResult> answer;
    auto openIt = [&]() -> QCoro::Task<> {
        answer = co_await GiftcardProductInputDialog::open(page, false, giftcardProduct(ProductTypeENUM::teskalgiftcard));
    };
    running.push_back(openIt());
    dialog = waitForDialog<GiftcardProductInputDialog>("GiftcardProductInputDialog");
    ASSERT_NE(dialog, nullptr);
    for (const auto &[text, error] : std::vector<std::pair<QString, QString>>{
             {"", "The field is required."}, {"0", "Must be greater than 0"}}) {
        dialog->amountField()->setText(text);
        dialog->submit();
        EXPECT_EQ(dialog->amountField()->shownError(), error) << text.toStdString();
    }
    dialog->amountField()->setText("50");
    dialog->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, (GiftcardProductInputResult{5000, false, "", std::nullopt}));
    EXPECT_TRUE(requestsTo("GET", "/giftcards/").isEmpty());
}

TEST_F(SaleProductDialogsTest, TheReturnSwitchHidesTheAmountAndEmptiesTheFieldsWhenOff) {
    add(giftcardProduct(ProductTypeENUM::teskalgiftcard), 1);
    auto *dialog = waitForDialog<GiftcardProductInputDialog>("GiftcardProductInputDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->returnSwitch(), nullptr);
    dialog->amountField()->setText("100");
    QTest::mouseClick(dialog->returnSwitch(), Qt::LeftButton);
    EXPECT_TRUE(dialog->amountField()->isHidden());
    EXPECT_FALSE(dialog->cardNumberField()->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cardNumberField()->focusNode()->hasFocus(); }, 2000));
    dialog->cardNumberField()->setText("1000000001");
    saveScreenshot(window.get(), "giftcard_return");
    QTest::mouseClick(dialog->returnSwitch(), Qt::LeftButton);
    EXPECT_EQ(dialog->amountField()->text(), "");
    EXPECT_EQ(dialog->cardNumberField()->text(), "");
    // Returned: the line has one unit back and no price of its own.
    QTest::mouseClick(dialog->returnSwitch(), Qt::LeftButton);
    dialog->cardNumberField()->setText("1000000001");
    dialog->submit();
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitForItemPosts(1));
    const Json body = itemPosts().last();
    EXPECT_EQ(body["quantityOrdered"], -100);
    EXPECT_FALSE(body.contains("itemPrice"));
    EXPECT_EQ(property(body, "TESKALGIFTCARD_NUMBER"), "1000000001");
}

TEST_F(SaleProductDialogsTest, AGiftcardWithoutCreditHasNoReturnSwitch) {
    start(GiftcardProductInputDialog::open(page, false, giftcardProduct(ProductTypeENUM::payexGiftcard, false)));
    auto *dialog = waitForDialog<GiftcardProductInputDialog>("GiftcardProductInputDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->returnSwitch(), nullptr);
    EXPECT_FALSE(dialog->cvcField()->isHidden());
}

TEST_F(SaleProductDialogsTest, TheActivationCodeStartsFromTheLineAndMustNotBeEmpty) {
    OrderItem item;
    item.name = "E-book";
    item.properties << OrderProductLinePropertyResponse{"p-1", "DIGITAL_ACTIVATION_CODE", "CODE-1"};
    std::optional<QString> answer;
    auto openIt = [&]() -> QCoro::Task<> { answer = co_await DigitalProductActivationCodeDialog::open(page, item); };
    running.push_back(openIt());
    auto *dialog = waitForDialog<DigitalProductActivationCodeDialog>("DigitalProductActivationCodeDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->codeField()->text(), "CODE-1");
    saveScreenshot(window.get(), "digital_product_activation_code");
    dialog->codeField()->setText("");
    dialog->submit();
    EXPECT_EQ(dialog->codeField()->shownError(), "The field is required.");
    dialog->codeField()->setText(" CODE-2 ");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, " CODE-2 ");
}

TEST_F(SaleProductDialogsTest, NoticeScreenshots) {
    StoreProduct product = stockProduct();
    product.allowSale = AllowSaleENUM::notBeforeDate;
    product.allowSaleDate = DateTime::fromMicrosecondsSinceEpoch(1767225600000000LL, true); // 2026-01-01
    product.customerAgeRestriction = 18;
    product.internalInfo = "Keep behind the counter.";
    start(ProductAllowSaleNoticeDialog::open(page, product));
    QPointer<Route> r = waitForRoute("ProductAllowSaleNoticeDialog");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->content()->findChild<QLabel *>("noticeContent")->text(),
              "Product is not allowed to be sold before 01.01.2026.");
    saveScreenshot(window.get(), "notice_allow_sale");
    r->dismiss();
    start(ProductAgeRestrictionNoticeDialog::open(page, product));
    r = waitForRoute("ProductAgeRestrictionNoticeDialog");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->content()->findChild<QLabel *>("noticeContent")->text(),
              "Customer is required to be at least 18 years old.");
    saveScreenshot(window.get(), "notice_age_restriction");
    r->dismiss();
    start(ProductInternalInfoNoticeDialog::open(page, product));
    r = waitForRoute("ProductInternalInfoNoticeDialog");
    ASSERT_NE(r, nullptr);
    saveScreenshot(window.get(), "notice_internal_info");
    r->dismiss();
    start(ProductNoVariantsNoticeDialog::open(page, product));
    r = waitForRoute("ProductNoVariantsNoticeDialog");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->content()->findChild<QLabel *>("noticeContent")->text(), "No variants available for this product.");
    saveScreenshot(window.get(), "notice_no_variants");
    keyTap(input(), Qt::Key_Return); // its close button has the focus
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r || !r->isPending(); }, 2000));
}

} // namespace
