// The store stock boxes.
#include "core/ui/global_product_store_stock_info_widget.h"

#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

std::array<qint64, 4> GlobalProductStoreStockInfoWidget::wholePieces(qint64 inStock, qint64 reserved,
                                                                     qint64 inOrder) {
    // Integer division cuts toward zero, negative figures included.
    return {inStock / 100, reserved / 100, (inStock - reserved) / 100, inOrder / 100};
}

GlobalProductStoreStockInfoWidget::GlobalProductStoreStockInfoWidget(qint64 inStock, qint64 reserved,
                                                                     qint64 inOrder, bool compact,
                                                                     QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalProductStoreStockInfo"));
    const AppLocalizations &l = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const TextStyle style = compact ? text.titleSmall : text.titleMedium;
    const std::array<qint64, 4> figures = wholePieces(inStock, reserved, inOrder);
    const std::array<QString, 4> labels = {l.inStock(), l.reserved(), l.available(), l.inOrder()};
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (size_t i = 0; i < figures.size(); ++i) {
        lines_[i] = new GlobalKeyValueWidget(labels[i], QString::number(figures[i]), style);
        row->addWidget(new GlobalContentBoxWidget({.child = lines_[i]}, this), 1);
    }
}

} // namespace palvik
