// The customer information dialog: loading, the warning of a failed load, the frame with its
// header, tabs and footer, the keys, and the edit and delete actions.
#include "features/customers/customer_info_dialog/customer_info_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_try_again_dialog.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/route_host.h"
#include "core/ui/tab/global_focusable_tab_widget.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "core/user_manager.h"
#include "data/models/auth/teskal_user_x.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/customer_shortcuts_cubit.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_addresses_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_children_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_contacts_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_customer_groups_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_details_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_messages_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_orders_tab_widget.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t homeIcon = 0xE88A;
constexpr char32_t cartIcon = 0xE8CC;
constexpr char32_t serviceIcon = 0xE869;
constexpr char32_t chatIcon = 0xE0CA;
constexpr char32_t pinIcon = 0xE0C8;
constexpr char32_t personIcon = 0xE7FD;
constexpr char32_t businessIcon = 0xE0AF;
constexpr char32_t groupIcon = 0xE7EF;
constexpr char32_t loyaltyIcon = 0xE89A;

QString captionOf(CustomerInfoTab tab) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (tab) {
    case CustomerInfoTab::general: return t.general();
    case CustomerInfoTab::orders: return t.orders();
    case CustomerInfoTab::serviceOrders: return t.serviceMenuServiceOrders();
    case CustomerInfoTab::messages: return t.messages();
    case CustomerInfoTab::addresses: return t.addresses();
    case CustomerInfoTab::contacts: return t.contacts();
    case CustomerInfoTab::departments: return t.departments();
    case CustomerInfoTab::customerGroups: return t.customerGroups();
    case CustomerInfoTab::loyalty: return t.loyaltyTab();
    }
    return {};
}

char32_t iconOf(CustomerInfoTab tab) {
    switch (tab) {
    case CustomerInfoTab::general: return homeIcon;
    case CustomerInfoTab::orders: return cartIcon;
    case CustomerInfoTab::serviceOrders: return serviceIcon;
    case CustomerInfoTab::messages: return chatIcon;
    case CustomerInfoTab::addresses: return pinIcon;
    case CustomerInfoTab::contacts: return personIcon;
    case CustomerInfoTab::departments: return businessIcon;
    case CustomerInfoTab::customerGroups: return groupIcon;
    case CustomerInfoTab::loyalty: return loyaltyIcon;
    }
    return homeIcon;
}

QLabel *textLabel(const QString &text, const char *name = nullptr) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (name) label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Name with the inter-store icon for a store's customer; the parent line below it.
QWidget *headerOf(const Customer &customer) {
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    if (customer.representedStore) {
        auto *icon = new GlobalInterStoreIconWidget;
        icon->setObjectName(QStringLiteral("customerInfoInterStoreIcon"));
        row->addWidget(icon);
    }
    QLabel *name = textLabel(customer.displayName, "customerInfoName");
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = name->font();
    font.setWeight(QFont::DemiBold);
    name->setFont(font);
    row->addWidget(name, 1);
    column->addLayout(row);
    QLabel *parent = textLabel(QString(), "customerInfoParentLine");
    parent->hide();
    column->addWidget(parent);
    return header;
}

} // namespace

QList<CustomerInfoTab> CustomerInfoDialog::visibleTabs(const Customer &customer, bool serviceExtension,
                                                       bool loyaltyPointsExtension) {
    using T = CustomerInfoTab;
    QList<T> tabs{T::general, T::orders};
    if (serviceExtension) tabs << T::serviceOrders;
    tabs << T::messages << T::addresses << T::contacts;
    if (customer.customerType == CustomerTypeENUM::company && customer.customerParentUid.isEmpty())
        tabs << T::departments;
    tabs << T::customerGroups;
    if (loyaltyPointsExtension && !customer.loyaltyId.isEmpty()) tabs << T::loyalty;
    return tabs;
}

