// The RMA order dialog: its route, its holder, the choice of view and the answers to the holder's
// order-level results.
#include "features/rma_orders/rma_order_open/rma_order_open_dialog.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "data/models/enums/products_enum_operations.h"
#include "data/repository/repositories.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/rma_orders/rma_order_open/rma_order_continue_dialog.h"
#include "features/rma_orders/rma_order_open/rma_order_open_dialog_body_widget.h"
#include "features/rma_orders/rma_order_open/rma_status_updated_options/rma_status_updated_options_dialog.h"
#include "features/rma_orders/rma_order_services.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

using RmaState = RMAOrderOpenState;
using RmaStatus = RMAOrderStatusResponseENUM;

QString rmaErrorText(const std::optional<QString> &error) {
    return error && !error->isEmpty() ? *error : AppLocalizations::current().somethingWentWrong();
}

GlobalDialogArgs rmaFrameArgs(QWidget *header, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = header;
    args.fullWidth = true;
    args.expanded = true;
    args.canClose = true;
    args.contentPadding = QMargins(20, 20, 20, 20);
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

class RmaOrderServicesImpl final : public RmaOrderServices {
public:
    QCoro::Task<> openRmaOrderDialog(QWidget *from, QString rmaOrderUid) override {
        co_await RmaOrderOpenDialog::open(from, std::move(rmaOrderUid));
    }
};

} // namespace

RmaOrderOpenDialog::RmaOrderOpenDialog(RMAOrderOpenCubit *cubit, WarehouseRepository &warehouses, QWidget *parent)
    : GlobalDialog(rmaFrameArgs(new RMAOrderDialogHeaderWidget(cubit), [this] { startUnawaited(onClose(), this); }),
                   parent),
      cubit_(cubit), warehouses_(warehouses) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    slot_ = body();
    auto *layout = new QVBoxLayout(slot_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cubit_->listen(this, [this](const RmaState &previous, const RmaState &state) { onState(previous, state); });
    rebuild();
}

