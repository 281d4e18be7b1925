// The text field: decoration, the key handler of its edge exits and numpad Enter, focus
// reporting, and its own required check in front of the caller's validator.
#include "core/ui/global_text_field_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/input/input_formatter_adapter.h"
#include "core/keys/key_router.h"
#include "core/text_theme.h"
#include "core/ui/global_working_indicator_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {

namespace {

constexpr int frameRadius = 4;
constexpr int lineHeight = 24;

TextTheme textTheme() {
    const ColorTheme &colors = currentColorTheme();
    return getTextTheme(colors, TextStyle{}, colors.setting);
}

// The field draws its one outline itself: the input inside has none of the theme's own
// border and padding for bare inputs.
QString innerEditSheet() {
    return QStringLiteral("QLineEdit, QPlainTextEdit { background: transparent; border: none; padding: 0; }");
}

InputFormatter chained(std::vector<InputFormatter> formatters) {
    return [formatters = std::move(formatters)](const TextEditingValue &oldValue, const TextEditingValue &newValue) {
        TextEditingValue value = newValue;
        for (const InputFormatter &f : formatters) value = f(oldValue, value);
        return value;
    };
}

} // namespace

GlobalTextFieldWidget::GlobalTextFieldWidget(GlobalTextFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme theme = textTheme();
    startText_ = args_.initialValue.value_or(QString());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(theme.bodySmall.toFont());
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.secondaryText.name()));
    column->addWidget(label_);

    frame_ = new QWidget(this);
    auto *row = new QHBoxLayout(frame_);
    row->setContentsMargins(args_.contentPadding.value_or(QMargins(12, 6, 8, 6)));
    row->setSpacing(4);
    if (args_.prefixIcon) row->addWidget(args_.prefixIcon);
    prefix_ = new QLabel(frame_);
    prefix_->setTextFormat(Qt::PlainText);
    row->addWidget(prefix_);

    const QFont font = args_.style.value_or(theme.titleMedium.toFont());
    const bool multiLine = args_.maxLines != 1 || args_.minLines.value_or(1) > 1;
    if (multiLine) {
        area_ = new QPlainTextEdit(frame_);
        area_->setFrameShape(QFrame::NoFrame);
        area_->setPlainText(startText_);
        area_->setFont(font);
        area_->setReadOnly(args_.readOnly);
        area_->setTabChangesFocus(true);
        area_->setStyleSheet(innerEditSheet());
        area_->setPlaceholderText(args_.hint.value_or(QString()));
        const int lines = std::max(args_.minLines.value_or(1), args_.maxLines > 0 ? args_.maxLines : 3);
        area_->setFixedHeight(lines * QFontMetrics(font).lineSpacing() + 8);
        row->addWidget(area_, 1);
        connect(area_, &QPlainTextEdit::textChanged, this, [this] {
            if (!applying_) onUserEdit();
        });
    } else {
        line_ = new QLineEdit(frame_);
        line_->setFrame(false);
        line_->setText(startText_);
        line_->setFont(font);
        line_->setReadOnly(args_.readOnly);
        line_->setAlignment(args_.textAlign | Qt::AlignVCenter);
        line_->setEchoMode(args_.obscureText ? QLineEdit::Password : QLineEdit::Normal);
        line_->setStyleSheet(innerEditSheet());
        line_->setMinimumHeight(lineHeight);
        if (!args_.inputFormatters.empty()) new InputFormatterAdapter(line_, chained(args_.inputFormatters));
        row->addWidget(line_, 1);
        connect(line_, &QLineEdit::textEdited, this, [this] { onUserEdit(); });
        connect(line_, &QLineEdit::returnPressed, this, [this] {
            if (args_.onSubmitted) args_.onSubmitted(text());
        });
    }
    focusNode()->installEventFilter(this);
    setFocusProxy(focusNode());

    suffixText_ = new QLabel(frame_);
    suffixText_->setTextFormat(Qt::PlainText);
    row->addWidget(suffixText_);
    suffixArea_ = new QWidget(frame_);
    suffixLayout_ = new QHBoxLayout(suffixArea_);
    suffixLayout_->setContentsMargins(0, 0, 0, 0);
    row->addWidget(suffixArea_);
    // A caller's decoration replaces the field's own, the icon area included.
    if (args_.suffixIcon) {
        row->addWidget(args_.suffixIcon);
        args_.suffixIcon->setVisible(!args_.decoration);
    }
    if (args_.frameWidth) {
        frame_->setFixedWidth(*args_.frameWidth);
        column->addWidget(frame_, 0, Qt::AlignLeft);
    } else {
        column->addWidget(frame_);
    }

    below_ = new QLabel(this);
    below_->setTextFormat(Qt::PlainText);
    below_->setWordWrap(true);
    below_->setFont(theme.bodySmall.toFont());
    column->addWidget(below_);

    KeyRouter::instance().setKeyHandler(focusNode(), [this](QKeyEvent *event) { return onKey(event); });
    // Only changes of this field's own focus count (an autofocused field is focused already).
    focusChanged_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == focusNode() || now == focusNode()) onFocusChange();
    });

    setEnabled(args_.enabled);
    hasFocus_ = args_.autofocus || focusNode()->hasFocus();
    if (hasFocus_) selectText();
    if (args_.autovalidateMode == AutovalidateMode::always) validationError_ = validationError(text());
    lastValue_ = TextEditingValue::atEnd(text());
    rebuildSuffix();
    refreshTexts();
}

