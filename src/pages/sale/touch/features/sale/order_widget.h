// OrderWidget: the order column of the touch sale: the working indicator while the sale starts
// or an order loads, an error view with a retry when the start failed, the start panel
// (OrderDashboardWidget) without an order and the open order otherwise, all inside the sale's
// listener, whose end-of-order step resets the products column and refreshes the counts.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedWidget;

namespace palvik {

class GlobalButtonBody;
class OrderOpenWidget;
class SaleCubit;
class SaleCubitListener;
struct SaleState;

class OrderDashboardWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int buttonWidth = 240;
    static constexpr int buttonHeight = 100;

    explicit OrderDashboardWidget(QWidget *parent = nullptr);

    GlobalButtonBody *saleButton() const { return sale_; }
    GlobalButtonBody *returnButton() const { return return_; }
    QWidget *handlingTiles() const { return tiles_; }

private:
    GlobalButtonBody *sale_ = nullptr;
    GlobalButtonBody *return_ = nullptr;
    QWidget *tiles_ = nullptr;
};

class OrderWidget : public QWidget {
    Q_OBJECT
public:
    enum class Face { working, startError, dashboard, open };

    explicit OrderWidget(QWidget *parent = nullptr);

    // The column under the registry's name "OrderWidget".
    static void registerViews();

    Face face() const { return face_; }
    static Face faceOf(const SaleState &state);
    SaleCubitListener *listener() const { return listener_; }
    OrderDashboardWidget *dashboard() const { return dashboard_; }
    OrderOpenWidget *openView() const { return open_; }
    // The start's error view, while shown.
    QWidget *errorView() const { return error_; }
    QWidget *workingIndicator() const { return working_; }
    QScrollArea *orderItemsScrollArea() const { return linesArea_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void sync(const SaleState &state);
    void onOrderEnded();
    void forceRefreshCounts();

    QPointer<SaleCubit> sale_;
    SaleCubitListener *listener_ = nullptr;
    QStackedWidget *faces_ = nullptr;
    QWidget *working_ = nullptr;
    OrderDashboardWidget *dashboard_ = nullptr;
    OrderOpenWidget *open_ = nullptr;
    QPointer<QWidget> error_;
    QString errorShown_;
    QScrollArea *linesArea_ = nullptr;
    Face face_ = Face::working;
};

} // namespace palvik
