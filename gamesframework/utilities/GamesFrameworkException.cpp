/*
 * Each constructor hands its text to std::runtime_error, which keeps it for what(); only the
 * two-argument one sets the wrapped error, so InnerException is null after the others.
 */
#include "gamesframework/utilities/GamesFrameworkException.h"

#include <utility>

namespace gamesframework {

GamesFrameworkException::GamesFrameworkException() : std::runtime_error("Error in the games framework.") {}

GamesFrameworkException::GamesFrameworkException(const std::string& message) : std::runtime_error(message) {}

GamesFrameworkException::GamesFrameworkException(const std::string& message, std::exception_ptr innerException)
    : std::runtime_error(message), innerException_(std::move(innerException)) {}

}  // namespace gamesframework
