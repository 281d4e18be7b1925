// The data side of the items action dialog: the abstract line, the state with its derived
// lists, and the state holder with the selection operations every such dialog shares.
// GlobalItemsActionDialogCubitCore is the kind-free face that the dialog's view, rows and
// focus manager work with; GlobalItemsActionDialogCubit is the thin template each dialog's
// holder derives from, supplying getToggleOnUpdate, toggleOffUpdate, updateItem, onInit and
// onSubmitted.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/ui/items_action/items_action_services.h"
#include "shortcuts.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

struct OrderItem;

// A key hint shown under the list while a line has the focus.
struct GlobalItemsActionShortcutHint {
    ShortcutConfig binding;
    QString description;
    bool operator==(const GlobalItemsActionShortcutHint &) const = default;
};

// What every line kind answers.
class GlobalItemsActionLine {
public:
    virtual ~GlobalItemsActionLine() = default;

    virtual QString itemUid() const = 0;
    virtual bool isAllowed() const = 0;
    virtual bool isFinished() const = 0;
    virtual bool isSelected() const = 0;
    virtual bool isFullySelected() const = 0;
    virtual bool requiresAdditionalInformation() const { return false; }
    virtual std::vector<GlobalItemsActionShortcutHint> additionalShortcutHints() const { return {}; }

    bool isSelectable() const { return isAllowed() && !isFinished(); }
    // The base holds nothing; the kinds compare their own fields.
    bool operator==(const GlobalItemsActionLine &) const { return true; }

protected:
    GlobalItemsActionLine() = default;
    GlobalItemsActionLine(const GlobalItemsActionLine &) = default;
    GlobalItemsActionLine &operator=(const GlobalItemsActionLine &) = default;
};

// A line over a business object and the action's input for it; both take part in equality.
// A line kind derives from it, answers the members above, gives copyWith(Input) and defaults
// its own operator==.
template <typename T, typename Input> struct GlobalItemsActionItem : GlobalItemsActionLine {
    using ItemType = T;
    using InputType = Input;

    GlobalItemsActionItem() = default;
    GlobalItemsActionItem(T item, Input inputDetails)
        : item(std::move(item)), inputDetails(std::move(inputDetails)) {}

    T item;
    Input inputDetails;

    bool operator==(const GlobalItemsActionItem &) const = default;
};

// The fields every dialog state starts with; a dialog's state derives from it, adds its own
// fields and defaults operator==. The lists are computed anew on every read.
template <typename Line> struct GlobalItemsActionDialogState {
    using LineType = Line;

    AsyncState<> initStatus;
    bool hideFinishedItems = false;
    std::vector<Line> allItems;

    std::vector<Line> selectedItems() const {
        return filter([](const Line &l) { return l.isSelected(); });
    }
    std::vector<Line> unfinishedItems() const {
        return filter([](const Line &l) { return !l.isFinished(); });
    }
    std::vector<Line> finishedItems() const {
        return filter([](const Line &l) { return l.isFinished(); });
    }
    int finishedItemsCount() const { return int(finishedItems().size()); }
    std::vector<Line> selectableItems() const {
        return filter([](const Line &l) { return !l.isFinished() && l.isSelectable(); });
    }
    std::vector<Line> visibleItems() const { return hideFinishedItems ? unfinishedItems() : allItems; }
    bool isAnySelected() const {
        for (const Line &l : allItems)
            if (l.isSelected()) return true;
        return false;
    }
    bool isAllSelected() const {
        const auto selectable = selectableItems();
        if (selectable.empty()) return false;
        for (const Line &l : selectable)
            if (!l.isSelected()) return false;
        return true;
    }
    bool isAllFullySelected() const {
        const auto selectable = selectableItems();
        if (selectable.empty()) return false;
        for (const Line &l : selectable)
            if (!l.isFullySelected()) return false;
        return true;
    }
    std::optional<Line> getItem(const QString &uid) const {
        for (const Line &l : allItems)
            if (l.itemUid() == uid) return l;
        return std::nullopt;
    }

    bool operator==(const GlobalItemsActionDialogState &) const = default;

private:
    template <typename Pred> std::vector<Line> filter(Pred pred) const {
        std::vector<Line> out;
        for (const Line &l : allItems)
            if (pred(l)) out.push_back(l);
        return out;
    }
};

// The holder as the dialog's view, rows and focus manager see it, whatever its kinds.
class GlobalItemsActionDialogCubitCore {
public:
    virtual ~GlobalItemsActionDialogCubitCore() = default;

    // The holder itself, for its changed signal and its lifetime.
    virtual CubitBase *holder() = 0;
    virtual AsyncState<> initStatus() const = 0;
    virtual bool isAnySelected() const = 0;
    virtual bool hideFinishedItems() const = 0;
    virtual int finishedItemsCount() const = 0;
    // Copies of the current unfinished lines, in order.
    virtual std::vector<std::shared_ptr<const GlobalItemsActionLine>> unfinishedLines() const = 0;
    // Whether line equals (both fields) the last selectable line of the current state.
    virtual bool isLastSelectableLine(const GlobalItemsActionLine &line) const = 0;

