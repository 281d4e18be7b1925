// GlobalDropDownButtonWidget: the kit's single-choice drop-down. A face that shows the chosen
// entry and a menu on a route of the route host under it, with a search bar for longer lists.
// The entry type is a template over GlobalDropDownButtonCore, which works on labels and indices.
// Beside it: the future drop-down, GlobalDropdownButtonWithoutItems (a face that opens the
// caller's own chooser) and GlobalDropdownIcon, the arrow of any drop-down-like row.
#pragma once

#include "core/app_paging.h"
#include "core/ui/global_form.h"
#include "core/ui/global_future_builder_widget.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class KitAnimation;

class Route;

enum class DropdownVariant { filled, noBorder, outlined };

// The face's overlay while the pointer is over it and while it is pressed.
struct DropdownOverlayColor {
    QColor hovered;
    QColor pressed;
};

// The expand arrow; it turns while expanded, takes no focus and lets the pointer through.
class GlobalDropdownIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int size = 24;

    explicit GlobalDropdownIcon(bool isExpanded = false, std::optional<QColor> color = std::nullopt,
                                QWidget *parent = nullptr);
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // Turns half a turn over durationMs between the two directions instead of switching at once.
    void setTurnDuration(qint64 durationMs);
    // How far the arrow has turned from down towards up, 0 to 1.
    double turn() const { return turn_; }
    // The colour drawn now: the given one (else the theme's), muted while disabled.
    QColor shownColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool expanded_ = false;
    std::optional<QColor> color_;
    double turn_ = 0;
    double turnFrom_ = 0;
    KitAnimation *turnAnimation_ = nullptr;
};

struct GlobalDropDownArgsBase {
    std::optional<QString> label;
    std::optional<QString> searchHintText;
    std::optional<QString> emptyText;
    bool autofocus = false;
    bool openOnAutofocus = false;
    std::optional<bool> showSearch;
    bool isRequired = true;
    bool disabled = false;
    std::optional<int> width;
    std::optional<int> menuWidth;
    std::optional<int> menuMaxHeight;
    // None: the kit's faint overlay.
    std::optional<DropdownOverlayColor> overlayColor;
    DropdownVariant variant = DropdownVariant::outlined;
    bool checkSelectedAtEnd = true;
    std::optional<QString> errorText;
};

// What the core needs beside the common parameters: labels and indices.
struct DropDownCoreArgs : GlobalDropDownArgsBase {
    QStringList labels;
    // Index into labels of the entry chosen at creation.
    std::optional<int> chosen;
    // Extra element at the end of a menu row and of the face, made anew each time.
    std::function<QWidget *(int index)> itemTrailingBuilder;
    std::function<void(std::optional<int>)> onChanged;
};

// The face (DropdownCustomButtonWidget): text, floating label, trailing element and arrow.
class DropdownCustomButtonWidget : public QWidget {
    Q_OBJECT
public:
    explicit DropdownCustomButtonWidget(QWidget *parent = nullptr);
    void setState(const QString &text, bool placeholder, const std::optional<QString> &floatingLabel,
                  bool isOpen, bool focused, bool hasError, DropdownVariant variant);
    // The element after the text (the chosen entry's trailing element); the face takes it.
    void setTrailing(QWidget *trailing);
    // Hovered and pressed come from the control around the face.
    void setInteraction(bool hovered, bool pressed, const std::optional<DropdownOverlayColor> &overlay);
    QString text() const { return text_; }
    std::optional<QString> floatingLabel() const { return floating_; }
    bool isOpen() const { return open_; }
    bool isFocusedLook() const { return focused_; }
    GlobalDropdownIcon *icon() const { return icon_; }
    QWidget *trailing() const { return trailing_; }
    // The overlay drawn now, or none.
    std::optional<QColor> shownOverlay() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();

    GlobalDropdownIcon *icon_ = nullptr;
    QPointer<QWidget> trailing_;
    bool hovered_ = false;
    bool pressed_ = false;
    std::optional<DropdownOverlayColor> overlay_;
    QString text_;
    bool placeholder_ = false;
    std::optional<QString> floating_;
    bool open_ = false;
    bool focused_ = false;
    bool error_ = false;
    DropdownVariant variant_ = DropdownVariant::outlined;
};

class GlobalDropDownButtonCore : public QWidget, public GlobalFormField {
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;
    static constexpr int searchBarHeight = 50;
    static constexpr int defaultMenuMaxHeight = 240;
    static constexpr int focusDelayMs = 100;