CustomerInfoDialog::CustomerInfoDialog(CustomerInfoCubit *cubit, CustomerShortcutsCubit *shortcuts, bool allowEdit,
                                       QList<CustomerInfoTab> tabs, QWidget *parent)
    : GlobalDialog(
          [this, cubit] {
              GlobalDialogArgs args;
              args.header = headerOf(cubit->state().customer.value());
              args.width = dialogWidth;
              args.height = bodyHeight;
              args.contentPadding = QMargins();
              args.onClose = [this] { closeWithResult(); };
              args.builder = [this](QSize) { return buildBody(); };
              return args;
          }(),
          parent),
      cubit_(cubit), shortcuts_(shortcuts), allowEdit_(allowEdit), tabs_(std::move(tabs)) {
    setObjectName(QString::fromLatin1(routeName));
    name_ = findChild<QLabel *>(QStringLiteral("customerInfoName"));
    parentLine_ = findChild<QLabel *>(QStringLiteral("customerInfoParentLine"));

    QPointer<CustomerInfoDialog> self(this);
    const CommonShortcuts &keys = ShortcutsHelper::defined();
    std::vector<ShortcutBinding> bindings;
    if (allowEdit_)
        bindings.push_back(keys.edit.bind([self] {
            if (self) self->shortcuts_->onEditCustomerShortcutActivated();
        }));
    bindings.push_back(keys.remove.bind([self] {
        if (self) self->shortcuts_->onDeleteCustomerShortcutActivated();
    }));
    bindings.push_back(keys.create.bind([self] {
        if (self) self->shortcuts_->onCreateNewShortcutActivated();
    }));
    new GlobalCallbackShortcuts(this, ShortcutsHelper::createBindings(std::move(bindings)));

    shortcuts_->listen(this, [self](const std::optional<CustomerShortcutENUM> &,
                                    const std::optional<CustomerShortcutENUM> &now) {
        if (!self || !now) return;
        if (*now == CustomerShortcutENUM::editCustomer && self->allowEdit_) self->onEditCustomer();
        if (*now == CustomerShortcutENUM::deleteCustomer) self->onDeleteCustomer();
    });
    cubit_->listen(this, [self](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (self) self->onState(previous, now);
    });
    connect(qApp, &QApplication::focusChanged, this, [self] {
        if (self && self->frame_) self->frame_->setHasFocus(self->isTabFocused());
    });
    refreshHeader();
}

QCoro::Task<std::optional<CustomerInfoDialogResult>> CustomerInfoDialog::open(QWidget *from, QString customerUid,
                                                                              bool allowEdit, bool updatesOpenSale) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    const std::optional<Customer> &selected = scope->saleCubit().state().selectedCustomer;
    // Fixed for the dialog's life: the open sale's customer is not deleted from here.
    const bool canDeleteCustomer = !(selected && selected->customerUid == customerUid);
    Repositories &r = scope->repositories();
    QPointer<QWidget> context(from);
    QPointer<CustomerInfoCubit> cubit(new CustomerInfoCubit(r.accountingRepository(), canDeleteCustomer,
                                                            r.customerContactRepository(), r.customerGroupRepository(),
                                                            r.customerRepository(), customerUid, updatesOpenSale, scope));
    QPointer<CustomerShortcutsCubit> shortcuts(new CustomerShortcutsCubit(scope));
    std::optional<CustomerInfoDialogResult> result;
    bool first = true;
    for (;;) {
        QPointer<GlobalLoadingOverlayWidget> overlay(GlobalLoadingOverlayWidget::of(context));
        if (overlay) overlay->show();
        auto load = first ? cubit->initialLoad() : cubit->onInit();
        first = false;
        co_await std::move(load);
        if (overlay) overlay->hide();
        if (!context || !cubit || !shortcuts) break;
        if (cubit->state().customer.isComplete()) {
            AppScope *shownIn = AppScope::of(context);
            if (!shownIn) break;
            const DeviceInfo device = shownIn->deviceManager().deviceInfo();
            QList<CustomerInfoTab> tabs = visibleTabs(cubit->state().customer.value(), device.tenantHasServiceExtension(),
                                                      device.tenantHasLoyaltyPointsExtension());
            auto *dialog = new CustomerInfoDialog(cubit, shortcuts, allowEdit, std::move(tabs));
            auto shown = GlobalDialog::open<CustomerInfoDialogResult>(context, dialog, QString::fromLatin1(routeName));
            std::optional<CustomerInfoDialogResult> answer = co_await std::move(shown);
            if (answer) {
                result = std::move(answer);
                break;
            }
            // The frame gives way to the warning only when a reload failed.
            if (!context || !cubit || !cubit->state().customer.isError()) break;
        }
        const QString error = cubit->state().customer.error.value_or(QString());
        auto warning = openTryAgainDialog(context, error, QStringLiteral("CustomerInfoErrorDialog"),
                                          QStringLiteral("customerInfoTryAgain"));
        const bool retry = co_await std::move(warning);
        if (!context || !cubit) break;
        if (!retry) {
            // A change already made must still reach the opener.
            const CustomerInfoState &s = cubit->state();
            if (s.hasUpdatedCustomer || s.hasChangedServiceOrder)
                result = CustomerInfoDialogResult{s.hasUpdatedCustomer, std::nullopt, s.hasChangedServiceOrder};
            break;
        }
    }
    for (CubitBase *holder : {static_cast<CubitBase *>(cubit.data()), static_cast<CubitBase *>(shortcuts.data())}) {
        if (!holder) continue;
        holder->close();
        holder->deleteLater();
    }
    co_return result;
}

