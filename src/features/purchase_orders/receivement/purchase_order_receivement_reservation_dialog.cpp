// The receivement's reservation choice and the other reserved lines of a customer order.
#include "features/purchase_orders/receivement/purchase_order_receivement_reservation_dialog.h"

#include "core/keys/key_router.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/order_item_reservation_info.h"
#include "core/ui/rich_text_builder.h"
#include "features/orders/order_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

using Reservation = OrderItemReservation;
using Result = PurchaseOrderReceivementReservationDialogResult;

QVBoxLayout *tightColumn(QWidget *w, int spacing) {
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return col;
}

QString wholeUnits(qint64 hundredths) { return QString::number(hundredths / 100); }

// The ticks of the dialog and the rows that follow them.
class ReservationChoiceBody final : public QWidget {
public:
    ReservationChoiceBody(QList<Reservation> reservations, QList<Reservation> selected, qint64 quantity,
                          QMap<QString, Order> orders, int maxListHeight)
        : reservations_(std::move(reservations)), selected_(std::move(selected)), quantity_(quantity),
          orders_(std::move(orders)) {
        setObjectName(QStringLiteral("reservationChoice"));
        QVBoxLayout *col = tightColumn(this, 12);
        list_ = new QWidget;
        tightColumn(list_, 0);
        auto *scroll = new GlobalSingleChildScrollViewWidget(list_);
        scroll->setMaximumHeight(maxListHeight);
        col->addWidget(scroll);
        submit_ = GlobalButtonPrimary::submit([this] { submit(); }, {.expandWidth = true});
        submit_->setObjectName(QStringLiteral("reservationSubmit"));
        col->addWidget(submit_);
        buildRows(true);
        KeyRouter &keys = KeyRouter::instance();
        keys.bindAction(this, {Qt::Key_Return, Qt::ControlModifier}, [this] { submit(); }, {.includeRepeats = false});
        keys.bindAction(this, {Qt::Key_Enter, Qt::ControlModifier}, [this] { submit(); }, {.includeRepeats = false});
    }

private:
    qint64 totalSelected() const {
        qint64 total = 0;
        for (const Reservation &r : selected_) total += r.quantity;
        return total;
    }
    bool isSelected(const Reservation &r) const {
        return std::any_of(selected_.cbegin(), selected_.cend(),
                           [&](const Reservation &s) { return s.orderItemUid == r.orderItemUid; });
    }
    bool mayTick(const Reservation &r) const { return isSelected(r) || totalSelected() + r.quantity <= quantity_; }
    bool isValid() const { return totalSelected() <= quantity_ && quantity_ != 0; }

    void toggle(const Reservation &r) {
        if (isSelected(r)) {
            selected_.removeIf([&](const Reservation &s) { return s.orderItemUid == r.orderItemUid; });
        } else if (totalSelected() + r.quantity <= quantity_) {
            selected_ << r;
        } else {
            return;
        }
        buildRows(false);
    }

    void submit() {
        if (!isValid()) return;
        if (Route *route = Route::of(this)) route->pop(Result{selected_});
    }

    QWidget *makeRow(const Reservation &r, bool autofocus) {
        const AppLocalizations &t = AppLocalizations::current();
        const TextTheme text = currentTextTheme();
        const std::optional<Order> order =
            orders_.contains(r.orderUid) ? std::optional<Order>(orders_.value(r.orderUid)) : std::nullopt;
        const bool enabled = mayTick(r);
        auto *box = new GlobalCheckboxWidget({.onChanged = [this, r](bool) { toggle(r); },
                                              .value = isSelected(r),
                                              .disabled = !enabled});
        box->setFocusPolicy(Qt::NoFocus);
        box->setObjectName(QStringLiteral("reservationBox"));
        RichTextBuilder title{.style = text.bodyMedium, .maxLines = 2};
        title.spans << SimpleRichTextX::normal(t.order())
                    << SimpleRichTextX::bold(PurchaseOrderReceivementReservationDialog::rowLabel(reservations_, r))
                    << SimpleRichTextX::normal(u'\n' + t.quantityReserved() + u':')
                    << SimpleRichTextX::bold(wholeUnits(r.quantity));
        QLabel *titleLabel = title.build();
        titleLabel->setObjectName(QStringLiteral("reservationTitle"));
        QWidget *trailing = nullptr;
        if (order) {
            QPointer<ReservationChoiceBody> self(this);
            auto *show = new GlobalButtonText({.label = t.showOrderButton(), .onPressed = [self, o = *order] {
                                                   if (self)
                                                       onOpenOrderDetailsDialog(self, o, {.hideActions = true, .viewMode = true});
                                               }});
            show->setFocusPolicy(Qt::NoFocus);
            show->setObjectName(QStringLiteral("showOrder"));
            trailing = show;
        }
        auto *tile = new GlobalListTileWidget({.autofocus = autofocus,
                                               .disabled = !enabled,
                                               .leading = box,
                                               .trailing = trailing,
                                               .onTap = [this, r] { toggle(r); },
                                               .titleWidget = titleLabel,
                                               .subtitle = new AdditionalOrderInfoWidget(order, r.orderItemUid)});
        tile->setObjectName(r.orderItemUid);
        return tile;
    }

