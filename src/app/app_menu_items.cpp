// The main menu tree, its page map, search index and search.
#include "app/app_menu_items.h"

#include "app/app_page_cubit.h"
#include "app/app_page_widget.h"
#include "app/app_scope.h"
#include "app/page_not_available_dialog.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "app/log_out/log_out_cubit.h"
#include "app/settings/app_settings_cubit.h"
#include "app/settings/app_settings_open_dialog.h"
#include "app/touch_mode_switch_widget.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

namespace palvik {

namespace {

QList<AppMenuItem> &definitionsList() {
    static QList<AppMenuItem> list;
    return list;
}
QList<Handling> &handlingsList() {
    static QList<Handling> list;
    return list;
}
std::map<AppPageENUM, AppMenuItem> &pageMap() {
    static std::map<AppPageENUM, AppMenuItem> map;
    return map;
}
// Insertion order: a repeated title keeps the first title's position with the later value.
QList<std::pair<QString, AppMenuItemSearchResult>> &searchIndex() {
    static QList<std::pair<QString, AppMenuItemSearchResult>> index;
    return index;
}

// A registered page frames itself; the placeholder of an area not built yet gets the frame of
// the menu's pages, so that Escape opens the menu from it as from any page.
QWidget *buildMenuPage(const QString &name, const QString &title, QWidget *context) {
    const AppViewRegistry &registry = AppViewRegistry::instance();
    if (registry.hasPage(name)) return registry.buildPage(name, title, context);
    return new AppPageWidget(registry.buildPage(name, title, nullptr), context);
}

AppMenuItem::Builder registeredPage(QString name, QString title) {
    return [name = std::move(name), title = std::move(title)](QWidget *context) {
        return buildMenuPage(name, title, context);
    };
}
AppMenuItem::Action registeredDialog(QString name, QString title, QVariantMap args = {}) {
    return [name = std::move(name), title = std::move(title), args = std::move(args)](QWidget *context) {
        AppViewRegistry::instance().openDialog(context, name, title, args);
    };
}

bool deviceTouchMode(QWidget *context) {
    AppScope *scope = AppScope::of(context);
    return scope && scope->deviceManager().currentOnboardingData().touchMode;
}

bool touchModeFixed(QWidget *context) {
    AppScope *scope = AppScope::of(context);
    if (!scope) return true;
    try {
        return scope->deviceManager().deviceInfo().isTouchModeAlwaysSet();
    } catch (const std::exception &) {
        return false;
    }
}

void setPageMap() {
    auto &map = pageMap();
    map.clear();
    std::function<void(const QList<AppMenuItem> &)> walk = [&](const QList<AppMenuItem> &items) {
        for (const AppMenuItem &item : items) {
            if (item.type == AppMenuItemType::page && item.pageValue) map.insert_or_assign(*item.pageValue, item);
            else if (item.type == AppMenuItemType::folder) walk(item.children);
        }
    };
    walk(definitionsList());
}

void setSearchIndexMap() {
    auto &index = searchIndex();
    index.clear();
    std::function<void(const QList<AppMenuItem> &, const std::optional<AppMenuItem> &)> walk =
        [&](const QList<AppMenuItem> &items, const std::optional<AppMenuItem> &parent) {
            for (const AppMenuItem &item : items) {
                if (item.type == AppMenuItemType::folder) {
                    walk(item.children, item);
                    continue;
                }
                if (!item.isSearchable() || item.title.isEmpty()) continue;
                AppMenuItemSearchResult result{item, parent};
                auto it = std::find_if(index.begin(), index.end(),
                                       [&](const auto &entry) { return entry.first == item.title; });
                if (it != index.end()) it->second = std::move(result);
                else index.append({item.title, std::move(result)});
            }
        };
    walk(definitionsList(), std::nullopt);
}

} // namespace

const AppMenuItem AppMenuItem::spacer = [] {
    AppMenuItem item;
    item.type = AppMenuItemType::spacer;
    return item;
}();
const AppMenuItem AppMenuItem::divider = [] {
    AppMenuItem item;
    item.type = AppMenuItemType::divider;
    return item;
}();

AppMenuItem AppMenuItem::page(Builder pageBuilder, AppPageENUM pageValue, QString title,
                              Builder menuItemTrailingBuilder, Action onSpacePressed) {
    AppMenuItem item;
    item.title = std::move(title);
    item.type = AppMenuItemType::page;
    item.pageValue = pageValue;
    item.pageBuilder = std::move(pageBuilder);
    item.menuItemTrailingBuilder = std::move(menuItemTrailingBuilder);
    item.onSpacePressed = std::move(onSpacePressed);
    return item;
}

AppMenuItem AppMenuItem::button(Action onPressed, QString title, Builder menuItemTrailingBuilder) {
    AppMenuItem item;
    item.title = std::move(title);
    item.type = AppMenuItemType::button;
    item.onPressed = std::move(onPressed);
    item.menuItemTrailingBuilder = std::move(menuItemTrailingBuilder);
    return item;
}

AppMenuItem AppMenuItem::folder(QList<AppMenuItem> children, QString title, Builder menuItemTrailingBuilder) {
    AppMenuItem item;
    item.title = std::move(title);
    item.type = AppMenuItemType::folder;
    item.children = std::move(children);
    item.menuItemTrailingBuilder = std::move(menuItemTrailingBuilder);
    return item;
}

AppMenuItem AppMenuItem::unavailablePage(QString title) {
    QString notActive = AppLocalizations::current().mainMenuExtensionNotActiveText();
    return button([title](QWidget *context) { PageNotAvailableDialog::open(context, title); }, title,
                  [notActive](QWidget *) {
        auto *label = new QLabel(notActive);
        label->setTextFormat(Qt::PlainText);
        return label;
    });
}

bool AppMenuItem::hasChildPage(std::optional<AppPageENUM> page) const {
    if (!page) return false;
    if (type == AppMenuItemType::page) return pageValue == page;
    if (type == AppMenuItemType::folder)
        return std::any_of(children.begin(), children.end(), [&](const AppMenuItem &c) { return c.hasChildPage(page); });
    return false;
}

AppPage AppPage::fromAppMenuNavigationItem(const AppMenuItem &item) {
    return AppPage{item.title, item.pageValue.value_or(AppPageENUM::sale), item.pageBuilder};
}

int AppMenuItemSearchResult::matchRank(const QString &query) const {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return -1;
    const QString title = item.title.trimmed().toLower();
    if (title == q) return 0;
    if (title.startsWith(q)) return 1;
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = title.split(blanks, Qt::SkipEmptyParts);
    if (std::any_of(words.begin(), words.end(), [&](const QString &w) { return w.startsWith(q); })) return 2;
    if (title.contains(q)) return 3;
    return -1;
}

QList<Handling> AppMenuItems::handlings() { return handlingsList(); }

void AppMenuItems::setMenuItems(const DeviceManager &device, std::optional<QList<Handling>> handlings) {
    if (handlings) handlingsList() = std::move(*handlings);
    const AppLocalizations &l10n = AppLocalizations::current();
    bool campaignActive = false;
    bool serviceActive = false;
    try {
        const DeviceInfo &info = device.deviceInfo();
        campaignActive = info.tenantHasCampaignExtension();
        serviceActive = info.tenantHasExtension(ExtensionCodeENUM::serviceWorkshop);
    } catch (const std::exception &) {
        // Without device information no extension counts as active.
    }

    const QString saleTitle = l10n.sale();
    AppMenuItem sale = AppMenuItem::page(
        [saleTitle](QWidget *context) {
            return buildMenuPage(
                deviceTouchMode(context) ? QStringLiteral("TouchModeView") : QStringLiteral("SaleKeyboardModeView"),
                saleTitle, context);
        },
        AppPageENUM::sale, saleTitle,
        [](QWidget *context) -> QWidget * {
            if (touchModeFixed(context)) return nullptr;
            // Each change toggles; the switch's value is not needed.
            return new TouchModeSwitchWidget(deviceTouchMode(context), [view = QPointer<QWidget>(context)](bool) {
                if (view) onToggleTouchMode(view);
            });
        },
        [](QWidget *context) {
            if (!touchModeFixed(context)) onToggleTouchMode(context);
        });

    QList<AppMenuItem> orderHandling{
        AppMenuItem::page(registeredPage("OrderHandlingSoldNotDeliveredPage", l10n.soldNotDelivered()),
                          AppPageENUM::orderHandlingSoldNotDelivered, l10n.soldNotDelivered()),
        AppMenuItem::page(registeredPage("DeliveriesPage", l10n.deliveries()), AppPageENUM::orderHandlingDeliveries,
                          l10n.deliveries()),
        AppMenuItem::button(registeredDialog("CustomerOrderSearchDialog", l10n.customerOrders()), l10n.customerOrders()),
    };
    for (const Handling &handling : handlingsList())
        orderHandling << AppMenuItem::button(
            registeredDialog("OrderSearchWithHandling", handling.name,
                             {{"handlingUid", handling.handlingUid}, {"name", handling.name}}),
            handling.name);

    const auto page = [](const char *name, AppPageENUM value, const QString &title) {
        return AppMenuItem::page(registeredPage(QString::fromLatin1(name), title), value, title);
    };
    const auto dialog = [](const char *name, const QString &title, QVariantMap args = {}) {
        return AppMenuItem::button(registeredDialog(QString::fromLatin1(name), title, std::move(args)), title);
    };

    QList<AppMenuItem> items;
    items << sale << AppMenuItem::folder(orderHandling, l10n.orderHandling());
    items << AppMenuItem::folder({page("ProductsPage", AppPageENUM::productsProducts, l10n.products()),
                                  page("PricelistsPage", AppPageENUM::productsPricelists, l10n.pricelists())},
                                 l10n.products());
    items << AppMenuItem::folder(
        {page("PurchaseReceivementPurchasesPage", AppPageENUM::purchaseAndReceivementPurchases, l10n.purchase()),
         page("PurchaseReceivementReceivementPage", AppPageENUM::purchaseAndReceivementReceivement, l10n.receivement()),
         page("PurchaseReceivementCustomerReservationsPage", AppPageENUM::purchaseAndReceivementCustomerReservations,
              l10n.customerPurchaseRequests()),
         page("InternalPurchaseOrdersPage", AppPageENUM::purchaseAndReceivementInternalPurchase, l10n.internalOrder()),
         page("RMAOrdersPage", AppPageENUM::purchaseAndReceivementRmaOrders, l10n.rmaOrder()),
         page("SuppliersPage", AppPageENUM::purchaseAndReceivementSuppliers, l10n.suppliers())},
        l10n.purchaseAndReceivement());
    items << AppMenuItem::folder({page("CustomersPage", AppPageENUM::customersCustomers, l10n.customers()),
                                  page("CustomerGroupsPage", AppPageENUM::customersCustomerGroups, l10n.customerGroups()),
                                  dialog("NotificationSearchDialog", l10n.messages(), {{"filter", "general"}}),
                                  dialog("CustomerContactSearchDialog", l10n.customerContacts())},
                                 l10n.customers());
    items << (campaignActive ? page("CampaignsPage", AppPageENUM::campaigns, l10n.campaigns())
                             : AppMenuItem::unavailablePage(l10n.campaigns()));
    items << AppMenuItem::folder({dialog("TurnoverReportDialog", l10n.quickTotalsSales(), {{"basis", "settled"}}),
                                  dialog("TurnoverReportDialog", l10n.quickTotalsOrderIntake(), {{"basis", "ordered"}}),
                                  dialog("WarehouseHistoryDialog", l10n.warehouseHistory()),
                                  dialog("SerialHistoryDialog", l10n.serialHistoryTitle()),
                                  dialog("ZReportDialog", l10n.zReport()),
                                  dialog("CashControlReportDialog", l10n.cashControlReport())},
                                 l10n.reports());
    if (serviceActive)
        items << AppMenuItem::folder(
            {page("ServiceOverviewPage", AppPageENUM::serviceOverview, l10n.overview()),
             page("ServiceOrdersPage", AppPageENUM::service, l10n.serviceMenuServiceOrders()),
             page("ServiceShipmentsPage", AppPageENUM::serviceShipments, l10n.serviceMenuShipments())},
            l10n.service(),
            [](QWidget *context) {
                return AppViewRegistry::instance().buildPage(QStringLiteral("ServiceInboxMenuBellWidget"), QString(),
                                                             context);
            });
    else items << AppMenuItem::unavailablePage(l10n.service());
    items << AppMenuItem::spacer << AppMenuItem::divider;
    items << AppMenuItem::button([](QWidget *context) { AppSettingsOpenDialog::open(context); }, l10n.settings());
    items << AppMenuItem::button([](QWidget *context) { onLogoutUser(context); }, l10n.logOut(), [](QWidget *) {
        return GlobalShortcutHintTextWidget::custom(
            ShortcutConfig{Qt::Key_L, /*shortcutRequiresActivator=*/true, /*requiresShift=*/true});
    });

    definitionsList() = std::move(items);
    setPageMap();
    setSearchIndexMap();
}

const QList<AppMenuItem> &AppMenuItems::definitions() { return definitionsList(); }

const AppMenuItem &AppMenuItems::getPageNavigationItem(AppPageENUM page) {
    auto it = pageMap().find(page);
    if (it == pageMap().end())
        throw AppException("StateError", QStringLiteral("The page %1 is not in the menu").arg(enumName(page)));
    return it->second;
}

QList<AppMenuItemSearchResult> AppMenuItems::search(const QString &query) {
    struct Hit {
        int order;
        int rank;
        const AppMenuItemSearchResult *result;
    };
    QList<Hit> hits;
    const auto &index = searchIndex();
    for (int i = 0; i < index.size(); ++i) {
        const int rank = index[i].second.matchRank(query);
        if (rank != -1) hits.append({i, rank, &index[i].second});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    QList<AppMenuItemSearchResult> results;
    for (int i = 0; i < hits.size() && i < maxSearchResults; ++i) results << *hits[i].result;
    return results;
}

QList<QString> AppMenuItems::searchIndexTitles() {
    QList<QString> titles;
    for (const auto &entry : searchIndex()) titles << entry.first;
    return titles;
}

QCoro::Task<> AppMenuItems::onToggleTouchMode(QWidget *context) {
    QPointer<QWidget> view(context);
    AppScope *scope = AppScope::of(context);
    if (!scope) co_return;
    DeviceManager &device = scope->deviceManager();
    co_await device.toggleTouchMode();
    if (!view) co_return;
    if (device.currentOnboardingData().touchMode) scope->appSettingsCubit().changeThemeToTeskalDefault();
    scope->appPageCubit().onActivePageChanged(std::nullopt);
}

} // namespace palvik
