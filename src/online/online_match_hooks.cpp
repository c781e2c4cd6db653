/*
 * Get hands out a function-local static, built on the first call.
 */
#include "online/online_match_hooks.h"

namespace dobon::online {

OnlineMatchHooks& OnlineMatchHooks::Get() {
  static OnlineMatchHooks hooks;
  return hooks;
}

}  // namespace dobon::online
