// OrderTableInputRowWidget: the first row of the keyboard sale's order table, where a product
// is typed or scanned: the quantity for the next product and the product field.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalEditableTableCellWidget;
class GlobalShortcutHintTextWidget;
class GlobalTableRowWidget;
class GlobalTypeAheadSearchFieldStoreProductWidget;
class OrderViewFocus;
class ProductRepository;
class SaleCubit;

class OrderTableInputRowWidget final : public QWidget {
    Q_OBJECT
public:
    OrderTableInputRowWidget(SaleCubit &sale, ProductRepository &products, OrderViewFocus &focus,
                             QWidget *parent = nullptr);

    // Whole units; the quantity the next added product gets.
    int quantity() const { return quantity_; }
    GlobalEditableTableCellWidget *quantityCell() const { return quantityCell_; }
    GlobalTypeAheadSearchFieldStoreProductWidget *productField() const { return productField_; }
    GlobalShortcutHintTextWidget *completeHint() const { return completeHint_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setQuantity(int quantity);
    void onQuantityCommitted(const QString &text);
    QCoro::Task<> afterQuantityCommitted();
    void updateCompleteHint();

    QPointer<SaleCubit> sale_;
    QPointer<OrderViewFocus> focus_;
    GlobalTableRowWidget *row_ = nullptr;
    GlobalEditableTableCellWidget *quantityCell_ = nullptr;
    GlobalTypeAheadSearchFieldStoreProductWidget *productField_ = nullptr;
    GlobalShortcutHintTextWidget *completeHint_ = nullptr;
    int quantity_ = 1;
    std::optional<QString> possiblyMistypedEanNumber_;
};

} // namespace palvik
