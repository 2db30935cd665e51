/*
 * Names the connection states that SystemInfo reports and settings can pin.
 */
#pragma once

namespace qh {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* NetworkReachabilityName(NetworkReachability r);

} // namespace qh
