// The method tile and the method badge.
#include "features/payment/payment_method_list_tile.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_utils.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_payment_method_logo_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/enums/client_enum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t historyIcon = 0xE889;
constexpr char32_t loyaltyIcon = 0xE89A;
constexpr char32_t arrowIcon = 0xE5CC;
} // namespace

char32_t paymentMethodIcon(PaymentMethodCodeENUM code) {
    using C = PaymentMethodCodeENUM;
    switch (code) {
    case C::cash: return PaymentMethodLogos::banknotes;
    case C::invoice:
    case C::twoInvoice: return PaymentMethodLogos::receipt;
    case C::vipps:
    case C::dinteroPaymentLink:
    case C::dinteroCheckout: return PaymentMethodLogos::smartphone;
    case C::teskalgiftcard: return PaymentMethodLogos::giftCard;
    case C::prePayment: return historyIcon;
    case C::loyaltyPoints: return loyaltyIcon;
    case C::foreignCash: return PaymentMethodLogos::currency;
    default: return PaymentMethodLogos::creditCard;
    }
}

PaymentMethodBadge::PaymentMethodBadge(PaymentMethodCodeENUM code, QWidget *parent)
    : PaymentMethodBadge(code, diameter, 18, parent) {}

PaymentMethodBadge::PaymentMethodBadge(PaymentMethodCodeENUM code, int size, int iconSize, QWidget *parent)
    : QWidget(parent), icon_(paymentMethodIcon(code)), color_(calculateColorFromString(enumName(code))),
      iconSize_(iconSize) {
    setFixedSize(size, size);
}

void PaymentMethodBadge::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(rect());
    p.setPen(currentColorTheme().white);
    p.setFont(iconFont(iconSize_));
    p.drawText(rect(), Qt::AlignCenter, iconText(icon_));
}

PaymentMethodListTile::PaymentMethodListTile(OrderPaymentMethod paymentMethod, std::function<void()> onTap,
                                             bool autofocus, QWidget *parent)
    : GlobalOutlinedPressable(false, parent), method_(std::move(paymentMethod)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("PaymentMethodListTile"));
    setAutofocus(autofocus);
    setFixedHeight(tileHeight);
    const TextTheme text = currentTextTheme();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(12);
    row->addWidget(new PaymentMethodBadge(method_.paymentCode));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addStretch();
    texts->addWidget(plainLabel(method_.name, text.bodyLarge.withWeight(500)));
    if (!method_.description.isEmpty()) {
        RichTextBuilder description;
        description.spans = {SimpleRichTextX::normal(method_.description)};
        description.style = text.bodySmall;
        description.maxLines = 2;
        QLabel *label = description.build();
        label->setObjectName(QStringLiteral("PaymentMethodDescription"));
        texts->addWidget(label);
    }
    texts->addStretch();
    row->addLayout(texts, 1);
    QLabel *arrow = plainLabel(iconText(arrowIcon));
    arrow->setFont(iconFont(22));
    row->addWidget(arrow);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!onTap_) return;
        const auto tap = onTap_;
        tap();
    });
}

void PaymentMethodListTile::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    const QColor fill = hasFocusFlag() ? colors.focusedBackground() : colors.surface;
    paintFrame(p, KitCurves::lerpColor(colors.hint, colors.focusedBorder(), focusAmount()), fill);
}

} // namespace palvik