    explicit GlobalDropDownButtonCore(DropDownCoreArgs args, QWidget *parent = nullptr);
    ~GlobalDropDownButtonCore() override;

    std::optional<int> chosenIndex() const { return chosen_; }
    DropdownCustomButtonWidget *face() const { return face_; }
    bool isMenuOpen() const { return menu_ != nullptr; }
    // The open menu and its search field (nullptr when closed or without a search bar).
    QWidget *menu() const { return menu_; }
    QLineEdit *searchField() const { return search_; }
    bool showsSearch() const;
    std::optional<QString> shownError() const;

    void openMenu();
    void closeMenu();

    bool validate() override;
    void reset() override;
    std::optional<QString> currentError() const override { return validationError_; }

    // Where a menu of the given width goes under a control of controlWidth: its offset.
    static int menuOffset(int controlWidth, int menuWidth) { return (controlWidth - menuWidth) / 2; }
    int menuWidthFor(int controlWidth) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(std::optional<int> index);
    void refresh();
    // The chosen entry's trailing element on the face.
    void showTrailing();
    void onMenuClosed();
    void applyFilter();
    void submitSearch();
    // Index of the entry Enter in the search field chooses, or none.
    std::optional<int> searchWinner(const QString &text) const;

    DropDownCoreArgs args_;
    std::optional<int> chosen_;
    std::optional<int> startChosen_;
    std::optional<QString> validationError_;
    DropdownCustomButtonWidget *face_ = nullptr;
    QLabel *below_ = nullptr;
    QPointer<Route> menuRoute_;
    QPointer<QWidget> menu_;
    QPointer<QLineEdit> search_;
    // Menu rows: index into labels, none for the empty choice.
    QList<QPair<QPointer<QWidget>, std::optional<int>>> rows_;
    QPointer<QWidget> focusRow_;
    // The choice's handler moved the focus on (to the next field): the closing menu leaves it.
    bool focusHandedOn_ = false;
    bool shownOnce_ = false;
    bool pressed_ = false;
};

template <typename T> struct GlobalDropDownArgs : GlobalDropDownArgsBase {
    QList<T> items;
    std::function<QString(const T &)> itemLabel;
    std::optional<T> value;
    std::function<std::optional<T>(const QList<T> &)> initialValueSelector;
    std::function<QWidget *(const T &)> itemTrailingBuilder;
    std::function<void(const std::optional<T> &)> onChanged;
};

template <typename T> class GlobalDropDownButtonWidget : public GlobalDropDownButtonCore {
public:
    explicit GlobalDropDownButtonWidget(GlobalDropDownArgs<T> args, QWidget *parent = nullptr)
        : GlobalDropDownButtonCore(coreArgs(args), parent), items_(args.items) {}

    std::optional<T> value() const {
        if (const auto i = chosenIndex()) return items_.value(*i);
        return std::nullopt;
    }

private:
    static DropDownCoreArgs coreArgs(const GlobalDropDownArgs<T> &a) {
        DropDownCoreArgs c;
        static_cast<GlobalDropDownArgsBase &>(c) = a;
        for (const T &item : a.items)
            c.labels << (a.itemLabel ? a.itemLabel(item) : QString());
        // Taken once: a later value changes nothing.
        std::optional<T> first = a.value;
        if (!first && a.initialValueSelector) first = a.initialValueSelector(a.items);
        if (first) {
            const qsizetype at = a.items.indexOf(*first);
            if (at >= 0) c.chosen = int(at);
        }
        if (a.itemTrailingBuilder) {
            const QList<T> items = a.items;
            auto build = a.itemTrailingBuilder;
            c.itemTrailingBuilder = [items, build](int i) { return build(items.at(i)); };
        }
        if (a.onChanged) {
            const QList<T> items = a.items;
            auto changed = a.onChanged;
            c.onChanged = [items, changed](std::optional<int> i) {
                changed(i ? std::optional<T>(items.at(*i)) : std::nullopt);
            };
        }
        return c;
    }

    QList<T> items_;
};

// Where a drop-down's menu goes beside anchor (its face, in area's coordinates), left and width
// given: under the face when wantedHeight fits there; else above it when there is more room
// above; else under it, cut to the room left (its list then scrolls). Never outside area.
QRect dropDownMenuRect(const QRect &anchor, int left, int width, int wantedHeight, const QRect &area);
// The search bar at the top of a drop-down's menu, height high: no border of its own (the menu
// draws one) and no padding but 16 at either side, so the text's descenders stay whole.
QLineEdit *dropDownSearchField(QWidget *menu, int height);

