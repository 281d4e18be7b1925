// OpenSaleDialog: the full-screen dialog "Sale" that holds the keyboard sale's open order with
// the sale's listeners around it, opened by name by the order actions.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OpenSaleView;
class OrderViewFocus;
class SaleCubitListener;

class OpenSaleDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OpenSaleDialog";

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from);
    // Registers the dialog by its name, with the VAT-free question, the price reduction and the
    // product image gallery it opens; once at start.
    static void registerView();

    OpenSaleDialog(QWidget *from, std::function<void()> onClose, QWidget *parent = nullptr);
    OrderViewFocus *focus() const { return focus_; }
    OpenSaleView *view() const { return view_; }
    SaleCubitListener *listener() const { return listener_; }

private:
    OrderViewFocus *focus_ = nullptr;
    OpenSaleView *view_ = nullptr;
    SaleCubitListener *listener_ = nullptr;
};

} // namespace palvik
