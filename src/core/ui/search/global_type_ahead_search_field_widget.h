// The one-line search fields for typed or scanned product codes and customers: the generic
// field (pause search, Enter, quantity prefix) and its product and customer wrappers.
#pragma once

#include "core/debouncer.h"
#include "core/ui/field_outline.h"
#include "core/ui/search/type_ahead_search_services.h"
#include "shortcuts.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace palvik {

class GlobalTextFieldSearchWidget;
class ProductRepository;
class CustomerRepository;

struct GlobalTypeAheadSearchFieldArgs {
    std::function<QCoro::Task<>(QString)> onSearch;
    std::function<QCoro::Task<>(QString)> onSubmitted;
    std::function<void()> onEmptySubmitted;
    // Without it no quantity prefix is recognised.
    std::function<void(const QuantityInputShortcutAction &)> onQuantityShortcut;
    QString hintText;
    bool autofocus = false;
    // Taken by the field; shown at its right end.
    QWidget *shortcutHint = nullptr;
    bool squareBorder = false;
};

class GlobalTypeAheadSearchFieldWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int debounceMs = 300;
    static constexpr int minSearchLength = 3;
    static inline const FieldOutline squareOutline{Qt::black, 1, 0};

    explicit GlobalTypeAheadSearchFieldWidget(GlobalTypeAheadSearchFieldArgs args, QWidget *parent = nullptr);
    ~GlobalTypeAheadSearchFieldWidget() override;

    QLineEdit *lineEdit() const;
    GlobalTextFieldSearchWidget *searchField() const { return field_; }
    QString text() const;
    void setText(const QString &text);

private:
    void onTextEdited(const QString &text);
    void onEnter(const QString &text);

    GlobalTypeAheadSearchFieldArgs args_;
    GlobalTextFieldSearchWidget *field_ = nullptr;
    CustomDebouncer debouncer_{debounceMs};
    // Never reset while the field lives: the same prefix twice reports once.
    std::optional<int> lastQuantity_;
};

struct GlobalTypeAheadSearchFieldStoreProductArgs {
    std::function<void(const StoreProduct &, std::shared_ptr<const StoreProductSearchFilter>)> onProductSelected;
    std::function<void(int)> onQuantityChanged;
    bool openSearchOnEmptySubmit = false;
    QWidget *shortcutHint = nullptr;
    bool squareBorder = false;
};

class GlobalTypeAheadSearchFieldStoreProductWidget : public QWidget {
    Q_OBJECT
public:
    // The signed-in user's tenant and store are taken at creation.
    GlobalTypeAheadSearchFieldStoreProductWidget(ProductRepository &products,
                                                 GlobalTypeAheadSearchFieldStoreProductArgs args,
                                                 QWidget *parent = nullptr);
    GlobalTypeAheadSearchFieldWidget *field() const { return field_; }

private:
    QCoro::Task<> search(QString text);
    QCoro::Task<> submit(QString text);

    ProductRepository &products_;
    GlobalTypeAheadSearchFieldStoreProductArgs args_;
    QString tenantUid_;
    QString storeUid_;
    GlobalTypeAheadSearchFieldWidget *field_ = nullptr;
};

struct GlobalTypeaheadSearchFieldCustomerArgs {
    std::function<void(const Customer &)> onCustomerSelected;
    std::function<void()> onEmptySubmitted;
};

class GlobalTypeaheadSearchFieldCustomerWidget : public QWidget {
    Q_OBJECT
public:
    GlobalTypeaheadSearchFieldCustomerWidget(CustomerRepository &customers, GlobalTypeaheadSearchFieldCustomerArgs args,
                                             QWidget *parent = nullptr);
    GlobalTypeAheadSearchFieldWidget *field() const { return field_; }

private:
    QCoro::Task<> search(QString text);
    QCoro::Task<> submit(QString text);

    CustomerRepository &customers_;
    GlobalTypeaheadSearchFieldCustomerArgs args_;
    QString tenantUid_;
    GlobalTypeAheadSearchFieldWidget *field_ = nullptr;
};

} // namespace palvik
