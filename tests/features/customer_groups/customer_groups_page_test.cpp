// The customer groups page and the creation of a group over the stand-in, keys sent to the
// window: the list by name with Create new focused, the same-name note, the required name, a
// create error and a lost answer, the error view of the groups read, and a group opened from its
// row or at once after its creation, with the list read again once its dialog closes.
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "app/app_view_registry.h"
#include "features/customer_groups/customer_group_create_cubit.h"
#include "features/customer_groups/customer_group_create_dialog.h"
#include "features/customer_groups/customer_group_fixture.h"
#include "features/customer_groups/customer_group_open_cubit.h"
#include "features/customer_groups/customer_group_open_dialog.h"
#include "features/customer_groups/customer_group_search_view.h"
#include "features/customers/customer_services_impl.h"
#include "pages/customers/customer_groups_page.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerGroupsPageTest : public CustomerGroupFixture {
protected:
    void SetUp() override {
        CustomerGroupFixture::SetUp();
        addGroup("g-1", "Regulars");
        addGroup("g-2", "Staff");
    }

    int listReads() const {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.method == "GET" && r.path == tenantPath("/customer-groups") && r.query.startsWith("pageNumber=");
        return n;
    }
    CustomerGroupsPage *showPage() {
        registerCustomerViews();
        QWidget *built = AppViewRegistry::instance().buildPage(QStringLiteral("CustomerGroupsPage"),
                                                               QStringLiteral("Customer groups"), window.get());
        auto *page = qobject_cast<CustomerGroupsPage *>(built);
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        host->setPage(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return groupRows(page).size() == 2; }, 5000));
        return page;
    }
    static QList<GlobalListItem *> groupRows(QWidget *root) { return rowsIn(root, "customerGroupRow"); }
    // The create dialog with its form shown.
    CustomerGroupCreateDialog *openCreate() {
        keep([](QWidget *from) -> QCoro::Task<> { co_await CustomerGroupCreateDialog::open(from); }(host->page()));
        CustomerGroupCreateDialog *d = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (d = topAs<CustomerGroupCreateDialog>()) && d->nameField() && d->nameField()->lineEdit()->hasFocus(); },
            5000));
        return d;
    }
    void retype(CustomerGroupCreateDialog *d, const QString &text) {
        d->nameField()->lineEdit()->selectAll();
        if (text.isEmpty()) key(Qt::Key_Backspace);
        else typeText(input(), text);
        settle();
    }
};

TEST_F(CustomerGroupsPageTest, ThePageListsByNameWithCreateNewFocusedAndACreatedGroupOpensAtOnce) {
    CustomerGroupsPage *page = showPage();
    ASSERT_TRUE(page);
    const auto reads = sent("GET", "/customer-groups");
    ASSERT_FALSE(reads.isEmpty());
    EXPECT_EQ(reads.first().query, "pageNumber=1&pageSize=30&sortBy=name&sortDirection=ASC");
    EXPECT_FALSE(page->searchView()->listView()->searchField() && page->searchView()->listView()->searchField()->isVisible());
    auto *create = page->findChild<GlobalButtonBody *>("customerGroupCreateNew");
    ASSERT_TRUE(create);
    ASSERT_TRUE(QTest::qWaitFor([&] { return create->hasFocus(); }, 2000));
    EXPECT_TRUE(showsText(groupRows(page)[0], "Regulars"));
    saveScreenshot(window.get(), "customer_groups_page");

    const int before = listReads();
    key(Qt::Key_N, Qt::ControlModifier);
    CustomerGroupCreateDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = topAs<CustomerGroupCreateDialog>()) && dialog->nameField(); }, 5000));
    EXPECT_EQ(dialog->args().title, "Create customer group");
    EXPECT_EQ(sent("GET", "/customer-groups").last().query, "pageSize=9999");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->nameField()->lineEdit()->hasFocus(); }, 2000));
    typeText(input(), "VIP");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerGroupOpenDialog::routeName); }, 5000));
    ASSERT_EQ(sent("POST", "/customer-groups").size(), 1);
    EXPECT_EQ(bodyOf(sent("POST", "/customer-groups")[0]), nlohmann::json::parse(R"({"name":"VIP"})"));
    auto *opened = topAs<CustomerGroupOpenDialog>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->cubit()->customerGroupUid(), backend.tenant().customerGroups.last().customerGroupUid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(opened->headerBar(), "VIP"); }, 5000));
    EXPECT_EQ(listReads(), before);

    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listReads() > before; }, 5000)) << "read again after the close";
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupRows(page).size() == 3; }, 5000));
}

TEST_F(CustomerGroupsPageTest, ARowOpensItsGroupAndADeleteThereShowsInTheListOnceItCloses) {
    CustomerGroupsPage *page = showPage();
    ASSERT_TRUE(page);
    focusOn(groupRows(page)[1]);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerGroupOpenDialog::routeName); }, 5000));
    auto *opened = topAs<CustomerGroupOpenDialog>();
    EXPECT_EQ(opened->cubit()->customerGroupUid(), "g-2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened->optionsButton() != nullptr; }, 5000));
    keep(opened->onDeleteCustomerGroup());
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("GlobalConfirmDialog"); }, 2000));
    clickOn(topAs<GlobalConfirmDialog>()->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupRows(page).size() == 1; }, 5000));
    EXPECT_TRUE(showsText(groupRows(page)[0], "Regulars"));
}

