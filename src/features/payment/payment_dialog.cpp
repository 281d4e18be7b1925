// The payment dialog: its load, its frame, its header and the way the entry opens it.
#include "features/payment/payment_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/dialog/global_dialog_close_button_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_flow_cubit.h"
#include "features/payment/payment_session_repository.h"
#include "features/sale/start_unawaited.h"
#include "http/developer_log.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The frame's surface with rounded corners.
class FrameSurface final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, currentColorTheme().surface);
    }
};

bool settleOrSettlementInProgress(const PaymentData &data) {
    return data.settleState() == OrderSettleStateENUM::inProgress || data.isSettlementInProgress;
}

} // namespace

QList<SimpleTextSpanItem> paymentDialogTitleSpans(const PaymentFlowStack &steps, const PaymentData &data) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<SimpleTextSpanItem> spans;
    if (data.options.type == PaymentTypeENUM::prePayment)
        spans << SimpleRichTextX::semiBold(t.prePayment()) << SimpleRichTextX::normal(QStringLiteral("-"));
    else if (data.options.type == PaymentTypeENUM::prePaymentRefund)
        spans << SimpleRichTextX::semiBold(t.refundPrePayment()) << SimpleRichTextX::normal(QStringLiteral("-"));
    if (!steps.isEmpty()) spans << SimpleRichTextX::normal(paymentFlowStepTitle(steps.last(), data));
    return spans;
}

QString paymentDialogTitle(const PaymentFlowStack &steps, const PaymentData &data) {
    QStringList parts;
    for (const SimpleTextSpanItem &span : paymentDialogTitleSpans(steps, data))
        parts << span.text;
    return parts.join(u' ');
}

PaymentDialogHeader::PaymentDialogHeader(PaymentFlowCubit &flow, OrderPaymentCubit &payment, QWidget *dialog,
                                         QWidget *parent)
    : QWidget(parent), flow_(flow), payment_(payment), dialog_(dialog) {
    setFixedHeight(52);
    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::RichText);
    applyTextStyle(title_, currentTextTheme().titleLarge);
    close_ = new GlobalDialogCloseButtonWidget(std::nullopt, {}, this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8 + close_->sizeHint().width(), 0, 8, 0);
    row->addWidget(title_, 1);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    connect(close_, &QAbstractButton::clicked, this, &PaymentDialogHeader::onClosePressed);
    flow_.listen(this, [this](const PaymentFlowStack &, const PaymentFlowStack &) { refresh(); });
    payment_.listen(this, [this](const OrderPaymentState &, const OrderPaymentState &) { refresh(); });
    refresh();
}

void PaymentDialogHeader::refresh() {
    const PaymentData &data = flow_.session().data();
    RichTextBuilder builder;
    builder.spans = paymentDialogTitleSpans(flow_.state(), data);
    title_->setText(builder.html());
    developerLog(QStringLiteral("settle state %1, settlement in progress %2")
                     .arg(int(data.settleState()))
                     .arg(data.isSettlementInProgress),
                 QStringLiteral("PaymentDialogHeader"));
}

void PaymentDialogHeader::onClosePressed() {
    if (settleOrSettlementInProgress(flow_.session().data())) {
        startUnawaited(PaymentFlowViews::openCloseNotice(dialog_ ? dialog_.data() : this));
        return;
    }
    flow_.onClosePaymentFlow();
}

