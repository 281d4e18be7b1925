// MagicPasteDialog: explains the columns of a table copied from a spreadsheet with an example,
// and on Enter in its paste field reads the clipboard and hands it to MagicPasteCubit; closes with
// the accepted rows, or shows the first faulty row's message and waits for the next paste.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/purchase_orders/purchase_order_open/models/parsed_purchase_order_item_table_data.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalTextFieldWidget;
class MagicPasteCubit;
class ProductRepository;
class SupplierRepository;

class MagicPasteDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "MagicPasteDialog";

    // The rows last row first; none when closed without an accepted paste.
    static QCoro::Task<std::optional<QList<ParsedPurchaseOrderItemTableData>>> open(QWidget *from, QString storeUid,
                                                                                   QString supplierUid);

    MagicPasteDialog(QString storeUid, QString supplierUid, ProductRepository &products, SupplierRepository &suppliers,
                     QWidget *parent = nullptr);

    MagicPasteCubit *cubit() const { return cubit_; }
    GlobalTextFieldWidget *pasteField() const { return field_; }

private:
    void onEnter();

    MagicPasteCubit *cubit_;
    GlobalTextFieldWidget *field_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik
