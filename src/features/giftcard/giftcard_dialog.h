// GiftcardDialog: the gift card and store-credit check: a lookup form (the provider, the number
// and, for PayEx, the CVC) unless the opener hands in the cards, then one box per card read
// with its brand, status, balance, number and valid-to date, and the change of that date on
// the maker's own cards. GiftcardTypeSelectorWidget and GiftcardDetailsCardWidget are its parts.
#pragma once

#include "features/giftcard/giftcard_details_cubit.h"
#include "features/till/till_services.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalButtonText;
class GlobalTextFieldWidget;
struct DeviceInfo;

// The providers of a typed number the tenant has, in the selector's order.
QList<GiftcardTypeSelectedENUM> giftcardTypeOptions(const DeviceInfo &device);

class GiftcardTypeSelectorWidget : public QWidget {
    Q_OBJECT
public:
    GiftcardTypeSelectorWidget(QList<GiftcardTypeSelectedENUM> options, std::optional<GiftcardTypeSelectedENUM> selected,
                               std::function<void(GiftcardTypeSelectedENUM)> onChanged, QWidget *parent = nullptr);

    void setSelected(std::optional<GiftcardTypeSelectedENUM> selected);
    const QList<GiftcardTypeSelectedENUM> &options() const { return options_; }
    // The segments' labels, in order.
    QStringList labels() const;
    std::optional<GiftcardTypeSelectedENUM> selected() const { return selected_; }
    QWidget *segment(int index) const;

private:
    void rebuild();

    QList<GiftcardTypeSelectedENUM> options_;
    std::optional<GiftcardTypeSelectedENUM> selected_;
    std::function<void(GiftcardTypeSelectedENUM)> onChanged_;
    QPointer<QWidget> inner_;
};

// The status label of a card and its colours; no text for none.
struct GiftcardStatusLook {
    QString text;
    QColor foreground;
    QColor background;
    bool operator==(const GiftcardStatusLook &) const = default;
};

class GiftcardDetailsCardWidget : public QWidget {
    Q_OBJECT
public:
    // onEdit: null leaves the edit button out.
    GiftcardDetailsCardWidget(const GiftcardDetails &details, std::function<void()> onEdit, QWidget *parent = nullptr);

    static GiftcardStatusLook statusLook(const GiftcardDetails &details);

    QLabel *statusLabel() const { return status_; }
    QLabel *balanceLabel() const { return balance_; }
    GlobalButtonText *editButton() const { return edit_; }

private:
    QLabel *status_ = nullptr;
    QLabel *balance_ = nullptr;
    GlobalButtonText *edit_ = nullptr;
};

class GiftcardDialog : public QWidget {
    Q_OBJECT
public:
    GiftcardDialog(GiftcardDetailsCubit *cubit, QList<GiftcardTypeSelectedENUM> typeOptions, QWidget *parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, GiftcardDialogMode mode, QList<GiftcardMetaData> initialCardsMetaData = {});
    static QString title(GiftcardDialogMode mode);
    static QString routeName() { return QStringLiteral("GiftcardDialog"); }

    GiftcardDetailsCubit *cubit() const { return cubit_; }
    // Null without the lookup form (or without two providers, or without PayEx).
    GiftcardTypeSelectorWidget *typeSelector() const { return selector_; }
    GlobalTextFieldWidget *numberField() const { return number_; }
    GlobalTextFieldWidget *cvcField() const { return cvc_; }
    QList<GiftcardDetailsCardWidget *> cards() const;

    void submit();

private:
    void onState(const GiftcardDetailsState &previous, const GiftcardDetailsState &current);
    void rebuildCvc(const GiftcardDetailsState &state);
    void rebuildCards(const GiftcardDetailsState &state);
    void focusNumber();

    GiftcardDetailsCubit *cubit_;
    QWidget *form_ = nullptr;
    QVBoxLayout *formLayout_ = nullptr;
    GiftcardTypeSelectorWidget *selector_ = nullptr;
    GlobalTextFieldWidget *number_ = nullptr;
    GlobalTextFieldWidget *cvc_ = nullptr;
    QWidget *cardsArea_ = nullptr;
    QPointer<QWidget> cardsContent_;
};

} // namespace palvik
