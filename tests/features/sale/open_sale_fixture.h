// The keyboard open sale shown over the stand-in backend, for the tests of its parts: the sale
// with an open order, the product field, scans and the line writes sent.
#pragma once

#include "app/app_view_registry.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/user_manager.h"
#include "app/app_order_sections_services.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_future_builder_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_textarea_multiple_dialog.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/color_theme.h"
#include "features/products/widgets/product_media_gallery_widget.h"
#include "core/ui/global_vat_free_chip_widget.h"
#include "core/ui/search/global_type_ahead_search_field_widget.h"
#include "core/ui/list/global_list_selection_box.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "support/fake_time_source.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/sale_type_ahead_search_services.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "features/service/service_case_services.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "pages/sale/touch/features/sale/order_item_change_price_dialog.h"
#include "pages/sale/keyboard/features/order_table/order_table_rows_widget.h"
#include "pages/sale/keyboard/features/open_sale/open_sale_dialog.h"
#include "pages/sale/keyboard/features/open_sale/open_sale_view.h"
#include "pages/sale/keyboard/features/open_sale/order_note_section_widget.h"
#include "pages/sale/keyboard/features/open_sale/price_reduction_dialog.h"
#include "pages/sale/keyboard/features/open_sale/product_image_gallery_dialog.h"
#include "pages/sale/keyboard/features/open_sale/settlement_section_widget.h"
#include "pages/sale/keyboard/features/open_sale/vat_free_confirm_dialog.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/order_table/order_table_header_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_input_row_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"
#include <QAbstractButton>
#include <QLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QScrollArea>
#include <QUrlQuery>

namespace palvik::test {


inline const QString scanCode = "7312345678901";

// Records each strip of service cases asked for.
class RecordingServiceCases final : public ServiceCaseServices {
public:
    QStringList strips;
    QWidget *createServiceOrderSaleCasesWidget(QWidget *parent, QString salesOrderUid, Qt::Orientation orientation,
                                               QWidget *shortcutHint) override {
        strips << salesOrderUid + (orientation == Qt::Vertical ? " vertical" : " horizontal");
        delete shortcutHint;
        return new QWidget(parent);
    }
};

class OpenSaleDialogTest : public SaleActionsFixture {
protected:
    void SetUp() override {
        SaleActionsFixture::SetUp();
        OpenSaleDialog::registerView();
        previousTypeAhead = TypeAheadSearchServices::current();
        TypeAheadSearchServices::install(&typeAhead);
        // The product field searches the signed-in user's store.
        TeskalUser user;
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        UserManager::instance().setUser(user);
    }
    void TearDown() override {
        TypeAheadSearchServices::install(previousTypeAhead);
        UserManager::instance().setUser(TeskalUser::empty());
        for (const char *name : {OpenSaleDialog::routeName, VatFreeConfirmDialog::routeName,
                                 PriceReductionDialog::routeName, ProductImageGalleryDialog::routeName,
                                 OrderItemChangePriceDialog::routeName})
            AppViewRegistry::instance().unregister(name);
        SaleActionsFixture::TearDown();
    }
    // The open sale shown, its product field focused.
    OpenSaleDialog *openSale() {
        running.push_back(openOpenSaleDialog(page));
        Route *route = waitForRoute(OpenSaleDialog::routeName);
        if (!route) return nullptr;
        dialog = route->content()->findChild<OpenSaleDialog *>();
        if (dialog)
            QTest::qWaitFor([&] { return QApplication::focusWidget() == field(); });
        return dialog;
    }
    OpenSaleView *view() const { return dialog->view(); }
    OrderTableInputRowWidget *row() const { return view()->inputRow(); }
    QLineEdit *field() const { return row()->productField()->field()->lineEdit(); }
    void scan(const QString &code) {
        typeText(input(), code);
        keyTap(input(), Qt::Key_Return);
    }
    static QStringList paths(const QList<devbackend::BackendRequest> &requests) {
        QStringList out;
        for (const auto &r : requests) out << QString::fromLatin1(r.method) + " " + r.path;
        return out;
    }

    // An open order with the scanned product on it, shown.
    OrderItem saleWithOneLine() {
        openOrder("7810");
        if (!openSale()) return {};
        scan(scanCode);
        QTest::qWaitFor([&] { return view()->rows().size() == 1; });
        return view()->rows().isEmpty() ? OrderItem{} : view()->rows()[0]->line().orderItem;
    }
    // The line's item in the sale changed by change (the stand-in keeps its own).
    void changeItem(const std::function<void(OrderItem &)> &change) {
        Order order = *sale().state().order.data;
        change(order.items[0]);
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
    GlobalEditableAmountTableCellWidget *amountCell(int column) const {
        return qobject_cast<GlobalEditableAmountTableCellWidget *>(view()->rows()[0]->cell(column));
    }
    GlobalShortcutHintTextWidget *hint(const QString &description) const {
        for (auto *h : view()->hintRow()->findChildren<GlobalShortcutHintTextWidget *>())
            if (h->description() == description) return h;
        return nullptr;
    }
    // Types text into the cell's editor and commits it with Enter.
    void enter(GlobalEditableAmountTableCellWidget *cell, const QString &text) {
        cell->inner()->cellFocusNode()->requestFocus();
        settle();
        keyTap(input(), Qt::Key_Return);
        for (const QChar c : text)
            keyTap(input(), c == u'-' ? Qt::Key_Minus : c == u'*' ? Qt::Key_Asterisk : c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_Comma, {}, QString(c));
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    QList<Json> itemPuts(const QString &uid) const {
        QList<Json> out;
        for (const auto &r : requestsTo("PUT", "/items/" + uid)) out << Json::parse(r.body.toStdString());
        return out;
    }

    SaleTypeAheadSearchServices typeAhead;
    TypeAheadSearchServices *previousTypeAhead = nullptr;
    OpenSaleDialog *dialog = nullptr;
};

} // namespace palvik::test
