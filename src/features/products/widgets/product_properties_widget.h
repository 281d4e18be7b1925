// ProductPropertiesWidget: a product's properties as name and value rows, the value being the
// property's text, else its option's name.
#pragma once

#include "data/models/product/product_property.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace palvik {

class ProductPropertiesWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProductPropertiesWidget(const QList<ProductProperty> &properties, QWidget *parent = nullptr);

    // The value shown for a property.
    static QString valueOf(const ProductProperty &property);
    const QList<QLabel *> &valueLabels() const { return values_; }

private:
    QList<QLabel *> values_;
};

} // namespace palvik
