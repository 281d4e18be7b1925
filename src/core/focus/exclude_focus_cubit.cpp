// The focus exclusion holder and its lookup from widgets.
#include "core/focus/exclude_focus_cubit.h"

#include <QLoggingCategory>
#include <QWidget>

namespace palvik {

Q_LOGGING_CATEGORY(excludeFocusLog, "ExcludeFocusCubit")

ExcludeFocusCubit::ExcludeFocusCubit(QWidget *host) : Cubit<ExcludeFocusState>(ExcludeFocusState{}, host) {}

ExcludeFocusCubit *ExcludeFocusCubit::of(const QWidget *widget) { return findAbove<ExcludeFocusCubit>(widget); }

void ExcludeFocusCubit::onExcludeFocus() {
    qCInfo(excludeFocusLog).noquote() << "onExcludeFocus -> true";
    ExcludeFocusState next = state();
    next.excludeFocus = true;
    emit(next);
}

void ExcludeFocusCubit::onIncludeFocus() {
    qCInfo(excludeFocusLog).noquote() << "onExcludeFocus -> false";
    ExcludeFocusState next = state();
    next.excludeFocus = false;
    next.skipRefocus = true;
    next.refocus.reset();
    emit(next);
}

void excludeFocus(const QWidget *widget) {
    if (auto *cubit = ExcludeFocusCubit::of(widget)) cubit->onExcludeFocus();
}

void includeFocus(const QWidget *widget) {
    if (auto *cubit = ExcludeFocusCubit::of(widget)) cubit->onIncludeFocus();
}

QCoro::Task<> excludeFocusWhile(const QWidget *, std::function<QCoro::Task<>()> action) { co_await action(); }

} // namespace palvik
