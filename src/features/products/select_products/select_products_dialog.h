// SelectProductsDialog: picks some of a list of product lines with a quantity each (the lines
// of a return to the supplier); ProductQuantitySelectListTile is one line of it.
#pragma once

#include "core/time_source.h"
#include "data/models/purchase_and_receivement/product_quantity_details.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class GlobalButtonPrimary;
class GlobalCheckboxWidget;
class GlobalListItemNumberFieldWidget;

struct ProductQuantitySelectListTileArgs {
    bool isFirst = false;
    ProductQuantityDetails line;
    bool isSelected = false;
    std::function<void()> onSelectionToggled;
    std::function<void(qint64)> onQuantityChanged;
    std::function<void()> onQuantitySubmitted;
};

class ProductQuantitySelectListTile : public QWidget {
    Q_OBJECT
public:
    explicit ProductQuantitySelectListTile(ProductQuantitySelectListTileArgs args, QWidget *parent = nullptr);

    void setSelected(bool selected);
    GlobalListItemNumberFieldWidget *quantityField() const { return quantity_; }
    GlobalCheckboxWidget *box() const { return box_; }

private:
    ProductQuantitySelectListTileArgs args_;
    GlobalListItemNumberFieldWidget *quantity_;
    GlobalCheckboxWidget *box_;
};

class SelectProductsDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 800;
    static constexpr int listMaxHeight = 500;

    // The chosen lines in list order, or none when dismissed.
    static QCoro::Task<std::optional<QList<ProductQuantityDetails>>> open(QWidget *from, QList<ProductQuantityDetails> lines);

    explicit SelectProductsDialog(QList<ProductQuantityDetails> lines, QWidget *parent = nullptr);

    bool allSelected() const { return selected_.size() == lines_.size(); }
    bool canSubmit() const { return !selected_.isEmpty(); }
    QList<ProductQuantityDetails> selectedLines() const;

    GlobalCheckboxWidget *selectAllBox() const { return selectAll_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    QWidget *hints() const { return hints_; }
    const QList<ProductQuantitySelectListTile *> &tiles() const { return tiles_; }

    void onProductSelectionAllToggled();
    void submit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void toggle(int index);
    void onQuantityChanged(int index, qint64 quantity);
    void onQuantitySubmitted(int index);
    void refresh();

    QList<ProductQuantityDetails> lines_;
    QSet<int> selected_;
    GlobalCheckboxWidget *selectAll_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    QWidget *hints_ = nullptr;
    QList<ProductQuantitySelectListTile *> tiles_;
    Timer focusTimer_;
    bool focusedOnce_ = false;
};

} // namespace palvik
