// OrderItemChangeDeliveryDialog: the sale's dialog in which the cashier decides how one or several
// lines leave the store, from where and with which serial numbers; it owns the dialog's state
// holder, saves through the sale's submit action and reports a save that stopped part-way with
// ChangeDeliveryNotSavedDialog. ExcludedItemsNoteWidget and OrderItemsSectionWidget are the
// folded lists at its top.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/delivery/delivery_services.h"
#include "features/sale/change_delivery/change_delivery_result.h"

#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

class QVBoxLayout;

namespace palvik {

class ChangeDeliverySection;
class GlobalButtonBody;
class GlobalListTileWidget;
class ItemSourceSectionWidget;
class OrderItemChangeDeliveryCubit;
struct ChangeDeliveryRepositories;
struct OrderItemChangeDeliveryState;

// A tile that folds a list of lines under its title.
class ChangeDeliveryFoldedLinesWidget : public QWidget {
    Q_OBJECT
public:
    // rows: one widget per listed line, shown while expanded; the widget takes them.
    ChangeDeliveryFoldedLinesWidget(QWidget *header, QList<QWidget *> rows, QColor tint, QWidget *parent = nullptr);
    bool isExpanded() const { return expanded_; }
    GlobalListTileWidget *tile() const { return tile_; }
    void toggle();

private:
    GlobalListTileWidget *tile_ = nullptr;
    QWidget *list_ = nullptr;
    class QLabel *chevron_ = nullptr;
    bool expanded_ = false;
};

class ExcludedItemsNoteWidget final : public ChangeDeliveryFoldedLinesWidget {
    Q_OBJECT
public:
    explicit ExcludedItemsNoteWidget(const QList<std::pair<OrderItem, DeliveryNotAllowedReason>> &items,
                                     QWidget *parent = nullptr);
};

class OrderItemsSectionWidget final : public ChangeDeliveryFoldedLinesWidget {
    Q_OBJECT
public:
    explicit OrderItemsSectionWidget(const QList<OrderItem> &items, QWidget *parent = nullptr);
};

class OrderItemChangeDeliveryDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OrderItemChangeDeliveryDialog";

    OrderItemChangeDeliveryDialog(OrderItemChangeDeliveryDialogArgs args, ChangeDeliveryRepositories repositories,
                                  QWidget *parent = nullptr);
    ~OrderItemChangeDeliveryDialog() override;

    // The saved result; after a save that failed part-way a result without order when closed;
    // nothing when closed without any save.
    static QCoro::Task<std::optional<OrderItemChangeDeliveryResult>> open(QWidget *from,
                                                                          OrderItemChangeDeliveryDialogArgs args);

    OrderItemChangeDeliveryCubit &cubit() const { return *cubit_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    bool isSubmitting() const { return submitting_; }

private:
    QCoro::Task<> onSubmit();
    void onState(const OrderItemChangeDeliveryState &previous, const OrderItemChangeDeliveryState &current);
    void onSubmissionChanged(const OrderItemChangeDeliveryState &state);
    QCoro::Task<> reportNotSaved(QList<ChangeDeliveryTaskResult> results);
    void closeWithResultOnClose();
    void setOverlay(bool shown);

    OrderItemChangeDeliveryCubit *cubit_ = nullptr;
    QList<ChangeDeliverySection *> sections_;
    ItemSourceSectionWidget *itemSource_ = nullptr;
    QWidget *fraWarehouse_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    bool submitting_ = false;
    bool overlayShown_ = false;
};

class ChangeDeliveryNotSavedDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ChangeDeliveryNotSavedDialog";

    explicit ChangeDeliveryNotSavedDialog(QList<ChangeDeliveryTaskResult> results, QWidget *parent = nullptr);
    // Completes when it closed; a click beside it does not close it.
    static QCoro::Task<> open(QWidget *from, QList<ChangeDeliveryTaskResult> results);

    GlobalButtonBody *closeButtonBody() const { return close_; }

private:
    GlobalButtonBody *close_ = nullptr;
};

} // namespace palvik
