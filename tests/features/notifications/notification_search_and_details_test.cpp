// The notification search against the stand-in (the request of each preset, the filter panel's
// type, reset and store choice, a row opening its details) and the details dialog in each state.
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_notification_state_chip_widget.h"
#include "core/ui/global_radio_list_tile_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/single_customer_filter_list_item.h"
#include "features/notifications/notification_fixture.h"
#include "features/notifications/notification_open/notification_open_dialog.h"
#include "features/notifications/notification_search/notification_search_filter_dialog.h"
#include "features/notifications/notification_search/notification_search_view.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class NotificationSearchTest : public NotificationScreensFixture {
protected:
    NotificationSearchView *open(NotificationSearchFilter filter) {
        backend.server().clearRequests();
        keep([](NotificationSearchTest *self, NotificationSearchFilter f) -> QCoro::Task<> {
            co_await openNotificationSearchDialog(self->host->page(), QStringLiteral("Messages"), std::move(f));
            self->closed = true;
        }(this, std::move(filter)));
        NotificationSearchView *view = waitForInTopRoute<NotificationSearchView>();
        if (view) EXPECT_TRUE(waitForRequests("POST", "/notifications/search", 1));
        return view;
    }
    QList<devbackend::BackendRequest> searches() const { return requestsTo("POST", "/notifications/search"); }
    static nlohmann::json bodyOf(const devbackend::BackendRequest &r) { return nlohmann::json::parse(r.body.toStdString()); }
    static bool absent(const nlohmann::json &body, const char *key) { return !body.contains(key) || body[key].is_null(); }
    static QStringList headerLabels(NotificationSearchView *view) {
        QStringList out;
        if (!view->listHeader()) return out;
        for (QLabel *l : view->listHeader()->findChildren<QLabel *>())
            if (!l->text().isEmpty() && l->isVisibleTo(view->listHeader())) out << l->text();
        return out;
    }
    NotificationSearchFilterDialog *openFilter(NotificationSearchView *view) {
        view->listView()->searchField()->lineEdit()->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_F, Qt::ControlModifier);
        return waitForInTopRoute<NotificationSearchFilterDialog>();
    }
    bool waitForSearchCount(int n) {
        return QTest::qWaitFor(
            [&] {
                clock.advance(250);
                return searches().size() >= n;
            },
            5000);
    }
    QList<GlobalListItem *> rows(NotificationSearchView *view) const {
        return view->findChildren<GlobalListItem *>(QStringLiteral("notificationRow"));
    }

    bool closed = false;
};

TEST_F(NotificationSearchTest, TheMessagesPresetAsksForTheDeviceStoreNewestFirst) {
    NotificationSearchView *view = open(NotificationSearchFilter::general());
    ASSERT_NE(view, nullptr);
    const devbackend::BackendRequest first = searches().first();
    EXPECT_TRUE(first.path.endsWith("/tenants/" + backend.script().tenantUid + "/notifications/search"));
    EXPECT_EQ(first.query, "pageNumber=1&pageSize=30&sortBy=createdAt&sortDirection=DESC");
    const nlohmann::json body = bodyOf(first);
    EXPECT_EQ(body.value("organizationUid", std::string()), organization);
    EXPECT_EQ(QString::fromStdString(body.value("storeUid", std::string())), backend.script().storeUid);
    EXPECT_TRUE(absent(body, "query"));
    EXPECT_TRUE(absent(body, "messageType"));
    EXPECT_EQ(view->cubit()->state().filter.activeCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().result.allItems.size() == 30; }, 5000));
    EXPECT_EQ(view->cubit()->state().totalCount, 36);
    EXPECT_EQ(view->cubit()->state().result.allItems.first().notificationUid, "dev-notification-in-progress");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows(view).isEmpty(); }, 5000));
    EXPECT_EQ(rows(view).first()->property("notificationUid").toString(), "dev-notification-in-progress");
    // The row's chip reads the state alone, whole within its column; the error is the details' to show.
    auto *chip = rows(view).first()->findChild<GlobalNotificationStateChipWidget *>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->label()->text(), "In progress");
    EXPECT_GE(chip->label()->width(), chip->label()->sizeHint().width());
    EXPECT_EQ(headerLabels(view), QStringList({"Type", "Recipient", "Message", "Status", "Sent"}));
    saveScreenshot(window.get(), QStringLiteral("NotificationSearchDialog"));
}

