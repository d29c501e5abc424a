/*
 * Words an error for display; the exception overload ends in the string one.
 */
#include "text/ErrorBox.h"

#include <new>

namespace outfitter {

std::string ErrorBoxText(const std::string &message)
{
    // Unsigned, since Cyrillic bytes, negative in a signed char, must count as above '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}

std::string ErrorBoxText(const std::exception &error)
{
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return ErrorBoxText(std::string(OutOfMemoryMessage));
    return ErrorBoxText(std::string(error.what()));
}

} // namespace outfitter
