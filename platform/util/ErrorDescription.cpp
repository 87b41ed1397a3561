/*
 * Turns a captured exception into text by rethrowing and catching it, since an exception_ptr
 * cannot be inspected directly.
 */
#include "platform/util/ErrorDescription.h"

namespace platform {

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

}  // namespace platform
