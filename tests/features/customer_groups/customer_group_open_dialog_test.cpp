// The customer group dialog over the stand-in, keys sent to the window: the three reads in order,
// the error view, adding through the customer search, removing marked members, the member's
// information, the rename with its name check and the delete.
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/customer_groups/customer_group_customers_list_widget.h"
#include "features/customer_groups/customer_group_open_cubit.h"
#include "features/customer_groups/customer_group_open_dialog.h"
#include "features/customer_groups/customer_group_open_edit_name_dialog.h"
#include "features/customer_groups/customer_group_fixture.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerGroupOpenDialogTest : public CustomerGroupFixture {
protected:
    void SetUp() override {
        CustomerGroupFixture::SetUp();
        addGroup("g-1", "Regulars");
        addGroup("g-2", "Staff");
    }

    // The dialog of the group, its members listed.
    CustomerGroupOpenDialog *open(const QString &uid = QStringLiteral("g-1")) {
        keep(CustomerGroupOpenDialog::open(host->page(), uid));
        Route *r = waitForRoute(CustomerGroupOpenDialog::routeName);
        dialog = r ? qobject_cast<CustomerGroupOpenDialog *>(r->content()) : nullptr;
        EXPECT_TRUE(dialog && QTest::qWaitFor(
                                  [&] {
                                      return dialog->customersList() &&
                                             dialog->pagination()->state().status == PaginatedSearchStatus::success;
                                  },
                                  5000));
        settle();
        return dialog;
    }
    QList<GlobalListItem *> members() { return rowsIn(dialog, "customerGroupMemberRow"); }
    QStringList memberUids() {
        QStringList out;
        for (GlobalListItem *row : members()) out << row->property("customerUid").toString();
        return out;
    }
    // The customer search of Add customers, with "ol" typed.
    QWidget *openSearch() {
        focusOn(dialog->addCustomersButton());
        key(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return isTop("CustomerSearchSelectToAddDialog"); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) && topRoute()->content()->isAncestorOf(QApplication::focusWidget()); },
            5000));
        typeText(input(), "ol");
        clock.advance(200);
        QWidget *search = topRoute()->content();
        EXPECT_TRUE(QTest::qWaitFor([&] { return rowsIn(search, "customerRow").size() == 3; }, 5000));
        return search;
    }
    QList<devbackend::BackendRequest> memberWrites() const { return sent("PUT", "/customer-groups/g-1/customers"); }

    QPointer<CustomerGroupOpenDialog> dialog;
};

