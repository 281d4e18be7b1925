// The change-reason dialog of an open RMA order.
#include "features/rma_orders/rma_order_open/rma_status_updated_options/rma_order_change_reason_dialog.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <algorithm>
#include <any>

namespace palvik {

namespace {

GlobalDialogArgs rmaReasonFrame() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().rmaOrderChangeReasonDialogTitle();
    args.canClose = true;
    args.child = new QWidget;
    return args;
}

} // namespace

RMAOrderChangeReasonDialog::RMAOrderChangeReasonDialog(RMAOrderOpenCubit *cubit, QWidget *parent)
    : GlobalDialog(rmaReasonFrame(), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrderOpenState &s = cubit_->state();
    selected_ = s.reason();
    if (s.data.data) reference_ = s.rmaOrder().reference;
    form_ = body();
    auto *layout = new QVBoxLayout(form_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QList<Reason> reasons = s.data.data ? s.data.value().reasons : QList<Reason>();
    std::stable_sort(reasons.begin(), reasons.end(), [](const Reason &a, const Reason &b) { return a.code < b.code; });
    ReasonDropdownArgs dropdown;
    dropdown.items = reasons;
    dropdown.reasonType = ReasonTypeENUM::rma;
    if (selected_) dropdown.selectedReasonCode = selected_->code;
    dropdown.isRequired = true;
    dropdown.autofocus = true;
    QPointer<RMAOrderChangeReasonDialog> self(this);
    dropdown.onChanged = [self](const std::optional<Reason> &reason) {
        if (self) self->onReasonChanged(reason);
    };
    auto *reasonField = new ReasonDropdownWidget(std::move(dropdown));
    reasonField->setObjectName(QStringLiteral("rmaReasonDropdown"));
    layout->addWidget(reasonField);
    referenceSlot_ = new QWidget;
    auto *slotLayout = new QVBoxLayout(referenceSlot_);
    slotLayout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(referenceSlot_);
    layout->addSpacing(20);
    submit_ = GlobalButtonPrimary::submit([self] { if (self) self->submit(); }, {.expandWidth = true, .disabled = !selected_},
                                          t.confirm());
    submit_->setObjectName(QStringLiteral("rmaReasonSubmit"));
    layout->addWidget(submit_);
    new GlobalFormShortcuts(form_, {.submit = [self] { if (self) self->submit(); }});
    rebuildReference();
    cubit_->listen(this, [this](const RMAOrderOpenState &previous, const RMAOrderOpenState &now) { onState(previous, now); });
}

RMAOrderChangeReasonDialog::~RMAOrderChangeReasonDialog() {
    if (overlayShown_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

void RMAOrderChangeReasonDialog::onReasonChanged(const std::optional<Reason> &reason) {
    selected_ = reason;
    reference_.clear();
    submit_->setButtonDisabled(!selected_);
    rebuildReference();
}

void RMAOrderChangeReasonDialog::rebuildReference() {
    if (referenceField_) {
        referenceField_->hide();
        referenceField_->deleteLater();
        referenceField_ = nullptr;
    }
    const bool shown = selected_ && selected_->requiresReference;
    referenceSlot_->setVisible(shown);
    if (!shown) return;
    QPointer<RMAOrderChangeReasonDialog> self(this);
    GlobalTextFieldArgs args;
    args.label = AppLocalizations::current().reference();
    args.initialValue = reference_;
    args.required = true;
    args.onChanged = [self](const QString &text) {
        if (self) self->reference_ = text;
    };
    referenceField_ = new GlobalTextFieldWidget(std::move(args));
    referenceField_->setObjectName(QStringLiteral("rmaReasonReference"));
    referenceSlot_->layout()->addWidget(referenceField_);
    if (Route *r = route()) r->relayout();
}

void RMAOrderChangeReasonDialog::submit() {
    if (!cubit_ || !selected_ || !cubit_->state().data.data) return;
    if (cubit_->state().updateReasonState.isInProgress()) return;
    if (!GlobalForm::validate(form_)) return;
    const QString reference = selected_->requiresReference ? reference_ : QString();
    cubit_->onUpdateReason(*selected_, reference);
}

void RMAOrderChangeReasonDialog::onState(const RMAOrderOpenState &previous, const RMAOrderOpenState &now) {
    if (previous.updateReasonState == now.updateReasonState) return;
    const bool busy = now.updateReasonState.isInProgress();
    if (busy != overlayShown_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
            overlayShown_ = busy;
            busy ? overlay->show() : overlay->hide();
        }
    if (now.updateReasonState.isError()) {
        const std::optional<QString> &error = now.updateReasonState.error;
        GlobalBanner::showErrorBanner(error && !error->isEmpty() ? *error
                                                                 : AppLocalizations::current().somethingWentWrong());
    } else if (now.updateReasonState.isComplete()) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().rmaOrderDialogReasonUpdatedSuccessBannerText());
        if (Route *r = route())
            if (r->isPending()) r->pop(std::any(true));
    }
}

QCoro::Task<> RMAOrderChangeReasonDialog::open(QWidget *from, RMAOrderOpenCubit *cubit) {
    if (!cubit || !cubit->state().data.data) co_return;
    auto *dialog = new RMAOrderChangeReasonDialog(cubit);
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
