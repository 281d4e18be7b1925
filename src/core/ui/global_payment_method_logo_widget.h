// GlobalPaymentMethodLogoWidget: the picture of a payment method, an icon in a filled circle or
// the provider's logo drawn 24 high.
#pragma once

#include "data/models/enums/sale_enums.h"

#include <QString>
#include <QWidget>
#include <optional>

class QSvgRenderer;

namespace palvik {

struct PaymentMethodLogoAssetConfig {
    QString path; // as the asset names read ("assets/...")
    bool operator==(const PaymentMethodLogoAssetConfig &) const = default;
};

// An icon of the outlined symbol set, or a vector image asset.
struct PaymentMethodLogoConfig {
    std::optional<char32_t> icon;
    std::optional<PaymentMethodLogoAssetConfig> asset;
    bool operator==(const PaymentMethodLogoConfig &) const = default;
};

namespace PaymentMethodLogos {
inline constexpr char32_t banknotes = 0xEF63;
inline constexpr char32_t receipt = 0xE8B0;
inline constexpr char32_t smartphone = 0xE32C;
inline constexpr char32_t giftCard = 0xE8F6;
inline constexpr char32_t currency = 0xE9FA;
inline constexpr char32_t creditCard = 0xE870;

PaymentMethodLogoConfig configFor(PaymentMethodCodeENUM code);
} // namespace PaymentMethodLogos

class GlobalPaymentMethodLogoWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int logoHeight = 24;
    explicit GlobalPaymentMethodLogoWidget(PaymentMethodCodeENUM paymentMethodCode,
                                           Qt::Alignment alignment = Qt::AlignCenter,
                                           QWidget *parent = nullptr);
    const PaymentMethodLogoConfig &config() const { return config_; }

private:
    PaymentMethodLogoConfig config_;
};

} // namespace palvik
