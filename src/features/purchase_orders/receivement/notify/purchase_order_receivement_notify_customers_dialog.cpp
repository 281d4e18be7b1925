// The notify-customers dialog, the SMS template preview, and filling and marking the template.
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/notifications/notification_services.h"
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace palvik {

namespace {

struct Placeholder {
    const char *key;
    QString (*previewText)();
};

QString bracketed(const QString &label) { return u'(' + label.toUpper() + u')'; }

// In this order: the pattern lists them so.
const Placeholder kPlaceholders[] = {
    {"OrderNumber", [] { return bracketed(AppLocalizations::current().orderNumber()); }},
    {"StoreName", [] { return bracketed(AppLocalizations::current().store()); }},
    {"ReceivementConfirmedETA", [] { return bracketed(AppLocalizations::current().deliveryDate()); }},
};

QString placeholderText(const char *key) { return QStringLiteral("{{.") + QLatin1String(key) + QStringLiteral("}}"); }

} // namespace

namespace PurchaseOrderSmsTemplate {

QList<SimpleTextSpanItem> parseTemplateRichText(const QString &smsTemplate) {
    QStringList keys;
    for (const Placeholder &p : kPlaceholders) keys << QLatin1String(p.key);
    static const QRegularExpression pattern(QStringLiteral("\\{\\{\\.(") + keys.join(u'|') + QStringLiteral(")\\}\\}"));
    QList<SimpleTextSpanItem> spans;
    qsizetype at = 0;
    for (auto it = pattern.globalMatch(smsTemplate); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > at) spans << SimpleRichTextX::normal(smsTemplate.mid(at, m.capturedStart() - at));
        QString preview;
        for (const Placeholder &p : kPlaceholders)
            if (m.captured(1) == QLatin1String(p.key)) preview = p.previewText();
        spans << SimpleRichTextX::bold(preview);
        at = m.capturedEnd();
    }
    if (at < smsTemplate.size()) spans << SimpleRichTextX::normal(smsTemplate.mid(at));
    return spans;
}

QString parseTemplateString(const QString &smsTemplate, const QString &eta, const QString &orderNumber,
                            const QString &storeName) {
    QString out = smsTemplate;
    out.replace(placeholderText("OrderNumber"), orderNumber);
    out.replace(placeholderText("StoreName"), storeName);
    out.replace(placeholderText("ReceivementConfirmedETA"), eta);
    return out;
}

} // namespace PurchaseOrderSmsTemplate

namespace {

using NotifyCubit = PurchaseOrderReceivementNotifyCustomersCubit;
using NotifyState = PurchaseOrderReceivementNotifyCustomersState;

QVBoxLayout *column(QWidget *w, int spacing) {
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}

void popRoute(QWidget *w, std::any value = {}) {
    if (Route *route = Route::of(w)) route->pop(std::move(value));
}

// The body of the notify dialog: follows the holder's loading, ticks and sending.
class NotifyCustomersBody final : public QWidget {
public:
    NotifyCustomersBody(NotifyCubit *cubit, int maxListHeight) : cubit_(cubit), maxListHeight_(maxListHeight) {
        setObjectName(QStringLiteral("notifyCustomersBody"));
        column(this, 12);
        build();
        cubit_->listen(this, [this](const NotifyState &previous, const NotifyState &state) {
            if (previous.initStatus != state.initStatus)
                build();
            else
                refresh();
            onSendStatus(previous, state);
        });
        const auto submitIfSelected = [this] {
            if (!cubit_->state().hasSelectedOrders()) return KeyResult::ignored;
            submit();
            return KeyResult::handled;
        };
        KeyRouter::instance().bind(this, {Qt::Key_Return, Qt::ControlModifier}, submitIfSelected, {.includeRepeats = false});
        KeyRouter::instance().bind(this, {Qt::Key_Enter, Qt::ControlModifier}, submitIfSelected, {.includeRepeats = false});
    }

private:
    struct Row {
        QString orderUid;
        GlobalCheckboxWidget *box = nullptr;
        QWidget *notified = nullptr;
    };

