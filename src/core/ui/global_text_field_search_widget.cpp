// The search field on the kit's text field: its edge exits lead to the clear button first.
#include "core/ui/global_text_field_search_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "l10n/app_localizations.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_text_field_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace palvik {

namespace {
constexpr char32_t searchRounded = 0xE8B6;
constexpr char32_t closeRounded = 0xE5CD;
} // namespace

GlobalTextFieldSearchWidget::GlobalTextFieldSearchWidget(GlobalTextFieldSearchArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *icon = new QLabel;
    icon->setFixedWidth(48);
    icon->setAlignment(Qt::AlignCenter);
    setIcon(icon, searchRounded, 20, currentColorTheme().hint);

    auto *behind = new QWidget;
    auto *row = new QHBoxLayout(behind);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(0);
    if (args_.onClear) {
        clear_ = new GlobalFieldIconButton({.icon = closeRounded,
                                            .onPressed = [this] { clear(); },
                                            .tooltip = AppLocalizations::current().textAreaClearButton(),
                                            .focusPolicy = args_.clearButtonSkipsTraversal ? Qt::ClickFocus
                                                                                           : Qt::StrongFocus});
        clear_->setObjectName(QStringLiteral("searchClearButton"));
        row->addWidget(clear_);
    }
    if (args_.trailing) row->addWidget(args_.trailing);

    GlobalTextFieldArgs field{
        .autofocus = args_.autofocus,
        .hint = args_.hintText,
        .suffixIcon = behind,
        .prefixIcon = icon,
        .contentPadding = args_.dense ? QMargins(0, 0, 0, 0) : QMargins(0, 9, 0, 9),
        .onSubmitted = args_.onSubmitted,
        .onChanged = [this](const QString &text) {
            if (args_.onChanged) args_.onChanged(text);
        },
        .leaveOnArrowLeft = args_.leaveOnArrowLeft,
        .leaveOnArrowRight = args_.leaveOnArrowRight,
        .onArrowLeftAtStart = args_.onArrowLeftAtStart,
        .onArrowRightAtEnd = [this] {
            if (clearButton())
                clear_->setFocus(Qt::OtherFocusReason);
            else
                moveFocusInDirection(focusNode(), FocusDirection::right);
        },
        .generalOutline = args_.generalOutline,
    };
    field_ = new GlobalTextFieldWidget(std::move(field), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    setFocusProxy(field_->focusNode());
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this] { refreshClearButton(); });
    refreshClearButton();
}

QWidget *GlobalTextFieldSearchWidget::focusNode() const { return field_->focusNode(); }
QLineEdit *GlobalTextFieldSearchWidget::lineEdit() const { return field_->lineEdit(); }
QString GlobalTextFieldSearchWidget::text() const { return field_->text(); }
void GlobalTextFieldSearchWidget::setText(const QString &text) { field_->setText(text); }

GlobalFieldIconButton *GlobalTextFieldSearchWidget::clearButton() const {
    return clear_ && !clear_->isHidden() ? clear_ : nullptr;
}

void GlobalTextFieldSearchWidget::clear() {
    const bool hadFocus = clear_->hasFocus();
    field_->setText(QString());
    // The button goes away with the text; the focus goes back to the input, not elsewhere.
    if (hadFocus) focusNode()->setFocus(Qt::OtherFocusReason);
    if (args_.onClear) args_.onClear();
}

void GlobalTextFieldSearchWidget::refreshClearButton() {
    if (clear_) clear_->setVisible(!text().isEmpty());
}

} // namespace palvik
