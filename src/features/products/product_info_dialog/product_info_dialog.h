// ProductInfoDialog: the read-only card of one product as the device's store sees it. While the
// product loads the window's loading overlay shows; a failed load shows a warning with "Try
// again"; the loaded product shows in a 1200 wide dialog with a vertical tab per visible part.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/order/order_item.h"
#include "features/products/product_info_dialog/product_info_state.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalTabViewVerticalWidget;
class ProductInfoCubit;
class ProductInfoTabPage;

class ProductInfoDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 1200;

    // cubit: loaded, kept by the caller.
    ProductInfoDialog(ProductInfoCubit *cubit, bool inSaleContext, std::optional<OrderItem> parentOrderItem,
                      QWidget *parent = nullptr);

    // Completes when the dialog closes (or the warning is dismissed).
    static QCoro::Task<> open(QWidget *from, QString productUid, bool inSaleContext = false,
                              std::optional<OrderItem> parentOrderItem = std::nullopt);

    ProductInfoCubit &cubit() const { return *cubit_; }
    bool inSaleContext() const { return inSaleContext_; }
    const std::optional<OrderItem> &parentOrderItem() const { return parentOrderItem_; }
    // Null until the body is built.
    GlobalTabViewVerticalWidget *tabView() const;
    std::optional<ProductInfoTabENUM> currentTab() const;
    // The current tab's page; null while there is none.
    ProductInfoTabPage *currentPage() const;
    QWidget *skuLabel() const { return sku_; }

    // Focus back to the tab bar.
    void onRefocusTabBar();

private:
    QWidget *buildBody(QSize constraints);
    QWidget *buildPage(ProductInfoTabENUM tab, int height);
    QWidget *buildFooter();
    void onLeaveTabBar(int index);
    void onTabChanged(int index);
    void refreshBadges();

    ProductInfoCubit *cubit_;
    bool inSaleContext_;
    std::optional<OrderItem> parentOrderItem_;
    QWidget *sku_ = nullptr;
    QPointer<GlobalTabViewVerticalWidget> tabView_;
};

// The warning of a failed load; true when "Try again" was pressed.
QCoro::Task<bool> openProductInfoErrorDialog(QWidget *from, QString message);

} // namespace palvik
