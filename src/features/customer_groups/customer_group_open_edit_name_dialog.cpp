// The rename dialog of the open customer group.
#include "features/customer_groups/customer_group_open_edit_name_dialog.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_widget.h"
#include "features/customer_groups/customer_group_open_cubit.h"
#include "features/customer_groups/customer_group_widgets.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The frame refuses to close while the overlay of the save shows.
GlobalDialogArgs renameFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().changeName();
    frame.child = new QWidget;
    return frame;
}

} // namespace

CustomerGroupOpenEditNameDialog::CustomerGroupOpenEditNameDialog(CustomerGroupOpenCubit *cubit, QWidget *parent)
    : GlobalDialog(renameFrame(), parent), cubit_(cubit), overlay_(this) {
    setObjectName(QStringLiteral("CustomerGroupOpenEditNameDialog"));
    if (cubit_) {
        if (const std::optional<CustomerGroup> group = cubit_->state().customerGroup()) initialName_ = group->name;
    }
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    CustomerGroupNameField name = customerGroupNameField(
        initialName_, [this](const QString &text) { onTextChanged(text); }, [this] { submit(); });
    field_ = name.field;
    field_->setObjectName(QStringLiteral("customerGroupNameField"));
    note_ = name.sameNameNote;
    note_->setObjectName(QStringLiteral("customerGroupNameInUseNote"));
    column->addWidget(name.box);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide);
    submit_->setObjectName(QStringLiteral("customerGroupNameSubmit"));
    column->addWidget(submit_);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});

    if (!cubit_) return;
    cubit_->listen(this, [this](const CustomerGroupOpenState &previous, const CustomerGroupOpenState &s) {
        const AsyncState<> &was = previous.customerGroupNameSaveState, &now = s.customerGroupNameSaveState;
        overlay_.set(now.isInProgress());
        if (now.isError() && !was.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
        if (now.isComplete() && !was.isComplete()) {
            GlobalBanner::showSuccessBanner(AppLocalizations::current().customerGroupNameUpdatedSuccessBannerText());
            if (Route *r = route()) r->dismiss();
        }
    });
}

void CustomerGroupOpenEditNameDialog::onTextChanged(const QString &text) {
    const bool changed = text.trimmed() != initialName_.trimmed();
    const bool inUse = cubit_ && cubit_->state().isNameInUse(text);
    if (changed != changed_) {
        changed_ = changed;
        if (submit_) submit_->setButtonDisabled(!changed_);
    }
    if (inUse != nameInUse_) {
        nameInUse_ = inUse;
        if (note_) note_->setVisible(nameInUse_);
    }
}

void CustomerGroupOpenEditNameDialog::submit() {
    if (!changed_ || !cubit_ || cubit_->isBusy()) return;
    if (!field_->validate()) return;
    cubit_->onCustomerGroupNameChanged(field_->text().trimmed());
}

QCoro::Task<> CustomerGroupOpenEditNameDialog::open(QWidget *from) {
    CustomerGroupOpenCubit *cubit = findAbove<CustomerGroupOpenCubit>(from);
    if (!cubit) co_return;
    auto *dialog = new CustomerGroupOpenEditNameDialog(cubit);
    auto shown = GlobalDialog::open<bool>(from, dialog, QStringLiteral("CustomerGroupOpenEditNameDialog"));
    co_await std::move(shown);
}

} // namespace palvik
