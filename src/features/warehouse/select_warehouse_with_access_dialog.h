// SelectWarehouseWithAccessDialog: the choice of the warehouse a line is delivered, reserved,
// returned or received from, with the deliver-now (receive-now) box; WarehouseTile is one
// warehouse of it and WarehouseAccessDialogSubtitleWidget the note above the box.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "features/products/product_services.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalCheckboxWidget;
class GlobalListTileWarehouseWidget;
class Repositories;
class SelectWarehouseWithAccessCubit;
class SelectWarehouseWithAccessState;
struct WarehouseStockDetails;

class WarehouseAccessDialogSubtitleWidget : public QWidget {
    Q_OBJECT
public:
    WarehouseAccessDialogSubtitleWidget(const QString &subtitle, QWidget *parent = nullptr);
    // The no-stock hint under the text.
    void setShowsNoStockHint(bool shows);
    bool showsNoStockHint() const;

    // Both lists loaded, delivering now, not a return, and no warehouse with stock.
    static bool noStockHintFor(const SelectWarehouseWithAccessState &state);

private:
    QWidget *hint_ = nullptr;
};

class SelectWarehouseWithAccessDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 650;
    static constexpr int noStockWidth = 500;
    static constexpr int maxBodyHeight = 500;

    SelectWarehouseWithAccessDialog(SelectWarehouseWithAccessDialogArgs args, Repositories &repositories,
                                    QWidget *parent = nullptr);
    ~SelectWarehouseWithAccessDialog() override;

    static QCoro::Task<std::optional<SelectWarehouseResult>> open(QWidget *from,
                                                                  SelectWarehouseWithAccessDialogArgs args);

    SelectWarehouseWithAccessCubit &cubit() const { return *cubit_; }
    GlobalCheckboxWidget *nowCheckbox() const { return checkbox_; }
    WarehouseAccessDialogSubtitleWidget *subtitleWidget() const { return subtitle_; }
    // The tiles shown now: the given store's, then the other stores'.
    QList<GlobalListTileWarehouseWidget *> tiles() const;
    // The list area's current content (working view, error view or the tiles' column).
    QWidget *listContent() const { return listContent_; }

private:
    void render(const SelectWarehouseWithAccessState *previous);
    void rebuildList();
    QWidget *tile(const WarehouseStockDetails &details, int index);
    void closeWith(SelectWarehouseResult result);

    SelectWarehouseWithAccessDialogArgs args_;
    SelectWarehouseWithAccessCubit *cubit_ = nullptr;
    GlobalCheckboxWidget *checkbox_ = nullptr;
    WarehouseAccessDialogSubtitleWidget *subtitle_ = nullptr;
    QVBoxLayout *listColumn_ = nullptr;
    QWidget *listContent_ = nullptr;
};

} // namespace palvik