QWidget *GlobalTextFieldWidget::focusNode() const {
    return line_ ? static_cast<QWidget *>(line_) : static_cast<QWidget *>(area_);
}

QString GlobalTextFieldWidget::text() const { return line_ ? line_->text() : area_->toPlainText(); }

void GlobalTextFieldWidget::setText(const QString &text) {
    applying_ = true;
    if (line_)
        line_->setText(text);
    else
        area_->setPlainText(text);
    applying_ = false;
    lastValue_ = TextEditingValue::atEnd(text);
    // A shown error follows the new text; emptying a field by code raises none.
    if (args_.autovalidateMode == AutovalidateMode::always || validationError_) {
        validationError_ = validationError(text);
        refreshTexts();
    }
}

std::pair<int, int> GlobalTextFieldWidget::selection() const {
    if (line_) {
        const int caret = line_->cursorPosition();
        if (!line_->hasSelectedText()) return {caret, caret};
        const int start = line_->selectionStart();
        const int end = line_->selectionEnd();
        return {caret == start ? end : start, caret};
    }
    const QTextCursor c = area_->textCursor();
    return {c.anchor(), c.position()};
}

void GlobalTextFieldWidget::setSelection(int base, int extent) {
    if (line_) {
        line_->setSelection(base, extent - base);
        if (base == extent) line_->setCursorPosition(base);
        return;
    }
    QTextCursor c = area_->textCursor();
    c.setPosition(base);
    c.setPosition(extent, QTextCursor::KeepAnchor);
    area_->setTextCursor(c);
}

void GlobalTextFieldWidget::selectText() {
    if (!args_.selectAllOnFocus) return;
    setSelection(0, int(text().size()));
}

std::optional<QString> GlobalTextFieldWidget::validationError(const QString &text) const {
    if (text.isEmpty()) {
        if (!args_.required) return std::nullopt;
        if (args_.requiredErrorText) return args_.requiredErrorText;
        return FormValidator::ensureNotEmpty(text);
    }
    return args_.validator ? args_.validator(text) : std::nullopt;
}

bool GlobalTextFieldWidget::validate() {
    validationError_ = validationError(text());
    revalidates_ = revalidates_ || validationError_.has_value();
    refreshTexts();
    return !validationError_;
}

void GlobalTextFieldWidget::reset() {
    setText(startText_);
    interacted_ = false;
    revalidates_ = false;
    validationError_ = args_.autovalidateMode == AutovalidateMode::always ? validationError(startText_) : std::nullopt;
    refreshTexts();
}

std::optional<QString> GlobalTextFieldWidget::shownError() const {
    if (validationError_) return validationError_;
    if (args_.decoration) return args_.decoration->errorText;
    return args_.errorText;
}

