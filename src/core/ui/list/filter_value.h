// Filter values and filters of the paginated searches. A filter value holds one criterion and
// whether the user sees it; a hidden value never counts on the filter button, yet the search
// applies it all the same. Copies never change what the user sees.
#pragma once

#include "core/pagination_search_cubit.h"
#include "core/wrapped.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

namespace palvik {

namespace filter_text {

template <typename T>
concept DebugStreamable = requires(QDebug d, const T &v) { d << v; };

// A debugging text of any criterion.
template <typename T> QString of(const T &value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (DebugStreamable<T>) {
        QString text;
        QDebug(&text).noquote().nospace() << value;
        return text;
    } else {
        return QStringLiteral("<value>");
    }
}

template <typename T> QString of(const std::optional<T> &value) {
    return value ? of(*value) : QStringLiteral("null");
}

template <typename T> QString of(const Wrapped<T> &value) { return of(value.value); }

template <typename T> QString of(const QList<T> &values) {
    QStringList parts;
    for (const T &v : values) parts << of(v);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString describe(const QString &value, bool show, qint64 count, qint64 activeCount);

} // namespace filter_text

// What every filter value offers its filter.
class FilterValueBase {
public:
    virtual ~FilterValueBase() = default;

    bool show() const { return show_; }
    // The kind's own count, whether shown or not.
    virtual qint64 count() const = 0;
    // What the filter button counts: nothing for a hidden value.
    qint64 activeCount() const { return show_ ? count() : 0; }
    virtual bool equals(const FilterValueBase &other) const = 0;
    virtual QString toString() const = 0;

protected:
    explicit FilterValueBase(bool show) : show_(show) {}
    FilterValueBase(const FilterValueBase &) = default;
    FilterValueBase &operator=(const FilterValueBase &) = default;

private:
    bool show_;
};

// One optional criterion (a date range, a single choice).
template <typename T> class NullableFilterValue final : public FilterValueBase {
public:
    explicit NullableFilterValue(Wrapped<T> value = {}, bool show = false)
        : FilterValueBase(show), value_(std::move(value)) {}
    static NullableFilterValue value(std::optional<T> value, bool show = false) {
        return NullableFilterValue(Wrapped<T>{std::move(value)}, show);
    }

    const Wrapped<T> &value() const { return value_; }
    const std::optional<T> &get() const { return value_.value; }

    // No argument keeps the value, a Wrapped of nothing clears it, a Wrapped of a value sets it.
    NullableFilterValue copyWith(std::optional<Wrapped<T>> value = std::nullopt) const {
        return NullableFilterValue(value ? std::move(*value) : value_, show());
    }

    qint64 count() const override { return value_.value ? 1 : 0; }
    bool equals(const FilterValueBase &other) const override {
        auto *o = dynamic_cast<const NullableFilterValue *>(&other);
        return o && *this == *o;
    }
    QString toString() const override {
        return filter_text::describe(filter_text::of(value_), show(), count(), activeCount());
    }
    bool operator==(const NullableFilterValue &o) const { return value_ == o.value_ && show() == o.show(); }

private:
    Wrapped<T> value_;
};

// A set of chosen values, optionally with a level below: each child is keyed by one entry of
// this level and holds the chosen entries under it. Only the lowest level counts.
template <typename T> class ListFilterValue final : public FilterValueBase {
public:
    explicit ListFilterValue(QList<T> values = {}, bool show = false, std::optional<QString> key = std::nullopt,
                             std::optional<QList<ListFilterValue>> children = std::nullopt)
        : FilterValueBase(show), values_(std::move(values)), key_(std::move(key)),
          children_(std::move(children)) {}

    const QList<T> &value() const { return values_; }
    const std::optional<QString> &key() const { return key_; }
    const std::optional<QList<ListFilterValue>> &children() const { return children_; }

    // Absent values keep the chosen list; absent children keep the level below.
    ListFilterValue copyWith(std::optional<QList<T>> values = std::nullopt,
                             std::optional<QList<ListFilterValue>> children = std::nullopt) const {
        return ListFilterValue(values ? std::move(*values) : values_, show(), key_,
                               children ? std::move(children) : children_);
    }

    qint64 count() const override {
        if (!children_) return values_.size();
        qint64 sum = 0;
        for (const ListFilterValue &child : *children_) sum += child.count();
        return sum;
    }
    bool hasValue(const T &v) const { return values_.contains(v); }
    bool hasChildValue(const T &v) const {
        if (!children_) return false;
        for (const ListFilterValue &child : *children_)
            if (child.hasValue(v)) return true;
        return false;
    }
    std::optional<ListFilterValue> getChildValue(const QString &key) const {
        if (!children_) return std::nullopt;
        for (const ListFilterValue &child : *children_)
            if (child.key_ == key) return child;
        return std::nullopt;
    }

    bool equals(const FilterValueBase &other) const override {
        auto *o = dynamic_cast<const ListFilterValue *>(&other);
        return o && *this == *o;
    }
    QString toString() const override {
        return filter_text::describe(filter_text::of(values_), show(), count(), activeCount());
    }
    bool operator==(const ListFilterValue &o) const {
        return values_ == o.values_ && show() == o.show() && children_ == o.children_ && key_ == o.key_;
    }

private:
    QList<T> values_;
    std::optional<QString> key_;
    std::optional<QList<ListFilterValue>> children_;
};

// An on-off condition.
class BoolFilterValue final : public FilterValueBase {
public:
    explicit BoolFilterValue(bool value = false, bool show = false) : FilterValueBase(show), value_(value) {}

    bool value() const { return value_; }
    BoolFilterValue copyWith(std::optional<bool> value = std::nullopt) const {
        return BoolFilterValue(value.value_or(value_), show());
    }

    qint64 count() const override { return value_ ? 1 : 0; }
    bool equals(const FilterValueBase &other) const override {
        auto *o = dynamic_cast<const BoolFilterValue *>(&other);
        return o && *this == *o;
    }
    QString toString() const override;
    bool operator==(const BoolFilterValue &o) const { return value_ == o.value_ && show() == o.show(); }

private:
    bool value_;
};

template <typename T> ListFilterValue<T> toFilterValue(QList<T> values, bool show = false) {
    return ListFilterValue<T>(std::move(values), show);
}
inline BoolFilterValue toFilterValue(bool value, bool show) { return BoolFilterValue(value, show); }

// The base of every concrete filter: its values in the filter's declared order. Two filters
// are equal when their values are, element by element.
class BaseFilter {
public:
    virtual ~BaseFilter() = default;

    virtual QList<const FilterValueBase *> filterValues() const = 0;

    // The number on the filter button.
    qint64 activeCount() const;
    // The list offers its filter button only when something is shown.
    bool isAnyShown() const;
    bool equals(const BaseFilter &other) const;
    QString toString() const;

protected:
    BaseFilter() = default;
    BaseFilter(const BaseFilter &) = default;
    BaseFilter &operator=(const BaseFilter &) = default;
};

// The searches without criteria use NoFilter: nothing counts and nothing is shown.
inline qint64 filterActiveCount(const NoFilter &) { return 0; }
inline bool filterIsAnyShown(const NoFilter &) { return false; }
inline qint64 filterActiveCount(const BaseFilter &filter) { return filter.activeCount(); }
inline bool filterIsAnyShown(const BaseFilter &filter) { return filter.isAnyShown(); }

} // namespace palvik
