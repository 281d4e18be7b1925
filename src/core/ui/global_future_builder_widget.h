// GlobalFutureBuilderWidget<T>: shows what one task has come to: its error (when an error
// builder is given), progress while no value is there, then the value. A task that ends
// without a value (an empty optional) or fails without an error builder leaves the progress.
#pragma once

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace palvik {

// Holds the one widget shown.
class FutureBuilderFrame : public QWidget {
    Q_OBJECT
public:
    explicit FutureBuilderFrame(QWidget *parent = nullptr);

    QWidget *content() const { return content_; }

protected:
    void setContent(QWidget *content);

private:
    QWidget *content_ = nullptr;
};

template <typename T>
class GlobalFutureBuilderWidget : public FutureBuilderFrame {
public:
    using ProgressBuilder = std::function<QWidget *()>;
    using DataBuilder = std::function<QWidget *(const T &)>;
    using ErrorBuilder = std::function<QWidget *(std::exception_ptr)>;

    GlobalFutureBuilderWidget(QCoro::Task<T> future, ProgressBuilder progress, DataBuilder data,
                              ErrorBuilder error = {}, QWidget *parent = nullptr)
        : FutureBuilderFrame(parent), progress_(std::move(progress)), data_(std::move(data)),
          error_(std::move(error)) {
        setContent(progress_());
        follow(QPointer<GlobalFutureBuilderWidget>(this), std::move(future));
    }

private:
    static bool hasValue(const T &value) {
        if constexpr (requires { value.has_value(); })
            return value.has_value();
        else
            return true;
    }

    static QCoro::Task<> follow(QPointer<GlobalFutureBuilderWidget> self, QCoro::Task<T> future) {
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            value.emplace(co_await std::move(future));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            if (self->error_) self->setContent(self->error_(failure));
        } else if (hasValue(*value)) {
            self->setContent(self->data_(*value));
        }
    }

    ProgressBuilder progress_;
    DataBuilder data_;
    ErrorBuilder error_;
};

} // namespace palvik
