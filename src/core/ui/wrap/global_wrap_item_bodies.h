// The bodies of touch tiles: a feature (icon, title, subtitle), an order line's add-on, a store
// product, a quick-sale product with its campaign, and the folders of quick-sale categories and
// product groups.
#pragma once

#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

struct ChildCategory;
struct OrderItemAddon;
struct ProductGroup;
struct StoreProduct;

struct GlobalWrapItemBodyFeatureArgs {
    QString title;
    std::optional<QString> subtitle;
    std::optional<char32_t> iconData;
    // Replaces the icon; taken by the body.
    QWidget *leading = nullptr;
};

class GlobalWrapItemBodyFeature : public QWidget {
    Q_OBJECT
public:
    static constexpr int iconSize = 40;
    explicit GlobalWrapItemBodyFeature(GlobalWrapItemBodyFeatureArgs args, QWidget *parent = nullptr);
    QLabel *titleLabel() const { return title_; }
    QLabel *subtitleLabel() const { return subtitle_; }

private:
    QLabel *title_;
    QLabel *subtitle_;
};

class GlobalWrapItemBodyOrderItemAddon : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWrapItemBodyOrderItemAddon(const OrderItemAddon &addon, QWidget *parent = nullptr);
};

class GlobalWrapItemBodyStoreProduct : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWrapItemBodyStoreProduct(const StoreProduct &product, QWidget *parent = nullptr);
};

class GlobalWrapItemBodyQuickSaleProduct : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWrapItemBodyQuickSaleProduct(const StoreProduct &product, QWidget *parent = nullptr);
    QLabel *nameLabel() const { return name_; }
    QWidget *campaignChip() const { return campaign_; }
    QLabel *priceLabel() const { return price_; }

private:
    QLabel *name_;
    QWidget *campaign_ = nullptr;
    QLabel *price_;
};

class GlobalWrapItemBodyQuickSaleCategory : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWrapItemBodyQuickSaleCategory(const ChildCategory &category, QWidget *parent = nullptr);
};

class GlobalWrapItemBodyProductGroup : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWrapItemBodyProductGroup(const ProductGroup &group, QWidget *parent = nullptr);
};

} // namespace palvik
