// A line kind and holder for the items action tests: a line of a quantity to pick, whose
// updateItem answers from a script and can be held open until the test releases it.
#pragma once

#include "core/ui/items_action/global_items_action_dialog_cubit.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <qcoro/qcorosignal.h>

namespace palvik::test {

struct PickProduct {
    QString uid;
    qint64 remaining = 100; // hundredths
    bool allowed = true;
    bool finished = false;
    bool needsSerials = false;
    bool operator==(const PickProduct &) const = default;
};

struct PickInput {
    qint64 quantity = 0;
    bool operator==(const PickInput &) const = default;
};

struct PickLine : GlobalItemsActionItem<PickProduct, PickInput> {
    using GlobalItemsActionItem::GlobalItemsActionItem;
    QString itemUid() const override { return item.uid; }
    bool isAllowed() const override { return item.allowed; }
    bool isFinished() const override { return item.finished; }
    bool isSelected() const override { return inputDetails.quantity > 0; }
    bool isFullySelected() const override { return inputDetails.quantity == item.remaining; }
    bool requiresAdditionalInformation() const override { return item.needsSerials; }
    PickLine copyWith(PickInput input) const { return PickLine(item, input); }
    bool operator==(const PickLine &) const = default;
};

inline PickLine line(QString uid, qint64 quantity = 0, bool allowed = true, bool finished = false) {
    return PickLine(PickProduct{std::move(uid), 100, allowed, finished}, PickInput{quantity});
}

struct PickState : GlobalItemsActionDialogState<PickLine> {
    bool operator==(const PickState &) const = default;
};

// Holds updateItem until released; a renaming is its signal, so it needs no meta-object of its own.
struct Gate {
    QObject object;
    int releases = 0;
    auto wait() { return qCoro(&object, &QObject::objectNameChanged); }
    void release() { object.setObjectName(QString::number(++releases)); }
};

class PickCubit : public GlobalItemsActionDialogCubit<PickLine, qint64, PickState> {
public:
    explicit PickCubit(std::vector<PickLine> lines = {}) : initialLines_(std::move(lines)) { onInit(); }

    qint64 getToggleOnUpdate(const PickLine &l) const override {
        ++subclassCalls;
        return l.item.remaining;
    }
    qint64 toggleOffUpdate() const override {
        ++subclassCalls;
        return 0;
    }
    QCoro::Task<std::optional<PickLine>> updateItem(PickLine l, qint64 quantity) override {
        ++subclassCalls;
        updates << QStringLiteral("%1=%2").arg(l.itemUid()).arg(quantity);
        if (hold) co_await gate.wait();
        if (refused.contains(l.itemUid())) co_return std::nullopt;
        co_return l.copyWith({quantity});
    }
    QCoro::Task<> onInit() override {
        ++inits;
        if (failInit) {
            PickState s = state();
            s.initStatus = AsyncState<>::failed(QStringLiteral("The order could not be read"));
            updateState(s);
            co_return;
        }
        PickState s = state();
        s.initStatus = AsyncState<>::complete();
        s.allItems = initialLines_;
        updateState(s);
        co_return;
    }
    QCoro::Task<> onSubmitted() override {
        ++submits;
        co_return;
    }

    void setLines(std::vector<PickLine> lines) {
        PickState s = state();
        s.allItems = std::move(lines);
        updateState(s);
    }
    void setInitStatus(AsyncState<> status) {
        PickState s = state();
        s.initStatus = std::move(status);
        updateState(s);
    }

    mutable int subclassCalls = 0;
    QStringList updates;
    QSet<QString> refused;
    bool hold = false;
    Gate gate;
    int inits = 0;
    int submits = 0;
    bool failInit = false;

private:
    std::vector<PickLine> initialLines_;
};

} // namespace palvik::test
