// GlobalSecretTextFieldWidget: a hidden text input with a show/hide button that never takes the
// focus and, on request, a button that fills in a generated password suggestion (reached by
// Arrow Right at the end of the text, skipped by Tab).
#pragma once

#include "core/ui/global_text_field_widget.h"

namespace palvik {

class GlobalFieldIconButton;

struct GlobalSecretTextFieldArgs {
    std::optional<QString> initialValue;
    std::optional<QString> label;
    std::optional<QString> errorText;
    bool readOnly = false;
    TextInputAction textInputAction = TextInputAction::none;
    bool leaveOnArrowLeft = false;
    bool showSuggestPassword = false;
    // An empty field fails with requiredErrorText when the form validates.
    bool required = false;
    std::optional<QString> requiredErrorText;
    // Also called with a suggestion.
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onSubmitted;
};

class GlobalSecretTextFieldWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalSecretTextFieldWidget(GlobalSecretTextFieldArgs args, QWidget *parent = nullptr);

    GlobalTextFieldWidget *field() const { return field_; }
    QWidget *focusNode() const { return field_->focusNode(); }
    QString text() const { return field_->text(); }
    void setText(const QString &text) { field_->setText(text); }
    bool isHidden() const { return hidden_; }
    GlobalFieldIconButton *visibilityButton() const { return visibility_; }
    // Null without showSuggestPassword.
    GlobalFieldIconButton *suggestionButton() const { return suggestion_; }

private:
    bool canSuggest() const { return args_.showSuggestPassword && !args_.readOnly; }
    void setHidden(bool hidden);
    void onSuggestPressed();

    GlobalSecretTextFieldArgs args_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalFieldIconButton *visibility_ = nullptr;
    GlobalFieldIconButton *suggestion_ = nullptr;
    bool hidden_ = true;
};

} // namespace palvik
