// ProductLabelPrintDialog: the label print dialog on the items action dialog: the printer, size
// and layout choices above the line table (quantity cell, print button, SKU and name), "Add more
// products" and the print of the selected lines; its focus manager, header and rows.
#pragma once

#include "core/app_paging.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "features/products/label_print/product_label_print_cubit.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalItemsActionDialog;
class GlobalListHeaderWidget;
class GlobalListItemNumberFieldWidget;
class GlobalButtonBody;
struct DeviceInfo;

struct ProductLabelPrintTableColumnConfig {
    static inline const ListColumnConfig quantity = columnWidth(70).centered();
    static inline const ListColumnConfig print = columnWidth(120).centered();
    static inline const ListColumnConfig sku = columnFlex(2).centeredLeft();
    static inline const ListColumnConfig name = columnFlex(3).centeredLeft();
};

// Nothing of its own: the kit's manager over label lines.
class ProductLabelPrintFocusManager final : public GlobalItemsActionDialogFocusManager {
    Q_OBJECT
public:
    using GlobalItemsActionDialogFocusManager::GlobalItemsActionDialogFocusManager;
};

// The printer drop-down above the size and the layout; the size is made anew for a new printer
// (or, without one, a new size list), the layout for a new list of layouts.
class ProductLabelPrintTopFormWidget final : public QWidget {
    Q_OBJECT
public:
    ProductLabelPrintTopFormWidget(ProductLabelPrintCubit *cubit, const DeviceInfo &device, QWidget *parent = nullptr);

    QWidget *printerDropDown() const { return printer_; }
    GlobalDropDownButtonCore *sizeDropDown() const { return size_; }
    GlobalDropDownButtonCore *typeDropDown() const { return type_; }

private:
    void buildSize();
    void buildType();

    ProductLabelPrintCubit *cubit_;
    QWidget *printer_ = nullptr;
    QWidget *sizeHost_ = nullptr;
    QWidget *typeHost_ = nullptr;
    QPointer<GlobalDropDownButtonCore> size_;
    QPointer<GlobalDropDownButtonCore> type_;
};

class ProductLabelPrintTableHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    ProductLabelPrintTableHeaderWidget(ProductLabelPrintCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                       QWidget *rows, QWidget *parent = nullptr);
    GlobalListHeaderWidget *header() const { return header_; }

private:
    GlobalListHeaderWidget *header_;
};

// One line: the quantity cell, the print button, SKU and name.
class ProductLabelPrintItemTableRowWidget final : public QWidget {
    Q_OBJECT
public:
    ProductLabelPrintItemTableRowWidget(ProductLabelPrintCubit *cubit, const ProductPrintActionItem &line,
                                        GlobalItemsActionDialogFocusManager *focus, QWidget *parent = nullptr);

    GlobalListItemNumberFieldWidget *quantityField() const { return quantity_; }
    GlobalButtonBody *printButton() const { return print_; }

private:
    GlobalListItemNumberFieldWidget *quantity_ = nullptr;
    GlobalButtonBody *print_ = nullptr;
};

class ProductLabelPrintTableRowsWidget final : public QWidget {
    Q_OBJECT
public:
    ProductLabelPrintTableRowsWidget(ProductLabelPrintCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                     QWidget *parent = nullptr);

    ProductLabelPrintItemTableRowWidget *row(const QString &productUid) const { return rows_.value(productUid); }

private:
    void build();

    ProductLabelPrintCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QWidget *column_ = nullptr;
    QWidget *hintsHost_ = nullptr;
    QHash<QString, QPointer<ProductLabelPrintItemTableRowWidget>> rows_;
    QHash<QString, std::shared_ptr<const ProductPrintActionItem>> made_;
};

class ProductLabelPrintDialog {
public:
    // Completes when the dialog closes. Either ready lines (merged per product) or product uids.
    static QCoro::Task<> open(QWidget *from, std::optional<QList<LabelPrintProduct>> products,
                              std::optional<QList<QString>> productUids = std::nullopt);
    // The dialog itself, not yet shown; for open and the tests.
    static GlobalItemsActionDialog *create(QWidget *from, std::optional<QList<LabelPrintProduct>> products,
                                           std::optional<QList<QString>> productUids = std::nullopt);
};

} // namespace palvik
