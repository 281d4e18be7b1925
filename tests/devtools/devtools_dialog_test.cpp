// The developer tools dialog driven by keys and clicks sent to the window: its title, the focused
// search, the count and order of the lines, the pause that outlives the dialog, clearing, one
// dialog at a time, parts that follow only their own values, and screenshots.
#include "core/banners/banner_widget.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/kit_device_services.h"
#include "core/ui/route_host.h"
#include "devtools/devtools_dialog.h"
#include "devtools/http_log_item_details_widget.h"
#include "devtools/http_log_item_open/http_log_item_open_dialog.h"
#include "l10n/localization_scope.h"
#include "log_fixture.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace palvik;
using namespace palvik::test;

namespace {

class NamedDevice final : public KitDeviceServices {
public:
    std::optional<std::pair<QString, QString>> names;
    int deviceLinkCount() const override { return 1; }
    std::optional<QString> deviceName() const override { return std::nullopt; }
    QString apiVersion() const override { return QStringLiteral("v2"); }
    QCoro::Task<std::optional<ApplicationVersion>> applicationVersion() override { co_return std::nullopt; }
    QCoro::Task<> openDeviceLinkChooser(QWidget *) override { co_return; }
    QCoro::Task<> resetDevice() override { co_return; }
    std::optional<std::pair<QString, QString>> tenantAndStoreNames() const override { return names; }
};

class DevtoolsDialogTest : public UiTest {
protected:
    void TearDown() override {
        KitDeviceServices::install(nullptr);
        UiTest::TearDown();
    }
    // Opens the dialog from the page and gives its body.
    DevtoolsDialog *open() {
        openDevtoolsDialog(root.pageField);
        settle();
        Route *route = root.host->topRoute();
        return route ? route->findChild<DevtoolsDialog *>() : nullptr;
    }
    GlobalDialog *frame() const {
        Route *route = root.host->topRoute();
        return route ? route->findChild<GlobalDialog *>(QLatin1String(devtoolsDialogKey)) : nullptr;
    }
    static QStringList cardPaths(DevtoolsDialog *dialog) {
        QStringList out;
        for (HTTPLogItemDetailsWidget *card : dialog->cards())
            out << card->entry().url.path();
        return out;
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    LoggedBackend backend;
};

} // namespace

TEST_F(DevtoolsDialogTest, TitleNamesTenantAndStoreOnlyWhenTheDeviceInformationIsThere) {
    NamedDevice device;
    const struct {
        bool installed;
        std::optional<std::pair<QString, QString>> names;
        QString title;
    } cases[] = {
        {false, std::nullopt, QStringLiteral("Devtools")},
        {true, std::nullopt, QStringLiteral("Devtools")},
        {true, std::pair{QStringLiteral("Kjede"), QStringLiteral("Butikk Sentrum")},
         QStringLiteral("Devtools (Kjede - Butikk Sentrum)")},
    };
    for (const auto &c : cases) {
        device.names = c.names;
        KitDeviceServices::install(c.installed ? &device : nullptr);
        EXPECT_EQ(devtoolsDialogTitle(), c.title);
    }
}

TEST_F(DevtoolsDialogTest, OpensFocusedOnSearchWithTheFullLogNewestFirst) {
    LoggedBackend::addDirectly(500, backend.base() + QStringLiteral("/device"));
    ASSERT_TRUE(backend.call(Method::GET, QStringLiteral("/tenants/t1/orders")));
    DevtoolsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(static_cast<GlobalButtonText *>(dialog->clearButton())->label(),
              QStringLiteral("Clear logs (500)"));
    ASSERT_FALSE(dialog->cards().isEmpty());
    EXPECT_EQ(dialog->cards().first()->entry().id, LoggedBackend::newest().id);
    EXPECT_EQ(QApplication::focusWidget(), dialog->searchField()->focusNode());
    // Further lines are made as the list scrolls towards them.
    const qsizetype made = dialog->cards().size();
    EXPECT_LT(made, 500);
    QScrollBar *bar = dialog->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    EXPECT_GT(dialog->cards().size(), made);
    EXPECT_EQ(dialog->cards().at(made)->entry().id, dialog->cubit()->state().logs.at(made).id);

    // Typed into the focused field: the list follows the search.
    typeText(QApplication::focusWindow(), QStringLiteral("orders"));
    settle();
    EXPECT_EQ(cardPaths(dialog), QStringList{QStringLiteral("/v2/tenants/t1/orders")});
    EXPECT_EQ(static_cast<GlobalButtonText *>(dialog->clearButton())->label(),
              QStringLiteral("Clear logs (1)"));
}

TEST_F(DevtoolsDialogTest, PauseTickedSurvivesClosingAndNothingIsLoggedMeanwhile) {
    backend.call(Method::GET, QStringLiteral("/device"));
    DevtoolsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->pauseCheckbox());
    EXPECT_TRUE(dialog->pauseCheckbox()->value());
    tap(Qt::Key_Escape);
    settle();
    ASSERT_TRUE(root.host->routes().isEmpty());

    backend.call(Method::GET, QStringLiteral("/health"));
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->pauseCheckbox()->value());
    EXPECT_EQ(cardPaths(dialog), QStringList{QStringLiteral("/v2/device")});

    click(dialog->pauseCheckbox());
    EXPECT_FALSE(dialog->pauseCheckbox()->value());
    backend.call(Method::GET, QStringLiteral("/health"));
    EXPECT_EQ(cardPaths(dialog), (QStringList{QStringLiteral("/v2/health"), QStringLiteral("/v2/device")}));
}

TEST_F(DevtoolsDialogTest, ClearLogsEmptiesTheListThroughTheChangeEvent) {
    backend.call(Method::GET, QStringLiteral("/device"));
    backend.call(Method::POST, QStringLiteral("/account"), 500);
    DevtoolsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->filterChip(QStringLiteral("ERROR")));
    ASSERT_TRUE(dialog->filterChip(QStringLiteral("ERROR"))->isChecked());
    ASSERT_EQ(dialog->cards().size(), 1);
    click(dialog->clearButton());
    settle();
    EXPECT_TRUE(dialog->cards().isEmpty());
    EXPECT_TRUE(HTTPLogRepository::instance().entries().isEmpty());
    EXPECT_EQ(static_cast<GlobalButtonText *>(dialog->clearButton())->label(),
              QStringLiteral("Clear logs (0)"));
}

TEST_F(DevtoolsDialogTest, OpeningTwiceLeavesOneDialogAndTheSecondReturnsAtOnce) {
    auto first = openDevtoolsDialog(root.pageField);
    settle();
    auto second = openDevtoolsDialog(root.pageField);
    settle();
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(first.isReady());
    EXPECT_EQ(root.host->routes().size(), 1);
    tap(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(first.isReady());
}

TEST_F(DevtoolsDialogTest, EachPartFollowsOnlyTheValuesItShows) {
    backend.call(Method::GET, QStringLiteral("/device"));
    backend.call(Method::GET, QStringLiteral("/device"));
    DevtoolsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    const auto before = dialog->rebuilds();
    dialog->cubit()->onSearchChanged(QStringLiteral("dev"));
    EXPECT_EQ(dialog->rebuilds().chips, before.chips);
    EXPECT_EQ(dialog->rebuilds().clear, before.clear);
    EXPECT_EQ(dialog->rebuilds().list, before.list + 1);

    // Grouping two identical calls keeps the count: the clear button stays as it is.
    click(dialog->groupCheckbox());
    EXPECT_EQ(dialog->cards().size(), 1);
    EXPECT_EQ(dialog->cards().first()->entry().groupCount, 2);
    EXPECT_EQ(dialog->rebuilds().clear, before.clear);
    EXPECT_EQ(dialog->rebuilds().group, before.group + 1);
    EXPECT_EQ(dialog->rebuilds().pause, before.pause);
}

TEST_F(DevtoolsDialogTest, ClickingALineOpensItsDetails) {
    backend.call(Method::GET, QStringLiteral("/device"));
    DevtoolsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->cards().size(), 1);
    click(dialog->cards().first()->urlLabel());
    settle();
    ASSERT_EQ(root.host->routes().size(), 2);
    auto *details = root.host->topRoute()->findChild<HTTPLogItemOpenDialog *>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->requestPanel()->model()->rows().first().valueText,
              LoggedBackend::newest().url.toString());
}

TEST_F(DevtoolsDialogTest, Screenshots) {
    backend.call(Method::GET, QStringLiteral("/tenants/t1/orders?page=1&size=20"));
    backend.call(Method::GET, QStringLiteral("/tenants/t1/orders?page=1&size=20"));
    backend.failedCall(Method::GET, QStringLiteral("/tenants/t1/orders?page=1&size=20"));
    backend.call(Method::POST, QStringLiteral("/tenants/t1/receipts"), 201);
    backend.call(Method::GET, QStringLiteral("/missing"), 404);
    backend.call(Method::GET, QStringLiteral("/moved"), 302);
    DevtoolsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->groupCheckbox());
    ASSERT_EQ(dialog->cards().size(), 4);
    HTTPLogItemDetailsWidget *grouped = dialog->cards().at(3);
    ASSERT_EQ(grouped->entry().groupCount, 3);
    settle();
    EXPECT_TRUE(grouped->isWide());
    EXPECT_NE(grouped->groupLabel(), nullptr);
    saveScreenshot(root.window, QStringLiteral("DevtoolsDialog.wide"));

    const QSize size = root.window->size();
    root.window->resize(900, 800);
    settle();
    EXPECT_FALSE(grouped->isWide());
    EXPECT_EQ(grouped->groupLabel(), nullptr);
    EXPECT_NE(grouped->timestampsLabel(), nullptr);
    saveScreenshot(root.window, QStringLiteral("DevtoolsDialog.narrow"));
    root.window->resize(size);
    settle();
}
