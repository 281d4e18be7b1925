// The list tile's layout by touch layout and density, its colours, outline animation,
// activation and the disabled note chip.
#include "core/ui/global_list_tile_widget.h"

#include "core/app_sizes.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *iconLabel(char32_t icon, const QColor &color, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("listTileIcon"));
    setIcon(label, icon, 24, color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void adopt(QWidget *child, QWidget *parent) {
    child->setParent(parent);
    child->setFocusPolicy(Qt::NoFocus);
}

} // namespace

QColor GlobalListTileWidget::selectedColor() {
    return QColor::fromRgba(currentColorTheme().isClassic() ? classicSelected : defaultSelected);
}

GlobalListTileWidget::GlobalListTileWidget(GlobalListTileArgs args, QWidget *parent)
    : GlobalOutlinedPressable(args.autofocus, parent), args_(std::move(args)),
      touch_(args_.touchLayout.value_or(isTouchMode())) {
    setObjectName(QStringLiteral("globalListTile"));
    setAutofocus(args_.autofocus);
    const QColor text = textColor();

    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    if (args_.dense) {
        // Nothing above or below, but at least 2 of vertical space.
        row->setContentsMargins(16, 2, 16, 2);
        setMinimumHeight(touch_ ? 40 : 24);
    } else if (!args_.subtitle) {
        row->setContentsMargins(16, touch_ ? 8 : 0, 16, touch_ ? 8 : 0);
        setMinimumHeight(48);
    } else {
        row->setContentsMargins(16, touch_ ? 8 : 0, 16, touch_ ? 12 : 4);
        setMinimumHeight(48);
    }

    const bool iconLeads = args_.icon && !args_.iconTrailing;
    if (args_.leading || iconLeads) {
        leadingSlot_ = new QWidget(this);
        leadingSlot_->setObjectName(QStringLiteral("listTileLeading"));
        leadingSlot_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *lead = new QHBoxLayout(leadingSlot_);
        lead->setContentsMargins(0, 0, 0, 0);
        lead->setSpacing(0);
        if (args_.leading) {
            adopt(args_.leading, leadingSlot_);
            lead->addWidget(args_.leading);
            lead->addSpacing(12);
        }
        if (iconLeads) {
            lead->addWidget(iconLabel(*args_.icon, text, leadingSlot_));
            lead->addSpacing(16);
        }
        row->addWidget(leadingSlot_, 0, Qt::AlignVCenter);
    }

    auto *titles = new QWidget(this);
    titles->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(titles);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(0);
    if (args_.titleWidget) {
        adopt(args_.titleWidget, titles);
        column->addWidget(args_.titleWidget);
    } else {
        titleLabel_ = new GlobalElidedLabel(args_.title, 2, titles);
        titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        titleLabel_->setObjectName(QStringLiteral("listTileTitle"));
        titleLabel_->setFont(currentTextTheme().bodyLarge.toFont());
        QPalette palette = titleLabel_->palette();
        palette.setColor(QPalette::WindowText, text);
        titleLabel_->setPalette(palette);
        column->addWidget(titleLabel_);
    }
    if (args_.subtitle) {
        adopt(args_.subtitle, titles);
        column->addWidget(args_.subtitle);
    }
    row->addWidget(titles, 1, Qt::AlignVCenter);

    QWidget *trailing =
        args_.iconTrailing && args_.icon ? iconLabel(*args_.icon, text, this) : args_.trailing;
    if (trailing && trailing != args_.trailing && args_.trailing) args_.trailing->deleteLater();
    if (trailing) {
        adopt(trailing, this);
        trailingSlot_ = trailing;
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }

    if (args_.disabled && args_.disabledNote) {
        auto *chipText = GlobalChipWidget::textChild(*args_.disabledNote);
        note_ = new GlobalChipWidget({.backgroundColor = QColor::fromRgba(0xFFE5E9FC),
                                      .foregroundColor = QColor::fromRgba(0xFF001B9F),
                                      .child = chipText},
                                     this);
        note_->setObjectName(QStringLiteral("listTileDisabledNote"));
        note_->setAttribute(Qt::WA_TransparentForMouseEvents);
        note_->raise();
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (args_.disabled || !args_.onTap) return;
        const auto tap = args_.onTap; // the callback may rebuild the owner of this tile
        tap();
    });
}

QColor GlobalListTileWidget::textColor() const {
    const ColorTheme &colors = currentColorTheme();
    if (args_.disabled) return colors.hint;
    return args_.color.value_or(colors.onSurfaceDark());
}

QColor GlobalListTileWidget::backgroundColor() const {
    return args_.selected ? selectedColor() : currentColorTheme().surface;
}

QColor GlobalListTileWidget::outlineColor() const {
    const ColorTheme &colors = currentColorTheme();
    return KitCurves::lerpColor(colors.hint, colors.focusedBorder(), focusAmount());
}

void GlobalListTileWidget::onFocusFlagChanged(bool focused) {
    if (!args_.onFocusChange) return;
    const auto callback = args_.onFocusChange;
    callback(focused);
}

void GlobalListTileWidget::resizeEvent(QResizeEvent *event) {
    GlobalPressable::resizeEvent(event);
    placeNote();
}

void GlobalListTileWidget::placeNote() {
    if (!note_) return;
    const QSize size = note_->sizeHint();
    note_->setGeometry(width() - noteRightSpace - size.width(), (height() - size.height()) / 2, size.width(),
                       size.height());
}

void GlobalListTileWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintFrame(p, outlineColor(), backgroundColor());
}

} // namespace palvik