    void clear() {
        while (QLayoutItem *item = layout()->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        rows_.clear();
        notify_ = nullptr;
    }

    QWidget *closeButton(bool primary) {
        const AppLocalizations &t = AppLocalizations::current();
        const auto close = [this] { popRoute(this); };
        QWidget *b = primary ? static_cast<QWidget *>(new GlobalButtonPrimary(
                                   {.label = t.close(), .onPressed = close, .autofocus = true, .expandWidth = true}))
                             : GlobalButtonSecondary::closeOrDismiss(t.close(), close, {.expandWidth = true});
        b->setObjectName(QStringLiteral("notifyCustomersClose"));
        return b;
    }

    void build() {
        clear();
        const NotifyState &s = cubit_->state();
        const AppLocalizations &t = AppLocalizations::current();
        const TextTheme text = currentTextTheme();
        auto *col = static_cast<QVBoxLayout *>(layout());
        if (s.initStatus.isIdle() || s.initStatus.isInProgress()) {
            col->addWidget(new GlobalWorkingIndicatorWidget(40), 0, Qt::AlignCenter);
            return;
        }
        if (s.initStatus.isError() || s.orderNotificationItems.empty()) {
            const QString message = s.initStatus.isError() ? s.initStatus.error.value_or(t.somethingWentWrong())
                                                           : t.noMobileNumbersFoundForConnectedReservations();
            QLabel *label = plainLabel(message, text.bodyMedium);
            label->setObjectName(QStringLiteral("notifyCustomersMessage"));
            label->setWordWrap(true);
            col->addWidget(label);
            col->addWidget(closeButton(true));
            return;
        }
        QList<QWidget *> tiles;
        int index = 0;
        for (const OrderNotificationItem &item : s.orderNotificationItems) {
            const QString uid = item.order.orderUid;
            const auto toggle = [this, uid] { cubit_->onToggleOrderSelection(uid); };
            auto *box = new GlobalCheckboxWidget({.onChanged = [toggle](bool) { toggle(); },
                                                  .value = s.selectedOrderUids.contains(uid)});
            box->setFocusPolicy(Qt::NoFocus);
            auto *notified = iconLabel(Icons::checkCircle, 24, currentColorTheme().green);
            notified->setObjectName(QStringLiteral("notified"));
            notified->setVisible(item.isNotified);
            QLabel *subtitle = plainLabel(t.mobile() + QStringLiteral(": ") + item.notificationInfo.mobile + u'\n' +
                                              s.getProductDetailsForOrder(item),
                                          text.bodySmall);
            subtitle->setObjectName(QStringLiteral("productDetails"));
            auto *tile = new GlobalListTileWidget(
                {.autofocus = index == 0,
                 .leading = box,
                 .trailing = notified,
                 .onTap = toggle,
                 .title = t.order() + QStringLiteral(" #") + item.order.orderNumber + QStringLiteral(" - ") +
                          item.order.customerAddress.displayName,
                 .subtitle = subtitle});
            tile->setObjectName(uid);
            tiles << tile;
            rows_ << Row{uid, box, notified};
            ++index;
        }
        auto *list = new GlobalKeyboardTraversalListWidget(
            tiles, {.gap = 4, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                    .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
        auto *scroll = new GlobalSingleChildScrollViewWidget(list);
        scroll->setMaximumHeight(maxListHeight_);
        col->addWidget(scroll);
        notify_ = new GlobalButtonPrimary({.label = notifyLabel(s),
                                           .onPressed = [this] { submit(); },
                                           .expandWidth = true,
                                           .disabled = !s.hasSelectedOrders()});
        notify_->setObjectName(QStringLiteral("notifyCustomersSubmit"));
        col->addWidget(notify_);
        col->addWidget(closeButton(false));
    }

    static QString notifyLabel(const NotifyState &s) {
        const QString label = AppLocalizations::current().orderHandlingNotifyCustomerButton();
        return s.hasSelectedOrders() ? label + QStringLiteral(" (") + QString::number(s.selectedOrderUids.size()) + u')'
                                     : label;
    }

    void refresh() {
        const NotifyState &s = cubit_->state();
        for (const Row &row : rows_) {
            row.box->setValue(s.selectedOrderUids.contains(row.orderUid));
            bool notified = false;
            for (const OrderNotificationItem &item : s.orderNotificationItems)
                if (item.order.orderUid == row.orderUid) notified = item.isNotified;
            row.notified->setVisible(notified);
        }
        if (notify_) {
            notify_->setLabel(notifyLabel(s));
            notify_->setButtonDisabled(!s.hasSelectedOrders());
        }
    }

    void onSendStatus(const NotifyState &previous, const NotifyState &state) {
        if (previous.sendNotificationStatus == state.sendNotificationStatus) return;
        const AsyncState<> &status = state.sendNotificationStatus;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
        const AppLocalizations &t = AppLocalizations::current();
        if (status.isInProgress()) {
            if (overlay) overlay->show();
        } else if (status.isComplete()) {
            if (overlay) overlay->hide();
            GlobalBanner::showSuccessBanner(t.smsSentSuccessfully());
        } else if (status.isError()) {
            if (overlay) overlay->hide();
            GlobalBanner::showErrorBanner(status.error.value_or(t.somethingWentWrong()));
        }
    }

    void submit() {
        const NotifyState &s = cubit_->state();
        if (!s.hasSelectedOrders() || busy_) return;
        if (s.hasSingleOrderSelected())
            sendCustomMessage();
        else
            notifyCustomers();
    }

    QCoro::Task<> notifyCustomers() {
        QPointer<NotifyCustomersBody> self(this);
        busy_ = true;
        const NotifyState s = cubit_->state();
        const QList<SimpleTextSpanItem> spans = s.smsTemplate && !s.smsTemplate->isEmpty()
                                                    ? PurchaseOrderSmsTemplate::parseTemplateRichText(*s.smsTemplate)
                                                    : QList<SimpleTextSpanItem>{};
        const std::optional<bool> answer =
            co_await PurchaseOrderReceivementTemplatePreviewDialog::open(this, int(s.selectedOrderUids.size()), spans);
        if (!self) co_return;
        busy_ = false;
        if (answer == true) co_await cubit_->sendNotifications();
    }

    QCoro::Task<> sendCustomMessage() {
        QPointer<NotifyCustomersBody> self(this);
        const NotifyState s = cubit_->state();
        const std::vector<OrderNotificationItem> selected = s.selectedOrders();
        if (selected.size() != 1) co_return;
        const OrderNotificationItem item = selected.front();
        QString message = s.smsTemplate.value_or(QString());
        if (!message.isEmpty())
            message = PurchaseOrderSmsTemplate::parseTemplateString(
                message, DateTimeX::toUserFacedTime(s.receivement.expectedArrival, true), item.order.orderNumber,
                item.order.storeName);
        CreateSmsNotificationArgs args;
        args.orderUid = item.order.orderUid;
        args.customerUid = item.notificationInfo.customerUid
                               ? item.notificationInfo.customerUid
                               : (item.order.customerUid.isEmpty() ? std::nullopt : std::optional(item.order.customerUid));
        args.recipientMobileNumber = item.notificationInfo.mobile;
        args.recipientName = item.order.customerAddress.displayName;
        args.initialMessage = message;
        args.purchaseOrderUid = s.purchaseOrder.purchaseOrderUid;
        args.receivementUid = s.receivement.receivementUid;
        busy_ = true;
        const bool sent = co_await NotificationServices::current()->openCreateSmsNotificationDialog(this, std::move(args));
        if (!self) co_return;
        busy_ = false;
        if (sent) cubit_->markOrderAsNotified(item.order.orderUid);
    }

    NotifyCubit *cubit_;
    int maxListHeight_;
    QList<Row> rows_;
    GlobalButtonPrimary *notify_ = nullptr;
    // A preview or send-SMS dialog of this one is open.
    bool busy_ = false;
};

int sixtyPercentOf(QWidget *from) {
    const QWidget *window = from ? from->window() : nullptr;
    return window ? std::max(200, window->height() * 6 / 10) : 500;
}

} // namespace

QCoro::Task<> PurchaseOrderReceivementNotifyCustomersDialog::open(QWidget *from, PurchaseOrder purchaseOrder,
                                                                  Receivement receivement) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto *cubit = new NotifyCubit(r.notificationRepository(), r.orderRepository(), std::move(purchaseOrder),
                                  std::move(receivement), r.templateRepository());
    auto *body = new NotifyCustomersBody(cubit, sixtyPercentOf(from));
    cubit->setParent(body);
    QObject::connect(body, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().sendSms();
    args.width = 600;
    args.child = body;
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)), QString::fromLatin1(routeName));
}

