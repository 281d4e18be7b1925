// PurchaseOrderReceivementNotifyCustomersDialog: the customers whose reserved goods a supplier
// confirmed, to tick and text: several after a preview of the tenant's template, one through
// the send-SMS dialog with the template filled in. PurchaseOrderReceivementTemplatePreviewDialog:
// that preview, the template's placeholders shown by name in bold. PurchaseOrderSmsTemplate: the
// placeholders, filled or marked.
#pragma once

#include "core/ui/rich_text_builder.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

namespace PurchaseOrderSmsTemplate {
// Plain runs of the template's text, a bold run naming each placeholder; exact spelling only.
QList<SimpleTextSpanItem> parseTemplateRichText(const QString &smsTemplate);
// Each placeholder replaced by its value; nothing else of the text is read.
QString parseTemplateString(const QString &smsTemplate, const QString &eta, const QString &orderNumber,
                            const QString &storeName);
} // namespace PurchaseOrderSmsTemplate

class PurchaseOrderReceivementNotifyCustomersDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementNotifyCustomersDialog";
    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, PurchaseOrder purchaseOrder, Receivement receivement);
};

class PurchaseOrderReceivementTemplatePreviewDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementTemplatePreviewDialog";
    // True: send; false: cancelled; none: closed otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, int count, QList<SimpleTextSpanItem> spans);
};

} // namespace palvik
