#include "text/SystemReason.h"

namespace outfitter {

std::string SystemReasonText(TSystemCause cause, const std::string &systemWords)
{
    const char *russian = nullptr;
    switch (cause) {
    case TSystemCause::Other:
        return systemWords;
    case TSystemCause::NoSpace:
        russian = "на диске нет места";
        break;
    case TSystemCause::NoPermission:
        russian = "нет прав доступа";
        break;
    case TSystemCause::ReadOnly:
        russian = "диск открыт только для чтения";
        break;
    case TSystemCause::NotFound:
        russian = "файл или папка не найдены";
        break;
    case TSystemCause::TooLarge:
        russian = "файл слишком велик";
        break;
    case TSystemCause::Folder:
        russian = "это папка, а не файл";
        break;
    }
    // Windows ends its words with a full stop (and a line end); inside brackets it would be one too many.
    std::string words = systemWords;
    while (!words.empty() &&
           (words.back() == '.' || words.back() == '\n' || words.back() == '\r' || words.back() == ' '))
        words.pop_back();
    return words.empty() ? russian : std::string(russian) + " (" + words + ")";
}

} // namespace outfitter