TEST_F(NotificationSearchTest, EachPresetSendsItsFixedCriteria) {
    struct Case {
        const char *name;
        NotificationSearchFilter filter;
        const char *key;
        std::string value;
        bool typeColumn;
    };
    Customer customer;
    customer.customerUid = QStringLiteral("customer-7");
    const Case cases[] = {
        {"order", NotificationSearchFilter::order(QStringLiteral("dev-order-notified")), "orderUid", "dev-order-notified", false},
        {"purchaseOrder", NotificationSearchFilter::purchaseOrder(QStringLiteral("po-1")), "messageType", "EMAIL", false},
        {"customer", NotificationSearchFilter::individualCustomer(customer), "customerUid", "customer-7", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NotificationSearchView *view = open(c.filter);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(bodyOf(searches().first()).value(c.key, std::string()), c.value);
        EXPECT_EQ(headerLabels(view).contains("Type"), c.typeColumn);
        EXPECT_EQ(view->cubit()->state().filter.activeCount(), 0);
        // A change of a shown criterion keeps the fixed one, and so does the reset.
        view->cubit()->onCreatedAtFilterChanged(DateRange::today());
        ASSERT_TRUE(waitForSearchCount(2));
        EXPECT_EQ(bodyOf(searches().last()).value(c.key, std::string()), c.value);
        EXPECT_FALSE(absent(bodyOf(searches().last()), "fromDateTime"));
        view->cubit()->onFilterReset();
        ASSERT_TRUE(waitForSearchCount(3));
        EXPECT_EQ(bodyOf(searches().last()).value(c.key, std::string()), c.value);
        EXPECT_TRUE(absent(bodyOf(searches().last()), "fromDateTime"));
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 3000));
        closed = false;
    }
}

TEST_F(NotificationSearchTest, TheOrderPanelShowsTheStoreButNeitherTypeNorCustomer) {
    NotificationSearchView *view = open(NotificationSearchFilter::order(QStringLiteral("dev-order-notified")));
    ASSERT_NE(view, nullptr);
    NotificationSearchFilterDialog *panel = openFilter(view);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->createdAtEntry(), nullptr);
    EXPECT_TRUE(panel->typeRows().isEmpty());
    EXPECT_EQ(panel->customerEntry(), nullptr);
    EXPECT_NE(panel->storeDropdown(), nullptr);
}

TEST_F(NotificationSearchTest, PressingTheChosenTypeClearsItAndResetReturnsToThePreset) {
    NotificationSearchView *view = open(NotificationSearchFilter::general());
    ASSERT_NE(view, nullptr);
    NotificationSearchFilterDialog *panel = openFilter(view);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->typeRows().size(), 2);
    EXPECT_NE(panel->customerEntry(), nullptr);
    EXPECT_NE(panel->storeDropdown(), nullptr);
    settle();
    saveScreenshot(window.get(), QStringLiteral("NotificationSearchFilterPanel"));

    GlobalRadioListTileWidget<MessageTypeENUM> *smsRow = panel->typeRows().at(1);
    EXPECT_EQ(smsRow->value(), MessageTypeENUM::sms);
    clickOn(smsRow);
    ASSERT_TRUE(waitForSearchCount(2));
    EXPECT_EQ(bodyOf(searches().last()).value("messageType", std::string()), "SMS");
    EXPECT_TRUE(smsRow->isSelected());
    EXPECT_EQ(view->cubit()->state().filter.activeCount(), 2);
    clickOn(smsRow);
    ASSERT_TRUE(waitForSearchCount(3));
    EXPECT_TRUE(absent(bodyOf(searches().last()), "messageType"));
    EXPECT_FALSE(smsRow->isSelected());

    view->cubit()->onStoreFilterChanged(std::nullopt);
    view->cubit()->onMessageTypeFilterChanged(MessageTypeENUM::email);
    ASSERT_TRUE(waitForSearchCount(4));
    GlobalFilterDialog *frame = nullptr;
    for (QWidget *w = panel->parentWidget(); w && !frame; w = w->parentWidget()) frame = qobject_cast<GlobalFilterDialog *>(w);
    ASSERT_NE(frame, nullptr);
    clickOn(frame->resetButton());
    ASSERT_TRUE(waitForSearchCount(5));
    EXPECT_EQ(view->cubit()->state().filter, NotificationSearchFilter::general());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->createdAtEntry()->isAncestorOf(QApplication::focusWidget()); }, 2000));
}

TEST_F(NotificationSearchTest, TypedTextIsSentAsTheQueryAndARowOpensItsDetails) {
    NotificationSearchView *view = open(NotificationSearchFilter::general());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows(view).isEmpty(); }, 5000));
    view->listView()->searchField()->lineEdit()->setFocus();
    QCoreApplication::processEvents();
    typeText(input(), QStringLiteral("Repair"));
    ASSERT_TRUE(waitForSearchCount(2));
    EXPECT_EQ(bodyOf(searches().last()).value("query", std::string()), "repair");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(view).size() == 1; }, 5000));
    clickOn(rows(view).first());
    NotificationOpenDialog *details = waitForInTopRoute<NotificationOpenDialog>();
    ASSERT_NE(details, nullptr);
    // From the search: the in-progress chip and the error in its red box.
    auto *chip = topRoute()->content()->findChild<GlobalNotificationStateChipWidget *>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->label()->text(), "In progress");
    ASSERT_NE(details->errorBox(), nullptr);
    EXPECT_EQ(details->errorText()->text(), "No delivery report from the operator");
}

