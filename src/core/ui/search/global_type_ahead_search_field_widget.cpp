// The type-ahead fields: the generic field's wait and quantity prefix, the exact match on
// Enter and the search dialogs of the product and customer fields.
#include "core/ui/search/global_type_ahead_search_field_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/user_manager.h"
#include "data/repository/customer_repository.h"
#include "data/repository/product_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

void fillWith(QWidget *owner, QWidget *child) {
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
}

// Started and not awaited; a failure is the callback's own to report.
void detach(QCoro::Task<> task) {
    [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}

// The sale takes a customer card first; the field is emptied when it did.
QCoro::Task<bool> takenAsCustomerCard(QWidget *from, QPointer<GlobalTypeAheadSearchFieldWidget> field, QString text) {
    TypeAheadSearchServices *services = TypeAheadSearchServices::current();
    if (!services || !co_await services->onHandleCustomerScan(from, std::move(text))) co_return false;
    if (field) field->setText(QString());
    co_return true;
}

} // namespace

GlobalTypeAheadSearchFieldWidget::GlobalTypeAheadSearchFieldWidget(GlobalTypeAheadSearchFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    GlobalTextFieldSearchArgs a;
    a.hintText = args_.hintText;
    a.autofocus = args_.autofocus;
    a.leaveOnArrowLeft = false;
    a.leaveOnArrowRight = false;
    a.trailing = args_.shortcutHint;
    a.dense = true;
    // Square, black and thin only where the theme gives a state no outline of its own.
    if (args_.squareBorder) a.generalOutline = squareOutline;
    a.onSubmitted = [this](const QString &text) { onEnter(text); };
    field_ = new GlobalTextFieldSearchWidget(std::move(a), this);
    // Only the user's edits count, not the text the field is given.
    connect(field_->lineEdit(), &QLineEdit::textEdited, this, &GlobalTypeAheadSearchFieldWidget::onTextEdited);
    fillWith(this, field_);
}

GlobalTypeAheadSearchFieldWidget::~GlobalTypeAheadSearchFieldWidget() { debouncer_.cancel(); }

QLineEdit *GlobalTypeAheadSearchFieldWidget::lineEdit() const { return field_->lineEdit(); }
QString GlobalTypeAheadSearchFieldWidget::text() const { return field_->text(); }
void GlobalTypeAheadSearchFieldWidget::setText(const QString &text) { field_->setText(text); }

void GlobalTypeAheadSearchFieldWidget::onTextEdited(const QString &text) {
    if (args_.onQuantityShortcut) {
        const QuantityInputShortcutAction action(text.trimmed());
        // Only at the very start: "123*" is searched as text.
        const std::optional<int> quantity = action.isMatch() ? action.actionValue() : std::nullopt;
        if (quantity && quantity != lastQuantity_) {
            args_.onQuantityShortcut(action);
            lastQuantity_ = quantity;
            field_->setText(QString());
            return;
        }
    }
    // A shorter text neither starts nor cancels a wait.
    if (text.size() < minSearchLength) return;
    QPointer self(this);
    debouncer_.run([self, text] {
        if (self && self->args_.onSearch) detach(self->args_.onSearch(text));
    });
}

void GlobalTypeAheadSearchFieldWidget::onEnter(const QString &text) {
    debouncer_.cancel();
    if (!text.isEmpty()) {
        if (args_.onSubmitted) detach(args_.onSubmitted(text));
    } else if (args_.onEmptySubmitted) {
        args_.onEmptySubmitted();
    }
}

GlobalTypeAheadSearchFieldStoreProductWidget::GlobalTypeAheadSearchFieldStoreProductWidget(
    ProductRepository &products, GlobalTypeAheadSearchFieldStoreProductArgs args, QWidget *parent)
    : QWidget(parent), products_(products), args_(std::move(args)) {
    const TeskalUser &user = UserManager::instance().user();
    tenantUid_ = user.tenantUid;
    storeUid_ = user.storeUid;
    GlobalTypeAheadSearchFieldArgs a;
    a.hintText = AppLocalizations::current().productSearchHintText();
    a.autofocus = true;
    a.shortcutHint = args_.shortcutHint;
    a.squareBorder = args_.squareBorder;
    a.onSearch = [this](QString text) { return search(std::move(text)); };
    a.onSubmitted = [this](QString text) { return submit(std::move(text)); };
    a.onEmptySubmitted = [this] {
        if (args_.openSearchOnEmptySubmit) detach(search(QString()));
    };
    a.onQuantityShortcut = [this](const QuantityInputShortcutAction &action) {
        if (args_.onQuantityChanged) args_.onQuantityChanged(action.actionValue().value_or(0));
    };
    field_ = new GlobalTypeAheadSearchFieldWidget(std::move(a), this);
    fillWith(this, field_);
}

