// ExcludeFocusCubit: whether the main page is barred from keyboard focus while an overlay is
// up, and the free functions that screens call around such overlays.
#pragma once

#include "core/cubit.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct ExcludeFocusState {
    bool excludeFocus = false;
    // The page skips its automatic refocus when it may take focus again.
    bool skipRefocus = false;
    std::shared_ptr<const std::function<void()>> refocus;

    bool operator==(const ExcludeFocusState &) const = default;
};

class ExcludeFocusCubit : public Cubit<ExcludeFocusState> {
public:
    // Provided above every page: made a child of host, found from any widget below it.
    explicit ExcludeFocusCubit(QWidget *host);

    static ExcludeFocusCubit *of(const QWidget *widget);

    void onExcludeFocus();
    void onIncludeFocus();
};

// The main page above widget gives up focus (excludeFocus) or may take it again without its
// automatic refocus (includeFocus). Nothing happens when no holder is provided.
void excludeFocus(const QWidget *widget);
void includeFocus(const QWidget *widget);
// Runs the action and completes with it; the exclusion stays as it is.
QCoro::Task<> excludeFocusWhile(const QWidget *widget, std::function<QCoro::Task<>()> action);

} // namespace palvik
