// FutureExpansionListFilterItem<T>: a checkbox list entry over choices read once, when it is
// made: a working indicator while reading, the error view when the read fails, then the entry.
// Later rebuilds by the owner make the entry from the list already read, never a second read.
#pragma once

#include "core/ui/global_future_builder_widget.h"
#include "core/ui/list/expansion_list_filter_item.h"

#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace palvik {

// The progress and error views of the ready-made lists.
QWidget *filterListReadProgress();
QWidget *filterListReadError(std::exception_ptr error);

template <typename T> class FutureExpansionListFilterItem final : public QWidget {
public:
    // Makes the entry's values from the choices read.
    using Build = std::function<ExpansionListFilterItemArgs<T>(const QList<T> &items)>;

    FutureExpansionListFilterItem(QCoro::Task<QList<T>> read, Build build, QWidget *parent = nullptr)
        : QWidget(parent), build_(std::move(build)) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        future_ = new GlobalFutureBuilderWidget<QList<T>>(
            std::move(read), filterListReadProgress,
            [this](const QList<T> &items) -> QWidget * {
                items_ = items;
                entry_ = new ExpansionListFilterItem<T>(build_(items));
                return entry_;
            },
            filterListReadError, this);
        column->addWidget(future_);
    }

    // The owner's new values, applied to the choices already read.
    void setBuild(Build build) {
        build_ = std::move(build);
        if (entry_ && items_) entry_->setArgs(build_(*items_));
    }

    // Null while reading and after a failed read.
    ExpansionListFilterItem<T> *entry() const { return entry_; }
    const std::optional<QList<T>> &items() const { return items_; }
    // What is shown: the indicator, the error view or the entry.
    QWidget *content() const { return future_->content(); }

private:
    Build build_;
    std::optional<QList<T>> items_;
    QPointer<ExpansionListFilterItem<T>> entry_;
    GlobalFutureBuilderWidget<QList<T>> *future_;
};

} // namespace palvik
