// The dialog frame: header, body sizing, placement in its route and the close-request rules.
#include "core/ui/dialog/global_dialog.h"

#include "core/app_exception.h"
#include "core/color_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/dialog/global_dialog_close_button_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/keyboard_inset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t infoOutlineSymbol = 0xE88F;
constexpr int unbounded = QWIDGETSIZE_MAX;

// A plain widget that fills itself with one colour (header bar, body).
class FilledBox final : public QWidget {
public:
    FilledBox(QColor color, QWidget *parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

void setTextStyle(QLabel *label, const TextStyle &style, const QColor &color) {
    label->setFont(style.toFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

TextTheme currentTextTheme(const ColorTheme &colors) { return getTextTheme(colors, TextStyle{}, colors.setting); }

} // namespace

QColor GlobalDialogTypeX::headerForegroundColor(GlobalDialogType type, const ColorTheme &theme) {
    switch (type) {
    case GlobalDialogType::regular: return theme.headerForegroundHigh();
    case GlobalDialogType::info: return theme.headerForegroundMedium();
    case GlobalDialogType::warning: return QColor(0xFF8F6600);
    }
    return theme.headerForegroundHigh();
}

QColor GlobalDialogTypeX::headerBackgroundColor(GlobalDialogType type, const ColorTheme &theme) {
    return type == GlobalDialogType::warning ? QColor(0xFFF7E8D3) : theme.surface;
}

GlobalDialog::GlobalDialog(GlobalDialogArgs args, QWidget *parent) : QWidget(parent), args_(std::move(args)) {
    if (!args_.title && !args_.header)
        throw AppException(QStringLiteral("ArgumentError"), QStringLiteral("GlobalDialog needs a title or a header"));
    if (!args_.child && !args_.builder)
        throw AppException(QStringLiteral("ArgumentError"), QStringLiteral("GlobalDialog needs a child or a builder"));
    setObjectName(QStringLiteral("globalDialog"));
    // Takes the focus itself when its body has no field, so F1 and Escape still reach it.
    setFocusPolicy(Qt::ClickFocus);

    auto *column = new QVBoxLayout(this);
    // The width rule decides the width, even below the content's minimum.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader();
    column->addWidget(headerBar_);

    const ColorTheme &colors = currentColorTheme();
    const QColor background = args_.backgroundColor.value_or(args_.expanded ? colors.backgroundLight : colors.surface);
    bodyFrame_ = new FilledBox(background, this);
    bodyFrame_->setObjectName(QStringLiteral("dialogBody"));
    auto *bodyLayout = new QVBoxLayout(bodyFrame_);
    bodyLayout->setContentsMargins(args_.contentPadding);
    bodyLayout->setSpacing(0);
    column->addWidget(bodyFrame_, args_.expanded ? 1 : 0);
    if (args_.child) ensureBody({});

    // F1 and Escape close from anywhere inside; layers inside the body get them first.
    const auto close = [this] { requestClose(); };
    new GlobalCallbackShortcuts(this, {{KeyCombination(Qt::Key_F1), close}, {KeyCombination(Qt::Key_Escape), close}});
}

void GlobalDialog::buildHeader() {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme(colors);
    const QColor foreground = GlobalDialogTypeX::headerForegroundColor(args_.dialogType, colors);
    headerBar_ = new FilledBox(GlobalDialogTypeX::headerBackgroundColor(args_.dialogType, colors), this);
    headerBar_->setObjectName(QStringLiteral("dialogHeader"));
    auto *row = new QHBoxLayout(headerBar_);
    row->setContentsMargins(20, 8, 8, 8);
    row->setSpacing(0);
    const Qt::Alignment vertical = args_.headerAlignTop ? Qt::AlignTop : Qt::AlignVCenter;

    if (args_.title) {
        if (args_.dialogType != GlobalDialogType::regular) {
            auto *icon = new QLabel(headerBar_);
            icon->setObjectName(QStringLiteral("dialogTypeIcon"));
            setIcon(icon, infoOutlineSymbol, 24, foreground);
            row->addWidget(icon, 0, vertical);
            row->addSpacing(16);
        }
        auto *title = new QLabel(headerBar_);
        title->setObjectName(QStringLiteral("dialogTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setTextInteractionFlags(Qt::TextSelectableByMouse);
        title->setFocusPolicy(Qt::NoFocus);
        title->setText(*args_.title);
        setTextStyle(title, text.titleLarge, foreground);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(title, 1, vertical);
        if (args_.subtitle) {
            row->addSpacing(16);
            auto *subtitle = new QLabel(headerBar_);
            subtitle->setObjectName(QStringLiteral("dialogSubtitle"));
            subtitle->setTextFormat(Qt::PlainText);
            subtitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            subtitle->setWordWrap(true);
            setTextStyle(subtitle, text.titleSmall, foreground);
            subtitle->setMaximumHeight(QFontMetrics(subtitle->font()).lineSpacing() * 2);
            subtitle->setText(*args_.subtitle);
            row->addWidget(subtitle, 0, vertical);
        }
    } else {
        args_.header->setParent(headerBar_);
        QFont font = text.titleLarge.toFont();
        args_.header->setFont(font);
        QPalette palette = args_.header->palette();
        palette.setColor(QPalette::WindowText, foreground);
        args_.header->setPalette(palette);
        row->addWidget(args_.header, 1, vertical);
    }
    // With a title only a closable dialog shows the button; a custom header always has it.
    if (!args_.title || args_.canClose) {
        closeButton_ = new GlobalDialogCloseButtonWidget(foreground, [this] { requestClose(); }, headerBar_);
        row->addWidget(closeButton_, 0, vertical);
    }
}

void GlobalDialog::ensureBody(QSize constraints) {
    if (body_) return;
    QWidget *body = args_.child ? args_.child : args_.builder(constraints);
    if (!body) return;
    body_ = body;
    bodyFrame_->layout()->addWidget(body);
}

Route *GlobalDialog::push(QWidget *from, GlobalDialog *dialog, QString name, bool barrierDismissible) {
    RouteHost *host = RouteHost::of(from);
    if (!host) {
        delete dialog;
        return nullptr;
    }
    QPointer<GlobalDialog> guard(dialog);
    RouteOptions options;
    options.name = std::move(name);
    options.barrierDismissible = barrierDismissible;
    options.place = [guard](const QRect &area, QWidget *) { return guard ? guard->placeIn(area) : QRect(); };
    Route *route = host->push(dialog, std::move(options));
    route->setPopGuard([guard] { return !guard || guard->allowsDirectPop(); },
                       [guard] {
                           if (guard && !guard->overlayShowing()) guard->requestClose();
                       });
    return route;
}

bool GlobalDialog::overlayShowing() const {
    const auto *overlay = GlobalLoadingOverlayWidget::of(this);
    return overlay && overlay->isLoading();
}

bool GlobalDialog::allowsDirectPop() const { return args_.canClose && !args_.onClose && !overlayShowing(); }

void GlobalDialog::requestClose() {
    if (!args_.canClose) return;
    if (overlayShowing()) return;
    if (args_.onClose) {
        args_.onClose();
        return;
    }
    if (Route *r = route()) r->dismiss();
}

QMargins GlobalDialog::effectiveInsetPadding() const {
    QMargins margins = args_.insetPadding.value_or(args_.largeInsetPadding ? QMargins(48, 48, 48, 48)
                                                                           : QMargins(24, 24, 24, 24));
    if (KeyboardInsetProvider::current().bottomInset(this) > 0) margins.setBottom(0);
    return margins;
}

int GlobalDialog::bodyHeightFor(int width, int available) {
    if (!args_.expanded && !args_.flexible && args_.height) return *args_.height;
    const QMargins pad = args_.contentPadding;
    int natural = pad.top() + pad.bottom();
    if (body_) {
        const int inner = width - pad.left() - pad.right();
        natural += body_->hasHeightForWidth() ? body_->heightForWidth(inner) : body_->sizeHint().height();
    }
    return qMin(natural, available);
}

QRect GlobalDialog::placeIn(const QRect &area) {
    const QRect available = area.marginsRemoved(effectiveInsetPadding());
    const QMargins pad = args_.contentPadding;
    const bool intrinsic = args_.intrinsicWidth && !args_.width && !args_.fullWidth;
    const int headerHeight = headerBar_->sizeHint().height();
    const int bodyAvailable = qMax(0, available.height() - headerHeight);

    int width = 0;
    if (intrinsic) {
        ensureBody({unbounded, unbounded});
        width = qMax(defaultWidth, sizeHint().width());
    } else {
        width = args_.fullWidth ? available.width() : args_.width.value_or(defaultWidth);
        const QSize real(qMax(0, width - pad.left() - pad.right()), qMax(0, bodyAvailable - pad.top() - pad.bottom()));
        ensureBody(args_.flexible && !args_.expanded ? QSize(unbounded, unbounded) : real);
    }
    width = qMin(width, available.width());
    const int height =
        args_.expanded ? available.height() : headerHeight + bodyHeightFor(width, bodyAvailable);
    if (!args_.expanded && !args_.flexible && args_.height) bodyFrame_->setFixedHeight(*args_.height);
    return QStyle::alignedRect(Qt::LeftToRight, args_.alignment, QSize(width, height), available);
}

void GlobalDialog::resizeEvent(QResizeEvent *) {
    // The content is clipped to the rounded corners.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), args_.borderRadius, args_.borderRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void GlobalDialog::paintEvent(QPaintEvent *) {}

} // namespace palvik
