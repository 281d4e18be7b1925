// GiftCardEditDialog: a new valid-to date for one gift card (GiftCardFormWidget), handed to the
// gift card dialog's state holder; the dialog closes at once and the progress, the banners and
// the re-read show in the gift card dialog.
#pragma once

#include "features/giftcard/gift_card_form_data.h"

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GiftcardDetailsCubit;
class GlobalDateFieldWidget;

class GiftCardFormWidget : public QWidget {
    Q_OBJECT
public:
    GiftCardFormWidget(GiftCardFormData formData, std::function<void(GiftCardFormData)> onSubmit,
                       QWidget *parent = nullptr);

    const GiftCardFormData &formData() const { return formData_; }
    GlobalDateFieldWidget *dateField() const { return date_; }
    void submit();

private:
    GiftCardFormData formData_;
    std::function<void(GiftCardFormData)> onSubmit_;
    GlobalDateFieldWidget *date_ = nullptr;
};

class GiftCardEditDialog {
public:
    // The holder is the gift card dialog's; it is borrowed, not closed.
    static QCoro::Task<> open(QWidget *from, GiftcardDetailsCubit *cubit, GiftcardDetails details);
    static QString routeName() { return QStringLiteral("GiftCardEditDialog"); }
};

} // namespace palvik
