// RmaOrderOpenDialog: the RMA order dialog: owns the order's holder, shows the working indicator,
// the retry view or the body, and answers the holder's order-level results (overlay, banners,
// printing, the follow-up of a status step, closing). registerRmaOrderViews registers it for the
// other areas and installs the RMA area's services.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class RMAOrderOpenCubit;
struct RMAOrderOpenState;
class WarehouseRepository;

class RmaOrderOpenDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "RmaOrderOpenDialog";
    enum class View { loading, error, body };

    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from, QString rmaOrderUid);

    // Takes the holder (a child of the dialog from now on; closed with it).
    RmaOrderOpenDialog(RMAOrderOpenCubit *cubit, WarehouseRepository &warehouses, QWidget *parent = nullptr);
    ~RmaOrderOpenDialog() override;

    RMAOrderOpenCubit *cubit() const { return cubit_; }
    View view() const { return view_; }
    QWidget *content() const { return content_; }

    // Pops the route at once.
    void closeDialog();

private:
    void rebuild();
    void onState(const RMAOrderOpenState &previous, const RMAOrderOpenState &state);
    void applyOverlay(const RMAOrderOpenState &state);
    QCoro::Task<> onClose();
    QCoro::Task<> onContinue();
    QCoro::Task<> afterStatusStep();
    QCoro::Task<> print(QByteArray pdf, QString rmaNumber);

    RMAOrderOpenCubit *cubit_;
    WarehouseRepository &warehouses_;
    QWidget *slot_ = nullptr;
    QPointer<QWidget> content_;
    View view_ = View::loading;
    bool shownOnce_ = false;
    bool overlayShown_ = false;
    bool closing_ = false;
    // A status step is done: its options show, then the dialog closes.
    bool followUp_ = false;
};

// "RmaOrderOpenDialog" (arg "rmaOrderUid"); once at start.
void registerRmaOrderViews();

} // namespace palvik
