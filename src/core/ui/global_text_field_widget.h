// GlobalTextFieldWidget: the one text input of the kit (QLineEdit, or QPlainTextEdit for
// several lines) with label, hint, helper and error texts, a required check of its own, edge
// exits on the arrow keys, numpad Enter as submit, select-all on focus and a working suffix.
// It is a field of GlobalForm. The input widget is the field's focus node.
#pragma once

#include "core/input_formatters.h"
#include "core/ui/field_outline.h"
#include "core/ui/global_form.h"
#include "shortcuts.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QHBoxLayout;

namespace palvik {

enum class TextInputAction { none, next, done, newline };

// Replaces the field's own decoration as a whole.
struct InputDecoration {
    std::optional<QString> label;
    std::optional<QString> hint;
    std::optional<QString> helperText;
    std::optional<QString> errorText;
    std::optional<QString> prefixText;
    std::optional<QString> suffixText;
    int errorMaxLines = 1;
};

struct GlobalTextFieldArgs {
    bool autofocus = false;
    bool readOnly = false;
    std::optional<QString> initialValue;
    std::optional<QString> label;
    std::optional<QString> hint;
    std::optional<QString> helperText;
    std::optional<QString> errorText;
    std::optional<QString> prefixText;
    std::optional<QString> suffixText;
    // Made anew whenever the field's focus changes.
    std::function<QWidget *(bool hasFocus)> suffixBuilder;
    // Taken by the field.
    QWidget *suffixIcon = nullptr;
    // In front of the input (the search icon); taken by the field.
    QWidget *prefixIcon = nullptr;
    // Around the input inside the border; the kit's default when none.
    std::optional<QMargins> contentPadding;
    std::function<void()> onTap;
    std::function<void(const QString &)> onSubmitted;
    std::function<void(const QString &)> onChanged;
    std::function<void(bool)> onFocusChanged;
    bool selectAllOnFocus = false;
    std::vector<InputFormatter> inputFormatters;
    // Only ever sees a non-empty text.
    std::function<std::optional<QString>(const QString &)> validator;
    std::optional<QFont> style;
    std::optional<InputDecoration> decoration;
    AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
    TextInputAction textInputAction = TextInputAction::none;
    Qt::Alignment textAlign = Qt::AlignLeft;
    std::optional<int> minLines;
    int maxLines = 1;
    bool obscureText = false;
    bool required = false;
    std::optional<QString> requiredErrorText;
    bool enabled = true;
    bool working = false;
    bool leaveOnArrowLeft = false;
    bool leaveOnArrowRight = false;
    bool leaveOnArrowUp = false;
    bool leaveOnArrowDown = false;
    std::function<void()> onArrowLeftAtStart;
    std::function<void()> onArrowRightAtEnd;
    std::function<void()> onArrowDownAtEnd;
    std::optional<QColor> focusedBorder;
    // The outline of a state (enabled, disabled, focused, error) for which the colour theme has
    // no colour; the states the theme colours keep their own outline.
    std::optional<FieldOutline> generalOutline;
    // Replaces the field's whole key handling.
    std::optional<KeypressArgs> keypressArgs;
    // The field is drawn filled only with a colour.
    std::optional<QColor> fillColor;
    // No border of its own: a part of a field whose frame is drawn around it (the date field).
    bool borderless = false;
    // The bordered box is this wide, at the left; the label and the texts under it may run wider.
    std::optional<int> frameWidth;
    // The line under the field never shows (the field reports its error elsewhere).
    bool hideErrorLine = false;
};

class GlobalTextFieldWidget : public QWidget, public GlobalFormField {
    Q_OBJECT
public:
    explicit GlobalTextFieldWidget(GlobalTextFieldArgs args, QWidget *parent = nullptr);
    // Stops following the application's focus first: deleting the focused input moves the focus
    // while the field's own members are gone.
    ~GlobalTextFieldWidget() override;

    // The input that takes focus and keys.
    QWidget *focusNode() const;
    QLineEdit *lineEdit() const { return line_; }
    QPlainTextEdit *textEdit() const { return area_; }
    bool isMultiLine() const { return area_ != nullptr; }

    QString text() const;
    // Sets the text as the program does: no onChanged.
    void setText(const QString &text);
    // Selection base (fixed end) and extent (moving end, the caret).
    std::pair<int, int> selection() const;
    void setSelection(int base, int extent);
    // Selects the whole text when selectAllOnFocus is on; nothing otherwise.
    void selectText();

    bool hasFocusFlag() const { return hasFocus_; }
    // What is shown under the field: the validation error, else errorText, else nothing.
    std::optional<QString> shownError() const;
    QString helperShown() const;
    QLabel *labelWidget() const { return label_; }
    // The outline drawn now, for the field's current state.
    FieldOutline shownOutline() const;
    QWidget *suffixArea() const { return suffixArea_; }
    const GlobalTextFieldArgs &args() const { return args_; }

    void setWorking(bool working);
    void setErrorText(const std::optional<QString> &errorText);
    void setReadOnly(bool readOnly);
    // The fill drawn behind the input; none draws none.
    void setFillColor(const std::optional<QColor> &color);
    // The border while focused; the theme's when none.
    void setFocusedBorder(const std::optional<QColor> &color);
    // The validation a form would run, without showing it.
    std::optional<QString> validationError(const QString &text) const;

    bool validate() override;
    void reset() override;
    std::optional<QString> currentError() const override { return validationError_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    KeyResult onKey(QKeyEvent *event);
    void onFocusChange();
    void onUserEdit();
    void rebuildSuffix();
    void refreshTexts();
    void applyOwnErrorLook();

    GlobalTextFieldArgs args_;
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *area_ = nullptr;
    QLabel *label_ = nullptr;
    QLabel *prefix_ = nullptr;
    QLabel *suffixText_ = nullptr;
    QWidget *suffixArea_ = nullptr;
    QHBoxLayout *suffixLayout_ = nullptr;
    QLabel *below_ = nullptr;
    QWidget *frame_ = nullptr;
    QString startText_;
    bool hasFocus_ = false;
    bool interacted_ = false;
    bool shownOnce_ = false;
    std::optional<QString> validationError_;
    // Once a validation error has been shown, every change validates again, so a fixed text
    // loses its error at once.
    bool revalidates_ = false;
    // The previous text and selection, for the formatters of a multi-line field.
    TextEditingValue lastValue_;
    bool applying_ = false;
    QMetaObject::Connection focusChanged_;
};

} // namespace palvik
