// The state holder of the RMA order's e-mail.
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_cubit.h"

#include "data/models/notification/email_notification_request.h"
#include "data/repository/rma_order_repository.h"

namespace palvik {

SendRMAToEmailCubit::SendRMAToEmailCubit(RMAOrder order, RMAOrderRepository &repository,
                                         QString recipientEmail, QObject *parent)
    : SendDocumentEmailCubit(
          EmailCreateFormData{std::move(recipientEmail), order.reason, {}, {}},
          [&repository, uid = order.rmaOrderUid](EmailNotificationRequest request, QString tenantUid) {
              return repository.sendRMAOrderToSupplierByEmail(std::move(request), uid, std::move(tenantUid));
          },
          parent),
      order_(std::move(order)) {}

} // namespace palvik