QCoro::Task<> GlobalTypeAheadSearchFieldStoreProductWidget::search(QString text) {
    QPointer self(this);
    TypeAheadSearchServices *services = TypeAheadSearchServices::current();
    if (!services || co_await takenAsCustomerCard(this, field_, text) || !self) co_return;
    const std::optional<StoreProductSearchPick> pick =
        co_await services->openStoreProductSearchDialog(this, AppLocalizations::current().products(), text);
    if (!self) co_return;
    field_->setText(QString());
    if (pick && args_.onProductSelected) args_.onProductSelected(pick->product, pick->filter);
}

QCoro::Task<> GlobalTypeAheadSearchFieldStoreProductWidget::submit(QString text) {
    QPointer self(this);
    if (co_await takenAsCustomerCard(this, field_, text) || !self) co_return;
    StoreProductSearch query;
    query.query = text;
    query.exactMatch = true;
    query.hideVariants = false;
    StoreProductListResponse answer;
    try {
        answer = co_await products_.searchProductsForStore(query, 1, storeUid_, tenantUid_, 1);
    } catch (...) {
        // Said here: a detached search has nobody above it to tell. The text stays.
        GlobalBanner::showErrorBannerIfBound(exceptionMessage(std::current_exception()));
        co_return;
    }
    if (!self) co_return;
    if (!answer.items.isEmpty()) {
        if (args_.onProductSelected) args_.onProductSelected(answer.items.first(), nullptr);
        co_return;
    }
    co_await search(text);
}

GlobalTypeaheadSearchFieldCustomerWidget::GlobalTypeaheadSearchFieldCustomerWidget(
    CustomerRepository &customers, GlobalTypeaheadSearchFieldCustomerArgs args, QWidget *parent)
    : QWidget(parent), customers_(customers), args_(std::move(args)) {
    tenantUid_ = UserManager::instance().user().tenantUid;
    GlobalTypeAheadSearchFieldArgs a;
    a.hintText = AppLocalizations::current().customerSearchHintText();
    a.autofocus = false;
    a.squareBorder = true;
    a.onSearch = [this](QString text) { return search(std::move(text)); };
    a.onSubmitted = [this](QString text) { return submit(std::move(text)); };
    a.onEmptySubmitted = [this] {
        if (args_.onEmptySubmitted) args_.onEmptySubmitted();
    };
    field_ = new GlobalTypeAheadSearchFieldWidget(std::move(a), this);
    fillWith(this, field_);
}

QCoro::Task<> GlobalTypeaheadSearchFieldCustomerWidget::search(QString text) {
    QPointer self(this);
    TypeAheadSearchServices *services = TypeAheadSearchServices::current();
    if (!services) co_return;
    const auto onSelected = args_.onCustomerSelected;
    const std::optional<Customer> customer = co_await services->onOpenSelectCustomerDialog(this, text);
    if (self) self->field_->setText(QString());
    // Handed on even when the field has gone meanwhile.
    if (customer && onSelected) onSelected(*customer);
}

QCoro::Task<> GlobalTypeaheadSearchFieldCustomerWidget::submit(QString text) {
    QPointer self(this);
    if (co_await takenAsCustomerCard(this, field_, text) || !self) co_return;
    CustomerSearchOptions options;
    options.pageSize = 1;
    options.pageNumber = 1;
    CustomerListResponse answer;
    try {
        answer = co_await customers_.searchCustomers(true, text, tenantUid_, options);
    } catch (...) {
        GlobalBanner::showErrorBannerIfBound(exceptionMessage(std::current_exception()));
        co_return;
    }
    if (!self) co_return;
    if (!answer.items.isEmpty()) {
        if (args_.onCustomerSelected) args_.onCustomerSelected(answer.items.first());
        co_return;
    }
    co_await search(text);
}

} // namespace palvik
