// Editable table cells: the display and editor modes, Enter and focus handling, the error
// bubble, and the amount cell's texts, inputs and checks.
#include "core/ui/table/global_editable_table_cell_widget.h"

#include "core/api_number_helpers.h"
#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace palvik {

namespace {

constexpr QRgb errorBorder = 0xFFD5110F;

bool isPlainEnterPress(const QKeyEvent &event) {
    return event.type() == QEvent::KeyPress && isEnterAny(event) &&
           KeyCombination::of(event).modifiers == Qt::NoModifier;
}

// A decimal with a comma or a point; nothing when the text is no number.
std::optional<double> readDecimal(QString text) {
    text.replace(u',', u'.');
    return readPlainDecimal(text);
}

} // namespace

GlobalEditableTableCellWidget::GlobalEditableTableCellWidget(GlobalEditableTableCellArgs args,
                                                             QWidget *parent)
    : QWidget(parent), args_(std::move(args)),
      cellFocusNode_(args_.cellFocusNode ? args_.cellFocusNode : new FocusNode(this)),
      ownsCellFocusNode_(!args_.cellFocusNode) {
    effectiveValue_ = initialEditableValue();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    displayHolder_ = new QWidget;
    auto *holderLayout = new QHBoxLayout(displayHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(buildDisplay());
    display_ = new GlobalFocusableTableCellWidget({.autofocus = args_.autofocus,
                                                   .alignment = args_.alignment,
                                                   .backgroundColor = args_.backgroundColor,
                                                   .focusNode = cellFocusNode_,
                                                   .onFocusChange = [this](bool f) { onCellFocusChanged(f); },
                                                   .content = displayHolder_});
    layout->addWidget(display_);

    editor_ = new GlobalTextFieldWidget({
        .initialValue = effectiveValue_,
        // The keypad Enter, which the field takes itself; the main Enter is taken below.
        .onSubmitted =
            [this](const QString &) {
                if (editMode_) disableEditMode();
            },
        .onChanged = [this](const QString &text) { onEditorChanged(text); },
        .onFocusChanged = [this](bool f) { onEditorFocusChanged(f); },
        .inputFormatters = args_.inputFormatters,
        .textAlign = args_.textAlign,
        .leaveOnArrowLeft = true,
        .leaveOnArrowRight = true,
    });
    editCell_ = new GlobalTableCellWidget({.alignment = args_.alignment,
                                           .backgroundColor = args_.backgroundColor,
                                           .borderWidth = 1,
                                           .content = editor_});
    editCell_->hide();
    layout->addWidget(editCell_);

    // Enter opens a focused editable cell; in the editor, Enter commits and a fully selected
    // text gives way to a caret before an arrow may leave the cell.
    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        QWidget *focused = QApplication::focusWidget();
        if (focused == display_) {
            if (!isEnterAny(*event) || KeyCombination::of(*event).modifiers != Qt::NoModifier ||
                !args_.editable)
                return KeyResult::ignored;
            if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) enableEditMode();
            return KeyResult::handled;
        }
        if (!editMode_ || focused != editor_->focusNode()) return KeyResult::ignored;
        if (isEnterAny(*event) && KeyCombination::of(*event).modifiers == Qt::NoModifier) {
            if (isPlainEnterPress(*event) && !event->isAutoRepeat()) disableEditMode();
            return KeyResult::handled;
        }
        if (event->type() != QEvent::KeyPress || KeyCombination::of(*event).modifiers != Qt::NoModifier)
            return KeyResult::ignored;
        if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) return KeyResult::ignored;
        const int length = int(editor_->text().size());
        const auto [base, extent] = editor_->selection();
        if (length == 0 || std::min(base, extent) != 0 || std::max(base, extent) != length)
            return KeyResult::ignored;
        const int caret = event->key() == Qt::Key_Left ? 0 : length;
        editor_->setSelection(caret, caret);
        return KeyResult::handled;
    });
}

GlobalEditableTableCellWidget::~GlobalEditableTableCellWidget() {
    removeBubble();
    // Leaving focus while the children go must not run the end of an edit; they go while this
    // part still stands (the display cell lets go of a node given by the owner).
    editMode_ = false;
    delete editCell_;
    delete display_;
}

GlobalOverlayEntry *GlobalEditableTableCellWidget::errorBubble() const { return bubble_; }
FocusNode *GlobalEditableTableCellWidget::cellFocusNode() const { return cellFocusNode_; }

