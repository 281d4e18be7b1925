// The product image gallery dialog of the order lines.
#include "pages/sale/keyboard/features/open_sale/product_image_gallery_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_future_builder_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/user_manager.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "features/products/widgets/product_media_gallery_widget.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QLabel>

namespace palvik {

QCoro::Task<> ProductImageGalleryDialog::open(QWidget *from, QString title, QString productUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QCoro::Task<ProductMediaListResponse> media = scope->repositories().productRepository().listProductMedia(
        productUid, UserManager::instance().user().tenantUid);
    auto *body = new GlobalFutureBuilderWidget<ProductMediaListResponse>(
        std::move(media), [] { return new GlobalWorkingIndicatorWidget(); },
        [](const ProductMediaListResponse &page) -> QWidget * {
            if (page.items.isEmpty()) {
                auto *none = new QLabel(AppLocalizations::current().noImagesFound());
                none->setObjectName(QStringLiteral("noImagesFound"));
                none->setTextFormat(Qt::PlainText);
                none->setAlignment(Qt::AlignCenter);
                return none;
            }
            return new ProductMediaGalleryWidget(page.items, true);
        },
        [](std::exception_ptr error) -> QWidget * { return new GlobalErrorWidget({.message = exceptionMessage(error)}); });
    GlobalDialogArgs frame;
    frame.title = title;
    frame.width = dialogWidth;
    frame.height = bodyHeight;
    frame.contentPadding = QMargins();
    frame.child = body;
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)), QString::fromLatin1(routeName));
}

void ProductImageGalleryDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        co_await ProductImageGalleryDialog::open(from, args.value(QStringLiteral("productName")).toString(),
                                                 args.value(QStringLiteral("productUid")).toString());
    });
}

} // namespace palvik
