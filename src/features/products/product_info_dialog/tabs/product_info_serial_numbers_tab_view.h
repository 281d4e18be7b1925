// ProductInfoSerialNumbersTabView: the product's serial numbers in stock per warehouse of the
// store, searched by a text that any part of a number may contain (letter case ignored);
// SerialNumberWarehouseHeader and SerialNumberTableRow are its section header and row.
#pragma once

#include "features/products/product_info_dialog/product_info_state.h"
#include "features/products/product_info_dialog/tabs/product_info_tab_page.h"

#include <QPointer>

namespace palvik {

class GlobalTextFieldSearchWidget;

struct SerialNumberWarehouseSectionData {
    QString warehouseName;
    QList<QString> serialNumbers;
    bool operator==(const SerialNumberWarehouseSectionData &) const = default;
};

class SerialNumberWarehouseHeader : public QWidget {
    Q_OBJECT
public:
    explicit SerialNumberWarehouseHeader(const QString &warehouseName, QWidget *parent = nullptr);
};

class SerialNumberTableRow : public QWidget {
    Q_OBJECT
public:
    explicit SerialNumberTableRow(const QString &serialNumber, QWidget *parent = nullptr);
};

class ProductInfoSerialNumbersTabView : public ProductInfoTabPage {
    Q_OBJECT
public:
    ProductInfoSerialNumbersTabView(ProductInfoCubit *cubit, std::function<void()> onRefocusTabBar,
                                    QWidget *parent = nullptr);
    bool enterFocus() override;

    // The sections for a term already trimmed and in lower case; warehouses without a match go.
    static QList<SerialNumberWarehouseSectionData> sectionsFor(const QList<WarehouseSerialNumbers> &warehouses,
                                                               const QString &term);
    // Null unless the serial numbers are loaded.
    GlobalTextFieldSearchWidget *searchField() const;
    const QString &searchTerm() const { return term_; }
    const QList<SerialNumberWarehouseSectionData> &shownSections() const { return shown_; }

private:
    void rebuild();
    void rebuildSections();

    QWidget *content_ = nullptr;
    QPointer<GlobalTextFieldSearchWidget> search_;
    QPointer<QWidget> sections_;
    QString term_;
    QList<SerialNumberWarehouseSectionData> shown_;
};

} // namespace palvik
