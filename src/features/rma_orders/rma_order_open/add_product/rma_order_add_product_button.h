// RMAOrderAddProductButton: "Add products" of an open RMA order, with its search and scan entries.
// The search lists the store's products (variants too) with the order's quantity of each, offers
// "Only from <supplier>", and adds from a row; a configurable product first asks for its variant,
// and a product already on the order asks whether its line is edited or a new one added.
#pragma once

#include "data/models/product/store_product.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class GlobalButtonOptions;
class RMAOrderOpenCubit;

class RMAOrderAddProductButton final : public QWidget {
    Q_OBJECT
public:
    // The button takes the focus for mainActionFocusNode, the dialog's main action.
    RMAOrderAddProductButton(RMAOrderOpenCubit &cubit, FocusNode *mainActionFocusNode, QWidget *parent = nullptr);

    GlobalButtonOptions *button() const { return button_; }

    QCoro::Task<> onSearch();
    QCoro::Task<> onScan();

    // The store product search of the order: its store, variants listed, the rows with the order's
    // quantity of each product and the add and show actions.
    static QCoro::Task<> openSearch(QWidget *from, QPointer<RMAOrderOpenCubit> cubit, QString title,
                                    std::optional<QList<QString>> variantUids, QList<QString> variantPropertyUids);
    // What adding a product does: the variant choice (from a search row only), the question for a
    // product already on the order, then the form.
    static QCoro::Task<> addProduct(QWidget *context, QPointer<RMAOrderOpenCubit> cubit, StoreProduct product,
                                    bool chooseVariant);

private:
    QPointer<RMAOrderOpenCubit> cubit_;
    GlobalButtonOptions *button_ = nullptr;
};

} // namespace palvik
