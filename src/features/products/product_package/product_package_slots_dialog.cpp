// The package slots dialog.
#include "features/products/product_package/product_package_slots_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/keys/key_router.h"
#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_widget.h"
#include "data/repository/repositories.h"
#include "features/products/product_package/product_package_slots_cubit.h"
#include "features/products/product_package/product_package_slots_view.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frame(const QString &title) {
    GlobalDialogArgs f;
    f.title = title;
    f.width = ProductPackageSlotsDialog::dialogWidth;
    f.child = new GlobalBoundedHeightWidget(ProductPackageSlotsDialog::maxBodyHeight);
    return f;
}

} // namespace

ProductPackageSlotsDialog::ProductPackageSlotsDialog(StoreProduct product, ProductPackageRepository &packages,
                                                     QWidget *parent)
    : GlobalDialog(frame(product.name), parent) {
    setObjectName(QStringLiteral("ProductPackageSlotsDialog"));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    cubit_ = new ProductPackageSlotsCubit(std::move(product), packages, this);
    QPointer<ProductPackageSlotsDialog> self(this);
    cubit_->listen(this, [self](const ProductPackageSlotsState &, const ProductPackageSlotsState &) {
        if (self) self->render();
    });
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self && self->slotsView())
                if (Route *r = self->route()) r->pop(true);
        });
    render();
}

ProductPackageSlotsDialog::~ProductPackageSlotsDialog() { cubit_->close(); }

ProductPackageSlotsView *ProductPackageSlotsDialog::slotsView() const {
    return qobject_cast<ProductPackageSlotsView *>(content_);
}

void ProductPackageSlotsDialog::render() {
    if (content_) content_->deleteLater();
    content_ = nullptr;
    const AsyncData<QList<ProductPackageSlot>> &slots = cubit_->state().slots;
    QPointer<ProductPackageSlotsDialog> self(this);
    if (slots.isComplete()) {
        content_ = new ProductPackageSlotsView(slots.value(), false, [self] {
            if (self)
                if (Route *r = self->route()) r->pop(true);
        });
    } else if (slots.isError()) {
        content_ = GlobalErrorWidget::retry([self] {
            if (self) self->cubit_->onInit();
        }, AppLocalizations::current().somethingWentWrong(), slots.error);
    } else {
        content_ = new GlobalWorkingWidget;
    }
    body()->layout()->addWidget(content_);
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

QCoro::Task<std::optional<bool>> ProductPackageSlotsDialog::open(QWidget *from, StoreProduct product) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *dialog = new ProductPackageSlotsDialog(std::move(product), scope->repositories().productPackageRepository());
    co_return co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("ProductPackageSlotsDialog"));
}

} // namespace palvik
