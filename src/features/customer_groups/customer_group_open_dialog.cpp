// The customer group dialog: frame, header, action row, members list and the reactions to its
// actions.
#include "features/customer_groups/customer_group_open_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/text_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/customer_groups/customer_group_customers_list_widget.h"
#include "features/customer_groups/customer_group_open_cubit.h"
#include "features/customer_groups/customer_group_open_edit_name_dialog.h"
#include "features/customer_groups/customer_group_widgets.h"
#include "features/customers/search/customer_search_dialogs.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t personAddIcon = 0xE7FE;

// "Customer group <name>"; a rename shows at once.
class CustomerGroupOpenDialogHeader : public QWidget {
public:
    explicit CustomerGroupOpenDialogHeader(CustomerGroupOpenCubit *cubit) {
        setObjectName(QStringLiteral("customerGroupOpenDialogHeader"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 16, 0);
        row->setSpacing(6);
        row->addWidget(plainLabel(AppLocalizations::current().customerGroup()));
        name_ = plainLabel(QString(), currentTextTheme().bodyMedium.withWeight(600));
        name_->setObjectName(QStringLiteral("customerGroupHeaderName"));
        row->addWidget(name_);
        row->addStretch(1);
        show(cubit->state());
        cubit->listen(this, [this](const CustomerGroupOpenState &, const CustomerGroupOpenState &s) { show(s); });
    }

private:
    void show(const CustomerGroupOpenState &s) {
        if (const std::optional<CustomerGroup> group = s.customerGroup()) name_->setText(group->name);
    }
    QLabel *name_ = nullptr;
};

// "Already added" in the customer search for a member of the group.
QWidget *alreadyAddedCell(const QPointer<CustomerGroupOpenCubit> &cubit, const QString &customerUid) {
    if (!cubit || !cubit->state().isCustomerAdded(customerUid)) return new QWidget;
    return customerGroupAlreadyAddedChip();
}

void showErrorText(const std::optional<QString> &error) {
    const QString text = error.value_or(QString());
    GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
}

GlobalDialogArgs groupFrame(CustomerGroupOpenCubit *cubit) {
    GlobalDialogArgs args;
    args.header = new CustomerGroupOpenDialogHeader(cubit);
    args.fullWidth = true;
    args.expanded = true;
    args.child = new QWidget;
    return args;
}

} // namespace

CustomerGroupOpenDialog::CustomerGroupOpenDialog(QString customerGroupUid, CustomerGroupRepository &repository,
                                                 QWidget *parent)
    : GlobalDialog(groupFrame(cubit_ = new CustomerGroupOpenCubit(repository, customerGroupUid)), parent),
      pagination_(new CustomerGroupCustomersInfinitePaginationCubit(repository, customerGroupUid, this)),
      overlay_(this) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(body(), {.submit = [this] { closeDialog(); }});
    cubit_->listen(this, [this](const CustomerGroupOpenState &previous, const CustomerGroupOpenState &s) {
        rebuildBody(s);
        react(previous, s);
    });
    rebuildBody(cubit_->state());
}

CustomerGroupOpenDialog::~CustomerGroupOpenDialog() {
    // Nothing the holders still await may reach a dialog on its way out.
    cubit_->close();
    pagination_->close();
}