QWidget *CustomerInfoDialog::buildBody() {
    GlobalTabViewArgs args;
    args.size = bodyHeight;
    for (CustomerInfoTab tab : tabs_) {
        args.tabs << GlobalTab{countOf(tab), iconOf(tab), captionOf(tab)};
        args.pages << [this, tab] { return buildPage(tab); };
    }
    QPointer<CustomerInfoDialog> self(this);
    args.onTabChanged = [self](int) {
        if (self) self->onRefocusTabBar();
    };
    args.onLeaveTabBar = [self](int) {
        if (!self || !self->frame_) return;
        QWidget *page = self->frame_->child();
        if (page) page->setFocus(Qt::TabFocusReason);
    };
    args.footer = buildFooter();
    tabView_ = new GlobalTabViewVerticalWidget(std::move(args));
    return tabView_;
}

QWidget *CustomerInfoDialog::buildPage(CustomerInfoTab tab) {
    QPointer<CustomerInfoDialog> self(this);
    const auto refocus = [self] {
        if (self) self->onRefocusTabBar();
    };
    const bool focused = isTabFocused();
    QWidget *page = nullptr;
    switch (tab) {
    case CustomerInfoTab::addresses: page = new CustomerInfoAddressesTabWidget(*cubit_, *shortcuts_, focused, refocus); break;
    case CustomerInfoTab::customerGroups:
        page = new CustomerInfoCustomerGroupsTabWidget(*cubit_, *shortcuts_, focused, refocus);
        break;
    case CustomerInfoTab::contacts: page = new CustomerInfoContactsTabWidget(cubit_, shortcuts_, focused, refocus); break;
    case CustomerInfoTab::departments: page = new CustomerInfoChildrenTabWidget(cubit_, shortcuts_, focused, refocus); break;
    case CustomerInfoTab::general: {
        CustomerInfoDetailsTabArgs details;
        details.isTabFocused = focused;
        details.allowEdit = allowEdit_;
        details.onEditCustomer = [self] {
            if (self && self->allowEdit_) self->onEditCustomer();
        };
        details.onDeleteCustomer = [self] {
            if (self) self->onDeleteCustomer();
        };
        details.onRefocusTabBar = refocus;
        page = new CustomerInfoDetailsTabWidget(*cubit_, std::move(details));
        break;
    }
    case CustomerInfoTab::orders: page = new CustomerInfoOrdersTabWidget(*cubit_, focused, refocus); break;
    case CustomerInfoTab::serviceOrders: page = new CustomerInfoServiceOrdersTabWidget(*cubit_, focused, refocus); break;
    case CustomerInfoTab::messages: page = new CustomerInfoMessagesTabWidget(*cubit_, focused, refocus); break;
    case CustomerInfoTab::loyalty: page = new CustomerInfoLoyaltyTabWidget(*cubit_, focused); break;
    }
    frame_ = new GlobalFocusableTabWidget(false, page);
    return frame_;
}

