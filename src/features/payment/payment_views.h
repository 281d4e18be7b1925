// registerPaymentViews: puts the payment dialog's built step views, order panel and close notice
// in place of their placeholders.
#pragma once

namespace palvik {

void registerPaymentViews();

} // namespace palvik
