#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Values from outside, fit for a log line: cut after about `maxBytes` bytes with the whole size
// named, so that a huge value does not flood the line.
std::string LogExcerpt(std::string_view text, std::size_t maxBytes = 80);

// A text from outside, quoted, with control characters escaped (a NUL shows as \u0000) and bytes
// that are not UTF-8 replaced, then cut as LogExcerpt cuts, so that an odd text cannot cut the line.
std::string LogQuote(std::string_view text, std::size_t maxBytes = 80);

}  // namespace platform
