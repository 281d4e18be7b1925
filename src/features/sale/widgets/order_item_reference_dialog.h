// OrderItemReferenceDialog: asks for the reference that a product's rule requires of its order
// line (a phone number, an e-mail address, a number or text of some length, a pattern), with an
// input suited to the rule, checks it and answers it trimmed.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalPhoneNumberInputWidget;
class GlobalTextFieldWidget;
// Not included here: the order models declare a twin of its rule type enumeration.
struct ParsedOrderItemReference;

struct OrderItemReferenceResult {
    QString text;
    bool operator==(const OrderItemReferenceResult &) const = default;
};

// "Enter " + the rule's display name in lower case + " for order item".
QString orderItemReferencePrompt(const ParsedOrderItemReference &parsed);
// True when the rule asks for a reference (it is not of the type none).
bool isOrderItemReferenceRule(const QString &rule);

class OrderItemReferenceDialog : public GlobalDialog {
    Q_OBJECT
public:
    OrderItemReferenceDialog(const QString &rule, const QString &productName, QWidget *parent = nullptr);
    ~OrderItemReferenceDialog() override;

    static QCoro::Task<std::optional<OrderItemReferenceResult>> open(QWidget *from, QString rule,
                                                                     QString productName);

    const ParsedOrderItemReference &parsed() const { return *parsed_; }
    // The text field of every rule but phone; nullptr for phone.
    GlobalTextFieldWidget *field() const { return field_; }
    GlobalPhoneNumberInputWidget *phoneInput() const { return phone_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    // The text the dialog would answer (the typed or the phone input's international text).
    QString text() const { return text_; }

    // The error of the text field's check for this text, none when it passes.
    std::optional<QString> check(const QString &text) const;
    void submit();

private:
    std::unique_ptr<ParsedOrderItemReference> parsed_;
    QString text_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalPhoneNumberInputWidget *phone_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
};

} // namespace palvik