RmaOrderOpenDialog::~RmaOrderOpenDialog() {
    if (overlayShown_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
    cubit_->close();
}

void RmaOrderOpenDialog::rebuild() {
    const RmaState &s = cubit_->state();
    // Once shown, the body stays: later states only change what it shows.
    const View view = shownOnce_ || s.data.isComplete() ? View::body : s.data.isError() ? View::error : View::loading;
    if (content_ && view == view_) return;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    view_ = view;
    QWidget *content = nullptr;
    if (view == View::loading) {
        auto *indicator = new GlobalWorkingIndicatorWidget(50);
        indicator->setObjectName(QStringLiteral("rmaOrderLoadingIndicator"));
        indicator->setFocusPolicy(Qt::StrongFocus);
        content = indicator;
    } else if (view == View::error) {
        QPointer<RMAOrderOpenCubit> cubit(cubit_);
        content = GlobalErrorWidget::retry(
            [cubit] {
                if (cubit) cubit->onInit();
            },
            AppLocalizations::current().somethingWentWrong());
        content->setObjectName(QStringLiteral("rmaOrderError"));
    } else {
        shownOnce_ = true;
        content = new RMAOrderOpenDialogBodyWidget(
            cubit_, warehouses_, [this] { startUnawaited(onClose(), this); },
            [this] { startUnawaited(onContinue(), this); });
    }
    content_ = content;
    slot_->layout()->addWidget(content);
    content->show();
    if (view == View::loading) content->setFocus(Qt::OtherFocusReason);
    else if (view == View::error) focusFirstInside(content);
    else if (auto *body = qobject_cast<RMAOrderOpenDialogBodyWidget *>(content)) {
        // Once the route has placed and shown the body.
        QPointer<RMAOrderOpenDialogBodyWidget> shown(body);
        QMetaObject::invokeMethod(
            this, [shown] { if (shown) shown->focusMainAction(); }, Qt::QueuedConnection);
    }
    if (Route *r = route()) r->relayout();
}

void RmaOrderOpenDialog::applyOverlay(const RmaState &s) {
    const bool busy = s.updateRMAOrderStatusState.isInProgress() || s.printRMAOrderState.isInProgress() ||
                      s.downloadRMAOrderState.isInProgress() || s.finalizeRMAOrderState.isInProgress() ||
                      s.deleteRMAOrderState.isInProgress() || s.updateNoteState.isInProgress() ||
                      s.updateOurReferenceState.isInProgress() || s.updateSupplierReferenceState.isInProgress();
    if (busy == overlayShown_) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (!overlay) return;
    overlayShown_ = busy;
    busy ? overlay->show() : overlay->hide();
}

void RmaOrderOpenDialog::onState(const RmaState &previous, const RmaState &s) {
    rebuild();
    if (view_ != View::body || closing_) return;
    // A note edited in its box shows neither overlay nor banner: only the add-note path does.
    const bool noteFromButton = previous.data.data && previous.rmaOrder().note.isEmpty();
    RmaState shown = s;
    if (!noteFromButton) shown.updateNoteState = {};
    applyOverlay(shown);
    const AppLocalizations &t = AppLocalizations::current();
    const QString number = s.data.data ? s.rmaOrder().rmaNumber : QString();
    const auto outcome = [&](const auto &before, const auto &now, const std::function<void()> &onComplete) {
        if (before == now) return;
        if (now.isError()) GlobalBanner::showErrorBanner(rmaErrorText(now.error));
        else if (now.isComplete() && onComplete) onComplete();
    };
    outcome(previous.updateNoteState, shown.updateNoteState,
            [&] { GlobalBanner::showSuccessBanner(t.noteWasUpdatedSuccessLabel()); });
    outcome(previous.updateOurReferenceState, s.updateOurReferenceState,
            [&] { GlobalBanner::showSuccessBanner(t.ourReferenceUpdatedSuccessLabelText()); });
    outcome(previous.updateSupplierReferenceState, s.updateSupplierReferenceState,
            [&] { GlobalBanner::showSuccessBanner(t.rmaOrderSupplierReferenceUpdateSuccessLabel()); });
    outcome(previous.downloadRMAOrderState, s.downloadRMAOrderState, [&] {
        GlobalBanner::showSuccessBanner(t.fileWasDownloaded(s.downloadRMAOrderState.data.value_or(QString())));
    });
    outcome(previous.printRMAOrderState, s.printRMAOrderState, [&] {
        if (!s.printRMAOrderState.data) return;
        const QByteArray pdf = QByteArray::fromBase64(s.printRMAOrderState.data->content.toLatin1());
        startUnawaited(print(pdf, number), this);
    });
    outcome(previous.finalizeRMAOrderState, s.finalizeRMAOrderState, nullptr);
    outcome(previous.updateRMAOrderStatusState, s.updateRMAOrderStatusState, [&] {
        const RmaStatus status = s.data.data ? s.rmaOrder().status : RmaStatus::unknown;
        GlobalBanner::showSuccessBanner(
            t.rmaOrderStatusUpdatedSuccessBannerText(QStringLiteral("\"") + label(status) + QStringLiteral("\"")));
        followUp_ = true;
        startUnawaited(afterStatusStep(), this);
    });
    outcome(previous.deleteRMAOrderState, s.deleteRMAOrderState, [&] {
        GlobalBanner::showSuccessBanner(t.rmaOrderDeletedSuccessBannerText());
        closing_ = true;
        closeDialog();
    });
}

QCoro::Task<> RmaOrderOpenDialog::print(QByteArray pdf, QString rmaNumber) {
    QPointer<RmaOrderOpenDialog> self(this);
    const QString job = AppLocalizations::current().rmaOrder() + QStringLiteral(" ") + rmaNumber;
    bool printed = false;
    try {
        printed = co_await PdfPrintService::current().printPdf(this, pdf, job);
    } catch (const std::exception &) {
        if (self) GlobalBanner::showErrorBanner(exceptionMessage(std::current_exception()));
        co_return;
    }
    if (self && printed) GlobalBanner::showSuccessBanner(AppLocalizations::current().rmaOrderPrintSuccessBannerText(rmaNumber));
}

QCoro::Task<> RmaOrderOpenDialog::afterStatusStep() {
    QPointer<RmaOrderOpenDialog> self(this);
    co_await openRMAStatusUpdatedToWaitingForApprovalDialog(this, cubit_);
    if (self) closeDialog();
}

QCoro::Task<> RmaOrderOpenDialog::onClose() {
    QPointer<RmaOrderOpenDialog> self(this);
    if (closing_ || followUp_) co_return;
    if (view_ != View::body || !cubit_->state().data.data) {
        closeDialog();
        co_return;
    }
    const QString number = cubit_->state().rmaOrder().rmaNumber;
    GlobalConfirmDialogOpenArgs args;
    args.title = AppLocalizations::current().rmaOrder();
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::saveAndClose, args);
    if (!self || yes != true || closing_ || followUp_) co_return;
    GlobalBanner::showSuccessBanner(AppLocalizations::current().rmaOrderSavedSuccessBannerText(number));
    closeDialog();
}

