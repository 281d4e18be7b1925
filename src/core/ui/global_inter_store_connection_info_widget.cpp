// The inter-store connection box and icon.
#include "core/ui/global_inter_store_connection_info_widget.h"

#include "core/theme/theme_widgets.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

namespace {
const QColor darkBlue(0xFF001B9F);
const QColor lightBlue(0xFFE5E9FC);
} // namespace

GlobalInterStoreIconWidget::GlobalInterStoreIconWidget(QWidget *parent) : QLabel(parent) {
    setIcon(this, symbol, 24, darkBlue);
}

GlobalInterStoreConnectionInfoWidget::GlobalInterStoreConnectionInfoWidget(
    GlobalInterStoreConnectionInfoShownOnENUM shownOn, QString orderNumber, QString storeName,
    QWidget *parent)
    : GlobalPressable(parent), orderNumber_(std::move(orderNumber)) {
    setObjectName(QStringLiteral("globalInterStoreConnectionInfo"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    const AppLocalizations &l = AppLocalizations::current();
    const QString text = shownOn == GlobalInterStoreConnectionInfoShownOnENUM::purchaseOrder
                             ? l.interStoreConnectionInfoPurchaseOrder(orderNumber_, storeName)
                             : l.interStoreConnectionInfoSalesOrder(orderNumber_, storeName);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(new GlobalInterStoreIconWidget(content));
    row->addSpacing(8);
    text_ = plainLabel(text, currentTextTheme().bodyMedium.withColor(darkBlue), content);
    row->addWidget(text_);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new GlobalContentBoxWidget({.color = lightBlue, .dense = true, .child = content}, this));
    connect(this, &QAbstractButton::clicked, this, [this] {
        GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(
            orderNumber_, AppLocalizations::current().copiedFeedbackText(orderNumber_));
    });
}

} // namespace palvik
