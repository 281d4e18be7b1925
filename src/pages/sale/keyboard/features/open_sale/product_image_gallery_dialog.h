// ProductImageGalleryDialog: a product's images in a dialog titled with its name: read once per
// opening, the gallery when there are any, a short text when there are none, the error view when
// the read fails.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class ProductImageGalleryDialog {
public:
    static constexpr const char *routeName = "ProductImageGalleryDialog";
    static constexpr int dialogWidth = 800;
    static constexpr int bodyHeight = 560;

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, QString title, QString productUid);
    // By name, with the arguments productName and productUid.
    static void registerView();
};

} // namespace palvik
