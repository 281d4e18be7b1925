// The copy action, the copy icon and the animated copy button.
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/kit_animations.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalClipboardCopyWithFeedbackWidget::GlobalClipboardCopyWithFeedbackWidget(
    const std::function<QWidget *(CopyAction)> &builder, QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    child_ = builder([this](const QString &text) { onSetClipboardData(text); });
    layout->addWidget(child_);
}

void GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(const QString &text,
                                                             const std::optional<QString> &feedbackText) {
    QGuiApplication::clipboard()->setText(text);
    GlobalBanner::showSuccessBanner(feedbackText.value_or(AppLocalizations::current().copied()));
}

KitIconPressable::KitIconPressable(char32_t symbol, int iconSize, bool compact, QWidget *parent)
    : GlobalPressable(parent), symbol_(symbol), iconSize_(iconSize), compact_(compact) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void KitIconPressable::setSymbol(char32_t symbol, std::optional<QColor> color) {
    symbol_ = symbol;
    color_ = color;
    update();
}

void KitIconPressable::setIconScale(double scale) {
    scale_ = scale;
    update();
}

QSize KitIconPressable::sizeHint() const {
    // Compact: the icon alone; else padded to the smallest comfortable target.
    const int side = compact_ ? iconSize_ : std::max(iconSize_ + 16, 32);
    return {side, side};
}

void KitIconPressable::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorTheme &colors = currentColorTheme();
    if (hasFocus() || isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ColorUtils::withOpacity(colors.primary, hasFocus() ? 0.2 : 0.1));
        p.drawEllipse(rect());
    }
    p.translate(rect().center());
    p.scale(scale_, scale_);
    p.setFont(iconFont(iconSize_));
    p.setPen(color_.value_or(colors.primary));
    const QRect box(-width() / 2, -height() / 2, width(), height());
    p.drawText(box, Qt::AlignCenter, QString::fromUcs4(&symbol_, 1));
}

GlobalCopyToClipboardButton::GlobalCopyToClipboardButton(QString value, bool compact, QWidget *parent)
    : GlobalClipboardCopyWithFeedbackWidget(
          [value, compact](CopyAction copy) -> QWidget * {
              auto *button = new KitIconPressable(Icons::contentCopy, 14, compact);
              button->setObjectName(QStringLiteral("copyButton"));
              QObject::connect(button, &QAbstractButton::clicked, button, [copy, value] { copy(value); });
              return button;
          },
          parent) {
    setFocusProxy(child());
}

KitIconPressable *GlobalCopyToClipboardButton::button() const {
    return static_cast<KitIconPressable *>(child());
}

GlobalAnimatedCopyIconButton::GlobalAnimatedCopyIconButton(QString text, bool compact, QWidget *parent)
    : KitIconPressable(Icons::contentCopy, 20, compact, parent), text_(std::move(text)),
      scale_(new KitAnimation(
          scaleMs, [this](double t) { setIconScale(t); }, this)) {
    connect(this, &QAbstractButton::clicked, this, &GlobalAnimatedCopyIconButton::handleCopy);
}

void GlobalAnimatedCopyIconButton::handleCopy() {
    if (copied_) return;
    QGuiApplication::clipboard()->setText(text_);
    setCopied(true);
    // The timer dies with the button, so a button gone by then is left alone.
    reset_.start(copiedMs, [this] { setCopied(false); });
}

void GlobalAnimatedCopyIconButton::setCopied(bool copied) {
    copied_ = copied;
    setAttribute(Qt::WA_TransparentForMouseEvents, copied);
    if (copied)
        setSymbol(Icons::check, QColor(0xFF089F3F));
    else
        setSymbol(Icons::contentCopy);
    scale_->start();
}

} // namespace palvik