TEST_F(CustomerGroupOpenDialogTest, OpeningReadsTheGroupTheGroupsAndTheMembersInOrderAndAnEmptyGroupTakesTwo) {
    addCustomer("k-1", "Ola", "Nordmann", "", "");
    addCustomer("k-2", "Olav", "Uten", "", "");
    addCustomer("k-3", "Olga", "Berg", "", "");
    ASSERT_TRUE(open());
    const QString base = tenantPath("/customer-groups");
    QStringList lines;
    for (const auto &r : backend.requests()) lines << r.requestLine();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"GET " + base + "/g-1", "GET " + base + "?pageSize=9999",
                                            "GET " + base + "/g-1/customers?pageSize=9999",
                                            "GET " + base + "/g-1/customers?pageNumber=1&pageSize=30"}));
    EXPECT_TRUE(showsText(dialog, "Regulars"));
    EXPECT_TRUE(showsText(dialog, "No customers found"));
    EXPECT_TRUE(dialog->addCustomersButton()->hasFocus());

    // Closed without a choice: nothing is sent, no banner.
    openSearch();
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerGroupOpenDialog::routeName); }, 2000));
    EXPECT_TRUE(memberWrites().isEmpty());
    EXPECT_EQ(bannerText(), QString());

    QWidget *search = openSearch();
    focusOn(rowOf(search, "customerRow", "customerUid", "k-3"));
    key(Qt::Key_Space);
    // Not the first row: focus on it goes on to its first action.
    focusOn(rowOf(search, "customerRow", "customerUid", "k-2"));
    key(Qt::Key_Space);
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The customer group was updated"; }, 5000));
    ASSERT_EQ(memberWrites().size(), 1);
    EXPECT_EQ(bodyOf(memberWrites()[0]), nlohmann::json::parse(R"({"addCustomerUids":["k-3","k-2"]})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberUids().size() == 2; }, 5000));
    EXPECT_EQ(dialog->cubit()->state().allCustomerUidsInGroup(), QList<QString>({"k-2", "k-3"}));
}

TEST_F(CustomerGroupOpenDialogTest, MembersShowAsAlreadyAddedInTheSearchAndCannotBeMarked) {
    addMember(addCustomer("k-1", "Ola", "Nordmann", "", ""), "g-1");
    addCustomer("k-2", "Olav", "Uten", "", "");
    addCustomer("k-3", "Olga", "Berg", "", "");
    ASSERT_TRUE(open());
    QWidget *search = openSearch();
    GlobalListItem *member = rowOf(search, "customerRow", "customerUid", "k-1");
    GlobalListItem *other = rowOf(search, "customerRow", "customerUid", "k-2");
    ASSERT_TRUE(member && other);
    EXPECT_TRUE(member->args().selectionDisabled);
    EXPECT_FALSE(other->args().selectionDisabled);
    EXPECT_TRUE(member->findChild<QWidget *>("customerGroupAlreadyAddedChip"));
    EXPECT_FALSE(other->findChild<QWidget *>("customerGroupAlreadyAddedChip"));
    EXPECT_TRUE(showsText(member, "Already added"));
}

TEST_F(CustomerGroupOpenDialogTest, CtrlXRemovesTheMarkedMembersInOneRequestAndLeavesNoneMarked) {
    for (const char *uid : {"k-1", "k-2", "k-3"}) addMember(addCustomer(uid, uid, "", "", ""), "g-1");
    ASSERT_TRUE(open());
    ASSERT_EQ(memberUids(), QStringList({"k-1", "k-2", "k-3"}));
    focusOn(members()[2]);
    key(Qt::Key_Space);
    focusOn(members()[0]);
    key(Qt::Key_Space);
    ASSERT_EQ(dialog->pagination()->state().selectedItems.size(), 2);
    saveScreenshot(window.get(), "customer_group_dialog_marked");

    focusOn(members()[1]);
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The customer group was updated"; }, 5000));
    ASSERT_EQ(memberWrites().size(), 1);
    EXPECT_EQ(bodyOf(memberWrites()[0]), nlohmann::json::parse(R"({"removeCustomerUids":["k-3","k-1"]})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberUids() == QStringList({"k-2"}); }, 5000));
    EXPECT_TRUE(dialog->pagination()->state().selectedItems.isEmpty());
    for (GlobalListItem *row : members()) EXPECT_EQ(row->args().selected, std::optional<bool>(false));
}

TEST_F(CustomerGroupOpenDialogTest, AMemberChangeWhoseAnswerWasLostIsReadBackNotSentAgain) {
    for (const char *uid : {"k-1", "k-2"}) addMember(addCustomer(uid, uid, "", "", ""), "g-1");
    ASSERT_TRUE(open());
    backend.dropAnswerAfterApply("PUT", "/tenants/{t}/customer-groups/{g}/customers");
    focusOn(members()[0]);
    key(Qt::Key_Space);
    focusOn(members()[0]);
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The customer group was updated"; }, 5000));
    EXPECT_EQ(backend.appliedWrites("updateCustomerGroupCustomers"), 1);
    EXPECT_EQ(memberWrites().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memberUids() == QStringList({"k-2"}); }, 5000));
}

TEST_F(CustomerGroupOpenDialogTest, AFailedReadShowsTheErrorViewAndRetryLoads) {
    backend.failNext("GET", "/tenants/{t}/customer-groups", 500, "ErrBoom", "The groups could not be read");
    keep(CustomerGroupOpenDialog::open(host->page(), QStringLiteral("g-1")));
    Route *r = waitForRoute(CustomerGroupOpenDialog::routeName);
    ASSERT_TRUE(r);
    dialog = qobject_cast<CustomerGroupOpenDialog *>(r->content());
    GlobalErrorWidget *error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (error = dialog->findChild<GlobalErrorWidget *>()) && error->isVisible(); }, 5000));
    settle();
    EXPECT_TRUE(showsText(error, "Something went wrong"));
    EXPECT_TRUE(showsText(error, "The groups could not be read"));
    EXPECT_EQ(dialog->addCustomersButton(), nullptr);
    ASSERT_EQ(error->buttons().size(), 1);
    clickOn(error->buttons()[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->customersList() != nullptr; }, 5000));
    EXPECT_TRUE(dialog->cubit()->state().data.isComplete());
}

TEST_F(CustomerGroupOpenDialogTest, AMemberOpensInTheCustomerInformationAndOnlyAChangeReadsTheListAgain) {
    for (const char *uid : {"k-1", "k-2"}) addMember(addCustomer(uid, uid, "", "", ""), "g-1");
    ASSERT_TRUE(open());
    focusOn(members()[1]);
    key(Qt::Key_Space);
    const auto pageReads = [&] { return sent("GET", "/customer-groups/g-1/customers").size(); };
    const qsizetype before = pageReads();

    customerServices.infoAnswer = CustomerInfoDialogResult{false, std::nullopt, false};
    focusOn(members()[0]);
    key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerServices.infos.size() == 1; }, 2000));
    EXPECT_EQ(customerServices.infos[0], "k-1");
    settle();
    EXPECT_EQ(pageReads(), before);

    customerServices.infoAnswer = CustomerInfoDialogResult{true, std::nullopt, false};
    focusOn(members()[0]);
    key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageReads() == before + 1; }, 5000));
    EXPECT_EQ(sent("GET", "/customer-groups/g-1/customers").last().query, "pageNumber=1&pageSize=30");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->pagination()->state().status == PaginatedSearchStatus::success; }, 5000));
    // The mark stays.
    ASSERT_EQ(dialog->pagination()->state().selectedItems.size(), 1);
    EXPECT_EQ(dialog->pagination()->state().selectedItems[0].customerUid, "k-2");
}

