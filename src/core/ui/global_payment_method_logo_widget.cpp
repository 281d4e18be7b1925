// Payment method pictures.
#include "core/ui/global_payment_method_logo_widget.h"

#include "core/color_theme.h"
#include "core/global_assets.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>

namespace palvik {

namespace PaymentMethodLogos {

PaymentMethodLogoConfig configFor(PaymentMethodCodeENUM code) {
    using C = PaymentMethodCodeENUM;
    switch (code) {
    case C::cash:
        return {banknotes, {}};
    case C::invoice:
    case C::twoInvoice:
        return {receipt, {}};
    case C::vipps:
        return {smartphone, {}};
    case C::teskalgiftcard:
        return {giftCard, {}};
    case C::foreignCash:
        return {currency, {}};
    case C::dinteroPaymentLink:
    case C::dinteroCheckout:
        return {{}, PaymentMethodLogoAssetConfig{GlobalAssets::svg().paymentPageProviderLogo}};
    default:
        return {creditCard, {}};
    }
}

} // namespace PaymentMethodLogos

namespace {

// An icon in a filled circle: the on-background colour behind, the surface colour for the icon.
class CircledIcon : public QWidget {
public:
    explicit CircledIcon(char32_t symbol, QWidget *parent) : QWidget(parent), symbol_(symbol) {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const ColorTheme &colors = currentColorTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colors.mainText);
        p.drawEllipse(rect());
        p.setPen(colors.surface);
        p.setFont(iconFont(GlobalPaymentMethodLogoWidget::logoHeight));
        p.drawText(rect(), Qt::AlignCenter, iconText(symbol_));
    }

private:
    char32_t symbol_;
};

// A vector asset scaled to the logo height, keeping its proportions.
class LogoAsset : public QWidget {
public:
    LogoAsset(const QString &assetPath, QWidget *parent)
        : QWidget(parent), svg_(new QSvgRenderer(GlobalAssets::resourcePath(assetPath), this)) {
        const QSizeF natural = svg_->defaultSize();
        const int h = GlobalPaymentMethodLogoWidget::logoHeight;
        const int w = natural.height() > 0 ? int(std::lround(natural.width() * h / natural.height())) : h;
        setFixedSize(w, h);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        svg_->render(&p, rect());
    }

private:
    QSvgRenderer *svg_;
};

} // namespace

GlobalPaymentMethodLogoWidget::GlobalPaymentMethodLogoWidget(PaymentMethodCodeENUM paymentMethodCode,
                                                             Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), config_(PaymentMethodLogos::configFor(paymentMethodCode)) {
    setObjectName(QStringLiteral("globalPaymentMethodLogo"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget *picture = config_.asset ? static_cast<QWidget *>(new LogoAsset(config_.asset->path, this))
                                     : new CircledIcon(*config_.icon, this);
    row->addWidget(picture, 0, alignment);
}

} // namespace palvik