PaymentDialog::PaymentDialog(PaymentDialogOptions options, QString orderUid, QString storeUid,
                             Repositories &repositories, QWidget *parent)
    : QWidget(parent), options_(options), repositories_(repositories) {
    session_ = new PaymentSessionRepository(std::move(options), std::move(orderUid), std::move(storeUid),
                                            repositories.orderRepository(), repositories.receiptRepository(),
                                            repositories.customerRepository(),
                                            repositories.customerContactRepository(), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    grossProfitHold_ = new GlobalHoldShortcut(ShortcutsHelper::defined().showContributionMargin,
                                              [this](bool held) { payment_->onSetShowGrossProfit(held); }, this);
    payment_ = new OrderPaymentCubit(repositories.deliveryRepository(), repositories.stockRepository(), *session_, this);
    payment_->listen(this, [this](const OrderPaymentState &previous, const OrderPaymentState &state) {
        onState(previous, state);
    });
    onState(OrderPaymentState{}, payment_->state());
}

PaymentDialog::~PaymentDialog() {
    if (flow_) flow_->close();
    payment_->close();
}

void PaymentDialog::showContent(QWidget *content, bool loaded) {
    if (current_) current_->deleteLater();
    current_ = content;
    loaded_ = loaded;
    layout()->addWidget(content);
    if (Route *route = Route::of(this)) route->relayout();
    updateGeometry();
}

void PaymentDialog::onState(const OrderPaymentState &previous, const OrderPaymentState &state) {
    if (state.deleteSettlementState.isError() && !previous.deleteSettlementState.isError()) {
        const QString text = state.deleteSettlementState.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    if (current_ && previous.initState.status == state.initState.status) return;
    switch (state.initState.status) {
    case AsyncStatus::idle:
    case AsyncStatus::inProgress:
        showContent(new GlobalWorkingIndicatorWidget(50), false);
        break;
    case AsyncStatus::error: {
        GlobalErrorWidget *error = GlobalErrorWidget::retry(
            [this] { startUnawaited(payment_->onInit()); }, AppLocalizations::current().somethingWentWrong(),
            state.initState.error.value_or(QString()), false);
        showContent(error->asDialog(), false);
        focusFirstInside(error);
        break;
    }
    case AsyncStatus::complete:
        showContent(buildFrame(), true);
        break;
    }
}

QWidget *PaymentDialog::buildFrame() {
    // Made once the data is there, so that the flow's first decision sees it.
    if (!flow_) flow_ = new PaymentFlowCubit(options_, *session_, this);
    auto *frame = new FrameSurface;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new PaymentDialogHeader(*flow_, *payment_, this);
    column->addWidget(header_);
    column->addWidget(new GlobalHDividerWidget);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    flowView_ = new PaymentFlow(PaymentFlowViewContext{*flow_, *payment_, footerFocus_, this});
    connect(flowView_, &PaymentFlow::exited, this, [this](bool complete, bool deliver, bool keepOpen) {
        if (Route *route = Route::of(this)) route->pop(OrderPaymentModalResult{complete, deliver, keepOpen});
    });
    if (options_.settlement) {
        body->addWidget(flowView_, 1);
    } else {
        orderPanel_ = PaymentFlowViews::buildOrderPanel(*payment_);
        body->addWidget(orderPanel_, 1);
        body->addWidget(new GlobalVDividerWidget);
        body->addWidget(flowView_, 1);
    }
    column->addLayout(body, 1);
    overlay_ = new GlobalLoadingOverlayWidget(frame);
    return overlay_;
}

GlobalLoadingOverlayWidget *PaymentDialog::overlay() const { return overlay_; }

QRect PaymentDialog::placeIn(const QRect &area) const {
    if (!loaded_) {
        const QSize hint = sizeHint().boundedTo(area.size());
        return QRect(area.center() - QPoint(hint.width() / 2, hint.height() / 2), hint);
    }
    const int width = area.width() * (options_.settlement ? 40 : 80) / 100;
    const int height = area.height() * 80 / 100;
    return QRect(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height);
}

QCoro::Task<std::optional<OrderPaymentModalResult>> PaymentDialog::open(QWidget *from, PaymentDialogOptions options,
                                                                        QString orderUid, QString storeUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    co_return co_await open(from, std::move(options), std::move(orderUid), std::move(storeUid), scope->repositories());
}

QCoro::Task<std::optional<OrderPaymentModalResult>> PaymentDialog::open(QWidget *from, PaymentDialogOptions options,
                                                                        QString orderUid, QString storeUid,
                                                                        Repositories &repositories) {
    auto *dialog = new PaymentDialog(std::move(options), std::move(orderUid), std::move(storeUid), repositories);
    RouteOptions route;
    route.name = QStringLiteral("PaymentDialog");
    route.barrierDismissible = false;
    route.place = [dialog](const QRect &area, QWidget *) { return dialog->placeIn(area); };
    co_return co_await RouteHost::open<OrderPaymentModalResult>(from, dialog, std::move(route));
}

QCoro::Task<std::optional<OrderPaymentModalResult>> PaymentDialogOpenerImpl::open(QWidget *from,
                                                                                  PaymentDialogOptions options,
                                                                                  QString orderUid, QString storeUid) {
    co_return co_await PaymentDialog::open(from, std::move(options), std::move(orderUid), std::move(storeUid));
}

} // namespace palvik