QCoro::Task<> RmaOrderOpenDialog::onContinue() {
    QPointer<RmaOrderOpenDialog> self(this);
    if (closing_ || followUp_ || !cubit_->state().canContinue()) co_return;
    const QString uid = cubit_->state().rmaOrder().rmaOrderUid;
    const RmaStatus status = cubit_->state().rmaOrder().status;
    const std::optional<RMAOrderContinueActionENUM> action = co_await RMAOrderConinueDialog::open(this, status);
    // The order may have moved on meanwhile; the choice was made for the status shown.
    if (!self || !action || closing_ || followUp_ || !cubit_->state().data.data || cubit_->state().rmaOrder().rmaOrderUid != uid ||
        cubit_->state().rmaOrder().status != status)
        co_return;
    switch (*action) {
    case RMAOrderContinueActionENUM::close: closeDialog(); break;
    case RMAOrderContinueActionENUM::sendForApproval:
        co_await cubit_->onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM::waitingForApproval);
        break;
    case RMAOrderContinueActionENUM::sendToSupplier:
        co_await cubit_->onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM::sentToSupplier);
        break;
    case RMAOrderContinueActionENUM::setAsDeclined:
        co_await cubit_->onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM::declinedBySupplier);
        break;
    case RMAOrderContinueActionENUM::adjustStock: co_await cubit_->onFinalizeRMAOrder(); break;
    case RMAOrderContinueActionENUM::setAsComplete:
        co_await cubit_->onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM::complete);
        break;
    }
}

void RmaOrderOpenDialog::closeDialog() {
    closing_ = true;
    Route *r = route();
    if (!r || !r->isPending()) return;
    r->pop(std::any(true));
}

QCoro::Task<> RmaOrderOpenDialog::open(QWidget *from, QString rmaOrderUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto *cubit = new RMAOrderOpenCubit(r.reasonsRepository(), std::move(rmaOrderUid), r.rmaOrderRepository(),
                                        r.storeRepository(), r.supplierRepository());
    auto *dialog = new RmaOrderOpenDialog(cubit, r.warehouseRepository());
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void registerRmaOrderViews() {
    static RmaOrderServicesImpl services;
    if (!RmaOrderServices::current()) RmaOrderServices::install(&services);
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(RmaOrderOpenDialog::routeName),
                                               [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
                                                   QString uid = args.value(QStringLiteral("rmaOrderUid")).toString();
                                                   co_await RmaOrderOpenDialog::open(from, std::move(uid));
                                               });
}

} // namespace palvik