QString GlobalTextFieldWidget::helperShown() const {
    return (args_.decoration ? args_.decoration->helperText : args_.helperText).value_or(QString());
}

void GlobalTextFieldWidget::setWorking(bool working) {
    if (args_.working == working) return;
    args_.working = working;
    rebuildSuffix();
}

void GlobalTextFieldWidget::setErrorText(const std::optional<QString> &errorText) {
    args_.errorText = errorText;
    refreshTexts();
}

void GlobalTextFieldWidget::setReadOnly(bool readOnly) {
    args_.readOnly = readOnly;
    if (line_) line_->setReadOnly(readOnly);
    if (area_) area_->setReadOnly(readOnly);
}

void GlobalTextFieldWidget::setFillColor(const std::optional<QColor> &color) {
    if (args_.fillColor == color) return;
    args_.fillColor = color;
    update();
}

KeyResult GlobalTextFieldWidget::onKey(QKeyEvent *event) {
    if (args_.keypressArgs) return args_.keypressArgs->onKey(*event);
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat()) return KeyResult::ignored;

    const QString t = text();
    const int length = int(t.size());
    const auto [base, extent] = selection();
    // Only a collapsed caret stands at an edge: a selection reaching it keeps the focus.
    const bool atStart = base == 0 && extent == 0;
    const bool atEnd = base == length && extent == length;
    const int line = int(t.left(std::clamp(base, 0, length)).count(u'\n')) + 1;
    const int lineCount = int(t.count(u'\n')) + 1;
    QWidget *node = focusNode();

    switch (event->key()) {
    case Qt::Key_Up:
        if (!args_.leaveOnArrowUp) break;
        if (line > 1) return KeyResult::ignored;
        moveFocusInDirection(node, FocusDirection::up);
        return KeyResult::handled;
    case Qt::Key_Down:
        if (!args_.leaveOnArrowDown) break;
        if (line < lineCount) return KeyResult::ignored;
        if (args_.onArrowDownAtEnd)
            args_.onArrowDownAtEnd();
        else
            moveFocusInDirection(node, FocusDirection::down);
        return KeyResult::handled;
    case Qt::Key_Left:
        if (!args_.leaveOnArrowLeft || !atStart) break;
        if (args_.onArrowLeftAtStart)
            args_.onArrowLeftAtStart();
        else
            moveFocusInDirection(node, FocusDirection::left);
        return KeyResult::handled;
    case Qt::Key_Right:
        if (!args_.leaveOnArrowRight || !atEnd) break;
        if (args_.onArrowRightAtEnd)
            args_.onArrowRightAtEnd();
        else
            moveFocusInDirection(node, FocusDirection::right);
        return KeyResult::handled;
    case Qt::Key_Enter:
        // With Ctrl (or another modifier) it is the form's submit binding, further out.
        if (KeyCombination::of(*event).modifiers != Qt::NoModifier) break;
        if (args_.onSubmitted) args_.onSubmitted(t);
        return KeyResult::handled;
    default: break;
    }
    return KeyResult::ignored;
}

