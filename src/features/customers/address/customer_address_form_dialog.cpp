// The customer address form dialog.
#include "features/customers/address/customer_address_form_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/address/address_form_widget.h"
#include "features/customers/address/customer_address_form_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <memory>

namespace palvik {

QString CustomerAddressFormDialog::title(CustomerAddressTypeENUM addressType, bool isCreate) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (addressType) {
    case CustomerAddressTypeENUM::invoiceAddress:
        return isCreate ? t.createCustomerInvoiceAddressDialogTitle() : t.editCustomerInvoiceAddressDialogTitle();
    case CustomerAddressTypeENUM::deliveryAddress:
        return isCreate ? t.createCustomerDeliveryAddressDialogTitle() : t.editCustomerDeliveryAddressDialogTitle();
    case CustomerAddressTypeENUM::unknown:
        break;
    }
    return {};
}

QCoro::Task<std::optional<CustomerAddress>> CustomerAddressFormDialog::openCreate(
    QWidget *from, QString customerUid, std::optional<AddressFormData> initialFormData, bool initializeAsCompanyAddress,
    CustomerAddressTypeENUM addressType) {
    AddressFormData start;
    if (initialFormData) {
        start = *initialFormData;
    } else if (AppScope *scope = from ? AppScope::of(from) : nullptr) {
        start.countryCode = scope->deviceManager().deviceInfo().tenantInfo.countryCode;
    }
    co_return co_await open(from, std::move(customerUid), std::move(start), initializeAsCompanyAddress, addressType,
                            std::nullopt);
}

QCoro::Task<std::optional<CustomerAddress>> CustomerAddressFormDialog::openEdit(QWidget *from,
                                                                                CustomerAddress customerAddress,
                                                                                QString customerUid) {
    AddressFormData start = AddressFormData::fromCustomerAddress(customerAddress);
    co_return co_await open(from, std::move(customerUid), std::move(start), false, customerAddress.type,
                            customerAddress.customerAddressUid);
}

QCoro::Task<std::optional<CustomerAddress>> CustomerAddressFormDialog::open(
    QWidget *from, QString customerUid, AddressFormData formData, bool initializeAsCompanyAddress,
    CustomerAddressTypeENUM addressType, std::optional<QString> customerAddressUid) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    const QString name = QString::fromLatin1(routeName);
    const bool isCreate = !customerAddressUid;
    const QString heading = title(addressType, isCreate);
    if (heading.isEmpty()) {
        // A stored address of a kind this client does not know: nothing to save it as.
        GlobalErrorArgs failure;
        failure.message = AppLocalizations::current().customerAddressFormUnknownAddressTypeError();
        failure.showIcon = true;
        GlobalDialog *dialog = (new GlobalErrorWidget(std::move(failure)))->asDialog();
        dialog->setObjectName(name);
        co_return co_await GlobalDialog::open<CustomerAddress>(from, dialog, name);
    }
    // Only the country is required, and no VAT number is shown.
    formData.type = AddressType::customerAddress;

    auto *cubit = new CustomerAddressFormCubit(scope->repositories().customerRepository(), std::move(customerUid),
                                               addressType, std::move(customerAddressUid));
    QPointer<CustomerAddressFormCubit> held(cubit);
    AddressFormWidgetArgs args;
    args.formData = std::move(formData);
    args.initializeAsCompanyAddress = initializeAsCompanyAddress;
    auto form = std::make_shared<QPointer<AddressFormWidget>>();
    args.onSubmitted = [held, form](const AddressFormData &edited) {
        if (held) startUnawaited(held->onFormSubmitted(edited), form->data());
    };
    auto *widget = new AddressFormWidget(scope->repositories().countryRepository(), std::move(args));
    *form = widget;

    GlobalDialogArgs frame;
    frame.title = heading;
    frame.width = dialogWidth;
    frame.child = widget;
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(name);
    cubit->setParent(dialog);

    auto overlayHeld = std::make_shared<bool>(false);
    QPointer<GlobalDialog> shown(dialog);
    cubit->listen(dialog, [shown, overlayHeld, isCreate](const CustomerAddressFormState &previous,
                                                         const CustomerAddressFormState &s) {
        if (!shown || previous.saveState == s.saveState) return;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(shown);
        if (s.saveState.isInProgress()) {
            if (overlay && !*overlayHeld) overlay->show(s.saveMessage);
            *overlayHeld = true;
            return;
        }
        if (overlay && *overlayHeld) overlay->hide();
        *overlayHeld = false;
        const AppLocalizations &t = AppLocalizations::current();
        if (s.saveState.isError()) {
            const QString text = s.saveState.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        } else if (s.saveState.isComplete()) {
            if (Route *route = shown->route(); route && route->isPending()) route->pop(s.saveState.value());
            GlobalBanner::showSuccessBanner(isCreate ? t.customerAddressCreatedBanner()
                                                     : t.customerAddressUpdatedBanner());
        }
    });
    // The overlay goes with the dialog when it closes while the save runs.
    QObject::connect(dialog, &QObject::destroyed, [overlay = QPointer(GlobalLoadingOverlayWidget::of(from)), overlayHeld] {
        if (overlay && *overlayHeld) overlay->hide();
    });
    co_return co_await GlobalDialog::open<CustomerAddress>(from, dialog, name);
}

} // namespace palvik
