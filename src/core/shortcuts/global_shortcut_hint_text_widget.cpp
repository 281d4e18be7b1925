// The hint chip's layout and its rounded key label.
#include "core/shortcuts/global_shortcut_hint_text_widget.h"

#include "core/keys/keyboard_look.h"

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
    descriptionPalette.setColor(QPalette::WindowText, KeyboardLook::shortcutDescriptionText());
    description_->setPalette(descriptionPalette);
    QPalette labelPalette = label_->palette();
    labelPalette.setColor(QPalette::WindowText, KeyboardLook::shortcutLabelText());
    label_->setPalette(labelPalette);
    label_->setContentsMargins(KeyboardLook::hintPaddingHorizontal, KeyboardLook::hintPaddingVertical,
                               KeyboardLook::hintPaddingHorizontal, KeyboardLook::hintPaddingVertical);
    layout->addWidget(description_);
    layout->addWidget(label_);
    layout->addStretch();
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
