// OrderTableRowWidget: the row of one order line in the keyboard sale's order table, with its
// ten cells; a new line or column set updates the row in place, keeping its focus.
#pragma once

#include "data/models/order/order_line.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

class AppScope;
class GlobalTableRowWidget;
class SaleCubit;

class OrderTableRowWidget final : public QWidget {
    Q_OBJECT
public:
    OrderTableRowWidget(AppScope &scope, OrderLine line, bool displayGrossProfit, QWidget *parent = nullptr);
    // Stops following the focus first: the cells deleted after it move the focus.
    ~OrderTableRowWidget() override;

    // Rebuilds the cells when the line, the column set or the line's rules in the sale changed.
    void update(const OrderLine &line, bool displayGrossProfit);
    const OrderLine &line() const { return line_; }
    GlobalTableRowWidget *row() const { return row_; }
    // The cell widget of a column (0 to 9).
    QWidget *cell(int column) const;
    // The service items below the row, or nullptr.
    QWidget *serviceItems() const { return serviceItems_; }
    // Whether the focus is inside the row (it is tinted then).
    bool hasFocusWithin() const { return focused_; }
    // While a line is being moved: the moved line's row is tinted green.
    void setMoved(bool moved);
    bool isMoved() const { return moved_; }

Q_SIGNALS:
    void focusWithinChanged(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild(const OrderLine &line, bool displayGrossProfit);
    QList<QWidget *> buildCells();
    QWidget *descriptionCell();
    QWidget *discountCell();
    void syncServiceItems();
    void onFocusWithin(bool focused);
    // Moves the focus to the next cell that takes it, step -1 to the left; true when the key
    // was the row's (the focus was in one of its cells).
    bool moveAcross(int step);
    void onPriceEntered(qint64 price);

    QPointer<AppScope> scope_;
    OrderLine line_;
    bool displayGrossProfit_;
    // What the line's rules in the sale said when the cells were built.
    QList<bool> rules_;
    // Whether the line was selected when the row last painted its box.
    bool selected_ = false;
    GlobalTableRowWidget *row_ = nullptr;
    QWidget *serviceItems_ = nullptr;
    bool focused_ = false;
    bool moved_ = false;
};

} // namespace palvik