QCoro::Task<std::optional<bool>> PurchaseOrderReceivementTemplatePreviewDialog::open(QWidget *from, int count,
                                                                                   QList<SimpleTextSpanItem> spans) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    auto *body = new QWidget;
    QVBoxLayout *col = column(body, 12);
    QLabel *countLabel = plainLabel(t.notifyCustomersCount(count), text.bodyMedium.withWeight(700));
    countLabel->setObjectName(QStringLiteral("previewCount"));
    col->addWidget(countLabel);
    QLabel *preview = nullptr;
    if (spans.isEmpty()) {
        preview = plainLabel(t.smsTemplateNotAvailable(), text.bodyMedium);
    } else {
        preview = RichTextBuilder{.spans = spans, .style = text.bodyMedium, .addSpaces = false}.build();
    }
    preview->setObjectName(QStringLiteral("previewText"));
    preview->setWordWrap(true);
    col->addWidget(new GlobalContentBoxWidget({.child = preview}));
    QPointer<QWidget> bodyRef(body);
    auto *cancel = new GlobalButtonSecondary({.label = t.cancel(),
                                              .onPressed = [bodyRef] { if (bodyRef) popRoute(bodyRef, false); },
                                              .expandWidth = true});
    cancel->setObjectName(QStringLiteral("previewCancel"));
    auto *send = new GlobalButtonPrimary({.label = t.send(),
                                          .onPressed = [bodyRef] { if (bodyRef) popRoute(bodyRef, true); },
                                          .autofocus = true,
                                          .expandWidth = true});
    send->setObjectName(QStringLiteral("previewSend"));
    col->addWidget(new GlobalKeyboardTraversalListWidget(
        {cancel, send}, {.gap = 8, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                         .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch}));
    GlobalDialogArgs args;
    args.title = t.sms();
    args.width = 500;
    args.child = body;
    co_return co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)), QString::fromLatin1(routeName));
}

} // namespace palvik
