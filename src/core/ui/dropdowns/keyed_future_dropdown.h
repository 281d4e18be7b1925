// KeyedFutureDropDown: the inner control of a future drop-down that is made anew, from the list
// already read, when the caller's selected key changes. The list is read once.
#pragma once

#include "core/ui/dropdowns/dropdown_selectors.h"
#include "core/ui/global_drop_down_button_widget.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

template <typename T, typename R> class KeyedFutureDropDown {
public:
    // argsFor gives the inner control's parameters but its first choice, which is the entry whose
    // key is the selected one at the time the list is there.
    KeyedFutureDropDown(QWidget *host, QString T::*key, std::optional<QString> selected,
                        std::function<GlobalFutureDropDownArgs<T>()> argsFor)
        : host_(host), key_(key), argsFor_(std::move(argsFor)) {
        shared_->selected = std::move(selected);
        auto *column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
    }

    void start(QCoro::Task<R> read) { place(remember(std::move(read), shared_)); }

    const std::optional<QString> &selected() const { return shared_->selected; }

    // A different key makes a fresh inner control from the list read; before the list is there
    // the pending one takes the new key when it is built. Never reads again.
    void setSelected(const std::optional<QString> &key) {
        if (key.value_or(QString()) == shared_->selected.value_or(QString())) return;
        shared_->selected = key;
        if (shared_->read) place(ready(*shared_->read));
    }

    GlobalDropDownButtonWidget<T> *dropDown() const {
        return inner_ ? inner_->template findChild<GlobalDropDownButtonWidget<T> *>() : nullptr;
    }

private:
    struct Shared {
        std::optional<R> read;
        std::optional<QString> selected;
    };

    static QCoro::Task<R> remember(QCoro::Task<R> read, std::shared_ptr<Shared> shared) {
        R response = co_await std::move(read);
        shared->read = response;
        co_return response;
    }
    static QCoro::Task<R> ready(R response) { co_return response; }

    void place(QCoro::Task<R> future) {
        GlobalFutureDropDownArgs<T> a = argsFor_();
        const std::shared_ptr<Shared> shared = shared_;
        QString T::*key = key_;
        a.initialValueSelector = [shared, key](const QList<T> &list) {
            return selectWhere<T>(key, shared->selected)(list);
        };
        delete inner_;
        inner_ = new GlobalFutureDropDownButtonWidget<T, R>(std::move(future), std::move(a), host_);
        host_->layout()->addWidget(inner_);
    }

    QWidget *host_;
    QString T::*key_;
    std::function<GlobalFutureDropDownArgs<T>()> argsFor_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QPointer<QWidget> inner_;
};

} // namespace palvik
