// The suppliers page.
#include "features/suppliers/suppliers_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/table/global_table_header_widget.h"
#include "data/repository/repositories.h"
#include "features/suppliers/create_or_update_supplier_modal.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalTableHeaderWidget *supplierHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    QList<GlobalTableCell> cells;
    for (const QString &title : {t.name(), t.address(), t.postalPlace(), t.mobile(), t.externalId()})
        cells << GlobalTableCell::ofFlex(1, new QLabel(title));
    return new GlobalTableHeaderWidget({.cells = cells});
}

SupplierRepository &supplierRepositoryAbove(QWidget *parent) {
    AppScope *scope = AppScope::of(parent);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the page"));
    return scope->repositories().supplierRepository();
}

} // namespace

SuppliersView::SuppliersView(SupplierRepository &repository, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SuppliersView"));
    cubit_ = new SuppliersCubit(repository, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Layout::Args args;
    args.header = supplierHeader();
    args.bannerOnError = true;
    args.searchOptions.showSearch = true;
    args.searchOptions.hintText = AppLocalizations::current().supplierSearchHintText();
    QPointer<SuppliersCubit> c = cubit_;
    args.searchOptions.onSubmitted = [c](const QString &text) {
        if (c) c->onQuerySubmitted(text);
    };
    args.actions.onOpenCreate = [](QWidget *context) { return CreateOrUpdateSupplierModal::openCreate(context); };
    args.actions.onOpenUpdate = [](QWidget *context, const Supplier &supplier) {
        return CreateOrUpdateSupplierModal::openEdit(context, supplier);
    };
    args.rowOptions.cellsBuilder = [](const Supplier &s, bool) {
        QList<GlobalTableCell> cells;
        for (const QString &text : {s.name, s.address, s.city, s.phone, s.externalId})
            cells << GlobalTableCell::ofFlex(1, new GlobalElidedLabel(text, 1));
        return cells;
    };
    layout_ = new Layout(std::move(args), this);
    column->addWidget(layout_);
}

SuppliersView::~SuppliersView() {
    // The layout goes first: it listens to the holder.
    delete layout_;
    cubit_->close();
}

SuppliersPage::SuppliersPage(QWidget *parent)
    : AppPageWidget(new SuppliersView(supplierRepositoryAbove(parent), parent), parent) {
    setObjectName(QStringLiteral("SuppliersPage"));
}

SuppliersView *SuppliersPage::view() const { return findChild<SuppliersView *>(); }

void SuppliersPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("SuppliersPage"),
                                             [](QWidget *parent) -> QWidget * { return new SuppliersPage(parent); });
}

} // namespace palvik
