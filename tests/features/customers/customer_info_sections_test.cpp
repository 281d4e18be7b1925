// The customer information sections on their own: the list tabs' header and its key hand-offs,
// the frame, and the credit rows.
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/sections/customer_ehf_section.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "features/customers/customer_info_dialog/sections/customer_info_tab_header.h"
#include "l10n/localization_scope.h"
#include "support/key_input.h"
#include "support/printers.h"
#include "support/show_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

struct HeaderKeysCase {
    bool withArrowLeft;
    bool withArrowDown;
};

class CustomerInfoTabHeaderKeysTest : public ::testing::TestWithParam<HeaderKeysCase> {};

TEST_P(CustomerInfoTabHeaderKeysTest, ArrowLeftAndDownFromTheActionsHandOnOnlyWhenAsked) {
    const HeaderKeysCase c = GetParam();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    FocusNode below;
    int lefts = 0;
    CustomerInfoTabHeaderArgs args;
    args.title = QStringLiteral("Contacts");
    args.subtitle = QStringLiteral("Persons of the company");
    auto *first = new QPushButton(QStringLiteral("Add"));
    auto *second = new QPushButton(QStringLiteral("Search"));
    args.actions = {first, second};
    if (c.withArrowLeft) args.onArrowLeft = [&] { ++lefts; };
    if (c.withArrowDown) args.arrowDownFocusNode = &below;
    auto *header = new CustomerInfoTabHeader(std::move(args));
    column->addWidget(header);
    auto *list = new QLineEdit;
    below.attach(list);
    column->addWidget(list);
    // What passes the header reaches the page around it.
    int outerLefts = 0, outerDowns = 0;
    KeyRouter::instance().bind(&window, {Qt::Key_Left}, [&] { ++outerLefts; return KeyResult::handled; });
    KeyRouter::instance().bind(&window, {Qt::Key_Down}, [&] { ++outerDowns; return KeyResult::handled; });
    showActive(window, {600, 200});
    EXPECT_EQ(header->titleLabel()->text(), "Contacts");
    ASSERT_TRUE(header->subtitleLabel());
    EXPECT_EQ(header->subtitleLabel()->text(), "Persons of the company");

    second->setFocus();
    keyTap(window.windowHandle(), Qt::Key_Left);
    EXPECT_EQ(lefts, c.withArrowLeft ? 1 : 0);
    EXPECT_EQ(outerLefts, c.withArrowLeft ? 0 : 1);
    second->setFocus();
    keyTap(window.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(list->hasFocus(), c.withArrowDown);
    EXPECT_EQ(outerDowns, c.withArrowDown ? 0 : 1);

    // Keys from outside the actions are none of the header's business.
    list->setFocus();
    keyTap(window.windowHandle(), Qt::Key_Left);
    EXPECT_EQ(lefts, c.withArrowLeft ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomerInfoTabHeaderKeysTest,
                         ::testing::Values(HeaderKeysCase{true, true}, HeaderKeysCase{false, false},
                                           HeaderKeysCase{true, false}, HeaderKeysCase{false, true}));

TEST(CustomerInfoSectionContainerTest, KeepsItsChildInsideTheBorderAndPadding) {
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *child = new QLabel(QStringLiteral("Name"));
    auto *box = new CustomerInfoSectionContainer(child);
    column->addWidget(box);
    column->addWidget(new CustomerInfoDivider);
    showActive(window, {300, 200});
    EXPECT_EQ(child->geometry().topLeft(), QPoint(16, 16));
    EXPECT_EQ(box->width() - child->geometry().right() - 1, 16);
}

struct CreditCase {
    qint64 limit, balance, terms;
    QStringList rows; // object names shown, in order
    QStringList values;
};

class CustomerCreditSectionTest : public ::testing::TestWithParam<CreditCase> {};

// Each value shows only when set, with a line between two shown rows.
TEST_P(CustomerCreditSectionTest, ShowsTheSetValuesWithALineBetweenTwo) {
    const CreditCase c = GetParam();
    LocalizationScope english{Locale(QStringLiteral("en"))};
    Customer customer;
    customer.customerType = CustomerTypeENUM::b2b;
    customer.credit.limit = c.limit;
    customer.credit.balance = c.balance;
    customer.paymentTerms = c.terms;
    EXPECT_EQ(CustomerCreditSection::hasContent(customer), !c.rows.isEmpty());
    CustomerCreditSection section(customer, currentTextTheme().bodyMedium);
    QStringList rows, values;
    for (auto *row : section.findChildren<GlobalFlexKeyValueWidget *>()) {
        rows << row->objectName();
        values << labelPlainText(row->valueLabel());
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(section.findChildren<CustomerInfoDivider *>().size(), std::max<qsizetype>(0, c.rows.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerCreditSectionTest,
    ::testing::Values(CreditCase{0, 150000, 30, {"customerCreditBalanceRow", "customerPaymentTermsRow"}, {"1 500,00", "30"}},
                      CreditCase{0, 0, 0, {}, {}},
                      CreditCase{0, -2550, 0, {"customerCreditBalanceRow"}, {"-25,50"}},
                      CreditCase{500000, 0, 0, {"customerCreditLimitRow"}, {"5 000,00"}},
                      CreditCase{0, 0, 1, {"customerPaymentTermsRow"}, {"1"}}));

} // namespace
