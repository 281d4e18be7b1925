// The customer group creation dialog.
#include "features/customer_groups/customer_group_create_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/customer_groups/customer_group_create_cubit.h"
#include "features/customer_groups/customer_group_widgets.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs createGroupFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().createCustomerGroup();
    frame.child = new QWidget;
    return frame;
}

} // namespace

CustomerGroupCreateDialog::CustomerGroupCreateDialog(CustomerGroupRepository &repository, QWidget *parent)
    : GlobalDialog(createGroupFrame(), parent), cubit_(new CustomerGroupCreateCubit(repository, this)), overlay_(this) {
    setObjectName(QString::fromLatin1(routeName));
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const CustomerGroupCreateState &previous, const CustomerGroupCreateState &s) {
        onState(previous, s);
    });
    rebuildBody(cubit_->state());
}

CustomerGroupCreateDialog::~CustomerGroupCreateDialog() { cubit_->close(); }

void CustomerGroupCreateDialog::rebuildBody(const CustomerGroupCreateState &s) {
    const int look = s.initState.isComplete() ? 2 : s.initState.isError() ? 1 : 0;
    if (look == 2 && confirm_) {
        confirm_->setButtonDisabled(!s.canSubmit());
        if (note_) note_->setVisible(s.hasExistingCustomerGroupWithSameName());
    }
    if (bodyLook_ == look) return;
    bodyLook_ = look;
    if (content_) content_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QPointer<CustomerGroupCreateCubit> c = cubit_;
    if (look == 1) {
        layout->addWidget(GlobalErrorWidget::retry(
            [c] {
                if (c) c->onInit();
            },
            t.somethingWentWrong(), s.initState.error, false));
    } else if (look == 0) {
        layout->addWidget(new GlobalWorkingIndicatorWidget(), 0, Qt::AlignCenter);
    } else {
        CustomerGroupNameField name = customerGroupNameField(
            s.formData.name,
            [c](const QString &text) {
                if (c) c->onNameChanged(text);
            },
            [this] { submit(); });
        name_ = name.field;
        name_->setObjectName(QStringLiteral("customerGroupCreateName"));
        note_ = name.sameNameNote;
        note_->setObjectName(QStringLiteral("customerGroupCreateSameNameNote"));
        note_->setVisible(s.hasExistingCustomerGroupWithSameName());
        layout->addWidget(name.box);
        GlobalButtonArgs wide;
        wide.expandWidth = true;
        wide.disabled = !s.canSubmit();
        confirm_ = GlobalButtonPrimary::submit([this] { submit(); }, wide);
        confirm_->setObjectName(QStringLiteral("customerGroupCreateConfirm"));
        layout->addWidget(confirm_);
    }
    content_ = content;
    column_->addWidget(content);
}

void CustomerGroupCreateDialog::onState(const CustomerGroupCreateState &previous, const CustomerGroupCreateState &s) {
    rebuildBody(s);
    const AsyncState<CustomerGroup> &was = previous.createCustomerGroupState, &now = s.createCustomerGroupState;
    overlay_.set(now.isInProgress());
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    if (now.isComplete() && !was.isComplete() && now.data) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().customerGroupCreatedSuccessBannerText());
        if (Route *r = route()) r->pop(*now.data);
    }
}

void CustomerGroupCreateDialog::submit() {
    const CustomerGroupCreateState &s = cubit_->state();
    if (!s.initState.isComplete() || !s.canSubmit() || s.createCustomerGroupState.isInProgress() || !content_) return;
    if (!GlobalForm::validate(content_)) return;
    cubit_->onCreateCustomerGroup();
}

QCoro::Task<std::optional<CustomerGroup>> CustomerGroupCreateDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new CustomerGroupCreateDialog(scope->repositories().customerGroupRepository());
    auto shown = GlobalDialog::open<CustomerGroup>(from, dialog, QString::fromLatin1(routeName));
    co_return co_await std::move(shown);
}

} // namespace palvik
