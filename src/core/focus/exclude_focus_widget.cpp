// Holding a subtree off keyboard focus while its switch is on.
#include "core/focus/exclude_focus_widget.h"

#include <QApplication>
#include <QChildEvent>
#include <QVBoxLayout>
#include <utility>

namespace palvik {

namespace {
// Kept on each held widget so that nested switches agree on its own policy and on how many of
// them hold it.
constexpr const char *holdsProperty = "_palvik_focus_holds";
constexpr const char *ownPolicyProperty = "_palvik_own_focus_policy";
} // namespace

ExcludeFocusWidget::ExcludeFocusWidget(QWidget *child, QWidget *parent)
    : QWidget(parent), cubit_(new ExcludeFocusCubit(this)), child_(child) {
    Q_ASSERT(child);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    cubit_->listen(this, [this](const ExcludeFocusState &, const ExcludeFocusState &current) {
        apply(current.excludeFocus);
    });
}

ExcludeFocusWidget::~ExcludeFocusWidget() {
    // The children go after this body; nothing here may react to their focus any more.
    if (excluding_) qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    cubit_->close();
}

void ExcludeFocusWidget::apply(bool exclude) {
    if (exclude == excluding_) return;
    excluding_ = exclude;
    if (exclude) {
        excludeTree(this);
        if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
        // New widgets are polished before they are shown; a widget given focus by code is
        // turned away when the focus arrives.
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &ExcludeFocusWidget::onFocusChanged);
    } else {
        qApp->removeEventFilter(this);
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        includeAll();
    }
}

void ExcludeFocusWidget::excludeTree(QWidget *root) {
    if (root != this) exclude(root);
    const auto descendants = root->findChildren<QWidget *>();
    for (QWidget *w : descendants) exclude(w);
}

void ExcludeFocusWidget::exclude(QWidget *widget) {
    // A dead entry under a reused address does not count.
    if (auto it = held_.constFind(widget); it != held_.constEnd() && *it) return;
    held_.insert(widget, widget);
    const int holds = widget->property(holdsProperty).toInt();
    if (holds == 0) widget->setProperty(ownPolicyProperty, int(widget->focusPolicy()));
    widget->setProperty(holdsProperty, holds + 1);
    widget->setFocusPolicy(Qt::NoFocus);
}

void ExcludeFocusWidget::includeAll() {
    // Policies come back; the focus stays where it is, the caller puts it back.
    for (const QPointer<QWidget> &held : std::exchange(held_, {})) {
        if (!held) continue;
        const int holds = held->property(holdsProperty).toInt() - 1;
        if (holds > 0) {
            held->setProperty(holdsProperty, holds);
            continue;
        }
        held->setFocusPolicy(Qt::FocusPolicy(held->property(ownPolicyProperty).toInt()));
        held->setProperty(holdsProperty, QVariant());
        held->setProperty(ownPolicyProperty, QVariant());
    }
}

bool ExcludeFocusWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ChildPolished) {
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child && isAncestorOf(child)) excludeTree(child);
    } else if (event->type() == QEvent::ParentChange) {
        auto *moved = qobject_cast<QWidget *>(watched);
        if (moved && isAncestorOf(moved)) excludeTree(moved);
    }
    return false;
}

void ExcludeFocusWidget::onFocusChanged(QWidget *old, QWidget *now) {
    if (!now || !isAncestorOf(now)) return;
    if (old && !isAncestorOf(old) && old->isVisible()) old->setFocus(Qt::OtherFocusReason);
    else now->clearFocus();
}

ExcludeFocusListener::ExcludeFocusListener(Callback onState, QWidget *child, QWidget *parent)
    : QWidget(parent), onState_(std::move(onState)) {
    Q_ASSERT(child);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    attach();
}

bool ExcludeFocusListener::event(QEvent *event) {
    // The tree above may be finished only after this widget joined it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) attach();
    return QWidget::event(event);
}

void ExcludeFocusListener::attach() {
    ExcludeFocusCubit *nearest = parentWidget() ? findAbove<ExcludeFocusCubit>(parentWidget()) : nullptr;
    if (nearest == cubit_) return;
    if (cubit_) cubit_->unlisten(listenId_);
    cubit_ = nearest;
    if (!nearest) return;
    listenId_ = nearest->listen(this, [this](const ExcludeFocusState &, const ExcludeFocusState &current) {
        if (onState_) onState_(current);
    });
}

} // namespace palvik