QWidget *CustomerInfoDialog::buildFooter() {
    const Customer &customer = cubit_->state().customer.value();
    const AppLocalizations &t = AppLocalizations::current();
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("customerInfoFooter"));
    auto *grid = new QVBoxLayout(footer);
    grid->setContentsMargins(20, 12, 12, 16);
    grid->setSpacing(4);
    const auto addRow = [&](const QString &label, const DateTime &at, const char *name) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(textLabel(label + QLatin1Char(':')));
        QLabel *value = textLabel(DateTimeX::toUserFacedTime(std::optional<DateTime>(at)), name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        row->addWidget(value, 1);
        grid->addLayout(row);
    };
    addRow(t.created(), customer.createdAt, "customerInfoCreated");
    addRow(t.lastModified(), customer.lastModifiedAt, "customerInfoLastModified");
    return footer;
}

std::optional<int> CustomerInfoDialog::countOf(CustomerInfoTab tab) const {
    const std::optional<Customer> &customer = cubit_->state().customer.data;
    if (!customer) return std::nullopt;
    switch (tab) {
    case CustomerInfoTab::addresses: return int(customer->addresses.size());
    case CustomerInfoTab::contacts: return int(customer->contacts.size());
    case CustomerInfoTab::customerGroups: return int(customer->customerGroupUids.size());
    default: return std::nullopt;
    }
}

std::optional<CustomerInfoTab> CustomerInfoDialog::currentTab() const {
    if (!tabView_) return std::nullopt;
    const int index = tabView_->currentTabIndex();
    if (index < 0 || index >= tabs_.size()) return std::nullopt;
    return tabs_.at(index);
}

bool CustomerInfoDialog::isTabFocused() const {
    QWidget *focus = QApplication::focusWidget();
    return tabView_ && focus && tabView_->pageScope()->isAncestorOf(focus);
}

void CustomerInfoDialog::onRefocusTabBar() {
    if (!tabView_ || !tabView_->tabBar()) return;
    tabView_->tabBar()->focusStop()->setFocus(Qt::OtherFocusReason);
}

void CustomerInfoDialog::onState(const CustomerInfoState &previous, const CustomerInfoState &now) {
    const AppLocalizations &t = AppLocalizations::current();
    if (now.customer.isError()) {
        // A failed reload: the warning with "Try again" takes the frame's place (see open).
        if (Route *r = route()) r->dismiss();
        return;
    }
    if (previous.customer != now.customer || previous.parentCustomer != now.parentCustomer) {
        refreshHeader();
        refreshCounts();
    }
    const auto overlayFor = [this](bool busy) {
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) busy ? overlay->show() : overlay->hide();
    };
    if (previous.customerDeleteState != now.customerDeleteState) {
        const AsyncState<QString> &d = now.customerDeleteState;
        overlayFor(d.isInProgress());
        if (d.isError()) GlobalBanner::showErrorBanner(d.error->isEmpty() ? t.somethingWentWrong() : *d.error);
        if (d.isComplete()) {
            GlobalBanner::showSuccessBanner(t.customerWasDeleted(d.data.value_or(QString())));
            if (Route *r = route())
                r->pop(CustomerInfoDialogResult{true, std::nullopt, now.hasChangedServiceOrder});
            return;
        }
    }
    if (previous.customerMembershipLabelPrintState != now.customerMembershipLabelPrintState) {
        const AsyncState<> &p = now.customerMembershipLabelPrintState;
        overlayFor(p.isInProgress());
        if (p.isError()) GlobalBanner::showErrorBanner(p.error->isEmpty() ? t.somethingWentWrong() : *p.error);
        if (p.isComplete()) GlobalBanner::showSuccessBanner(t.labelPrintDialogLabelPrintedBanner());
    }
}