QString GlobalEditableTableCellWidget::initialEditableValue() const {
    if (args_.editValueMapper) {
        if (std::optional<QString> mapped = args_.editValueMapper(args_.value)) return *mapped;
    }
    return args_.value;
}

QWidget *GlobalEditableTableCellWidget::buildDisplay() const {
    if (args_.displayBuilder) return args_.displayBuilder(args_.value);
    return new GlobalCellTextWidget(args_.value, std::nullopt, 1);
}

void GlobalEditableTableCellWidget::enableEditMode() {
    if (editMode_) return;
    editMode_ = true;
    // The editor takes the focus before the display cell goes, so that Qt moves it nowhere else.
    editCell_->show();
    editor_->focusNode()->setFocus(Qt::OtherFocusReason);
    display_->hide();
    const QString start = initialEditableValue();
    editor_->setText(start);
    editor_->setSelection(0, int(start.size()));
}

void GlobalEditableTableCellWidget::disableEditMode() {
    if (!validate()) return;
    const QString text = editor_->text();
    if (text == initialEditableValue()) {
        effectiveValue_ = initialEditableValue();
    } else {
        effectiveValue_ = text;
        if (args_.onCommit) args_.onCommit(text);
    }
    QPointer<GlobalEditableTableCellWidget> self(this);
    if (args_.afterCommit) args_.afterCommit();
    if (!self) return;
    std::optional<QString> mapped;
    if (args_.editValueMapper) mapped = args_.editValueMapper(effectiveValue_);
    // Also for the same text: the caret goes to the end, so that typing adds to it.
    editor_->setText(mapped.value_or(effectiveValue_));
}

void GlobalEditableTableCellWidget::setValue(const QString &value) {
    if (value == args_.value) return;
    args_.value = value;
    effectiveValue_ = initialEditableValue();
    QLayoutItem *old = displayHolder_->layout()->takeAt(0);
    if (old) {
        delete old->widget();
        delete old;
    }
    displayHolder_->layout()->addWidget(buildDisplay());
    QPointer<GlobalEditableTableCellWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->editor_->setText(self->initialEditableValue());
        },
        Qt::QueuedConnection);
}

void GlobalEditableTableCellWidget::setEditOnFocus(bool editOnFocus) {
    const bool switchedOn = editOnFocus && !args_.editOnFocus;
    args_.editOnFocus = editOnFocus;
    if (switchedOn && cellFocusNode_ && cellFocusNode_->hasFocus()) enableEditMode();
}

void GlobalEditableTableCellWidget::onCellFocusChanged(bool hasFocus) {
    if (hasFocus && args_.editOnFocus && args_.editable) enableEditMode();
}

void GlobalEditableTableCellWidget::onEditorChanged(const QString &text) {
    if (args_.onChanged) args_.onChanged(text);
    validate();
}

void GlobalEditableTableCellWidget::onEditorFocusChanged(bool hasFocus) {
    if (hasFocus || !editMode_) return;
    removeBubble();
    if (validate()) {
        if (args_.onFocusLost) args_.onFocusLost(editor_->text());
    } else {
        // The value itself, not its editing text: what the owner holds.
        editor_->setText(args_.value);
    }
    editMode_ = false;
    setError(std::nullopt);
    QPointer<GlobalEditableTableCellWidget> self(this);
    if (args_.onChanged) args_.onChanged(editor_->text());
    if (!self) return;
    display_->show();
    editCell_->hide();
}

bool GlobalEditableTableCellWidget::validate() {
    const QString text = editor_->text();
    std::optional<QString> error;
    if (args_.required && text.isEmpty())
        error = AppLocalizations::current().fieldIsRequired();
    else if (args_.validator)
        error = args_.validator(text);
    setError(error);
    return !error_;
}

void GlobalEditableTableCellWidget::setError(std::optional<QString> error) {
    if (error == error_) return;
    error_ = std::move(error);
    display_->setBorderColor(error_ ? std::optional<QColor>(QColor::fromRgba(errorBorder)) : std::nullopt);
    editor_->setFocusedBorder(error_ ? std::optional<QColor>(currentColorTheme().error) : std::nullopt);
    // After the frame: a burst of changes ends in one bubble with the last text.
    if (std::exchange(bubblePending_, true)) return;
    QPointer<GlobalEditableTableCellWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) self->syncBubble();
        },
        Qt::QueuedConnection);
}

