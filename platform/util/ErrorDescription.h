#pragma once

#include <exception>
#include <string>

namespace platform {

// The what() of an error, or a placeholder for errors that are not std::exception.
std::string DescribeError(const std::exception_ptr& error);

}  // namespace platform
