// The customer section and the guest chip.
#include "core/ui/orders/global_order_customer_section_widget.h"

#include "core/color_theme.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {
namespace {

class CopyOnPress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(
                watched->property("copyText").toString(), watched->property("copyFeedback").toString());
            return true;
        }
        return false;
    }
};

// Shown text as one pressable run; a press copies copyText (or the shown text) with the feedback.
QLabel *copyableText(const QString &shown, const QString &feedback, const QString &copyText = {}) {
    QLabel *label = plainLabel(shown, currentTextTheme().bodyMedium);
    label->setToolTip(AppLocalizations::current().clickToCopyTooltipMessage());
    label->setCursor(Qt::PointingHandCursor);
    label->setProperty("copyText", copyText.isEmpty() ? shown : copyText);
    label->setProperty("copyFeedback", feedback);
    label->installEventFilter(new CopyOnPress(label));
    return label;
}

OrderCustomerOpener *&installedOpener() {
    static OrderCustomerOpener *opener = nullptr;
    return opener;
}

} // namespace

OrderCustomerOpener *OrderCustomerOpener::current() { return installedOpener(); }
void OrderCustomerOpener::install(OrderCustomerOpener *opener) { installedOpener() = opener; }

OrderGuestCustomerChip::OrderGuestCustomerChip(bool dense, QWidget *parent)
    : GlobalChipWidget({.backgroundColor = QColor(0xFFFCD7AE),
                        .foregroundColor = QColor(0xFF9C5302),
                        .child = plainLabel(AppLocalizations::current().guestCustomer(),
                                            currentTextTheme().bodyMedium.withColor(QColor(0xFF9C5302))),
                        .dense = dense},
                       parent) {
    setObjectName(QStringLiteral("orderGuestCustomerChip"));
}

QString GlobalOrderCustomerSectionWidget::nameOf(const OrderAddress &address,
                                                 const OrderCustomerContact &contact) {
    if (contact.displayName.isEmpty()) return address.displayName;
    return address.displayName + QStringLiteral(" - ") + contact.displayName;
}

QString GlobalOrderCustomerSectionWidget::mobileOf(const OrderAddress &address,
                                                   const OrderCustomerContact &contact) {
    if (!contact.displayName.isEmpty() && !contact.mobile.isEmpty()) return contact.mobile;
    return address.mobile;
}

GlobalOrderCustomerSectionWidget::GlobalOrderCustomerSectionWidget(
    const QString &customerUid, const OrderAddress &address, const OrderCustomerContact &contact,
    const std::optional<QString> &customerNote, std::function<void()> onAddCustomer, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("globalOrderCustomerSection"));
    const AppLocalizations &l10n = AppLocalizations::current();
    const bool guest = customerUid.isEmpty() && !address.isEmpty();
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(4, 0, 4, 0);
    if (!customerUid.isEmpty() || guest) {
        const QString name = nameOf(address, contact);
        auto *nameRow = new QHBoxLayout;
        nameRow->addWidget(copyableText(name, l10n.copiedFeedbackText(l10n.name())), 0);
        auto *open = new GlobalButtonIcon({.icon = 0xE89E, // open in new window
                                           .onPressed = [this, customerUid, address, name] {
                                               OrderCustomerOpener *opener = OrderCustomerOpener::current();
                                               if (!opener) return;
                                               if (customerUid.isEmpty())
                                                   opener->openGuestAddress(this, address, name);
                                               else
                                                   opener->openCustomerInfo(this, customerUid);
                                           }});
        openButton_ = open;
        nameRow->addWidget(open, 0);
        nameRow->addStretch(1);
        column->addLayout(nameRow);
        const QString mobile = mobileOf(address, contact);
        if (!mobile.isEmpty())
            column->addWidget(copyableText(mobile, l10n.copiedFeedbackText(l10n.mobile())));
        if (!address.email.isEmpty())
            column->addWidget(copyableText(address.email, l10n.copiedFeedbackText(l10n.email())));
        QStringList lines;
        if (!address.address.trimmed().isEmpty()) lines.append(address.address.trimmed());
        const QString postal = (address.postalCode + QLatin1Char(' ') + address.city).trimmed();
        if (!postal.isEmpty()) lines.append(postal);
        if (!lines.isEmpty()) {
            column->addWidget(copyableText(lines.join(QLatin1Char('\n')),
                                           l10n.copiedFeedbackText(l10n.address()),
                                           lines.join(QLatin1Char(' '))));
        }
        if (customerNote && !customerNote->isEmpty()) {
            column->addSpacing(8);
            column->addWidget(new GlobalEditableNoteWidget({.note = *customerNote, .isInternal = true}));
        }
    } else if (onAddCustomer) {
        column->addWidget(
            new GlobalButtonText({.label = l10n.addCustomer(), .icon = 0xE7FE, .onPressed = onAddCustomer}),
            0, Qt::AlignLeft); // person add
    } else {
        column->addWidget(plainLabel(
            l10n.noCustomer(), currentTextTheme().bodyMedium.withColor(currentColorTheme().secondaryText)));
    }
    if (guest) guestChip_ = new OrderGuestCustomerChip(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalSectionWidget(l10n.customerInfo(), content_, guestChip_));
}

QStringList GlobalOrderCustomerSectionWidget::texts() const {
    QStringList out;
    for (const QLabel *label : content_->findChildren<QLabel *>())
        if (!label->text().isEmpty() && label->isVisibleTo(content_)) out.append(label->text());
    return out;
}

} // namespace palvik
