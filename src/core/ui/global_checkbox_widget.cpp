// The compact checkbox: layout, painting and the negated value on a press.
#include "core/ui/global_checkbox_widget.h"

#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_choice_row.h"

#include <QPainter>

namespace palvik {

namespace {
// The focus border's width and padding, as the focus border widget keeps them.
constexpr int margin = GlobalBorderWhenFocusedWidget::paddingUnfocused;
constexpr int boxArea = 32;
constexpr int gap = 8;
constexpr int verticalPadding = 8;
} // namespace

GlobalCheckboxWidget::GlobalCheckboxWidget(GlobalCheckboxArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalCheckbox"));
    setText(args_.label);
    setEnabled(!args_.disabled);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // One request, once the box is first on screen.
    setAutofocus(args_.autofocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (args_.disabled || !args_.onChanged) return;
        std::function(args_.onChanged)(!args_.value);
    });
}

void GlobalCheckboxWidget::setValue(bool value) {
    args_.value = value;
    update();
}

QFont GlobalCheckboxWidget::labelFont() const {
    const ColorTheme &colors = currentColorTheme();
    return getTextTheme(colors, TextStyle{}, colors.setting).bodyMedium.toFont();
}

QSize GlobalCheckboxWidget::sizeHint() const {
    const QFontMetrics fm(labelFont());
    const int textWidth = fm.horizontalAdvance(args_.label) + 1;
    const int textHeight = fm.lineSpacing() * qMax(1, args_.labelLines) + 2 * verticalPadding;
    return {2 * margin + boxArea + textWidth + gap, 2 * margin + qMax(boxArea, textHeight)};
}

QRect GlobalCheckboxWidget::boxRect() const {
    const QRect inner = rect().adjusted(margin, margin, -margin, -margin);
    const int x = args_.boxFirst ? inner.left() : inner.right() + 1 - boxArea;
    return QRect(x, inner.center().y() - boxArea / 2, boxArea, boxArea);
}

QRect GlobalCheckboxWidget::labelRect() const {
    const QRect inner = rect().adjusted(margin, margin, -margin, -margin);
    const int width = qMax(0, inner.width() - boxArea - gap);
    const int x = args_.boxFirst ? inner.left() + boxArea : inner.left() + gap;
    return QRect(x, inner.top() + verticalPadding, width, inner.height() - 2 * verticalPadding);
}

void GlobalCheckboxWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorTheme &colors = currentColorTheme();
    if (hasFocus()) GlobalBorderWhenFocusedWidget::paintBorder(p, rect(), colors.focusedBorder());
    QRectF box(QPointF(), QSizeF(ChoiceMarks::boxSize, ChoiceMarks::boxSize));
    box.moveCenter(QRectF(boxRect()).center());
    ChoiceMarks::paintCheckbox(p, box, args_.value, colors.onSurfaceDark(), colors.outlineButtonForeground(),
                               args_.disabled);

    // The label, cut with an ellipsis after its lines.
    const QRect area = labelRect();
    p.setFont(labelFont());
    p.setPen(args_.disabled ? colors.hint : colors.onSurfaceDark());
    const QFontMetrics fm(labelFont());
    const QStringList lines = elidedLines(args_.label, labelFont(), area.width(), qMax(1, args_.labelLines));
    const int top = area.center().y() - int(lines.size()) * fm.lineSpacing() / 2;
    const Qt::Alignment align = args_.boxFirst ? Qt::AlignLeft : Qt::AlignRight;
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QRect(area.left(), top + int(i) * fm.lineSpacing(), area.width(), fm.lineSpacing()),
                   align | Qt::AlignVCenter, lines.at(i));
}

} // namespace palvik
