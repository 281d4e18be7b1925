// The purchase order's address choice.
#include "pages/purchase_and_receivement/purchase_order_address_selection_widget.h"

#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/input_formatters.h"
#include "core/ui/dropdowns/store_address_dropdown_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

void focusNextFrom(QWidget *from) {
    if (from) moveFocusInOrder(from, true);
}

} // namespace

PurchaseOrderAddressSelectionWidget::PurchaseOrderAddressSelectionWidget(PurchaseOrderAddressSelectionArgs args,
                                                                         QWidget *parent)
    : QWidget(parent), args_(std::move(args)), typed_(args_.deliveryInfo) {
    setObjectName(QStringLiteral("purchaseOrderAddressSelection"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QPointer<PurchaseOrderAddressSelectionWidget> self(this);

    if (args_.showInvoiceAddress && !args_.invoiceAddresses.isEmpty()) {
        column->addWidget(new GlobalHDividerWidget);
        auto *dropdown = new StoreAddressDropdownWidget(
            {.items = args_.invoiceAddresses,
             .value = args_.selectedInvoiceAddress,
             .label = t.invoiceAddress(),
             .emptyText = t.sameAsDeliveryAddressInvoiceAddressOption(),
             .onChanged = [self](const std::optional<StoreAddress> &chosen) {
                 if (!self) return;
                 if (self->args_.onInvoiceAddressChanged) self->args_.onInvoiceAddressChanged(chosen);
                 if (self) focusNextFrom(self->invoice_);
             }});
        dropdown->setObjectName(QStringLiteral("invoiceAddressDropdown"));
        invoice_ = dropdown;
        column->addWidget(dropdown);
    }
    column->addWidget(new GlobalHDividerWidget);

    if (!args_.deliveryAddresses.isEmpty()) {
        auto *dropdown = new StoreAddressDropdownWidget(
            {.items = args_.deliveryAddresses,
             .value = args_.selectedDeliveryAddress,
             .label = t.deliveryAddress(),
             .emptyText = t.manuallyEnterAddressOption(),
             .onChanged = [self](const std::optional<StoreAddress> &chosen) {
                 if (!self) return;
                 // The caller shows the manual fields for none; they take the focus once laid out.
                 QPointer<FocusNode> node = self->args_.companyNameFocusNode;
                 QPointer<QWidget> dropdown = self->delivery_;
                 if (self->args_.onDeliveryAddressChanged) self->args_.onDeliveryAddressChanged(chosen);
                 if (chosen) {
                     if (dropdown) focusNextFrom(dropdown);
                 } else if (node) {
                     QMetaObject::invokeMethod(
                         node,
                         [node] {
                             if (node) node->requestFocus();
                         },
                         Qt::QueuedConnection);
                 }
             }});
        dropdown->setObjectName(QStringLiteral("deliveryAddressDropdown"));
        delivery_ = dropdown;
        column->addWidget(dropdown);
    }

    if (args_.deliveryAddresses.isEmpty() || !args_.selectedDeliveryAddress) {
        const auto field = [&](const QString &label, const QString &value, const char *name,
                               std::function<void(const QString &)> onChanged, bool digits) {
            GlobalTextFieldArgs a;
            a.label = label;
            a.initialValue = value;
            a.onChanged = std::move(onChanged);
            a.textInputAction = TextInputAction::next;
            a.onSubmitted = [](const QString &) { focusNextFrom(QApplication::focusWidget()); };
            if (digits) a.inputFormatters.push_back(IntegerInputFormatter{});
            auto *f = new GlobalTextFieldWidget(std::move(a));
            f->setObjectName(QString::fromLatin1(name));
            return f;
        };
        const auto report = [self](auto replace) {
            return [self, replace](const QString &text) {
                if (!self) return;
                self->typed_ = replace(self->typed_, text);
                if (self->args_.onDeliveryInfoChanged) self->args_.onDeliveryInfoChanged(self->typed_);
            };
        };
        companyName_ = field(t.companyName(), typed_.name, "companyNameField",
                             report([](const PurchaseOrderDeliveryInfo &i, const QString &v) { return i.copyWith(v); }), false);
        if (args_.companyNameFocusNode) args_.companyNameFocusNode->attach(companyName_->focusNode());
        column->addWidget(companyName_);
        street_ = field(t.streetAddress(), typed_.address, "streetAddressField",
                        report([](const PurchaseOrderDeliveryInfo &i, const QString &v) {
                            return i.copyWith(std::nullopt, v);
                        }),
                        false);
        column->addWidget(street_);
        auto *pair = new QWidget;
        auto *pairRow = new QHBoxLayout(pair);
        pairRow->setContentsMargins(0, 0, 0, 0);
        pairRow->setSpacing(16);
        postalCode_ = field(t.postalCode(), typed_.postalCode, "postalCodeField",
                            report([](const PurchaseOrderDeliveryInfo &i, const QString &v) {
                                return i.copyWith(std::nullopt, std::nullopt, std::nullopt, v);
                            }),
                            true);
        town_ = field(t.postalPlace(), typed_.city, "townField",
                      report([](const PurchaseOrderDeliveryInfo &i, const QString &v) {
                          return i.copyWith(std::nullopt, std::nullopt, v);
                      }),
                      false);
        pairRow->addWidget(postalCode_, 1);
        pairRow->addWidget(town_, 2);
        GlobalKeyboardTraversalConfig byDirection;
        byDirection.handleArrowLeft = true;
        byDirection.handleArrowRight = true;
        column->addWidget(new GlobalKeyboardTraversalWidget(pair, byDirection));
    }
    column->addStretch(1);
}

} // namespace palvik
