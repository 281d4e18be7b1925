// The keypad's round keys.
#include "core/ui/global_touch_numpad_widget.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/global_pressable.h"

#include <QGridLayout>
#include <QPainter>
#include <QPointer>

namespace palvik {

namespace {

constexpr int feedbackMs = 200;

class NumpadKey : public GlobalPressable {
public:
    NumpadKey(QString text, char32_t icon, bool enabled, QWidget *parent)
        : GlobalPressable(parent), text_(std::move(text)), icon_(icon), inputEnabled_(enabled) {
        setFixedSize(GlobalTouchNumpadWidget::keySize, GlobalTouchNumpadWidget::keySize);
        setFocusPolicy(Qt::NoFocus);
        setText(text_);
        connect(this, &QAbstractButton::pressed, this, [this] { flash(); });
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &theme = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor fill = theme.backgroundLight;
        if (flashing_) fill = ColorUtils::withDarkOverlay(fill, Emphasis::low);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(inputEnabled_ ? theme.mainText : theme.hint);
        if (icon_) {
            p.setFont(iconFont(24));
            p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&icon_, 1));
        } else {
            QFont f = font();
            f.setPixelSize(28);
            p.setFont(f);
            p.drawText(rect(), Qt::AlignCenter, text_);
        }
    }

private:
    // The short tap feedback.
    void flash() {
        if (!inputEnabled_) return;
        flashing_ = true;
        update();
        QPointer<NumpadKey> self(this);
        TimeSource::current().schedule(feedbackMs, [self] {
            if (!self) return;
            self->flashing_ = false;
            self->update();
        });
    }

    QString text_;
    char32_t icon_;
    bool inputEnabled_;
    bool flashing_ = false;
};

} // namespace

GlobalTouchNumpadWidget::GlobalTouchNumpadWidget(GlobalTouchNumpadArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalTouchNumpad"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(2 * keyMargin);
    grid->setContentsMargins(keyMargin, keyMargin, keyMargin, keyMargin);
    grid->setAlignment(Qt::AlignCenter);
    for (int digit = 0; digit <= 9; ++digit) {
        auto *key = new NumpadKey(QString::number(digit), 0, args_.enabled, this);
        connect(key, &QAbstractButton::clicked, this, [this, digit] {
            if (args_.enabled && args_.onDigit) args_.onDigit(digit);
        });
        keys_ << key;
        if (digit == 0) grid->addWidget(key, 3, 1);
        else grid->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
    }
    auto *back = new NumpadKey(QString(), Icons::backspace, args_.enabled, this);
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (args_.enabled && args_.onBack) args_.onBack();
    });
    keys_ << back;
    grid->addWidget(back, 3, 2);
}

QWidget *GlobalTouchNumpadWidget::key(int digit) const {
    if (digit < 0) return keys_.last();
    return keys_.value(digit);
}

} // namespace palvik
