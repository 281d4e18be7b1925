// The product properties rows.
#include "features/products/widgets/product_properties_widget.h"

#include "core/ui/rich_text_builder.h"

#include <QGridLayout>
#include <QLabel>

namespace palvik {

QString ProductPropertiesWidget::valueOf(const ProductProperty &property) {
    return property.propertyText && !property.propertyText->isEmpty() ? *property.propertyText
                                                                      : property.propertyOptionName;
}

ProductPropertiesWidget::ProductPropertiesWidget(const QList<ProductProperty> &properties, QWidget *parent)
    : QWidget(parent) {
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(36);
    grid->setVerticalSpacing(16);
    const TextTheme theme = currentTextTheme();
    for (int i = 0; i < properties.size(); ++i) {
        grid->addWidget(plainLabel(properties[i].propertyName, theme.bodyMedium), i, 0, Qt::AlignLeft | Qt::AlignTop);
        QLabel *value = plainLabel(valueOf(properties[i]), theme.bodyMedium.withWeight(500));
        value->setObjectName(QStringLiteral("propertyValue"));
        values_ << value;
        grid->addWidget(value, i, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(int(properties.size()), 1);
}

} // namespace palvik
