// TouchModeView: the sale page of the touch layout, three columns side by side (navigation,
// products, order panel). TouchSaleProviders: the page's state holders, each made on first use.
#pragma once

#include "app/app_page_widget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

namespace palvik {

class TouchSaleProviders : public QObject {
    Q_OBJECT
public:
    enum class Slot { quickSaleCategory, storeProductSearch, navBar, orderHandlingTiles };
    // Makes a slot's holder; the holder is parented to the providers and closed with them.
    using Factory = std::function<QObject *(QObject *parent)>;

    explicit TouchSaleProviders(QObject *parent = nullptr);
    ~TouchSaleProviders() override;

    // The touch issues install their holders' factories, once at start.
    static void setFactory(Slot slot, Factory factory);
    // The slot's holder, made on first use; nullptr while no factory is installed.
    QObject *holder(Slot slot);
    // The providers of the touch page above widget, or nullptr.
    static TouchSaleProviders *of(const QWidget *widget);

private:
    QHash<int, QPointer<QObject>> holders_;
};

class TouchModeView : public AppPageWidget {
    Q_OBJECT
public:
    static constexpr int navigationColumnWidth = 120;
    static constexpr int productsFlex = 4;
    static constexpr int orderPanelFlex = 3;

    explicit TouchModeView(QWidget *parent = nullptr);

    TouchSaleProviders *providers() const { return providers_; }
    QWidget *navigationColumn() const { return navigation_; }
    QWidget *productsColumn() const { return products_; }
    QWidget *orderPanel() const { return orderPanel_; }

private:
    TouchSaleProviders *providers_ = nullptr;
    QWidget *navigation_ = nullptr;
    QWidget *products_ = nullptr;
    QWidget *orderPanel_ = nullptr;
};

// The touch page inside the touch theme, as the main menu shows it.
QWidget *buildTouchModePage(QWidget *parent);

} // namespace palvik
