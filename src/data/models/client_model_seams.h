// installClientModelSeams: hands the lower layers what they need of the client models (the
// tenant user's equality and uid), once at start-up.
#pragma once

namespace palvik {

void installClientModelSeams();

} // namespace palvik
