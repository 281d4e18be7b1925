// The change-delivery dialog's from-warehouse.
#include "features/sale/change_delivery/fra_warehouse_dropdown_widget.h"

#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

FraWarehouseDropdownWidget::FraWarehouseDropdownWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent)
    : QWidget(parent), cubit_(&cubit), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    follow(cubit.state());
    cubit.listen(this, [this](const OrderItemChangeDeliveryState &,
                              const OrderItemChangeDeliveryState &current) { follow(current); });
}

void FraWarehouseDropdownWidget::clear() {
    // Taken out at once but deleted later: the drop-down may be inside its own change callback.
    for (QWidget *w : {static_cast<QWidget *>(dropDown_), static_cast<QWidget *>(locked_),
                       static_cast<QWidget *>(note_)}) {
        if (!w) continue;
        layout_->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    dropDown_ = nullptr;
    locked_ = nullptr;
    note_ = nullptr;
}

void FraWarehouseDropdownWidget::follow(const OrderItemChangeDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString tileKey = state.selectedTileKey().value_or(QStringLiteral("<none>"));
    if (state.isFraWarehouseLockedByTile()) {
        const OrderDeliveryTileSnapshot tile = state.selectedTileState();
        const std::optional<WarehouseInfo> info = tile ? tile->warehouseInfo() : std::nullopt;
        const QString name = info ? info->warehouseName : QString();
        const QString label = state.deliveryLabel(*state.selectedTileKey());
        const QString key = QStringLiteral("locked|") + tileKey + u'|' + name + u'|' + label;
        if (key == builtFor_) return;
        clear();
        builtFor_ = key;
        GlobalTextFieldArgs field;
        field.readOnly = true;
        field.initialValue = name;
        locked_ = new GlobalTextFieldWidget(std::move(field), this);
        note_ = new QLabel(t.changeDeliveryWarehouseChosenOnDelivery(label), this);
        note_->setTextFormat(Qt::PlainText);
        note_->setWordWrap(true);
        layout_->addWidget(locked_);
        layout_->addWidget(note_);
        return;
    }

    const QList<WarehouseAccess> offered = state.fraWarehouses();
    QStringList uids;
    for (const WarehouseAccess &w : offered)
        uids << w.warehouseUid;
    const bool forAll = state.orderItems.size() > 1;
    const QString key = uids.join(u',') + u'|' + tileKey + (forAll ? QStringLiteral("|all") : QString());
    // A warehouse chosen elsewhere (the selected delivery allows only one) shows as well.
    const std::optional<WarehouseAccess> shown = dropDown_ ? dropDown_->value() : std::nullopt;
    const QString shownUid = shown ? shown->warehouseUid : QString();
    if (key == builtFor_ && shownUid == state.warehouseUid) return;
    clear();
    builtFor_ = key;
    GlobalDropDownArgs<WarehouseAccess> a;
    a.items = offered;
    a.itemLabel = [](const WarehouseAccess &w) { return w.warehouseName; };
    a.initialValueSelector =
        selectWhere(&WarehouseAccess::warehouseUid,
                    state.warehouseUid.isEmpty() ? std::nullopt : std::optional(state.warehouseUid));
    if (forAll) a.label = t.changeDeliveryWarehouseForAll();
    a.searchHintText = t.orderLineSearchHintText();
    a.variant = DropdownVariant::outlined;
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    a.onChanged = [cubit](const std::optional<WarehouseAccess> &chosen) {
        // Clearing the choice changes nothing.
        if (cubit && chosen) cubit->onWarehouseChanged(chosen->warehouseUid);
    };
    dropDown_ = new GlobalDropDownButtonWidget<WarehouseAccess>(std::move(a), this);
    layout_->addWidget(dropDown_);
}

} // namespace palvik
