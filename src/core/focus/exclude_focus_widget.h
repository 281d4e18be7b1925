// ExcludeFocusWidget: provides one ExcludeFocusCubit to its subtree and, while the holder says
// so, keeps every widget of the subtree from taking keyboard focus. ExcludeFocusListener calls
// back with each new state of the nearest holder above it.
#pragma once

#include "core/focus/exclude_focus_cubit.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class ExcludeFocusWidget : public QWidget {
    Q_OBJECT
public:
    // child becomes the only content; it fills the widget.
    explicit ExcludeFocusWidget(QWidget *child, QWidget *parent = nullptr);
    ~ExcludeFocusWidget() override;

    ExcludeFocusCubit *cubit() const { return cubit_; }
    QWidget *child() const { return child_; }
    bool isExcluding() const { return excluding_; }

    // True while some switch above widget (or on it) keeps it from focus.
    static bool isExcluded(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(bool exclude);
    void excludeTree(QWidget *root);
    void exclude(QWidget *widget);
    void includeAll();
    void onFocusChanged(QWidget *old, QWidget *now);

    ExcludeFocusCubit *cubit_;
    QWidget *child_;
    bool excluding_ = false;
    // The widgets this switch holds off; a widget under several switches gets its own policy
    // back when the last of them lets go.
    QHash<QWidget *, QPointer<QWidget>> held_;
};

class ExcludeFocusListener : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void(const ExcludeFocusState &)>;

    // Shows child unchanged. The holder is looked up when the listener joins a parent and when
    // it is shown.
    ExcludeFocusListener(Callback onState, QWidget *child, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void attach();

    Callback onState_;
    QPointer<ExcludeFocusCubit> cubit_;
    int listenId_ = 0;
};

} // namespace palvik
