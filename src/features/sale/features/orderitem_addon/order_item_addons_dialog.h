// OrderItemAddonsDialog: the insurances, accessories and services offered for one order line,
// each group a sideways row of tiles; it answers the cashier's choice and adds nothing itself.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/sale/features/orderitem_addon/order_item_addons_cubit.h"

#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class GlobalButtonPrimary;
class GlobalWrapItem;

class OrderItemAddonsDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int confirmWidth = 280;

    // The cubit is the dialog's own from then on.
    explicit OrderItemAddonsDialog(OrderItemAddonsCubit *cubit, QWidget *parent = nullptr);

    // Needs an open order in the sale; none when dismissed.
    static QCoro::Task<std::optional<OrderItemAddonsDialogResult>> open(QWidget *from, OrderItem line);

    OrderItemAddonsCubit &cubit() const { return *cubit_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    // The tiles of each group shown, insurances first; empty groups are left out.
    QList<QList<GlobalWrapItem *>> groups() const { return groups_; }

private:
    enum class Group { insurance, accessory, service };
    void rebuild();
    void confirm();
    void makeConfirm(int count, bool focus);
    void moveFocus(int group, int index);
    QWidget *buildGroups(const OrderItemAddonsState &state);

    OrderItemAddonsCubit *cubit_;
    QVBoxLayout *content_ = nullptr;
    QHBoxLayout *confirmRow_ = nullptr;
    QPointer<QWidget> view_;
    GlobalButtonPrimary *confirm_ = nullptr;
    QList<QList<GlobalWrapItem *>> groups_;
    AsyncStatus shownStatus_ = AsyncStatus::idle;
};

} // namespace palvik
