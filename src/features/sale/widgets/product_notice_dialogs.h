// The notices a product may need before it is added: a sale not allowed (yet), an age limit,
// internal information and a configurable product without variants. Each is the information
// frame titled with the product's name.
#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct StoreProduct;

// No button: the notice only closes.
struct ProductAllowSaleNoticeDialog {
    static QCoro::Task<> open(QWidget *from, StoreProduct product);
};

// True from "Continue", none when closed.
struct ProductAgeRestrictionNoticeDialog {
    static QCoro::Task<std::optional<bool>> open(QWidget *from, StoreProduct product);
};

// True from "Continue", none when closed.
struct ProductInternalInfoNoticeDialog {
    static QCoro::Task<std::optional<bool>> open(QWidget *from, StoreProduct product);
};

// Its close button closes it without a result.
struct ProductNoVariantsNoticeDialog {
    static QCoro::Task<> open(QWidget *from, StoreProduct product);
};

} // namespace palvik
