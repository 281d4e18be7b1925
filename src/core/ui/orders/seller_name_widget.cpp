// The seller line.
#include "core/ui/orders/seller_name_widget.h"

#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

SellerNameWidget::SellerNameWidget(const QString &name, bool settled, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sellerName"));
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString caption = (settled ? l10n.settledBy() : l10n.seller()) + QLatin1Char(':');
    label_ = RichTextBuilder{.spans = {SimpleRichTextX::normal(caption), SimpleRichTextX::semiBold(name)},
                             .style = currentTextTheme().bodyMedium}
                 .build();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
}

QString SellerNameWidget::text() const { return labelPlainText(label_); }

} // namespace palvik