TEST_F(CustomerGroupsPageTest, TheSameNameNoteTrimsAndCountsLetterCaseAndBlanksFailTheRequiredCheck) {
    CustomerGroupCreateDialog *dialog = openCreate();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->confirmButton()->isButtonDisabled());
    struct Case {
        const char *typed;
        bool note;
        bool enabled;
    };
    for (const Case &c : {Case{"  Regulars ", true, true}, Case{"regulars", false, true}, Case{"Staff", true, true},
                          Case{"", false, false}, Case{"   ", false, true}}) {
        retype(dialog, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog->sameNameNote()->isVisible(), c.note) << '"' << c.typed << '"';
        EXPECT_EQ(dialog->confirmButton()->isButtonDisabled(), !c.enabled) << '"' << c.typed << '"';
    }
    // Blanks pass the button but not the check; nothing is sent.
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialog->nameField()->shownError(), std::optional<QString>("The field is required."));
    EXPECT_TRUE(sent("POST", "/customer-groups").isEmpty());

    // The note does not block.
    retype(dialog, "Regulars");
    saveScreenshot(window.get(), "customer_group_create_note");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The customer group was created"; }, 5000));
    EXPECT_EQ(sent("POST", "/customer-groups").size(), 1);
}

TEST_F(CustomerGroupsPageTest, ACreateErrorShowsItsBannerKeepsTheNameAndClearsOnTheNextKey) {
    CustomerGroupCreateDialog *dialog = openCreate();
    ASSERT_TRUE(dialog);
    backend.failNext("POST", "/tenants/{t}/customer-groups", 409, "ErrExists", "The group could not be made");
    typeText(input(), "VIP");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The group could not be made"; }, 5000));
    EXPECT_TRUE(dialog->cubit()->state().createCustomerGroupState.isError());
    EXPECT_TRUE(isTop(CustomerGroupCreateDialog::routeName));
    EXPECT_EQ(dialog->nameField()->text(), "VIP");
    typeText(input(), "s");
    settle();
    EXPECT_TRUE(dialog->cubit()->state().createCustomerGroupState.isIdle());
    EXPECT_EQ(dialog->cubit()->state().formData.name, "VIPs");
}

TEST_F(CustomerGroupsPageTest, ACreateWhoseAnswerWasLostFindsTheGroupMadeInsteadOfSendingAgain) {
    CustomerGroupCreateDialog *dialog = openCreate();
    ASSERT_TRUE(dialog);
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/customer-groups");
    typeText(input(), "VIP");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The customer group was created"; }, 5000));
    EXPECT_EQ(backend.appliedWrites("createCustomerGroup"), 1);
    EXPECT_EQ(sent("POST", "/customer-groups").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isTop(CustomerGroupCreateDialog::routeName); }, 2000));
}

TEST_F(CustomerGroupsPageTest, AFailedGroupsReadShowsTheErrorViewWithoutTheFormUntilARetry) {
    backend.failNext("GET", "/tenants/{t}/customer-groups", 500, "ErrBoom", "No groups today");
    keep([](QWidget *from) -> QCoro::Task<> { co_await CustomerGroupCreateDialog::open(from); }(host->page()));
    CustomerGroupCreateDialog *dialog = nullptr;
    GlobalErrorWidget *error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (dialog = topAs<CustomerGroupCreateDialog>()) && (error = dialog->findChild<GlobalErrorWidget *>()) &&
                   error->isVisible();
        },
        5000));
    settle();
    EXPECT_TRUE(showsText(error, "No groups today"));
    EXPECT_EQ(dialog->nameField(), nullptr);
    clickOn(error->buttons()[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->nameField() != nullptr; }, 5000));
}

TEST_F(CustomerGroupsPageTest, TheSearchDialogHasNoSearchFieldAndEndsWithWhatItsRowActionGives) {
    std::optional<std::optional<CustomerGroup>> result;
    QList<QString> tapped;
    CustomerGroupSearchItemTap onTap = [&tapped](QWidget *, const CustomerGroup &g) -> std::optional<CustomerGroup> {
        tapped << g.customerGroupUid;
        if (g.customerGroupUid == "g-1") return std::nullopt;
        return g;
    };
    keep([](QWidget *from, CustomerGroupSearchItemTap tap, std::optional<std::optional<CustomerGroup>> *out) -> QCoro::Task<> {
        // Every argument named first: g++ 12 destroys temporaries made inside a co_await twice.
        std::function<QList<InfinitePaginationSearchColumn<CustomerGroup>>(QWidget *)> noColumns;
        auto shown = openCustomerGroupSearchDialog(from, std::move(noColumns), QStringLiteral("Select"), std::move(tap));
        *out = co_await std::move(shown);
    }(host->page(), onTap, &result));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("CustomerGroupSearchDialog"); }, 5000));
    QWidget *search = topRoute()->content();
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupRows(search).size() == 2; }, 5000));
    auto *view = search->findChild<CustomerGroupSearchView *>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->listView()->searchField() && view->listView()->searchField()->isVisible());
    EXPECT_EQ(qobject_cast<GlobalDialog *>(search)->args().title, "Select");

    focusOn(groupRows(search)[0]);
    key(Qt::Key_Return);
    EXPECT_EQ(tapped, QList<QString>({"g-1"}));
    EXPECT_TRUE(isTop("CustomerGroupSearchDialog"));
    focusOn(groupRows(search)[1]);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->customerGroupUid, "g-2");
}

} // namespace