    virtual QCoro::Task<> onItemSelectionToggled(QString uid) = 0;
    virtual QCoro::Task<> onItemSelectionToggledAll() = 0;
    virtual void onToggleHideAllFinishedItems() = 0;
    virtual QCoro::Task<> onInit() = 0;
    virtual QCoro::Task<> onSubmitted() = 0;

    // A toggle of all lines is waiting; further toggles are ignored until it ends, so that
    // its final list cannot overwrite a change made meanwhile.
    bool isTogglingAll() const { return togglingAll_; }

    // Through the installed services; cancelled (an empty answer or none) when none is.
    QCoro::Task<SerialnumberInputResult> requestSerialnumber(SerialnumberItem item);
    QCoro::Task<std::optional<bool>> requestGtinCheck(OrderItem orderItem);

    // The holder provided above object.
    static GlobalItemsActionDialogCubitCore *of(const QObject *object);

protected:
    bool togglingAll_ = false;
};

template <typename Line, typename Update, typename State>
class GlobalItemsActionDialogCubit : public Cubit<State>, public GlobalItemsActionDialogCubitCore {
public:
    using LineType = Line;
    using UpdateType = Update;
    using StateType = State;

    // The derived holder starts onInit() at the end of its own constructor.
    explicit GlobalItemsActionDialogCubit(State initial = {}, QObject *parent = nullptr)
        : Cubit<State>(std::move(initial), parent) {}

    virtual Update getToggleOnUpdate(const Line &line) const = 0;
    virtual Update toggleOffUpdate() const = 0;
    // The new line, the line unchanged, or none when the change is cancelled or refused.
    virtual QCoro::Task<std::optional<Line>> updateItem(Line line, Update update) = 0;

    CubitBase *holder() override { return this; }
    AsyncState<> initStatus() const override { return this->state().initStatus; }
    bool isAnySelected() const override { return this->state().isAnySelected(); }
    bool hideFinishedItems() const override { return this->state().hideFinishedItems; }
    int finishedItemsCount() const override { return this->state().finishedItemsCount(); }
    std::vector<std::shared_ptr<const GlobalItemsActionLine>> unfinishedLines() const override {
        std::vector<std::shared_ptr<const GlobalItemsActionLine>> out;
        for (const Line &l : this->state().unfinishedItems())
            out.push_back(std::make_shared<Line>(l));
        return out;
    }
    bool isLastSelectableLine(const GlobalItemsActionLine &line) const override {
        const auto *same = dynamic_cast<const Line *>(&line);
        const auto selectable = this->state().selectableItems();
        return same && !selectable.empty() && selectable.back() == *same;
    }

    std::vector<Line> getUpdatedItems(const QString &uid, const Line &line) const {
        std::vector<Line> items = this->state().allItems;
        for (Line &l : items)
            if (l.itemUid() == uid) l = line;
        return items;
    }

    QCoro::Task<> onItemSelectionToggled(QString uid) override {
        if (togglingAll_) co_return;
        const std::optional<Line> line = this->state().getItem(uid);
        if (!line || !line->isSelectable()) co_return;
        const Update update = line->isSelected() ? toggleOffUpdate() : getToggleOnUpdate(*line);
        QPointer<CubitBase> self(this);
        const std::optional<Line> updated = co_await updateItem(*line, update);
        if (!self || !updated) co_return;
        State next = this->state();
        next.allItems = getUpdatedItems(uid, *updated);
        updateState(std::move(next));
    }

    QCoro::Task<> onItemSelectionToggledAll() override {
        if (togglingAll_) co_return;
        const State start = this->state();
        const bool unmark = start.isAllSelected();
        std::vector<Line> built;
        built.reserve(start.allItems.size());
        QPointer<CubitBase> self(this);
        togglingAll_ = true;
        for (const Line &line : start.allItems) {
            if (!line.isSelectable()) {
                built.push_back(line);
                continue;
            }
            const Update update = unmark ? toggleOffUpdate() : getToggleOnUpdate(line);
            std::optional<Line> updated;
            try {
                updated = co_await updateItem(line, update);
            } catch (...) {
                if (self) togglingAll_ = false;
                throw;
            }
            if (!self) co_return;
            if (!updated) {
                togglingAll_ = false;
                co_return;
            }
            built.push_back(*updated);
        }
        togglingAll_ = false;
        State next = this->state();
        next.allItems = std::move(built);
        updateState(std::move(next));
    }

    void onToggleHideAllFinishedItems() override {
        State next = this->state();
        next.hideFinishedItems = !next.hideFinishedItems;
        updateState(std::move(next));
    }

protected:
    void updateState(State state) { this->emit(std::move(state)); }
};

} // namespace palvik
