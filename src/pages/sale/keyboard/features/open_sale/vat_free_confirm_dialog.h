// VatFreeConfirmDialog: asks, before the next order is created, whether it is to be VAT free;
// yes marks the next order so.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class VatFreeConfirmDialog {
public:
    static constexpr const char *routeName = "VatFreeConfirmDialog";

    // Completes when the question closes.
    static QCoro::Task<> open(QWidget *from);
    static void registerView();
};

} // namespace palvik
