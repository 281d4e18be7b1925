// MultiSelectDropdownWidget: chooses any number of entries; the face shows the chosen ones as
// chips in the order they were ticked, the menu ticks and unticks in place and stays open.
// FutureCustomerGroupMultiselectDropdownWidget feeds it with the tenant's customer groups.
#pragma once

#include "core/ui/global_future_builder_widget.h"
#include "data/models/customer_group/customer_group.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QHBoxLayout;

namespace palvik {

class Route;
class CustomerGroupRepository;

// Works on labels and positions; the entry type lives in the template below.
class MultiSelectDropdownCore : public QWidget {
    Q_OBJECT
public:
    static constexpr int faceHeight = 56;
    static constexpr int rowHeight = 40;
    static constexpr int searchBarHeight = 50;
    static constexpr int menuMaxHeight = 250;
    static constexpr int focusDelayMs = 100;
    // Five entries or more get a search bar.
    static constexpr int searchFrom = 5;

    ~MultiSelectDropdownCore() override;

    void openMenu();
    void closeMenu();
    QWidget *menu() const { return menu_; }
    QLineEdit *searchField() const { return search_; }
    // The chips' texts on the face, or "-" when nothing is chosen.
    QStringList faceTexts() const;
    int focusItemIndex() const { return focusItemIndex_; }

protected:
    MultiSelectDropdownCore(QStringList labels, QString searchHintText, QWidget *parent);
    virtual bool isTicked(int index) const = 0;
    virtual void toggle(int index, bool ticked) = 0;
    virtual QStringList chosenLabels() const = 0;
    // Position in the items of the first chosen entry, or none.
    virtual std::optional<int> firstChosenIndex() const = 0;
    // Called once the chosen list is in place, before the first build.
    void rebuildFace();
    void resolveFocusItemIndex();

    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool showsSearch() const { return labels_.size() >= searchFrom; }
    void applyFilter();

    QStringList labels_;
    QString searchHintText_;
    int focusItemIndex_ = 0;
    QWidget *chips_ = nullptr;
    QHBoxLayout *chipRow_ = nullptr;
    QPointer<Route> menuRoute_;
    QPointer<QWidget> menu_;
    QPointer<QLineEdit> search_;
    QList<QPointer<QWidget>> rows_;
};

template <typename T> struct MultiSelectDropdownArgs {
    QList<T> items;
    QList<T> selectedValues;
    std::function<QString(const T &)> itemLabel;
    // Always handed the control's own list, the same object at every call.
    std::function<void(const QList<T> &)> onChanged;
    QString searchHintText;
};

template <typename T> class MultiSelectDropdownWidget : public MultiSelectDropdownCore {
public:
    explicit MultiSelectDropdownWidget(MultiSelectDropdownArgs<T> args, QWidget *parent = nullptr)
        : MultiSelectDropdownCore(labelsOf(args), args.searchHintText, parent), args_(std::move(args)),
          selectedItems_(args_.selectedValues) {
        rebuildFace();
        resolveFocusItemIndex();
    }
    const QList<T> &selectedItems() const { return selectedItems_; }

protected:
    bool isTicked(int index) const override { return selectedItems_.contains(args_.items.at(index)); }
    void toggle(int index, bool ticked) override {
        const T &item = args_.items.at(index);
        if (ticked)
            selectedItems_.append(item);
        else
            selectedItems_.removeOne(item);
        if (args_.onChanged) args_.onChanged(selectedItems_);
        rebuildFace();
    }
    QStringList chosenLabels() const override {
        QStringList out;
        for (const T &item : selectedItems_) out << label(item);
        return out;
    }
    std::optional<int> firstChosenIndex() const override {
        for (int i = 0; i < args_.items.size(); ++i)
            if (selectedItems_.contains(args_.items.at(i))) return i;
        return std::nullopt;
    }

private:
    QString label(const T &item) const { return args_.itemLabel ? args_.itemLabel(item) : QString(); }
    static QStringList labelsOf(const MultiSelectDropdownArgs<T> &a) {
        QStringList out;
        for (const T &item : a.items) out << (a.itemLabel ? a.itemLabel(item) : QString());
        return out;
    }

    MultiSelectDropdownArgs<T> args_;
    QList<T> selectedItems_;
};

struct FutureCustomerGroupMultiselectDropdownArgs {
    QList<QString> selectedCustomerGroupUids;
    std::function<void(const QList<CustomerGroup> &)> onChanged;
};

// Reads the device tenant's customer groups once, sorted by name.
class FutureCustomerGroupMultiselectDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureCustomerGroupMultiselectDropdownWidget(CustomerGroupRepository &groups,
                                                 FutureCustomerGroupMultiselectDropdownArgs args,
                                                 QWidget *parent = nullptr);
    // The control once the groups have arrived, else nullptr.
    MultiSelectDropdownWidget<CustomerGroup> *dropDown() const;
};

} // namespace palvik
