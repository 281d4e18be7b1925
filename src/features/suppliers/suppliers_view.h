// SuppliersView: the suppliers list (search by name, five columns, page by page) with the
// create action; a row opens the supplier's panel. SuppliersPage: the menu page around it.
#pragma once

#include "app/app_page_widget.h"
#include "core/ui/list/list_search_page_layout_widget.h"
#include "features/suppliers/suppliers_cubit.h"

#include <QWidget>

namespace palvik {

class SupplierRepository;

class SuppliersView : public QWidget {
    Q_OBJECT
public:
    using Layout = ListSearchPageLayoutWidget<Supplier, SupplierListResponse, NoFilter, SuppliersCubit>;

    explicit SuppliersView(SupplierRepository &repository, QWidget *parent = nullptr);
    ~SuppliersView() override;

    SuppliersCubit *cubit() const { return cubit_; }
    Layout *layout() const { return layout_; }

private:
    SuppliersCubit *cubit_ = nullptr;
    Layout *layout_ = nullptr;
};

class SuppliersPage : public AppPageWidget {
    Q_OBJECT
public:
    // Throws AppException without an application scope above parent.
    explicit SuppliersPage(QWidget *parent = nullptr);
    SuppliersView *view() const;

    // "SuppliersPage"; once at start.
    static void registerView();
};

} // namespace palvik
