// BrandFilterDropdownSearchWidget: the brand panel of the store product filter: a searchable,
// wrapping row of brand boxes with its own search state holder. The selection comes from the
// search filter at every refresh.
#pragma once

#include "data/models/brand/brand.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace palvik {

class BrandFilterSearchCubit;
class FilterSearchPanel;
class GlobalCheckboxWidget;

struct BrandFilterDropdownSearchArgs {
    QList<Brand> allBrands;
    qint64 activeCount = 0;
    QString title;
    std::function<void(const Brand &)> onTap;
    QList<QString> selectedBrandUids;
};

class BrandFilterDropdownSearchWidget : public QWidget {
    Q_OBJECT
public:
    explicit BrandFilterDropdownSearchWidget(BrandFilterDropdownSearchArgs args, QWidget *parent = nullptr);

    void setSelection(qint64 activeCount, QList<QString> selectedBrandUids);

    BrandFilterSearchCubit *cubit() const { return cubit_; }
    FilterSearchPanel *panel() const { return panel_; }
    // The boxes shown, in list order.
    const QList<GlobalCheckboxWidget *> &boxes() const { return boxes_; }

private:
    void refresh();

    BrandFilterDropdownSearchArgs args_;
    BrandFilterSearchCubit *cubit_;
    QWidget *wrap_ = nullptr;
    FilterSearchPanel *panel_ = nullptr;
    QList<Brand> shown_;
    QList<GlobalCheckboxWidget *> boxes_;
};

} // namespace palvik