bool GlobalTextFieldWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == focusNode()) {
        if (event->type() == QEvent::MouseButtonPress && args_.onTap && isEnabled()) args_.onTap();
        // A multi-line field submits on Enter unless it takes line breaks; the router has
        // offered the key to the bindings further out by now.
        if (area_ && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return && KeyCombination::of(*key).modifiers == Qt::NoModifier &&
                args_.textInputAction != TextInputAction::newline) {
                if (!key->isAutoRepeat() && args_.onSubmitted) args_.onSubmitted(text());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GlobalTextFieldWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (!args_.autofocus) return;
    // Queued: a route that is being pushed places its own focus after showing its content.
    QPointer<QWidget> node(focusNode());
    QMetaObject::invokeMethod(
        this,
        [node] {
            if (node && node->isVisible() && node->isEnabled()) node->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

GlobalTextFieldWidget::~GlobalTextFieldWidget() { disconnect(focusChanged_); }

void GlobalTextFieldWidget::onFocusChange() {
    const bool now = focusNode()->hasFocus();
    if (!hasFocus_ && now) {
        hasFocus_ = true;
        // After Qt's own focus-in handling, which may select or place the caret.
        QPointer<GlobalTextFieldWidget> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self && self->hasFocus_) self->selectText();
            },
            Qt::QueuedConnection);
        selectText();
        if (args_.onFocusChanged) args_.onFocusChanged(true);
    } else if (hasFocus_ && !now) {
        hasFocus_ = false;
        if (args_.onFocusChanged) args_.onFocusChanged(false);
    }
    rebuildSuffix();
    update();
}

void GlobalTextFieldWidget::onUserEdit() {
    const QString now = text();
    if (now == lastValue_.text) return; // an edit the formatters refused
    lastValue_ = TextEditingValue::atEnd(now);
    interacted_ = true;
    if (args_.autovalidateMode != AutovalidateMode::disabled || revalidates_) {
        validationError_ = validationError(now);
        refreshTexts();
    }
    if (args_.onChanged) args_.onChanged(now);
}

void GlobalTextFieldWidget::rebuildSuffix() {
    while (QLayoutItem *item = suffixLayout_->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    if (args_.decoration) {
        suffixArea_->setVisible(false);
        return;
    }
    QWidget *content = nullptr;
    if (args_.working) {
        auto *holder = new QWidget;
        auto *l = new QHBoxLayout(holder);
        // Centred, a little lower than the text's middle, with room on its right.
        l->setContentsMargins(0, 3, 8, 0);
        l->addWidget(new GlobalWorkingIndicatorWidget(14, Qt::AlignCenter, currentColorTheme().primary));
        content = holder;
    } else if (args_.suffixBuilder) {
        content = args_.suffixBuilder(hasFocus_);
    }
    if (content) suffixLayout_->addWidget(content);
    suffixArea_->setVisible(content != nullptr);
}

void GlobalTextFieldWidget::refreshTexts() {
    const InputDecoration own{args_.label, args_.hint, args_.helperText, args_.errorText, args_.prefixText,
                              args_.suffixText};
    const InputDecoration &d = args_.decoration ? *args_.decoration : own;
    label_->setText(d.label.value_or(QString()));
    label_->setVisible(d.label.has_value());
    if (line_) line_->setPlaceholderText(d.hint.value_or(QString()));
    if (area_) area_->setPlaceholderText(d.hint.value_or(QString()));
    prefix_->setText(d.prefixText.value_or(QString()));
    prefix_->setVisible(d.prefixText.has_value());
    suffixText_->setText(d.suffixText.value_or(QString()));
    suffixText_->setVisible(d.suffixText.has_value());
    const std::optional<QString> error = shownError();
    const ColorTheme &colors = currentColorTheme();
    if (error) {
        below_->setText(*error);
        below_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
    } else {
        below_->setText(helperShown());
        below_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.secondaryText.name()));
    }
    below_->setVisible(!below_->text().isEmpty() && !args_.hideErrorLine);
    update();
}

void GlobalTextFieldWidget::setFocusedBorder(const std::optional<QColor> &color) {
    args_.focusedBorder = color;
    update();
}

FieldOutline GlobalTextFieldWidget::shownOutline() const {
    const ColorTheme &colors = currentColorTheme();
    const bool focused = hasFocus_ && focusNode()->hasFocus();
    QColor border = colors.enabledBorder;
    if (!isEnabled()) border = colors.disabledBorder;
    else if (shownError()) border = colors.error;
    else if (focused) border = args_.focusedBorder.value_or(colors.focusedBorder());
    if (!border.isValid() && args_.generalOutline) return *args_.generalOutline;
    return {border, focused ? 2 : 1, frameRadius};
}

void GlobalTextFieldWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FieldOutline outline = shownOutline();
    const int width = outline.width;
    const QRectF r = QRectF(frame_->geometry()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    if (args_.fillColor && !args_.decoration) {
        QPainterPath path;
        path.addRoundedRect(r, outline.radius, outline.radius);
        p.fillPath(path, *args_.fillColor);
    }
    if (args_.borderless) return;
    p.setPen(QPen(outline.color, width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, outline.radius, outline.radius);
}

} // namespace palvik