void CustomerGroupOpenDialog::rebuildBody(const CustomerGroupOpenState &s) {
    const int look = s.data.isComplete() ? 2 : s.data.isError() ? 1 : 0;
    if (bodyLook_ == look) return;
    bodyLook_ = look;
    if (content_) content_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QPointer<CustomerGroupOpenDialog> self(this);
    if (look == 1) {
        layout->addWidget(GlobalErrorWidget::retry(
                              [self] {
                                  if (self) self->cubit_->onInit();
                              },
                              t.somethingWentWrong(), s.data.error, false),
                          1);
    } else if (look == 0) {
        layout->addWidget(new GlobalWorkingIndicatorWidget(50), 1, Qt::AlignCenter);
    } else {
        auto *row = new QWidget;
        auto *actions = new QHBoxLayout(row);
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(12);
        addCustomers_ = new GlobalButtonSecondary({.label = t.addCustomers(),
                                                   .onPressed =
                                                       [self] {
                                                           if (self) startUnawaited(self->onAddCustomers(), self);
                                                       },
                                                   .icon = personAddIcon,
                                                   .autofocus = true});
        addCustomers_->setObjectName(QStringLiteral("customerGroupAddCustomers"));
        actions->addWidget(addCustomers_);
        GlobalButtonOptionsArgs more;
        more.items = {GlobalButtonOptionsItem::edit(t.changeName(),
                                                    [self] {
                                                        if (self)
                                                            startUnawaited(CustomerGroupOpenEditNameDialog::open(self), self);
                                                    }),
                      GlobalButtonOptionsItem::delete_([self] {
                          if (self) startUnawaited(self->onDeleteCustomerGroup(), self);
                      })};
        options_ = new GlobalButtonOptions(std::move(more));
        options_->setObjectName(QStringLiteral("customerGroupOptions"));
        actions->addWidget(options_);
        actions->addStretch(1);
        save_ = GlobalButtonPrimary::submit([self] { if (self) self->closeDialog(); }, {}, t.saveAndClose());
        save_->setObjectName(QStringLiteral("customerGroupSaveAndClose"));
        actions->addWidget(save_);
        GlobalKeyboardTraversalConfig keys;
        keys.handleArrowLeft = true;
        keys.handleArrowRight = true;
        layout->addWidget(new GlobalKeyboardTraversalWidget(row, keys));
        list_ = new CustomerGroupCustomersListWidget(cubit_, pagination_);
        GlobalKeyboardTraversalConfig table;
        table.mode = KeyboardTraversalModeENUM::direction;
        layout->addWidget(new GlobalKeyboardTraversalWidget(list_, table), 1);
    }
    content_ = content;
    column_->addWidget(content, 1);
}

void CustomerGroupOpenDialog::react(const CustomerGroupOpenState &previous, const CustomerGroupOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    overlay_.set(s.addCustomersState.isInProgress() || s.removeCustomersState.isInProgress() ||
                 s.deleteCustomerGroupState.isInProgress());
    const auto finished = [](const AsyncState<> &before, const AsyncState<> &now) {
        if (now.isError() && !before.isError()) showErrorText(now.error);
        return now.isComplete() && !before.isComplete();
    };
    const bool added = finished(previous.addCustomersState, s.addCustomersState);
    const bool removed = finished(previous.removeCustomersState, s.removeCustomersState);
    if (added || removed) {
        GlobalBanner::showSuccessBanner(t.customerGroupUpdatedSuccessBannerText());
        if (pagination_) pagination_->onRefreshResults(true);
    }
    if (finished(previous.deleteCustomerGroupState, s.deleteCustomerGroupState)) {
        GlobalBanner::showSuccessBanner(t.customerGroupDeletedSuccessBannerText());
        closeDialog();
    }
}

void CustomerGroupOpenDialog::closeDialog() {
    if (Route *r = route()) r->dismiss();
}

QCoro::Task<> CustomerGroupOpenDialog::onAddCustomers() {
    if (!cubit_->state().data.isComplete()) co_return;
    QPointer<CustomerGroupOpenDialog> self(this);
    QPointer<CustomerGroupOpenCubit> c = cubit_;
    CustomerSearchSelectToAddDialogArgs args;
    args.dialogTitle = AppLocalizations::current().addCustomers();
    args.alreadyAddedCustomerUids = cubit_->state().allCustomerUidsInGroup();
    args.additionalColumnsBuilder = [c](QWidget *) {
        InfinitePaginationSearchColumn<Customer> added;
        added.config = columnWidth(120);
        added.cellBuilder = [c](QWidget *, const InfinitePaginationItemBuilderData<Customer> &d) {
            return alreadyAddedCell(c, d.item.customerUid);
        };
        return QList<InfinitePaginationSearchColumn<Customer>>{added};
    };
    // The aggregate argument is handed over before the co_await, never inside it.
    auto search = openCustomerSearchSelectToAddDialog(this, std::move(args));
    const std::optional<QList<QString>> chosen = co_await std::move(search);
    if (!self || !chosen || chosen->isEmpty()) co_return;
    auto add = cubit_->onCustomersAdded(*chosen);
    co_await std::move(add);
}

QCoro::Task<> CustomerGroupOpenDialog::onDeleteCustomerGroup() {
    QPointer<CustomerGroupOpenDialog> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().customerGroupDeleteDialogConfirmationText();
    auto ask = GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    const std::optional<bool> yes = co_await std::move(ask);
    if (!self || yes != true) co_return;
    auto remove = cubit_->onCustomerGroupDeleted();
    co_await std::move(remove);
}

QCoro::Task<> CustomerGroupOpenDialog::open(QWidget *from, QString customerGroupUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new CustomerGroupOpenDialog(std::move(customerGroupUid), scope->repositories().customerGroupRepository());
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
