// ProductPackageSlotsView: the slots of one package with a row per component, and the Add
// button when the view is given an add action (the confirmation dialog; the product
// information's tab shows it without).
#pragma once

#include "data/models/product_package/product_package_slot.h"

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalButtonPrimary;
class GlobalListItem;

class ProductPackageSlotsView : public QWidget {
    Q_OBJECT
public:
    ProductPackageSlotsView(QList<ProductPackageSlot> slots, bool focusFirst, std::function<void()> onAdd,
                            QWidget *parent = nullptr);

    GlobalButtonPrimary *addButton() const { return add_; }
    // Every component row, slot by slot.
    const QList<GlobalListItem *> &componentRows() const { return rows_; }

    // "2x" for 200, "1.5x" for 150.
    static QString quantityChipText(qint64 quantity);

private:
    GlobalButtonPrimary *add_ = nullptr;
    QList<GlobalListItem *> rows_;
};

} // namespace palvik
