#pragma once

#include <cstdint>
#include <string>

#include "platform/net/HttpTransferRules.h"

namespace platform {

// One GET: what it asks for and the rules it runs under.
struct HttpGet {
    std::string url;
    // Above 0: the request asks for "Range: bytes=<rangeStart>-".
    int64_t rangeStart = 0;
    HttpTransferRules rules;
};

}  // namespace platform
