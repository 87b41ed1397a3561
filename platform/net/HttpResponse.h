#pragma once

#include <string>

namespace platform {

// What a GET whose body is kept in memory brought back.
struct HttpResponse {
    long status = 0;  // the HTTP status; 0 when no response came
    std::string body;
    std::string error;  // empty on a transport success (whatever the status)
};

}  // namespace platform