TEST_F(CustomerGroupOpenDialogTest, RenameTrimsComparesNamesWithLetterCaseAndSavesAnotherGroupsName) {
    ASSERT_TRUE(open());
    // Through the options by keys: Change name is the first entry.
    focusOn(dialog->optionsButton());
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("CustomerGroupOpenEditNameDialog"); }, 2000));
    auto *rename = topAs<CustomerGroupOpenEditNameDialog>();
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->args().title, "Change name");
    EXPECT_EQ(rename->nameField()->text(), "Regulars");
    EXPECT_TRUE(rename->nameField()->lineEdit()->hasFocus());

    struct Case {
        const char *typed;
        bool enabled;
        bool note;
    };
    for (const Case &c : {Case{" Regulars ", false, false}, Case{"staff", true, false}, Case{" Staff  ", true, true},
                          Case{"Regulars", false, false}}) {
        rename->nameField()->lineEdit()->selectAll();
        typeText(input(), QString::fromUtf8(c.typed));
        settle();
        EXPECT_EQ(rename->submitButton()->isButtonDisabled(), !c.enabled) << c.typed;
        EXPECT_EQ(rename->nameInUseNote()->isVisible(), c.note) << c.typed;
    }
    // Unchanged: Enter sends nothing.
    key(Qt::Key_Return);
    EXPECT_TRUE(sent("PUT", "/customer-groups/g-1").isEmpty());

    rename->nameField()->lineEdit()->selectAll();
    typeText(input(), " Staff ");
    saveScreenshot(window.get(), "customer_group_rename_note");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The name of the customer group was updated"; }, 5000));
    ASSERT_EQ(sent("PUT", "/customer-groups/g-1").size(), 1);
    EXPECT_EQ(bodyOf(sent("PUT", "/customer-groups/g-1")[0]), nlohmann::json::parse(R"({"name":"Staff"})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerGroupOpenDialog::routeName); }, 2000));
    EXPECT_TRUE(showsText(dialog->headerBar(), "Staff"));
}

TEST_F(CustomerGroupOpenDialogTest, ABlankNameIsRequiredAndAFailedRenameKeepsTheDialog) {
    ASSERT_TRUE(open());
    keep(CustomerGroupOpenEditNameDialog::open(dialog->optionsButton()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("CustomerGroupOpenEditNameDialog"); }, 2000));
    auto *rename = topAs<CustomerGroupOpenEditNameDialog>();
    rename->nameField()->lineEdit()->selectAll();
    typeText(input(), "   ");
    key(Qt::Key_Return);
    EXPECT_EQ(rename->nameField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(sent("PUT", "/customer-groups/g-1").isEmpty());

    backend.failNext("PUT", "/tenants/{t}/customer-groups/{g}", 409, "ErrNameTaken", "That name is taken");
    rename->nameField()->lineEdit()->selectAll();
    typeText(input(), "Gold");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "That name is taken"; }, 5000));
    settle();
    EXPECT_TRUE(isTop("CustomerGroupOpenEditNameDialog"));
    EXPECT_EQ(rename->nameField()->text(), "Gold");
    EXPECT_EQ(dialog->cubit()->state().customerGroup()->name, "Regulars");
}

TEST_F(CustomerGroupOpenDialogTest, DeleteAsksFirstAndYesDeletesAndCloses) {
    ASSERT_TRUE(open());
    const auto askDelete = [&] {
        focusOn(dialog->optionsButton());
        key(Qt::Key_Return);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return isTop("GlobalConfirmDialog"); }, 2000));
        return topAs<GlobalConfirmDialog>();
    };
    GlobalConfirmDialog *question = askDelete();
    ASSERT_TRUE(question);
    EXPECT_TRUE(showsText(question, "Delete customer group"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerGroupOpenDialog::routeName); }, 2000));
    EXPECT_TRUE(sent("DELETE", "/customer-groups/g-1").isEmpty());

    question = askDelete();
    ASSERT_TRUE(question);
    clickOn(question->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The customer group was deleted"; }, 5000));
    EXPECT_EQ(sent("DELETE", "/customer-groups/g-1").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isTop(CustomerGroupOpenDialog::routeName); }, 5000));
    EXPECT_EQ(backend.tenant().customerGroups.size(), 1);
}

} // namespace
