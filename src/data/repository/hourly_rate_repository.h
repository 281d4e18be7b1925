// HourlyRateRepository: the hourly rates of the service workshop. It has no operations and no
// backend facade; it is handed out like the others.
#pragma once

namespace palvik {

class HourlyRateRepository {};

} // namespace palvik
