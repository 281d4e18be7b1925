// PricelistCreateDialog: a new price list by name and optional external id; a name another list
// has is pointed out, an external id another list has is refused before any request. It answers
// the created list, and cannot be closed while the create runs.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/price/pricelist.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QLabel>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class GlobalTextFieldWidget;
class PriceRepository;
class PricelistCreateCubit;
struct PricelistCreateState;

class PricelistCreateDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit PricelistCreateDialog(PriceRepository &repository, QWidget *parent = nullptr);
    ~PricelistCreateDialog() override;

    // The created list; none when closed without creating. Throws AppException without an
    // application scope above.
    static QCoro::Task<std::optional<Pricelist>> open(QWidget *from);

    PricelistCreateCubit *cubit() const { return cubit_; }
    GlobalTextFieldWidget *nameField() const { return name_; }
    GlobalTextFieldWidget *externalIdField() const { return externalId_; }
    // Shown while another list has the name.
    QLabel *sameNameNote() const { return note_; }
    GlobalButtonBody *createButton() const { return create_; }
    void submit();

private:
    void onState(const PricelistCreateState &previous, const PricelistCreateState &state);
    void rebuildBody(const PricelistCreateState &state);

    PricelistCreateCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<int> bodyLook_;
    QPointer<GlobalTextFieldWidget> name_;
    QPointer<GlobalTextFieldWidget> externalId_;
    QPointer<QLabel> note_;
    QPointer<GlobalButtonBody> create_;
};

} // namespace palvik
