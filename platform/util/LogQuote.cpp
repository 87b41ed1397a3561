/*
 * Shortens text for log lines: both functions find one cut point, keep the bytes before it and
 * append the full size if anything was dropped.
 */
#include "platform/util/LogQuote.h"

#include "platform/util/Json.h"

namespace platform {
namespace {

// The length of the text's first bytes up to about maxBytes, not splitting a UTF-8 sequence.
std::size_t KeptBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // text[kept] is the first byte dropped; while it is a continuation byte the cut moves back, so
    // "aé" with maxBytes 2 keeps 1 byte.
    std::size_t kept = maxBytes;
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    return kept;
}

std::string SizeNote(std::size_t kept, std::size_t size) { return kept < size ? "... (" + std::to_string(size) + " bytes)" : ""; }

}  // namespace

std::string LogExcerpt(std::string_view text, std::size_t maxBytes) {
    const std::size_t kept = KeptBytes(text, maxBytes);
    return std::string(text.substr(0, kept)) + SizeNote(kept, text.size());
}

std::string LogQuote(std::string_view text, std::size_t maxBytes) {
    const std::size_t kept = KeptBytes(text, maxBytes);
    // Cut before quoting, so the limit counts raw bytes and the closing quote survives.
    const Json excerpt(std::string(text.substr(0, kept)));
    return excerpt.dump(-1, ' ', false, Json::error_handler_t::replace) + SizeNote(kept, text.size());
}

}  // namespace platform
