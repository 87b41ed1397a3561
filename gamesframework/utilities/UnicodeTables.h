#pragma once

namespace gamesframework {

// Small Unicode look-ups over 16-bit units, enough for the text functions of the framework.
class UnicodeTables {
public:
    UnicodeTables() = delete;

    // The base letter of a precomposed Latin, Greek or Cyrillic letter whose canonical decomposition is that
    // letter followed by non-spacing marks only; 0 for every other unit.
    static char16_t BaseLetterOf(char16_t unit);
    // General category Mn (non-spacing mark) in the basic multilingual plane.
    static bool IsNonSpacingMark(char16_t unit);
    // Simple upper-case mapping for Latin (ASCII, Latin-1, Extended-A), Greek and Cyrillic; other units are
    // returned as they are.
    static char16_t ToUpper(char16_t unit);
};

}  // namespace gamesframework
