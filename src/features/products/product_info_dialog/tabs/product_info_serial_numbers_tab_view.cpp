// The serial number page of the product information dialog.
#include "features/products/product_info_dialog/tabs/product_info_serial_numbers_tab_view.h"

#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

SerialNumberWarehouseHeader::SerialNumberWarehouseHeader(const QString &warehouseName, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SerialNumberWarehouseHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString text = AppLocalizations::current().warehouse() + QStringLiteral(": ") + warehouseName;
    column->addWidget(new GlobalTableHeaderWidget({.cells = {GlobalTableCell::ofFlex(1, productInfoTextCell(text))}}));
}

SerialNumberTableRow::SerialNumberTableRow(const QString &serialNumber, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SerialNumberTableRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalTableRowWidget(
        {.canRequestFocus = false,
         .cells = {GlobalTableCell::ofFlex(1, productInfoTextCell(serialNumber, Qt::AlignLeft | Qt::AlignVCenter, true))}}));
}

QList<SerialNumberWarehouseSectionData>
ProductInfoSerialNumbersTabView::sectionsFor(const QList<WarehouseSerialNumbers> &warehouses, const QString &term) {
    QList<SerialNumberWarehouseSectionData> sections;
    for (const WarehouseSerialNumbers &w : warehouses) {
        QList<QString> matching;
        for (const StockDetail &d : w.serialNumbers)
            if (term.isEmpty() || d.serialnumber.toLower().contains(term)) matching << d.serialnumber;
        if (!matching.isEmpty()) sections << SerialNumberWarehouseSectionData{w.warehouseName, matching};
    }
    return sections;
}

ProductInfoSerialNumbersTabView::ProductInfoSerialNumbersTabView(ProductInfoCubit *cubit,
                                                                 std::function<void()> onRefocusTabBar,
                                                                 QWidget *parent)
    : ProductInfoTabPage(cubit, std::move(onRefocusTabBar), parent) {
    setObjectName(QStringLiteral("ProductInfoSerialNumbersTabView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<ProductInfoSerialNumbersTabView> self(this);
    cubit_->listen(this, [self](const ProductInfoState &previous, const ProductInfoState &now) {
        if (self && previous.serialNumbers != now.serialNumbers) self->rebuild();
    });
    rebuild();
}

void ProductInfoSerialNumbersTabView::rebuild() {
    const bool hadFocus = content_ && content_->isAncestorOf(QApplication::focusWidget());
    delete content_;
    content_ = nullptr;
    search_ = nullptr;
    sections_ = nullptr;
    shown_.clear();
    const AsyncData<QList<WarehouseSerialNumbers>> &serials = cubit_->state().serialNumbers;
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<ProductInfoSerialNumbersTabView> self(this);
    QWidget *inner = nullptr;
    if (serials.isComplete()) {
        inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(20, 20, 20, 0);
        column->setSpacing(0);
        GlobalTextFieldSearchArgs args;
        args.hintText = t.serialnumberInputHintText();
        args.onChanged = [self](const QString &text) {
            if (!self) return;
            const QString term = text.trimmed().toLower();
            if (term == self->term_) return;
            self->term_ = term;
            self->rebuildSections();
        };
        args.onClear = [self] {
            if (!self || self->term_.isEmpty()) return;
            self->term_.clear();
            self->rebuildSections();
        };
        args.leaveOnArrowLeft = true;
        args.onArrowLeftAtStart = [self] {
            if (self) self->refocusTabBar();
        };
        search_ = new GlobalTextFieldSearchWidget(std::move(args));
        search_->setObjectName(QStringLiteral("serialNumberSearch"));
        column->addWidget(search_);
        term_.clear();
    } else if (serials.isError()) {
        const QString error = serials.error.value_or(QString());
        // Later: the retry rebuilds this page, its button included.
        auto *errorView = GlobalErrorWidget::retry(
            [self] {
                QTimer::singleShot(0, self, [self] {
                    if (self) self->cubit_->onSerialNumbersTabSelected();
                });
            },
            t.somethingWentWrong(), error.isEmpty() ? t.somethingWentWrong() : error);
        // The tab bar keeps the focus until the user steps into the page.
        for (GlobalButtonBody *button : errorView->buttons()) button->setAutofocus(hadFocus);
        inner = errorView;
    } else if (serials.isInProgress()) {
        inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        column->addWidget(new GlobalWorkingIndicatorWidget(50), 0, Qt::AlignCenter);
    } else {
        inner = new QWidget;
    }
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (!self) return KeyResult::ignored;
        // In the search field Arrow Left moves the caret; the field hands over at the start.
        if (self->search_ && self->search_->isAncestorOf(QApplication::focusWidget())) return KeyResult::ignored;
        self->refocusTabBar();
        return KeyResult::handled;
    };
    content_ = new GlobalKeyboardHandlerWidget(inner, std::move(keys));
    layout()->addWidget(content_);
    if (search_) rebuildSections();
    if (hadFocus && !enterFocus()) refocusTabBar();
}

void ProductInfoSerialNumbersTabView::rebuildSections() {
    if (!search_) return;
    delete sections_;
    const QList<WarehouseSerialNumbers> &all = cubit_->state().serialNumbers.value();
    shown_ = sectionsFor(all, term_);
    if (shown_.isEmpty()) {
        sections_ = productInfoCentredText(AppLocalizations::current().noSerialNumbersFound());
    } else {
        QList<QWidget *> parts;
        for (const SerialNumberWarehouseSectionData &section : shown_) {
            auto *block = new QWidget;
            auto *column = new QVBoxLayout(block);
            column->setContentsMargins(0, 0, 0, 20);
            column->setSpacing(0);
            column->addWidget(new SerialNumberWarehouseHeader(section.warehouseName));
            for (const QString &serial : section.serialNumbers) column->addWidget(new SerialNumberTableRow(serial));
            parts << block;
        }
        sections_ = productInfoScrollColumn(parts);
    }
    sections_->setObjectName(QStringLiteral("serialNumberSections"));
    auto *column = static_cast<QVBoxLayout *>(search_->parentWidget()->layout());
    column->addWidget(sections_, 1);
}

GlobalTextFieldSearchWidget *ProductInfoSerialNumbersTabView::searchField() const { return search_; }

bool ProductInfoSerialNumbersTabView::enterFocus() {
    if (search_) {
        search_->focusNode()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (content_) {
        if (auto *error = content_->findChild<GlobalErrorWidget *>(); error && !error->buttons().isEmpty()) {
            error->buttons().first()->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace palvik
