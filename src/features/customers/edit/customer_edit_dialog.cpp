// The customer edit dialog and its question about the open order's address.
#include "features/customers/edit/customer_edit_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/models/device/device_info.h"
#include "data/models/order/order_address.h"
#include "data/repository/repositories.h"
#include "features/customers/edit/customer_edit_cubit.h"
#include "features/customers/form/customer_form_prefill.h"
#include "features/customers/form/customer_form_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <memory>

namespace palvik {

namespace {

OrderAddress orderAddressOf(const AddressFormData &a) {
    OrderAddress o;
    o.firstname = a.firstname;
    o.lastname = a.lastname;
    o.companyName = a.companyName;
    o.address = a.address;
    o.postalCode = a.postalCode;
    o.city = a.city;
    o.mobile = a.mobile;
    o.email = a.email;
    o.countryCode = a.countryCode;
    if (!a.vatNumber.isEmpty()) o.vatNumber = a.vatNumber;
    o.displayName = a.displayName;
    return o;
}

// Offers to put the saved customer's address on the open order. Yes stays open until the sale
// reports how the update it started went: a report seen before Yes never closes it. Yes for an
// order that already carries the address closes at once: the sale would send nothing.
QCoro::Task<> askToUpdateOrderAddress(QWidget *from, QPointer<SaleCubit> sale, Customer customer) {
    if (!sale || !sale->state().order.data) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    const QString orderUid = sale->state().order.data->orderUid;
    auto dialogRef = std::make_shared<QPointer<GlobalConfirmDialog>>();
    auto waiting = std::make_shared<bool>(false);
    auto overlayHeld = std::make_shared<bool>(false);
    const auto close = [dialogRef] {
        Route *route = *dialogRef ? (*dialogRef)->route() : nullptr;
        if (route && route->isPending()) route->dismiss();
    };

    GlobalConfirmDialogArgs view;
    view.title = QString();
    view.type = GlobalConfirmDialogType::yesNo;
    view.bodyText = t.updatedCustomerDetailsOfCustomerOnActiveOpenOrderConfirmDialogText();
    view.onCancel = close;
    view.onConfirm = [dialogRef, sale, customer, orderUid, waiting, close] {
        if (!sale || *waiting) return;
        const SaleState &s = sale->state();
        // The order asked about is gone: nothing to update, and no new order for it.
        if (!s.order.data || s.order.data->orderUid != orderUid) {
            close();
            return;
        }
        const AddressFormData address = AddressFormData::fromCustomer(customer);
        if (address.isEqualTo(AddressFormData::fromOrderAddress(s.order.data->customerAddress))) {
            close();
            return;
        }
        *waiting = true;
        startUnawaited(sale->onOrderAddressesChanged(address), dialogRef->data());
    };
    auto *dialog = new GlobalConfirmDialog(std::move(view));
    dialog->setObjectName(QString::fromLatin1(CustomerEditDialog::orderAddressQuestionRouteName));
    *dialogRef = dialog;
    sale->listen(dialog, [dialogRef, waiting, overlayHeld, close](const SaleState &previous, const SaleState &s) {
        if (!*waiting || !*dialogRef || previous.orderAddressesUpdateState == s.orderAddressesUpdateState) return;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialogRef->data());
        const AsyncState<> &update = s.orderAddressesUpdateState;
        if (update.isInProgress()) {
            if (overlay && !*overlayHeld) overlay->show();
            *overlayHeld = true;
            return;
        }
        if (overlay && *overlayHeld) overlay->hide();
        *overlayHeld = false;
        if (update.isComplete()) {
            *waiting = false;
            close();
        } else if (update.isError()) {
            *waiting = false;
            const QString text = update.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
        // Idle: another change of the sale came between; the report of the update follows.
    });
    QObject::connect(dialog, &QObject::destroyed,
                     [overlay = QPointer(GlobalLoadingOverlayWidget::of(from)), overlayHeld] {
                         if (overlay && *overlayHeld) overlay->hide();
                     });
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(CustomerEditDialog::orderAddressQuestionRouteName));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace

CustomerFormData CustomerEditDialog::initialFormData(const CustomerEditDialogOptions &options, const DeviceInfo &device) {
    CustomerFormData d;
    if (options.customer) {
        d = CustomerFormData::fromCustomer(*options.customer);
    } else if (options.address) {
        d = CustomerFormData::fromOrderAddress(orderAddressOf(*options.address));
    } else if (options.prefill && !options.prefill->isEmpty()) {
        d = CustomerFormData::fromPrefill(CustomerFormPrefill{*options.prefill});
    } else {
        d.customerType = options.parentCustomer ? CustomerTypeENUM::company : CustomerTypeENUM::person;
        d.isExternal = false;
        d.isFromOrderAddress = false;
        d.sendWelcomeEmail = false;
        d.sendWelcomeSms = false;
    }

    // The option's country, else the one the form came with (the customer's, or the order
    // address's), else the tenant's.
    if (options.countryCode && !options.countryCode->isEmpty())
        d.countryCode = *options.countryCode;
    else if (d.countryCode.isEmpty())
        d.countryCode = device.tenantInfo.countryCode;
    const TenantAppSettings &settings = device.tenantInfo.appSettings;
    d.sendWelcomeEmail = settings.autoSendWelcomeMail;
    d.sendWelcomeSms = settings.autoSendWelcomeSms;
    if (options.parentCustomer) {
        d.customerParentUid = options.parentCustomer->customerUid;
        if (!options.parentCustomer->vatNumber.isEmpty()) d.vatNumber = options.parentCustomer->vatNumber;
    }
    // A stored customer keeps its own groups.
    if (!options.customer && !settings.defaultCustomerGroupUid.isEmpty())
        d.customerGroupUids = {settings.defaultCustomerGroupUid};
    return d;
}

QString CustomerEditDialog::title(const CustomerFormData &d) {
    const AppLocalizations &t = AppLocalizations::current();
    if (d.isExternal) return t.createAndAddExternalCustomer();
    if (d.isNew()) return d.isDepartment() ? t.createDepartment() : t.createCustomer();
    return d.isDepartment() ? t.editDepartment() : t.editCustomer();
}

QCoro::Task<std::optional<Customer>> CustomerEditDialog::open(QWidget *from, CustomerEditDialogOptions options) {
    QPointer<AppScope> scope(from ? AppScope::of(from) : nullptr);
    if (!scope) co_return std::nullopt;
    QPointer<QWidget> origin(from);
    DeviceManager &device = scope->deviceManager();
    Repositories &r = scope->repositories();
    const CustomerFormData data = initialFormData(options, device.deviceInfo());
    CustomerEditOptions editOptions;
    editOptions.accountingConfig = options.accountingConfig;
    editOptions.initialFormData = data;
    editOptions.submitButtonText = options.submitButtonText;
    auto *cubit = new CustomerEditCubit(r.accountingRepository(), r.consentRepository(), r.customerRepository(), data,
                                        r.notificationRepository(), r.templateRepository(), device,
                                        std::move(editOptions));
    auto *form = new CustomerFormWidget(*cubit, r.countryRepository(), r.customerGroupRepository());
    GlobalDialogArgs frame;
    frame.title = title(cubit->state().formData);
    frame.width = dialogWidth;
    frame.child = form;
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QString::fromLatin1(routeName));
    // Made last of the dialog's children, so it goes after the form that shows it.
    cubit->setParent(dialog);
    const QString name = QString::fromLatin1(routeName);
    const std::optional<Customer> saved = co_await GlobalDialog::open<Customer>(from, dialog, name);

    if (!saved || !options.updatesOpenSale || !scope || !origin) co_return saved;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const SaleState &s = sale->state();
    if (!s.order.data || saved->customerUid.isEmpty() || s.order.data->customerUid != saved->customerUid)
        co_return saved;
    const Customer stored = *saved;
    startUnawaited(sale->onCustomerUpdated(stored), origin);
    co_await askToUpdateOrderAddress(origin, sale, stored);
    co_return saved;
}

} // namespace palvik
