// The serial number input handler's state holder: the request it serves now, taken from the
// request channel while its handler is the most recently mounted one.
#pragma once

#include "core/cubit.h"
#include "core/ui/items_action/items_action_services.h"

#include <optional>

namespace palvik::serialnumber_handler {

struct SerialnumberInputState {
    // Empty between two requests, so an equal request is served again.
    std::optional<SerialnumberItem> item;
    bool operator==(const SerialnumberInputState &) const = default;
};

class SerialnumberInputCubit final : public Cubit<SerialnumberInputState> {
    Q_OBJECT
public:
    explicit SerialnumberInputCubit(QObject *parent = nullptr);
    ~SerialnumberInputCubit() override;

    // Answers the waiting caller, then empties the box.
    void provideSerialnumber(const SerialnumberInputResult &result);
    // Ends the subscription; the next handler down serves from now on.
    void closeHandler();
};

} // namespace palvik::serialnumber_handler
