#pragma once

#include "net/api/protocol.h"

namespace dobon::api {

// "timeProc": the keep-alive. The common request and answer only.
class TimeProcProtocol final : public Protocol {
 public:
  TimeProcProtocol() : Protocol("timeProc") {}
};

}  // namespace dobon::api
