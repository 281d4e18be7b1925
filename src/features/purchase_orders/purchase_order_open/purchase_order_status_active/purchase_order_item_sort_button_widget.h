// PurchaseOrderItemSortButtonWidget: the leading header cell of the active purchase order's items
// table; a press opens a popover below it that lists the line orders as radio rows. The popover
// lives outside the dialog's tree, so it is handed the dialog's holder. Choosing an order leaves
// the popover open, showing the new choice.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseOrderOpenCubit;

class PurchaseOrderItemSortButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    explicit PurchaseOrderItemSortButtonWidget(PurchaseOrderOpenCubit &cubit, QWidget *parent = nullptr);

    // The popover's content for the holder: the heading and one radio row per order.
    static QWidget *buildPopoverContent(PurchaseOrderOpenCubit *cubit, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {40, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> showSortingPopover(QPointer<QWidget> anchor, QPointer<PurchaseOrderOpenCubit> cubit);

    QPointer<PurchaseOrderOpenCubit> cubit_;
};

} // namespace palvik
