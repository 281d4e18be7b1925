// The General tab of the customer information dialog and its activation steps.
#include "features/customers/customer_info_dialog/tabs/customer_info_details_tab_widget.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_action_buttons.h"
#include "features/customers/customer_info_dialog/sections/customer_ehf_section.h"
#include "features/customers/customer_info_dialog/sections/customer_general_info_section.h"
#include "features/customers/customer_info_dialog/sections/customer_parent_section.h"
#include "features/customers/customer_info_dialog/sections/customer_recent_orders_section_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_extensions_list_widget.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "features/orders/search/order_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

bool lacksActivationDetails(const Customer &c) { return c.vatNumber.isEmpty() || c.email.isEmpty(); }

DeviceInfo deviceOf(AppScope *scope) { return scope ? scope->deviceManager().deviceInfo() : DeviceInfo(); }

} // namespace

CustomerInfoDetailsTabWidget::CustomerInfoDetailsTabWidget(CustomerInfoCubit &cubit,
                                                           CustomerInfoDetailsTabArgs args, QWidget *parent)
    : CustomerInfoTabPage(cubit, args.onRefocusTabBar, parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("CustomerInfoDetailsTabWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (cubit.state().customer.isComplete()) {
        buildFrame();
    } else {
        working_ = new GlobalWorkingIndicatorWidget(50);
        outer->addWidget(working_);
    }
    cubit.listen(this, [this](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (!now.customer.isComplete()) return;
        if (!content_) {
            if (working_) working_->deleteLater();
            buildFrame();
            return;
        }
        if (previous.customer != now.customer || previous.parentCustomer != now.parentCustomer ||
            previous.accountingConfig != now.accountingConfig) {
            rebuildTop();
            refreshCompanyParts();
        }
    });
}

CustomerInfoDetailsTabWidget::~CustomerInfoDetailsTabWidget() {
    // The sections listen to the search: they go first.
    delete findChild<QScrollArea *>();
}

CustomerActionButtons *CustomerInfoDetailsTabWidget::actionButtons() const { return buttons_; }

void CustomerInfoDetailsTabWidget::buildFrame() {
    const Customer &customer = cubit().state().customer.value();
    AppScope *s = scope();
    if (s) {
        recentOrders_ = new OrderInfinitePaginationSearchCubit(
            OrderSearchFilter::individualCustomer(customer.customerUid), s->repositories().orderRepository(),
            QStringLiteral("lastModifiedAt"), {}, this);
        recentOrders_->onFetchFirstPage();
    }

    auto *inner = new QWidget;
    content_ = new QVBoxLayout(inner);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    auto *topBlock = new QWidget;
    topHolder_ = new QVBoxLayout(topBlock);
    topHolder_->setContentsMargins(20, 20, 20, 20);
    content_->addWidget(topBlock);
    divider_ = new GlobalHDividerWidget;
    divider_->setObjectName(QStringLiteral("customerInfoExtensionsDivider"));
    content_->addWidget(divider_);
    if (deviceOf(s).storeInfo.hasTwoInvoiceExtension()) {
        QPointer<CustomerInfoDetailsTabWidget> self(this);
        extensions_ = new CustomerExtensionsListWidget(
            cubit(), [self](CustomerExtensionCodeENUM code) -> QCoro::Task<> {
                if (!self) co_return;
                auto steps = self->onAddExtension(code);
                co_await std::move(steps);
            });
        content_->addWidget(extensions_);
    }
    recent_ = new CustomerRecentOrdersSectionWidget(recentOrders_);
    content_->addWidget(recent_);
    content_->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(inner);
    layout()->addWidget(scroll);
    rebuildTop();
    refreshCompanyParts();
}

void CustomerInfoDetailsTabWidget::rebuildTop() {
    replaceRebuiltContent(topHolder_, top_, [this] { return buildTop(); });
}

void CustomerInfoDetailsTabWidget::refreshCompanyParts() {
    const bool company = cubit().state().customer.value().customerType == CustomerTypeENUM::company;
    divider_->setVisible(company);
    if (extensions_) extensions_->setVisible(company);
}