void CustomerInfoDialog::refreshHeader() {
    const CustomerInfoState &s = cubit_->state();
    if (name_ && s.customer.data) name_->setText(s.customer.data->displayName);
    if (!parentLine_) return;
    const bool hasParent = s.customer.data && !s.customer.data->customerParentUid.isEmpty();
    const QString parentName = s.parentCustomer.data ? s.parentCustomer.data->displayName : QString();
    if (hasParent && s.parentCustomer.isComplete() && !parentName.isEmpty()) {
        // Only the first letter: the parent's name keeps its own case.
        QString line = AppLocalizations::current().customerInfoDialogChildCustomerTitleSuffix(parentName);
        if (!line.isEmpty()) line[0] = line[0].toUpper();
        parentLine_->setText(parentLine_->fontMetrics().elidedText(line, Qt::ElideRight, dialogWidth - 120));
        parentLine_->setToolTip(line);
        parentLine_->show();
    } else {
        parentLine_->hide();
    }
}

void CustomerInfoDialog::refreshCounts() {
    if (!tabView_ || !tabView_->tabBar()) return;
    const QList<GlobalTabWidget *> &widgets = tabView_->tabBar()->tabWidgets();
    for (int i = 0; i < widgets.size() && i < tabs_.size(); ++i) widgets.at(i)->setCount(countOf(tabs_.at(i)));
}

void CustomerInfoDialog::closeWithResult() {
    const CustomerInfoState &s = cubit_->state();
    if (Route *r = route()) r->pop(CustomerInfoDialogResult{s.hasUpdatedCustomer, s.customer.data, s.hasChangedServiceOrder});
}

QCoro::Task<> CustomerInfoDialog::onEditCustomer() {
    QPointer<CustomerInfoDialog> self(this);
    const CustomerInfoState &s = cubit_->state();
    if (!s.customer.data) co_return;
    CustomerEditDialogOptions options;
    options.customer = s.customer.data;
    options.accountingConfig = s.accountingConfig.data;
    options.parentCustomer = s.parentCustomer.data;
    options.updatesOpenSale = cubit_->updatesOpenSale();
    auto edit = CustomerEditDialog::open(this, std::move(options));
    const std::optional<Customer> saved = co_await std::move(edit);
    if (!self || !saved || self->cubit_->isClosed()) co_return;
    auto refresh = self->cubit_->onRefresh();
    co_await std::move(refresh);
}

QCoro::Task<> CustomerInfoDialog::onDeleteCustomer() {
    QPointer<CustomerInfoDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    if (!hasPermission(UserManager::instance().user(), PermissionENUM::customerDelete)) {
        GlobalBanner::showErrorBanner(t.missingPermissionCustomerDelete());
        co_return;
    }
    if (!cubit_->state().canDeleteCustomer) {
        GlobalBanner::showErrorBanner(t.customerInfoDialogDeletionOfCustomerOnOpenOrderNotAllowedBannerText());
        co_return;
    }
    const QString name = cubit_->state().customer.data ? cubit_->state().customer.data->displayName : QString();
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = t.customerDeleteWarningDialogText(name);
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    const std::optional<bool> confirmed = co_await std::move(ask);
    if (!self || confirmed != true || self->cubit_->isClosed()) co_return;
    // A second question answered while the first deletion runs sends nothing more.
    if (self->cubit_->state().customerDeleteState.isInProgress()) co_return;
    auto remove = self->cubit_->onDeleteCustomer();
    co_await std::move(remove);
}

} // namespace palvik
