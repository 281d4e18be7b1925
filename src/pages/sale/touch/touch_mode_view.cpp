// TouchModeView and TouchSaleProviders.
#include "pages/sale/touch/touch_mode_view.h"

#include "app/app_view_registry.h"
#include "core/app_theme.h"
#include "core/color_theme.h"
#include "core/cubit.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

namespace palvik {

namespace {

QHash<int, TouchSaleProviders::Factory> &touchFactories() {
    static QHash<int, TouchSaleProviders::Factory> factories;
    return factories;
}

void addShadow(QWidget *widget) {
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 0);
    shadow->setColor(currentColorTheme().shadow);
    widget->setGraphicsEffect(shadow);
}

// Until the touch columns land, each column is its registered page or a placeholder.
QWidget *touchColumn(const char *name, const QString &title, QWidget *parent) {
    QWidget *column = AppViewRegistry::instance().buildPage(QString::fromLatin1(name), title, parent);
    column->setObjectName(QString::fromLatin1(name));
    return column;
}

QWidget *buildTouchRow(QWidget *parent) {
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("TouchModeRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const AppLocalizations &l10n = AppLocalizations::current();
    QWidget *navigation = touchColumn("NavBarWidget", l10n.menu(), parent);
    navigation->setFixedWidth(TouchModeView::navigationColumnWidth);
    addShadow(navigation);
    QWidget *products = touchColumn("ProductsView", l10n.products(), parent);
    QWidget *order = touchColumn("OrderWidget", l10n.order(), parent);
    order->setAutoFillBackground(true);
    QPalette pal = order->palette();
    pal.setColor(QPalette::Window, currentColorTheme().surface);
    order->setPalette(pal);
    addShadow(order);
    layout->addWidget(navigation);
    layout->addWidget(products, TouchModeView::productsFlex);
    layout->addWidget(order, TouchModeView::orderPanelFlex);
    return row;
}

} // namespace

TouchSaleProviders::TouchSaleProviders(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("TouchSaleProviders"));
}

TouchSaleProviders::~TouchSaleProviders() {
    // Holders with a close() stop their timers before they go.
    for (const QPointer<QObject> &holder : std::as_const(holders_))
        if (auto *cubit = qobject_cast<CubitBase *>(holder.data())) cubit->close();
}

void TouchSaleProviders::setFactory(Slot slot, Factory factory) { touchFactories().insert(int(slot), std::move(factory)); }

QObject *TouchSaleProviders::holder(Slot slot) {
    if (QObject *made = holders_.value(int(slot))) return made;
    const Factory factory = touchFactories().value(int(slot));
    if (!factory) return nullptr;
    QObject *made = factory(this);
    holders_.insert(int(slot), made);
    return made;
}

TouchSaleProviders *TouchSaleProviders::of(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *view = qobject_cast<const TouchModeView *>(w)) return view->providers();
    return nullptr;
}

TouchModeView::TouchModeView(QWidget *parent) : AppPageWidget(buildTouchRow(parent), parent) {
    setObjectName(QStringLiteral("TouchModeView"));
    providers_ = new TouchSaleProviders(this);
    navigation_ = findChild<QWidget *>(QStringLiteral("NavBarWidget"));
    products_ = findChild<QWidget *>(QStringLiteral("ProductsView"));
    orderPanel_ = findChild<QWidget *>(QStringLiteral("OrderWidget"));
}

QWidget *buildTouchModePage(QWidget *parent) {
    const AppTheme theme =
        createThemeFromTextAndColorTheme(QApplication::palette(), currentTextTheme(), currentColorTheme());
    auto *view = new TouchModeView;
    return new ThemeForTouch(theme, view, parent);
}

} // namespace palvik
