// ReadyMadeFilterListItem<T, Args>: the base of the filter entries that read their own choices
// (stores, suppliers, sellers, warehouses): the read starts when the entry is made, and the
// owner's later values (setArgs) make the list anew from what was read.
#pragma once

#include "core/ui/list/future_expansion_list_filter_item.h"

#include <QVBoxLayout>
#include <functional>

namespace palvik {

// The order of names in the ready-made lists: letter case aside.
inline bool filterNameLess(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

template <typename T, typename Args> class ReadyMadeFilterListItem : public QWidget {
public:
    void setArgs(Args args) {
        args_ = std::move(args);
        list_->setBuild(build());
    }
    const Args &args() const { return args_; }

    FutureExpansionListFilterItem<T> *list() const { return list_; }
    // Null while reading and after a failed read.
    ExpansionListFilterItem<T> *entry() const { return list_->entry(); }

protected:
    // The entry's values from the choices read and the owner's current values.
    using Make = std::function<ExpansionListFilterItemArgs<T>(const QList<T> &items, const Args &args)>;

    // The entry's values that every ready-made list takes from the owner as they stand.
    static ExpansionListFilterItemArgs<T> ownerArgs(const QString &title, const QList<T> &items,
                                                    const Args &args) {
        ExpansionListFilterItemArgs<T> a;
        a.title = title;
        a.activeCount = args.activeCount;
        a.items = items;
        a.isSelected = args.isSelected;
        a.toggle = args.toggle;
        a.setSelection = args.setSelection;
        return a;
    }

    ReadyMadeFilterListItem(QCoro::Task<QList<T>> read, Make make, Args args, QWidget *parent)
        : QWidget(parent), make_(std::move(make)), args_(std::move(args)) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        list_ = new FutureExpansionListFilterItem<T>(std::move(read), build(), this);
        column->addWidget(list_);
    }

private:
    typename FutureExpansionListFilterItem<T>::Build build() const {
        return [make = make_, args = args_](const QList<T> &items) { return make(items, args); };
    }

    Make make_;
    Args args_;
    FutureExpansionListFilterItem<T> *list_ = nullptr;
};

} // namespace palvik
