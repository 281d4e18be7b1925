// The body of the purchase order dialog for an active purchase order (new, partially received,
// sent to supplier, in transit): PurchaseOrderDialogBodyStatusActiveWidget (the lines table, the
// primary action with its freight question, continue, receive and set-as-received steps) and
// PurchaseOrderActiveAddProductButton ("Add products": search, scan and "From spreadsheet").
// The add product form and the spreadsheet paste open through PurchaseOrderActiveBodyOpeners.
#pragma once

#include "data/models/product/store_product.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/purchase_orders/purchase_order_open/models/parsed_purchase_order_item_table_data.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class GlobalButtonOptions;
class PurchaseOrderActiveItemsTableWidget;

// The dialogs that add lines. An empty opener opens nothing and answers none.
struct PurchaseOrderActiveBodyOpeners {
    // The add product form for the product: for a new line, or for editing the line given.
    std::function<QCoro::Task<std::optional<bool>>(QWidget *from, PurchaseOrderOpenCubit *cubit, StoreProduct product,
                                                   std::optional<PurchaseOrderItem> item)>
        addProductForm;
    // The spreadsheet paste for the store and supplier; the rows read, or none.
    std::function<QCoro::Task<std::optional<QList<ParsedPurchaseOrderItemTableData>>>(QWidget *from, QString storeUid,
                                                                                     QString supplierUid)>
        magicPaste;
};

// Process-wide; installed once at start (tests install fakes).
void setPurchaseOrderActiveBodyOpeners(PurchaseOrderActiveBodyOpeners openers);
const PurchaseOrderActiveBodyOpeners &purchaseOrderActiveBodyOpeners();

class PurchaseOrderActiveAddProductButton final : public QWidget {
    Q_OBJECT
public:
    // The button takes the focus for mainActionFocusNode, the dialog's main action.
    PurchaseOrderActiveAddProductButton(PurchaseOrderOpenCubit *cubit, FocusNode *mainActionFocusNode,
                                        QWidget *parent = nullptr);

    GlobalButtonOptions *button() const { return button_; }

    QCoro::Task<> onSearch();
    QCoro::Task<> onScan();
    QCoro::Task<> onPasteFromSpreadsheet();

    // The checks every product passes before it is added: its internal information notice
    // (continued) and, for a configurable product, that it has variants.
    static QCoro::Task<bool> checkProduct(QWidget *context, StoreProduct product);
    // The add action of a search row: the checks, the variant choice, the edit-or-add question
    // for the row's existing line, then the form.
    static QCoro::Task<> addFromSearchRow(QWidget *context, QPointer<PurchaseOrderOpenCubit> cubit,
                                          StoreProduct product, std::optional<PurchaseOrderItem> existing);

private:
    QPointer<PurchaseOrderOpenCubit> cubit_;
    GlobalButtonOptions *button_ = nullptr;
};

class PurchaseOrderDialogBodyStatusActiveWidget final : public PurchaseOrderDialogBodyWidget {
    Q_OBJECT
public:
    static constexpr const char *recalculateFreightRouteName = "RecalculateFreightDialog";

    // onClose: the dialog's closing with refresh and no purchase order.
    PurchaseOrderDialogBodyStatusActiveWidget(PurchaseOrderOpenCubit *cubit, PurchaseOrderFocusManager *focus,
                                              std::function<void()> onClose, QWidget *parent = nullptr);

    PurchaseOrderActiveItemsTableWidget *table() const;
    PurchaseOrderActiveAddProductButton *addProductButton() const { return addProduct_; }

    // What the primary action button and Ctrl+Enter do.
    QCoro::Task<> onPrimaryAction();

private:
    QCoro::Task<> receiveStep();
    QCoro::Task<> setAsReceivedStep();
    QCoro::Task<> continueStep();

    QPointer<PurchaseOrderOpenCubit> holder_;
    QPointer<PurchaseOrderActiveAddProductButton> addProduct_;
};

} // namespace palvik