class NotificationOpenDialogTest : public NotificationScreensFixture {
protected:
    NotificationOpenDialog *open(Notification n, NotificationOpenDialogOptions options = {}) {
        done = false;
        keep([](NotificationOpenDialogTest *self, Notification note, NotificationOpenDialogOptions o) -> QCoro::Task<> {
            co_await NotificationOpenDialog::open(self->host->page(), std::move(note), std::move(o));
            self->done = true;
        }(this, std::move(n), std::move(options)));
        NotificationOpenDialog *dialog = waitForInTopRoute<NotificationOpenDialog>();
        settle();
        return dialog;
    }
    QString chipText() const {
        auto *chip = topRoute() ? topRoute()->content()->findChild<GlobalNotificationStateChipWidget *>() : nullptr;
        return chip ? chip->label()->text() : QString();
    }
    void close() {
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
    }
    static Notification note(NotificationStateENUM state, QString error) {
        Notification n;
        n.messageType = MessageTypeENUM::sms;
        n.recipient = QStringLiteral("+4741000001");
        n.message = QStringLiteral("Your <i>repair</i> is done");
        n.state = state;
        n.errorText = std::move(error);
        n.createdAt = DateTime::fromMicrosecondsSinceEpoch(1736154000000000LL, true); // 2025-01-06 09:00 UTC
        return n;
    }
    bool done = false;
};

TEST_F(NotificationOpenDialogTest, ErrorAndUncertainDeliveryInEachState) {
    struct Case {
        const char *name;
        NotificationStateENUM state;
        QString error;
        bool uncertaintyReading;
        QString chip;
        bool heading;
        QString shownError;
    };
    const Case cases[] = {
        {"failed", NotificationStateENUM::failed, "Number not in service", false, "Failed", true, "Number not in service"},
        {"in progress from the search", NotificationStateENUM::inProgress, "No report", false, "In progress", true, "No report"},
        {"in progress, uncertain", NotificationStateENUM::inProgress, " No report ", true, "Delivery uncertain", false, "No report"},
        {"blank error", NotificationStateENUM::inProgress, "  ", true, "In progress", true, "  "},
        {"complete", NotificationStateENUM::complete, QString(), true, "Sent", false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NotificationOpenDialogOptions options;
        options.showsDeliveryUncertainty = c.uncertaintyReading;
        NotificationOpenDialog *dialog = open(note(c.state, c.error), options);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(chipText(), c.chip);
        EXPECT_EQ(dialog->errorHeading() != nullptr, c.heading);
        EXPECT_EQ(dialog->errorBox() != nullptr, c.heading);
        EXPECT_EQ(dialog->errorText() ? dialog->errorText()->text() : QString(), c.shownError);
        if (c.heading) {
            EXPECT_EQ(dialog->errorHeading()->text(), "Error");
            saveScreenshot(window.get(), QStringLiteral("NotificationOpenDialog_%1").arg(int(c.state)));
        }
        if (c.uncertaintyReading && c.heading == false && !c.error.isEmpty())
            saveScreenshot(window.get(), QStringLiteral("NotificationOpenDialogUncertain"));
        EXPECT_EQ(dialog->footer(), nullptr);
        close();
    }
}

TEST_F(NotificationOpenDialogTest, TheTimeIsTheGivenZonesWallClock) {
    EXPECT_EQ(NotificationOpenDialog::createdAtText(note(NotificationStateENUM::complete, {}).createdAt, std::nullopt),
              "06.01.2025 10:00");
    EXPECT_EQ(NotificationOpenDialog::createdAtText(note(NotificationStateENUM::complete, {}).createdAt,
                                                    QTimeZone("Asia/Tokyo")),
              "06.01.2025 18:00");
    EXPECT_EQ(NotificationOpenDialog::createdAtText(DateTime::fromMicrosecondsSinceEpoch(1736195400000000LL, true),
                                                    QTimeZone("Asia/Tokyo")),
              "07.01.2025 05:30");
    NotificationOpenDialogOptions options;
    options.timeZone = QTimeZone("America/New_York");
    options.timeLabel = QStringLiteral("Created");
    NotificationOpenDialog *dialog = open(note(NotificationStateENUM::complete, {}), options);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->timeValue()->text(), "06.01.2025 04:00");
    close();
}

TEST_F(NotificationOpenDialogTest, TheFooterActionClosesTheDialogThenRuns) {
    bool ran = false;
    bool pendingWhenRun = true;
    QPointer<Route> route;
    NotificationOpenDialogOptions options;
    options.footerAction = GlobalButtonOptionsItem{QStringLiteral("Send text again"), [&] {
                                                       ran = true;
                                                       pendingWhenRun = route && route->isPending();
                                                   }};
    NotificationOpenDialog *dialog = open(note(NotificationStateENUM::complete, {}), options);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->footer(), nullptr);
    route = topRoute();
    auto *action = dialog->footer()->findChild<QWidget *>(QStringLiteral("notificationFooterAction"));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return action->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
    EXPECT_TRUE(ran);
    // The dialog was closed when the action ran.
    EXPECT_FALSE(pendingWhenRun);
}

} // namespace