void GlobalEditableTableCellWidget::syncBubble() {
    bubblePending_ = false;
    removeBubble();
    if (!error_) return;
    RouteHost *host = RouteHost::of(this);
    if (!host) return;
    bubble_ = globalFieldErrorOverlayEntry(this, *error_);
    host->insertOverlayEntry(bubble_);
    bubble_->follow();
}

void GlobalEditableTableCellWidget::removeBubble() {
    if (bubble_) delete bubble_.data();
}

// --- GlobalEditableAmountTableCellWidget ---

GlobalEditableAmountTableCellWidget::GlobalEditableAmountTableCellWidget(
    GlobalEditableAmountTableCellArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool multiplies = args_.multiplier.has_value();
    inner_ = new GlobalEditableTableCellWidget({
        .autofocus = args_.autofocus,
        .value = valueText(args_.value),
        .onCommit =
            [this](const QString &text) {
                if (args_.onSubmit) args_.onSubmit(apiDecimalValue(text));
            },
        .onChanged =
            [this](const QString &text) {
                if (args_.onChanged) args_.onChanged(apiDecimalValue(text));
            },
        .afterCommit = args_.afterCommit,
        .validator = [this](const QString &text) { return validate(text); },
        .inputFormatters = {NumberInputFormatter{true, multiplies, args_.allowPercentage, false}},
        .alignment = args_.alignment,
        .backgroundColor = args_.backgroundColor,
        .required = args_.required,
        .keyboardType = KeyboardType::number,
        .editOnFocus = args_.editOnFocus,
        .editable = args_.editable,
        .textAlign = args_.textAlign,
    });
    layout->addWidget(inner_);
}

void GlobalEditableAmountTableCellWidget::enableEditMode() {
    if (inner_) inner_->enableEditMode();
}

void GlobalEditableAmountTableCellWidget::setValue(qint64 value) {
    args_.value = value;
    inner_->setValue(valueText(value));
}

QString GlobalEditableAmountTableCellWidget::valueText(qint64 value) const {
    const Price price = Price::fromInt(value);
    return args_.type == GlobalEditableAmountTableCellWidgetType::amount ? price.displayable()
                                                                         : price.displayableRaw();
}

qint64 GlobalEditableAmountTableCellWidget::apiDecimalValue(const QString &text) const {
    if (text.isEmpty()) return 0;
    if (args_.multiplier && text.startsWith(u'*')) {
        const std::optional<double> times = readDecimal(text.mid(1));
        if (!times) return 0;
        return doubleToApiValue(*times * *args_.multiplier);
    }
    if (args_.allowPercentage && text.endsWith(u'%')) {
        QString number = text.chopped(1);
        number.remove(
            QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
        const double p = readDecimal(number).value_or(0);
        const Price current = Price::fromInt(args_.value);
        return (p >= 0 ? current.percentageOf(p) : current.subtractPercentage(-p)).asIntApiValue();
    }
    try {
        return parseStringToApiDecimalValue(text);
    } catch (const std::exception &) {
        // A half-typed text ("1.234,5") is no number yet; the validator says so.
        return 0;
    }
}

std::optional<QString> GlobalEditableAmountTableCellWidget::validate(const QString &text) const {
    const bool multiplies = args_.multiplier.has_value();
    if (args_.type == GlobalEditableAmountTableCellWidgetType::quantity)
        return FormValidator::ensureQuantity(
            text, args_.allowZero,
            {.allowMultiplyCharacter = multiplies,
             .allowNegative = args_.allowNegative,
             .maxQuantity = args_.maxQuantity,
             .minQuantity = args_.minQuantity});
    QString checked = text;
    if (args_.allowPercentage && text.endsWith(u'%')) {
        if (std::optional<QString> error =
                FormValidator::ensureAmount(text, {.allowNegative = true, .allowPercentageCharacter = true}))
            return error;
        if (std::optional<QString> amount = percentageInputToAmountString(text, args_.value, false))
            checked = *amount;
    }
    // An empty text is an error whether the cell is required or not.
    return FormValidator::ensureAmount(checked, {.allowDecimal = true,
                                                 .allowMultiplyCharacter = multiplies,
                                                 .allowNegative = args_.allowNegative,
                                                 .allowZero = args_.allowZero,
                                                 .required = true});
}

} // namespace palvik
