// The shared button body: sizes, the content layout, painting and the working state.
#include "core/ui/global_button_body.h"

#include "core/app_theme.h"
#include "core/color_theme.h"
#include "core/keys/keyboard_look.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_working_indicator_widget.h"

#include <QPainter>
#include <QPainterPath>

namespace palvik {

namespace {

constexpr int moreSize = 32;
constexpr int moreInset = 3;
constexpr int verticalPadding = 8;

TextTheme textTheme() {
    const ColorTheme &colors = currentColorTheme();
    return getTextTheme(colors, TextStyle{}, colors.setting);
}

// The more button in the corner: an icon, never a focus stop.
class MoreButton final : public QAbstractButton {
public:
    MoreButton(QColor color, QWidget *parent) : QAbstractButton(parent), color_(color) {
        setObjectName(QStringLiteral("moreOptionsButton"));
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(moreSize, moreSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setFont(iconFont(GlobalButtonBody::iconHeight));
        p.setPen(color_);
        p.drawText(rect(), Qt::AlignCenter, iconText(Icons::moreVertical));
    }

private:
    QColor color_;
};

} // namespace

GlobalButtonBody::GlobalButtonBody(GlobalButtonArgs args, GlobalButtonColors colors, Chrome chrome, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)), colors_(std::move(colors)), chrome_(chrome) {
    setObjectName(QStringLiteral("globalButton"));
    setAutofocus(args_.autofocus);
    if (args_.label) setText(*args_.label);
    if (args_.suffixWidget) {
        suffix_ = args_.suffixWidget;
        suffix_->setParent(this);
        suffix_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    indicator_ = new GlobalWorkingIndicatorWidget(iconHeight, Qt::AlignCenter, colors_.foreground, this);
    indicator_->hide();
    if (args_.moreOptions && chrome_ == Chrome::filled) {
        more_ = new MoreButton(colors_.foreground, this);
        connect(more_, &QAbstractButton::clicked, this, [this] {
            if (!args_.moreOptions) return;
            GlobalButtonOptions::showEntries(this, args_.moreOptions->direction, args_.moreOptions->options,
                                             false);
        });
    }
    if (args_.fixedWidth) {
        setFixedSize(faceSizeHint() + QSize(2 * ring(), 2 * ring()));
    } else {
        setSizePolicy(isWide() ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(this, &QAbstractButton::clicked, this, &GlobalButtonBody::onClicked);
    applyState();
}

GlobalButtonBody::Metrics GlobalButtonBody::metrics() const {
    if (chrome_ == Chrome::text) {
        // The compact text button has no padding and the smallest target.
        if (args_.dense) return {0, args_.large ? 64 : 0, 0};
        return {8, args_.large ? 64 : 48, args_.large ? 64 : 40};
    }
    if (args_.dense) return {8, 40, 40};
    const int min = args_.large ? 64 : ThemeMetrics::buttonMinimumSize;
    return {ThemeMetrics::buttonPadding, min, min};
}

QFont GlobalButtonBody::labelFont() const { return TextThemeX::buttonTouch(textTheme()).toFont(); }
QFont GlobalButtonBody::hintFont() const { return textTheme().labelSmall.toFont(); }

int GlobalButtonBody::hintWidth() const {
    if (!args_.shortcutHint) return 0;
    return QFontMetrics(hintFont()).horizontalAdvance(*args_.shortcutHint) + 1;
}

int GlobalButtonBody::labelNaturalWidth() const {
    if (!args_.label) return 0;
    return QFontMetrics(labelFont()).horizontalAdvance(*args_.label) + 1;
}

int GlobalButtonBody::labelHeightFor(int width) const {
    if (!args_.label) return 0;
    const QFontMetrics fm(labelFont());
    if (!args_.labelMaxLines) return fm.height();
    const int lines = int(elidedLines(*args_.label, labelFont(), qMax(1, width), qMax(1, *args_.labelMaxLines)).size());
    return qMax(1, lines) * fm.lineSpacing();
}

QSize GlobalButtonBody::faceSizeHint() const {
    const Metrics m = metrics();
    int content = labelNaturalWidth();
    if (args_.icon) content += iconHeight + (args_.label ? iconGap : 0);
    if (suffix_) content += suffixGap + suffix_->sizeHint().width();
    const int hint = hintWidth();
    if (hint) content += hintGap + hint;
    if (hint && isWide() && !args_.leftAligned) content += hint + hintGap;
    int height = qMax(args_.icon ? iconHeight : 0, labelHeightFor(labelNaturalWidth()));
    if (suffix_) height = qMax(height, suffix_->sizeHint().height());
    if (hint) height = qMax(height, QFontMetrics(hintFont()).height());
    const int width = args_.fixedWidth ? *args_.fixedWidth : qMax(m.minWidth, content + 2 * m.padding);
    const int fixedHeight = args_.large ? 64 : ThemeMetrics::buttonMinimumSize;
    const int faceHeight = args_.fixedWidth ? fixedHeight
                                            : qMax(m.minHeight, height + (m.padding ? 2 * verticalPadding : 0));
    return {width, faceHeight};
}

QSize GlobalButtonBody::sizeHint() const { return faceSizeHint() + QSize(2 * ring(), 2 * ring()); }

QSize GlobalButtonBody::minimumSizeHint() const {
    if (args_.fixedWidth) return sizeHint();
    return QSize(metrics().minWidth + 2 * ring(), sizeHint().height());
}

QRect GlobalButtonBody::faceRect() const { return rect().adjusted(ring(), ring(), -ring(), -ring()); }

GlobalButtonBody::Layout GlobalButtonBody::layoutIn(const QRect &face) const {
    Layout l;
    const QRect inner = face.adjusted(metrics().padding, 0, -metrics().padding, 0);
    const int hint = hintWidth();
    const bool twin = hint && isWide() && !args_.leftAligned;
    const int reserved = (hint ? hint + hintGap : 0) + (twin ? hint + hintGap : 0);
    const int iconPart = args_.icon ? iconHeight + (args_.label ? iconGap : 0) : 0;
    const int suffixPart = suffix_ ? suffixGap + suffix_->sizeHint().width() : 0;
    const int labelWidth = qBound(0, labelNaturalWidth(), qMax(0, inner.width() - reserved - iconPart - suffixPart));
    const int contentWidth = iconPart + labelWidth + suffixPart;

    int left = inner.left();
    if (twin || (!hint && !args_.leftAligned)) left = inner.left() + (inner.width() - contentWidth) / 2;
    const int midY = face.center().y();
    auto centred = [midY](int x, int w, int h) { return QRect(x, midY - h / 2, w, h); };
    if (args_.icon) l.icon = centred(left, iconHeight, iconHeight);
    const int labelHeight = labelHeightFor(labelWidth);
    if (args_.label) l.label = centred(left + iconPart, labelWidth, labelHeight);
    if (suffix_) {
        const QSize s = suffix_->sizeHint();
        l.suffix = centred(left + iconPart + labelWidth + suffixGap, s.width(), s.height());
    }
    const int hintHeight = QFontMetrics(hintFont()).height() * 2;
    if (hint) l.hint = centred(inner.right() + 1 - hint, hint, hintHeight);
    if (twin) l.twin = centred(inner.left(), hint, hintHeight);
    return l;
}

QRect GlobalButtonBody::labelRect() const { return layoutIn(faceRect()).label; }
QRect GlobalButtonBody::hintRect() const { return layoutIn(faceRect()).hint; }
QRect GlobalButtonBody::twinHintRect() const { return layoutIn(faceRect()).twin; }

void GlobalButtonBody::setWorking(bool working) {
    args_.working = working;
    applyState();
}

void GlobalButtonBody::setLabel(const QString &label) {
    if (args_.label == label) return;
    args_.label = label;
    setText(label);
    updateGeometry();
    update();
}

void GlobalButtonBody::setButtonDisabled(bool disabled) {
    args_.disabled = disabled;
    applyState();
}

void GlobalButtonBody::applyState() {
    // A disabled button takes no press; a muted one still does and calls its own callback.
    setEnabled(!args_.disabled || mutedPressable());
    indicator_->setVisible(args_.working);
    if (suffix_) suffix_->setVisible(!args_.working);
    if (more_) more_->setVisible(!args_.disabled);
    resizeEvent(nullptr);
    update();
}

bool GlobalButtonBody::acceptsActivation() const { return chrome_ == Chrome::text || !args_.working; }

void GlobalButtonBody::onClicked() {
    if (!acceptsActivation()) return;
    if (args_.disabled) {
        if (args_.onDisabledPressed) std::function(args_.onDisabledPressed)();
        return;
    }
    // Copied: the action may delete the button (a popover entry, a dialog that closes).
    if (args_.onPressed) std::function(args_.onPressed)();
}

QColor GlobalButtonBody::currentForeground() const {
    if (args_.disabled) return currentColorTheme().hint;
    return colors_.foreground;
}

QColor GlobalButtonBody::currentBackground() const {
    if (chrome_ == Chrome::text) return Qt::transparent;
    if (args_.disabled) {
        if (colors_.border) return Qt::transparent;
        return ColorUtils::withOpacity(QColor(Qt::black), 0.12);
    }
    return colors_.background;
}

void GlobalButtonBody::resizeEvent(QResizeEvent *) {
    const QRect face = faceRect();
    const Layout l = layoutIn(face);
    if (suffix_) suffix_->setGeometry(l.suffix);
    QRect busy(QPoint(), QSize(iconHeight, iconHeight));
    busy.moveCenter(face.center());
    indicator_->setGeometry(busy);
    if (more_) more_->move(face.right() + 1 - moreInset - moreSize, face.top() + moreInset);
}

void GlobalButtonBody::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceRect();
    const qreal radius = chrome_ == Chrome::text ? ThemeMetrics::textButtonRadius : ThemeMetrics::buttonRadius;
    const QColor fg = currentForeground();

    QPainterPath shape;
    shape.addRoundedRect(face, radius, radius);
    p.fillPath(shape, currentBackground());
    // Pressed 24 %, hovered 8 %; focus alone shows no tint, only the ring.
    double overlay = 0;
    if (isEnabled() && isDown()) overlay = 0.24;
    else if (isEnabled() && isHovered()) overlay = 0.08;
    else if (chrome_ == Chrome::text && hasFocus()) overlay = 0.12;
    if (overlay > 0) p.fillPath(shape, ColorUtils::withOpacity(colors_.foreground, overlay));

    if (chrome_ == Chrome::filled) {
        if (hasFocus()) {
            const qreal half = ringWidth / 2.0;
            p.setPen(QPen(KeyboardLook::focusedBorder(), ringWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(face.adjusted(-half, -half, half, half), radius + half, radius + half);
        } else if (colors_.border && !args_.disabled) {
            p.setPen(QPen(ColorUtils::withOpacity(*colors_.border, 0.5), 0.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(face.adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
        }
    }

    if (args_.working) return;
    const Layout l = layoutIn(faceRect());
    if (args_.icon) {
        p.setFont(iconFont(iconHeight));
        p.setPen(fg);
        p.drawText(l.icon, Qt::AlignCenter, iconText(*args_.icon));
    }
    if (args_.label && !l.label.isEmpty()) {
        p.setFont(labelFont());
        p.setPen(fg);
        if (args_.labelMaxLines) {
            const QStringList lines = elidedLines(*args_.label, labelFont(), l.label.width(), *args_.labelMaxLines);
            const int step = QFontMetrics(labelFont()).lineSpacing();
            for (qsizetype i = 0; i < lines.size(); ++i)
                p.drawText(QRect(l.label.left(), l.label.top() + int(i) * step, l.label.width(), step),
                           Qt::AlignVCenter | Qt::AlignLeft, lines.at(i));
        } else {
            p.drawText(l.label, Qt::AlignVCenter | Qt::AlignLeft, *args_.label);
        }
    }
    if (args_.shortcutHint) {
        p.setFont(hintFont());
        p.setPen(ColorUtils::withOpacity(fg, fg.alphaF() * 0.5));
        p.drawText(l.hint, Qt::AlignCenter | Qt::TextWordWrap, *args_.shortcutHint);
    }
}

} // namespace palvik