    // Rows are made anew after each tick; the focus stays on the row it was on.
    void buildRows(bool first) {
        int focusedIndex = -1;
        if (list_traversal_) {
            const QList<QWidget *> old = rows_;
            for (int i = 0; i < old.size(); ++i)
                if (QWidget *f = QApplication::focusWidget(); f && (f == old[i] || old[i]->isAncestorOf(f))) focusedIndex = i;
            list_->layout()->removeWidget(list_traversal_);
            list_traversal_->hide();
            list_traversal_->deleteLater();
        }
        rows_.clear();
        for (int i = 0; i < reservations_.size(); ++i) rows_ << makeRow(reservations_[i], first && i == 0);
        list_traversal_ = new GlobalKeyboardTraversalListWidget(
            rows_, {.gap = 4, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                    .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
        list_->layout()->addWidget(list_traversal_);
        submit_->setButtonDisabled(!isValid());
        if (focusedIndex >= 0 && focusedIndex < rows_.size()) rows_[focusedIndex]->setFocus(Qt::OtherFocusReason);
    }

    QList<Reservation> reservations_;
    QList<Reservation> selected_;
    qint64 quantity_;
    QMap<QString, Order> orders_;
    QWidget *list_ = nullptr;
    QPointer<QWidget> list_traversal_;
    QList<QWidget *> rows_;
    GlobalButtonPrimary *submit_ = nullptr;
};

} // namespace

QList<OrderItem> AdditionalOrderInfoWidget::otherReservedItems(const std::optional<Order> &order,
                                                               const QString &orderItemUid) {
    QList<OrderItem> out;
    if (!order) return out;
    for (const OrderItem &item : order->items)
        if (item.orderItemUid != orderItemUid && item.quantityReserved >= 1) out << item;
    return out;
}

AdditionalOrderInfoWidget::AdditionalOrderInfoWidget(const std::optional<Order> &order, const QString &orderItemUid,
                                                     QWidget *parent)
    : QWidget(parent) {
    QVBoxLayout *col = tightColumn(this, 0);
    const QList<OrderItem> items = otherReservedItems(order, orderItemUid);
    if (items.isEmpty()) {
        hide();
        return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    auto *inner = new QWidget;
    QVBoxLayout *lines = tightColumn(inner, 4);
    lines->addWidget(plainLabel(t.otherItemsOnOrder() + u':', text.bodySmall.withWeight(700)));
    for (const OrderItem &item : items) {
        QLabel *name = plainLabel(item.name, text.bodySmall.withWeight(700));
        name->setObjectName(QStringLiteral("otherItemName"));
        lines->addWidget(name);
        lines->addWidget(plainLabel(t.quantity() + QStringLiteral(": ") + wholeUnits(item.quantityReserved), text.bodySmall));
        const QList<SimpleTextSpanItem> spans = reservationInfoSpans(this, item);
        if (!spans.isEmpty()) lines->addWidget(new OrderItemReservationInfo(spans, text.bodySmall, true));
    }
    auto *box = new GlobalContentBoxWidget({.child = inner});
    box->setObjectName(QStringLiteral("otherItemsOnOrder"));
    col->addWidget(box);
}

QString PurchaseOrderReceivementReservationDialog::rowLabel(const QList<OrderItemReservation> &reservations,
                                                            const OrderItemReservation &reservation) {
    QList<OrderItemReservation> sameOrder;
    for (const OrderItemReservation &r : reservations)
        if (r.orderNumber == reservation.orderNumber) sameOrder << r;
    if (sameOrder.size() <= 1) return reservation.orderNumber;
    int position = 1;
    for (int i = 0; i < sameOrder.size(); ++i)
        if (sameOrder[i].orderItemUid == reservation.orderItemUid) {
            position = i + 1;
            break;
        }
    return reservation.orderNumber + QStringLiteral(" - ") + AppLocalizations::current().line() + u' ' +
           QString::number(position);
}

QCoro::Task<std::optional<PurchaseOrderReceivementReservationDialogResult>>
PurchaseOrderReceivementReservationDialog::open(QWidget *from, QList<OrderItemReservation> reservations,
                                                QList<OrderItemReservation> selectedReservations, qint64 quantity,
                                                QMap<QString, Order> orders, QString productName) {
    const QWidget *window = from ? from->window() : nullptr;
    const int maxListHeight = window ? std::max(200, window->height() * 6 / 10) : 500;
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().reservations() + u' ' + productName;
    args.width = width;
    args.child = new ReservationChoiceBody(std::move(reservations), std::move(selectedReservations), quantity,
                                           std::move(orders), maxListHeight);
    // Only a confirmed choice or Escape leaves it; a click beside it does not.
    Route *route = GlobalDialog::push(from, new GlobalDialog(std::move(args)), QString::fromLatin1(routeName), false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<PurchaseOrderReceivementReservationDialogResult>(route);
}

} // namespace palvik
