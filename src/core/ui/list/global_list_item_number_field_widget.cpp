// The row quantity field: the amount field set up for rows, its error strip and its keys.
#include "core/ui/list/global_list_item_number_field_widget.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/route_host.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace palvik {

QString GlobalListItemNumberFieldWidget::format(qint64 value) {
    return intFromApiDecimalValueToString(value);
}

qint64 GlobalListItemNumberFieldWidget::read(const QString &text) {
    return parseStringToApiDecimalValueOrNull(text).value_or(0);
}

GlobalListItemNumberFieldWidget::GlobalListItemNumberFieldWidget(GlobalListItemNumberFieldArgs args,
                                                                 QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    GlobalAmountTextFieldArgs a;
    a.initialValue = format(args_.value);
    // No label, helper or error line: the row keeps its height.
    a.decoration = InputDecoration{};
    a.selectAllOnFocus = false;
    a.textAlign = Qt::AlignCenter;
    a.required = true;
    a.allowZero = true;
    a.allowDecimal = args_.allowDecimal;
    a.allowNegative = args_.allowNegative;
    a.forceNegative = args_.forceNegative;
    a.maxAmount = args_.maxAmount;
    a.readOnly = args_.readOnly;
    a.autovalidateMode = AutovalidateMode::onUserInteraction;
    a.textInputAction = TextInputAction::next;
    a.leaveOnArrowLeft = true;
    a.leaveOnArrowRight = true;
    a.fillColor = args_.fillColor.value_or(currentColorTheme().inputFieldBackground2());
    a.hideErrorLine = true;
    // Keypad Enter is the same key as Enter here.
    a.onSubmitted = [this](const QString &) {
        if (args_.onEnter) args_.onEnter();
    };
    a.onChangedValidated = [this](const QString &text, const std::optional<QString> &amountError) {
        // The empty text never reaches the amount rules of a field; the field's check covers it.
        const std::optional<QString> e = text.isEmpty() ? field_->validationError(text) : amountError;
        setError(e);
        if (!e && args_.onChanged) args_.onChanged(read(text));
    };
    field_ = new GlobalAmountTextFieldWidget(std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);

    if (args_.focusNode) {
        node_ = args_.focusNode;
    } else {
        node_ = new FocusNode(this);
        ownNode_ = true;
    }
    node_->attach(field_->focusNode());

    // Enter goes to onEnter and stops here; Space is left to the row around the field.
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        if (event->type() != QEvent::KeyPress || event->key() != Qt::Key_Return ||
            KeyCombination::of(*event).modifiers != Qt::NoModifier)
            return KeyResult::ignored;
        if (!event->isAutoRepeat() && args_.onEnter) args_.onEnter();
        return KeyResult::handled;
    });
}

GlobalListItemNumberFieldWidget::~GlobalListItemNumberFieldWidget() {
    delete strip_.data();
    if (!ownNode_ && node_) node_->detach(field_->focusNode());
}

QWidget *GlobalListItemNumberFieldWidget::input() const { return field_->focusNode(); }

QString GlobalListItemNumberFieldWidget::text() const { return field_->text(); }

void GlobalListItemNumberFieldWidget::setValue(qint64 value) {
    args_.value = value;
    if (read(field_->text()) == value) return;
    field_->setText(format(value));
    setError(std::nullopt);
}

void GlobalListItemNumberFieldWidget::setError(const std::optional<QString> &error) {
    if (error == error_) return;
    error_ = error;
    // Placed after the current layout pass, where the field stands by then.
    QMetaObject::invokeMethod(
        this, [this] { placeStrip(); }, Qt::QueuedConnection);
}

void GlobalListItemNumberFieldWidget::placeStrip() {
    delete strip_.data();
    if (!error_) return;
    RouteHost *host = RouteHost::of(this);
    if (!host) return;
    strip_ = globalFieldErrorOverlayEntry(field_, *error_);
    host->insertOverlayEntry(strip_);
}

} // namespace palvik
