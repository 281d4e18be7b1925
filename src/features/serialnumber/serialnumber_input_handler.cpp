// The serial number input handler.
#include "features/serialnumber/serialnumber_input_handler.h"

#include "features/serialnumber/multi_serialnumber_input_dialog/multi_serialnumber_input_dialog.h"
#include "features/serialnumber/serialnumber_input_cubit.h"
#include "features/serialnumber/serialnumber_input_dialog/serialnumber_input_dialog.h"
#include "features/serialnumber/serialnumber_input_service.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

using serialnumber_handler::SerialnumberInputCubit;
using serialnumber_handler::SerialnumberInputState;

SerialnumberInputHandler::SerialnumberInputHandler(QWidget *child, QWidget *parent)
    : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("SerialnumberInputHandler"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    cubit_ = new SerialnumberInputCubit(this);
    QPointer<SerialnumberInputHandler> self(this);
    cubit_->listen(this, [self](const SerialnumberInputState &previous, const SerialnumberInputState &current) {
        if (!self || !current.item || current.item == previous.item) return;
        self->serve(*current.item);
    });
}

SerialnumberInputHandler::~SerialnumberInputHandler() { cubit_->closeHandler(); }

QCoro::Task<> SerialnumberInputHandler::serve(SerialnumberItem item) {
    QPointer<SerialnumberInputHandler> self(this);
    const SerialnumberInputResult result = co_await openSerialnumberInput(this, item);
    if (self) {
        self->cubit_->provideSerialnumber(result);
        co_return;
    }
    // The handler went while its dialog was open: the caller still gets an answer.
    SerialnumberInputServiceImpl::instance().provideResult(result);
}

QCoro::Task<SerialnumberInputResult> SerialnumberInputHandler::openSerialnumberInput(QWidget *context,
                                                                                      SerialnumberItem item) {
    if (item.isSingleSerialnumberExpected()) {
        const std::optional<SerialnumberInputDialogResult> answer =
            co_await SerialnumberInputDialog::openWithArgs(context, item.toSingleSerialnumberInputArgs());
        if (answer) co_return SerialnumberInputResult{item.copyWith({answer->serialnumber}, answer->warehouseUid)};
        co_return SerialnumberInputResult{item};
    }
    MultiSerialnumberInputDialogArgs args;
    args.availabilityType = item.availabilityType;
    args.productUid = item.productUid;
    args.serialnumbers = item.serialnumbers;
    args.storeUid = item.storeUid;
    args.title = item.productName;
    args.warehouseUid = item.warehouseUid;
    args.expectedQuantity = item.expectedQuantity;
    args.skipAvailabilityCheck = item.skipAvailabilityCheck;
    args.expectedSerialnumbers = item.expectedSerialnumbers;
    const std::optional<MultiSerialnumberInputDialogResult> answer =
        co_await MultiSerialnumberInputDialog::open(context, std::move(args));
    if (answer) co_return SerialnumberInputResult{item.copyWith(answer->serialnumbers)};
    co_return SerialnumberInputResult{item};
}

} // namespace palvik
