// The estimated arrival of a product at the store.
#include "core/ui/global_estimated_date_to_store_widget.h"

#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GlobalEstimatedDateToStoreWidget::GlobalEstimatedDateToStoreWidget(SupplyForecastItem supplyForecast,
                                                                   QWidget *parent)
    : QWidget(parent) {
    QList<SimpleTextSpanItem> runs{
        SimpleRichTextX::normal(QStringLiteral("-")),
        SimpleRichTextX::normal(AppLocalizations::current().estimatedDateToStore())};
    if (supplyForecast.confirmedDate)
        runs << SimpleRichTextX::bold(formatDate(*supplyForecast.confirmedDate));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    label_ = RichTextBuilder{.spans = runs, .style = currentTextTheme().bodyMedium}.build();
    label_->setParent(this);
    layout->addWidget(label_);
}

} // namespace palvik
