// The info box's frame, keys and hint.
#include "core/ui/global_info_box_widget.h"

#include "core/color_theme.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_widget_size_callback.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {
class InfoBoxFrame final : public QWidget {
public:
    InfoBoxFrame(const QList<QWidget *> &children, std::function<void()> onTap,
                 std::function<QColor()> border)
        : onTap_(std::move(onTap)), border_(std::move(border)) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10); // 8 inside the 2-pixel border
        column->setSpacing(8);
        column->addStretch();
        for (QWidget *w : children)
            column->addWidget(w);
        column->addStretch();
        if (onTap_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border_(), 2));
        p.setBrush(currentColorTheme().surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

private:
    std::function<void()> onTap_;
    std::function<QColor()> border_;
};
} // namespace

GlobalInfoBoxWidget::GlobalInfoBoxWidget(GlobalInfoBoxArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    frame_ = new InfoBoxFrame(args_.children, args_.onTap, [this] { return borderColor(); });
    GlobalKeyboardHandlerConfig config;
    config.canRequestFocus = args_.canRequestFocus;
    config.onEnterPressedDown = [this] {
        if (!args_.onTap) return KeyResult::ignored;
        args_.onTap();
        return KeyResult::handled;
    };
    config.onFocusChange = [this](bool has) { setFocused(has); };
    handler_ = new GlobalKeyboardHandlerWidget(frame_, config);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(handler_);
    if (args_.actionLabel) {
        auto *chip = new GlobalShortcutHintTextWidget(shortcutKeyLabel(Qt::Key_Return), *args_.actionLabel);
        hint_ = new GlobalVisibilityWidget(false, chip);
        column->addSpacing(12);
        auto *indent = new QHBoxLayout;
        indent->setContentsMargins(10, 0, 0, 0);
        indent->addWidget(hint_);
        indent->addStretch();
        column->addLayout(indent);
    }
}

QWidget *GlobalInfoBoxWidget::box() const { return handler_; }

QColor GlobalInfoBoxWidget::borderColor() const {
    return focused_ ? currentColorTheme().primary : currentColorTheme().enabledBorder;
}

void GlobalInfoBoxWidget::setFocused(bool focused) {
    focused_ = focused;
    if (hint_) hint_->setChildVisible(focused);
    frame_->update();
}

} // namespace palvik
