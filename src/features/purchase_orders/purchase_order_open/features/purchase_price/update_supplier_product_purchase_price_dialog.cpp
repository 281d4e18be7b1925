// The supplier purchase price question.
#include "features/purchase_orders/purchase_order_open/features/purchase_price/update_supplier_product_purchase_price_dialog.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/supplier/supplier.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString priceText(const QString &currencyCode, qint64 amount) {
    return currencyCode + QLatin1Char(' ') + toPrice(amount).displayableRaw();
}

QWidget *questionBody(const QString &currencyCode, qint64 newPrice, qint64 currentPrice, const Supplier &supplier) {
    const TextTheme text = currentTextTheme();
    const ColorTheme &colors = currentColorTheme();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    RichTextBuilder question;
    question.spans << SimpleRichTextX::normal(
                          AppLocalizations::current().purchaseOrderPurchasePriceConfirmUpdateSupplierDialogText())
                   << SimpleRichTextX::semiBold(supplier.name);
    QLabel *questionLabel = question.build();
    questionLabel->setObjectName(QStringLiteral("purchasePriceQuestion"));
    column->addWidget(questionLabel);

    auto *prices = new QWidget(body);
    auto *row = new QHBoxLayout(prices);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    QLabel *current = plainLabel(priceText(currencyCode, currentPrice), text.titleMedium);
    current->setObjectName(QStringLiteral("purchasePriceCurrent"));
    QFont struck = current->font();
    struck.setStrikeOut(true);
    current->setFont(struck);
    row->addWidget(current);
    QLabel *arrow = iconLabel(Icons::arrowForward, 20, colors.mainText);
    arrow->setObjectName(QStringLiteral("purchasePriceArrow"));
    row->addWidget(arrow);
    QLabel *next = plainLabel(priceText(currencyCode, newPrice), text.titleMedium.withColor(colors.green));
    next->setObjectName(QStringLiteral("purchasePriceNew"));
    row->addWidget(next);
    row->addStretch(1);
    column->addWidget(prices);
    return body;
}

} // namespace

QCoro::Task<bool> openUpdateSupplierProductPurchasePriceDialog(QWidget *from, QString currencyCode, qint64 newPrice,
                                                               qint64 currentPrice, Supplier supplier) {
    GlobalConfirmDialogOpenArgs args;
    args.bodyContent = questionBody(currencyCode, newPrice, currentPrice, supplier);
    args.autofocusPrimaryButton = false;
    args.autofocusCancelButton = true;
    args.barrierDismissible = false;
    const std::optional<bool> answer =
        co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::updateDestructive, std::move(args));
    co_return answer.value_or(false);
}

} // namespace palvik
