// The customer update dialog: the save's progress, error with retry, and duplicates question.
#include "features/customers/edit/customer_update_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/customers/edit/customer_edit_cubit.h"
#include "features/customers/form/existing_customers_found_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {

// What the dialog shows of the save: the work, the error with its retry, or nothing.
class CustomerUpdateBody : public QWidget {
public:
    explicit CustomerUpdateBody(CustomerEditCubit &cubit) : cubit_(cubit) {
        setObjectName(QStringLiteral("CustomerUpdateBody"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        showSave(AsyncData<Customer>::idle());
    }

    bool isErrorShown() const { return errorShown_; }

    void showSave(const AsyncData<Customer> &save) {
        if (shown_) {
            shown_->hide();
            shown_->deleteLater();
        }
        errorShown_ = save.isError();
        QWidget *view = nullptr;
        if (save.isIdle() || save.isInProgress()) {
            view = new GlobalWorkingIndicatorWidget(50);
            view->setFixedHeight(50);
            view->setObjectName(QStringLiteral("working"));
        } else if (save.isError()) {
            CustomerEditCubit *cubit = &cubit_;
            QPointer<QWidget> self(this);
            auto *error = GlobalErrorWidget::retry(
                [cubit, self] {
                    // The whole save again, the duplicate search included.
                    if (self) startUnawaited(cubit->onFormSubmitted(), self);
                },
                AppLocalizations::current().somethingWentWrong(), save.error.value_or(QString()));
            error->setObjectName(QStringLiteral("error"));
            view = error;
        } else {
            view = new QWidget;
        }
        shown_ = view;
        layout()->addWidget(view);
        if (save.isError() && isVisible()) {
            // The retry takes the focus, as the error view does when it first shows.
            if (auto *error = qobject_cast<GlobalErrorWidget *>(view); error && !error->buttons().isEmpty())
                static_cast<QWidget *>(error->buttons().first())->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    CustomerEditCubit &cubit_;
    QPointer<QWidget> shown_;
    bool errorShown_ = false;
};

QCoro::Task<> askAboutDuplicates(QPointer<GlobalDialog> dialog, QPointer<CustomerEditCubit> cubit,
                                 ExistingCustomersFound found, CustomerTypeENUM type, bool isNew) {
    if (!dialog) co_return;
    const bool goOn = co_await onOpenExistingCustomersFoundDialog(dialog, type, found, isNew);
    // Closed meanwhile: nothing more.
    if (!dialog || !cubit) co_return;
    if (!goOn) {
        if (Route *route = dialog->route(); route && route->isPending()) route->dismiss();
        co_return;
    }
    co_await cubit->onFormSubmitted(true);
}

} // namespace

QCoro::Task<std::optional<Customer>> CustomerUpdateDialog::open(QWidget *from, AddressFormData addressFormData,
                                                                Customer customer) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return std::nullopt;
    Repositories &r = scope->repositories();
    CustomerEditOptions options;
    options.initialFormData = CustomerFormData::fromCustomer(customer);
    auto *cubit = new CustomerEditCubit(r.accountingRepository(), r.consentRepository(), r.customerRepository(),
                                        CustomerFormData::fromAddressFormData(customer, addressFormData),
                                        r.notificationRepository(), r.templateRepository(), scope->deviceManager(),
                                        std::move(options));
    auto *body = new CustomerUpdateBody(*cubit);
    QPointer<CustomerUpdateBody> heldBody(body);
    auto dialogRef = std::make_shared<QPointer<GlobalDialog>>();
    GlobalDialogArgs frame;
    frame.title = QString();
    frame.child = body;
    // Escape and back close it only while the error shows.
    frame.onClose = [heldBody, dialogRef] {
        if (!heldBody || !heldBody->isErrorShown() || !*dialogRef) return;
        if (Route *route = (*dialogRef)->route(); route && route->isPending()) route->dismiss();
    };
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QString::fromLatin1(routeName));
    *dialogRef = dialog;
    cubit->setParent(dialog);

    QPointer<CustomerEditCubit> heldCubit(cubit);
    QPointer<GlobalDialog> shown(dialog);
    cubit->listen(dialog, [shown, heldBody, heldCubit](const CustomerEditState &previous, const CustomerEditState &s) {
        if (!shown || !heldBody || !heldCubit) return;
        if (s.existingCustomersFound) {
            const bool isNew = s.formData.isNew() ? true : s.formData.isExternal;
            startUnawaited(askAboutDuplicates(shown, heldCubit, *s.existingCustomersFound, s.formData.customerType, isNew),
                           shown);
        }
        if (previous.newCustomer == s.newCustomer) return;
        heldBody->showSave(s.newCustomer);
        if (s.newCustomer.isComplete()) {
            const Customer &updated = s.newCustomer.value();
            GlobalBanner::showSuccessBanner(AppLocalizations::current().snackbarCustomerUpdated(updated.displayName));
            if (Route *route = shown->route(); route && route->isPending()) route->pop(updated);
        }
    });
    const QString name = QString::fromLatin1(routeName);
    Route *route = GlobalDialog::push(from, dialog, name, false);
    if (!route) co_return std::nullopt;
    startUnawaited(cubit->onFormSubmitted(), dialog);
    co_return co_await RouteHost::awaitResult<Customer>(route);
}

} // namespace palvik
