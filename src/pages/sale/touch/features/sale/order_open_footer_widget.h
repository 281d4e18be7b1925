// OrderOpenFooterWidget: the foot of the touch order panel: the totals with the gross profit
// while its button is held, and the order's buttons (delete, park or save and close, discount,
// more, payment, pre-payment and the featured payment methods). Every button of the order is
// disabled while lines are selected. featuredPaymentMethodRows lays the featured methods out.
#pragma once

#include "data/models/payment/order_payment_method.h"
#include "data/models/enums/sale_enums.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalButtonText;
class SaleCubit;
struct SaleState;

// list cut into consecutive rows of size; the last may hold fewer.
template <typename T>
QList<QList<T>> chunkList(const QList<T> &list, int size) {
    QList<QList<T>> rows;
    for (qsizetype i = 0; i < list.size(); i += size) rows << list.mid(i, size);
    return rows;
}

// Rows of two; an odd list of three or more first swaps its first and last method, so the first
// ends up alone in the last row.
QList<QList<OrderPaymentMethod>> featuredPaymentMethodRows(QList<OrderPaymentMethod> methods);

class OrderOpenFooterWidget : public QWidget {
    Q_OBJECT
public:
    explicit OrderOpenFooterWidget(SaleCubit &sale, QWidget *parent = nullptr);

    // The gross profit button; hidden while the order has no lines.
    GlobalButtonText *marginButton() const { return margin_; }
    // The gross profit chip, while shown.
    QWidget *grossProfit() const { return grossProfit_; }
    QLabel *totalLabel() const { return total_; }
    QLabel *paidLabel() const { return paid_; }
    QLabel *prePaidLabel() const { return prePaid_; }
    QLabel *remainingLabel() const { return remaining_; }
    // The buttons of the block, by their label ("Pay with A", "Delete", ...).
    QList<GlobalButtonBody *> buttons() const;
    GlobalButtonBody *button(const QString &label) const;
    // The featured buttons by row.
    QList<QList<GlobalButtonBody *>> featuredRows() const { return featuredRows_; }

private:
    // What the button block is built from; rebuilt only when it changes.
    struct Shown {
        bool open = false;
        bool selection = false;
        bool hasItems = false;
        bool refund = false;
        bool offer = false;
        OrderOrderStateENUM orderState = OrderOrderStateENUM::unknown;
        bool deleteAllowed = false;
        bool offerAllowed = false;
        bool confirmNotPark = false;
        bool parkWithDate = false;
        qsizetype receipts = 0;
        bool showFeatured = false;
        QList<OrderPaymentMethod> featured;
        QList<bool> featuredEnabled;
        bool prePaymentShown = false;
        bool prePaid = false;
        bool addPrePaymentEnabled = false;
        bool refundPrePaymentEnabled = false;
        bool operator==(const Shown &) const = default;
    };
    static Shown shownOf(const SaleState &state);
    void onState(const SaleState &state);
    void syncTotals(const SaleState &state);
    void rebuildButtons(const Shown &shown);
    QWidget *buildMainBlock(const Shown &shown);
    QWidget *buildPrePayment(const Shown &shown);
    QWidget *buildFeatured(const Shown &shown);

    QPointer<SaleCubit> sale_;
    GlobalButtonText *margin_ = nullptr;
    QWidget *grossProfitHost_ = nullptr;
    QPointer<QWidget> grossProfit_;
    std::optional<std::pair<qint64, qint64>> grossProfitShown_;
    QLabel *total_ = nullptr;
    QWidget *paidRow_ = nullptr;
    QLabel *paid_ = nullptr;
    QWidget *prePaidRows_ = nullptr;
    QLabel *prePaid_ = nullptr;
    QLabel *remaining_ = nullptr;
    QVBoxLayout *blockLayout_ = nullptr;
    QPointer<QWidget> block_;
    std::optional<Shown> shown_;
    QList<QList<GlobalButtonBody *>> featuredRows_;
};

} // namespace palvik
