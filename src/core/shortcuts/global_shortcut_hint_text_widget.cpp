// The hint chip's layout and its rounded key label.
#include "core/shortcuts/global_shortcut_hint_text_widget.h"

#include "core/keys/keyboard_look.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace palvik {

GlobalShortcutHintTextWidget::GlobalShortcutHintTextWidget(const QString &label, const QString &description,
                                                           std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), description_(new QLabel(this)), label_(new QLabel(label, this)),
      background_(color ? KeyboardLook::shortcutBackground(*color) : KeyboardLook::shortcutBackground()) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QFont font = this->font();
    font.setPixelSize(KeyboardLook::hintFontPixelSize);
    for (QLabel *l : {description_, label_}) {
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
    }
    description_->setText(description.isEmpty() ? QString() : description + QLatin1Char(' '));
    description_->setVisible(!description.isEmpty());
    QPalette descriptionPalette = description_->palette();
    descriptionPalette.setColor(QPalette::WindowText, color.value_or(KeyboardLook::shortcutDescriptionText()));
    description_->setPalette(descriptionPalette);
    QPalette labelPalette = label_->palette();
    labelPalette.setColor(QPalette::WindowText, color.value_or(KeyboardLook::shortcutLabelText()));
    label_->setPalette(labelPalette);
    label_->setContentsMargins(KeyboardLook::hintPaddingHorizontal, KeyboardLook::hintPaddingVertical,
                               KeyboardLook::hintPaddingHorizontal, KeyboardLook::hintPaddingVertical);
    layout->addWidget(description_);
    layout->addWidget(label_);
    layout->addStretch();
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::custom(const ShortcutConfig &binding,
                                                                   const QString &description,
                                                                   std::optional<QColor> foregroundColor) {
    return new GlobalShortcutHintTextWidget(binding.label(), description, foregroundColor);
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::add() {
    return custom(ShortcutsHelper::defined().add, AppLocalizations::current().add());
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::markAll() {
    return custom(ShortcutsHelper::defined().markAll, AppLocalizations::current().markAll());
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::mark() {
    return custom(ShortcutsHelper::defined().mark, AppLocalizations::current().mark());
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::showMore() {
    return custom(ShortcutsHelper::defined().showMore, AppLocalizations::current().showMore());
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::destructive(const QString &description) {
    return custom(ShortcutsHelper::defined().remove, description);
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::goBack() {
    return custom(ShortcutsHelper::defined().close, AppLocalizations::current().goBack());
}

GlobalShortcutHintTextWidget *GlobalShortcutHintTextWidget::close() {
    return custom(ShortcutsHelper::defined().close, AppLocalizations::current().close());
}

QString GlobalShortcutHintTextWidget::label() const { return label_->text(); }

QString GlobalShortcutHintTextWidget::description() const { return description_->text().trimmed(); }

QString GlobalShortcutHintTextWidget::text() const { return description_->text() + label_->text(); }

void GlobalShortcutHintTextWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(QRectF(label_->geometry()), KeyboardLook::hintRadius, KeyboardLook::hintRadius);
}

} // namespace palvik
