// The working view: an optional text box over the busy circle, centred.
#include "core/ui/global_working_widget.h"

#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_working_indicator_widget.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int maxTextLines = 5;

// Draws its rounded surface box itself, so no style sheet cascades into the text.
class RoundedBox final : public QWidget {
public:
    RoundedBox(QColor color, QWidget *parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    QColor color_;
};
} // namespace

GlobalWorkingWidget::GlobalWorkingWidget(const QString &text, QWidget *parent) : QWidget(parent), text_(text) {
    setObjectName(QStringLiteral("globalWorking"));
    setFocusPolicy(Qt::NoFocus);
    const ColorTheme &colors = currentColorTheme();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setAlignment(Qt::AlignCenter);
    if (text.isEmpty()) {
        box_ = new QWidget(this);
    } else {
        box_ = new RoundedBox(colors.surface, this);
    }
    auto *column = new QVBoxLayout(box_);
    column->setContentsMargins(text.isEmpty() ? QMargins() : QMargins(8, 8, 8, 8));
    column->setSpacing(0);
    if (!text.isEmpty()) {
        const TextStyle style = getTextTheme(colors, TextStyle{}, colors.setting).titleLarge;
        auto *label = new QLabel(box_);
        label->setObjectName(QStringLiteral("workingText"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(style.toFont());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, style.color.isValid() ? style.color : colors.mainText);
        label->setPalette(palette);
        // At most five lines; the rest is cut off.
        const QFontMetrics metrics(label->font());
        label->setMaximumHeight(metrics.lineSpacing() * maxTextLines);
        label->setText(text);
        column->addWidget(label);
        column->addSpacing(24);
    }
    indicator_ = new GlobalWorkingIndicatorWidget(50, Qt::AlignCenter, std::nullopt, box_);
    column->addWidget(indicator_, 0, Qt::AlignHCenter);
    outer->addWidget(box_, 0, Qt::AlignCenter);
}

} // namespace palvik
