// The state holder of a goods receipt's e-mail.
#include "features/purchase_orders/purchase_order_open/features/send_to_email/send_receivement_to_email_cubit.h"

#include "data/models/notification/email_notification_request.h"
#include "data/repository/receivement_repository.h"

namespace palvik {

SendReceivementToEmailCubit::SendReceivementToEmailCubit(Receivement receivement, QString storeUid,
                                                         ReceivementRepository &repository,
                                                         QString recipientEmail, QObject *parent)
    : SendDocumentEmailCubit(
          EmailCreateFormData{std::move(recipientEmail), {}, {}, {}},
          [&repository, uid = receivement.receivementUid, store = storeUid](EmailNotificationRequest request,
                                                                            QString tenantUid) {
              return repository.sendReceivementToEmail(std::move(request), uid, store, std::move(tenantUid));
          },
          parent),
      receivement_(std::move(receivement)), storeUid_(std::move(storeUid)) {}

} // namespace palvik
