#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace gamesframework {

// The framework's exception type, optionally wrapping the error that caused it.
class GamesFrameworkException : public std::runtime_error {
public:
    GamesFrameworkException();
    explicit GamesFrameworkException(const std::string& message);
    GamesFrameworkException(const std::string& message, std::exception_ptr innerException);

    // The wrapped error; null when there is none.
    const std::exception_ptr& InnerException() const { return innerException_; }

private:
    std::exception_ptr innerException_;
};

}  // namespace gamesframework