QWidget *CustomerInfoDetailsTabWidget::buildTop() {
    const CustomerInfoState &state = cubit().state();
    const Customer &customer = state.customer.value();
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle style = currentTextTheme().bodyMedium;
    const DeviceInfo device = deviceOf(scope());
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    CustomerActionButtonsArgs actions;
    actions.allowEdit = args_.allowEdit;
    // Only the first build may take the focus; later builds keep it where it is.
    actions.isTabFocused = args_.isTabFocused && !buttons_;
    actions.onEditCustomer = args_.onEditCustomer;
    QPointer<CustomerInfoCubit> holder(&cubit());
    actions.onPrintMembershipCard = [holder](const QString &printerUid) {
        if (holder) holder->onPrintMembershipLabel(printerUid);
    };
    actions.onDeleteCustomer = args_.onDeleteCustomer;
    actions.onRefocusTabBar = [this] { refocusTabBar(); };
    buttons_ = new CustomerActionButtons(cubit(), device, std::move(actions));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons_);
    column->addLayout(buttonRow);

    if (!customer.internalNote.isEmpty()) {
        GlobalEditableNoteArgs note;
        note.note = customer.internalNote;
        note.isInternal = true;
        auto *box = new GlobalEditableNoteWidget(std::move(note));
        box->setObjectName(QStringLiteral("customerInternalNote"));
        box->setToolTip(t.internalInfo());
        column->addWidget(box);
    }

    auto *columns = new QHBoxLayout;
    columns->setSpacing(20);
    auto *left = new QVBoxLayout;
    left->setSpacing(16);
    if (!customer.customerParentUid.isEmpty()) {
        CustomerParentSectionArgs parent;
        parent.parentCustomerUid = customer.customerParentUid;
        const AsyncData<Customer> &p = state.parentCustomer;
        parent.isParentLoaded = p.isComplete() && p.data.has_value();
        parent.parentName = p.isInProgress()        ? t.loadingText()
                            : parent.isParentLoaded ? p.data->displayName
                                                    : QStringLiteral("-");
        parent.textStyle = style;
        left->addWidget(new CustomerParentSection(cubit(), std::move(parent)));
    }
    CustomerGeneralInfoSectionArgs general;
    general.customer = customer;
    if (state.accountingConfig.isComplete() && state.accountingConfig.data)
        general.ledgerNumber = state.accountingConfig.data->ledgerNumber;
    general.smsExtension = device.tenantHasSMSExtension();
    general.textStyle = style;
    left->addWidget(new CustomerGeneralInfoSection(std::move(general)));
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    right->setSpacing(16);
    right->addWidget(new CustomerRecentOrdersSummaryWidget(recentOrders_));
    if (customer.isCompanyOrB2B()) right->addWidget(new CustomerEhfSection(customer, style));
    if (customer.customerType == CustomerTypeENUM::b2b && CustomerCreditSection::hasContent(customer))
        right->addWidget(new CustomerCreditSection(customer, style));
    right->addStretch(1);
    // Three fifths of the width beside the gap for the left column.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    column->addLayout(columns);
    return top;
}

void CustomerInfoDetailsTabWidget::onTabFocused() {
    if (buttons_) buttons_->takeFocus();
}

QCoro::Task<> CustomerInfoDetailsTabWidget::onAddExtension(CustomerExtensionCodeENUM code) {
    if (activating_ || !cubit().state().customer.data) co_return;
    activating_ = true;
    QPointer<CustomerInfoDetailsTabWidget> self(this);
    QPointer<CustomerInfoCubit> holder(&cubit());
    const auto done = [&] {
        if (self) self->activating_ = false;
    };
    const Customer customer = cubit().state().customer.value();
    if (!lacksActivationDetails(customer)) {
        auto activate = cubit().onActivateExtension(code);
        co_await std::move(activate);
        done();
        co_return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    GlobalConfirmDialogOpenArgs ask;
    ask.bodyText = t.customerInfoDialogExtensionsCustomerInfoRequiredToActivate();
    auto first = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::add, ask);
    const std::optional<bool> complete = co_await std::move(first);
    if (!self || !holder || holder->isClosed() || complete != true) {
        done();
        co_return;
    }
    CustomerEditDialogOptions options;
    options.customer = customer;
    options.accountingConfig = holder->state().accountingConfig.data;
    options.parentCustomer = holder->state().parentCustomer.data;
    options.updatesOpenSale = holder->updatesOpenSale();
    auto edit = CustomerEditDialog::open(this, std::move(options));
    const std::optional<Customer> saved = co_await std::move(edit);
    if (!self || !holder || holder->isClosed() || !saved) {
        done();
        co_return;
    }
    // The customer was saved: whatever comes next, the dialog shows what was saved.
    if (!lacksActivationDetails(*saved)) {
        GlobalConfirmDialogOpenArgs confirm;
        confirm.bodyText = t.customerInfoDialogExtensionsActivateExtensionDialogText(label(code));
        auto second = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::yesNo, confirm);
        const std::optional<bool> yes = co_await std::move(second);
        if (!self || !holder || holder->isClosed()) {
            done();
            co_return;
        }
        if (yes == true) {
            auto activate = holder->onActivateExtension(code);
            co_await std::move(activate);
            if (!self || !holder || holder->isClosed()) {
                done();
                co_return;
            }
        }
    }
    auto refresh = holder->onRefresh();
    co_await std::move(refresh);
    done();
}

} // namespace palvik