// The 48-high box a future drop-down shows while it reads, or with failed, after the read failed.
QWidget *dropDownLoadingBox(bool failed);

template <typename T> struct GlobalFutureDropDownArgs : GlobalDropDownArgsBase {
    std::function<bool(const T &)> excludeWhere;
    std::function<QString(const T &)> itemLabel;
    std::function<std::optional<T>(const QList<T> &)> initialValueSelector;
    std::function<QWidget *(const T &)> itemTrailingBuilder;
    std::function<void(const std::optional<T> &)> onChanged;
};

// The drop-down over one backend read, made by the caller once; it has no value of its own.
template <typename T, typename R = BaseListResponse<T>>
class GlobalFutureDropDownButtonWidget : public GlobalFutureBuilderWidget<R> {
public:
    GlobalFutureDropDownButtonWidget(QCoro::Task<R> future, GlobalFutureDropDownArgs<T> args,
                                     QWidget *parent = nullptr)
        : GlobalFutureBuilderWidget<R>(
              std::move(future), [] { return dropDownLoadingBox(false); },
              [args](const R &response) { return build(args, response); },
              // A failed read says so instead of spinning on, so the form can still be left.
              [](std::exception_ptr) { return dropDownLoadingBox(true); }, parent) {}

private:
    static QWidget *build(const GlobalFutureDropDownArgs<T> &args, R response) {
        if (args.excludeWhere) response.items.removeIf(args.excludeWhere);
        GlobalDropDownArgs<T> a;
        static_cast<GlobalDropDownArgsBase &>(a) = args;
        a.openOnAutofocus = false;
        a.checkSelectedAtEnd = true;
        a.showSearch.reset();
        a.items = response.items;
        a.itemLabel = args.itemLabel;
        a.initialValueSelector = args.initialValueSelector;
        a.itemTrailingBuilder = args.itemTrailingBuilder;
        a.onChanged = args.onChanged;
        return new GlobalDropDownButtonWidget<T>(std::move(a));
    }
};

struct DropdownWithoutItemsCoreArgs {
    // The face's text for the current value; none while there is no value.
    std::optional<QString> valueText;
    // The element after the text; the face takes it.
    QWidget *trailing = nullptr;
    std::optional<QString> label;
    std::optional<QString> emptyText;
    bool autofocus = false;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void()> onTap;
};

// A face that looks like a drop-down and calls onTap on a click, Enter or Space; the caller
// opens its own chooser and makes the control anew with the new value.
class GlobalDropdownButtonWithoutItemsCore : public QWidget {
    Q_OBJECT
public:
    explicit GlobalDropdownButtonWithoutItemsCore(DropdownWithoutItemsCoreArgs args,
                                                  QWidget *parent = nullptr);
    DropdownCustomButtonWidget *face() const { return face_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void tap();
    void refresh();

    DropdownWithoutItemsCoreArgs args_;
    DropdownCustomButtonWidget *face_ = nullptr;
    bool pressed_ = false;
    bool shownOnce_ = false;
};

template <typename T> struct GlobalDropdownWithoutItemsArgs {
    std::optional<T> value;
    std::function<QString(const T &)> itemLabel;
    std::function<QWidget *(const std::optional<T> &)> itemTrailingBuilder;
    std::optional<QString> label;
    std::optional<QString> emptyText;
    bool autofocus = false;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void()> onTap;
};

template <typename T> class GlobalDropdownButtonWithoutItems : public GlobalDropdownButtonWithoutItemsCore {
public:
    explicit GlobalDropdownButtonWithoutItems(GlobalDropdownWithoutItemsArgs<T> args,
                                              QWidget *parent = nullptr)
        : GlobalDropdownButtonWithoutItemsCore(coreArgs(args), parent) {}

private:
    static DropdownWithoutItemsCoreArgs coreArgs(const GlobalDropdownWithoutItemsArgs<T> &a) {
        DropdownWithoutItemsCoreArgs c;
        if (a.value) c.valueText = a.itemLabel ? a.itemLabel(*a.value) : QString();
        // As on the other faces, the element stands only beside a value.
        if (a.value && a.itemTrailingBuilder) c.trailing = a.itemTrailingBuilder(a.value);
        c.label = a.label;
        c.emptyText = a.emptyText;
        c.autofocus = a.autofocus;
        c.variant = a.variant;
        c.onTap = a.onTap;
        return c;
    }
};

} // namespace palvik
