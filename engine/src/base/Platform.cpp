/*
 * Passes message boxes and URLs to settable handlers, or writes them to the log when none is set.
 * Each setter hands back the handler it replaces, so a caller can restore it later.
 */
#include "eng/base/Platform.h"

#include "eng/base/Log.h"

#include <utility>

namespace eng {
namespace {

MessageBoxHandler& messageBoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

UrlHandler& urlHandler() {
    static UrlHandler handler;
    return handler;
}

}  // namespace

void messageBox(const std::string& message, const std::string& title) {
    if (messageBoxHandler()) {
        messageBoxHandler()(message, title);
    } else {
        logf("message box \"%s\": %s", title.c_str(), message.c_str());
    }
}

void openURL(const std::string& url) {
    if (urlHandler()) {
        urlHandler()(url);
    } else {
        logf("open URL %s", url.c_str());
    }
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
    // Setting an empty handler brings back the log line in messageBox.
    return std::exchange(messageBoxHandler(), std::move(handler));
}

UrlHandler setUrlHandler(UrlHandler handler) {
    return std::exchange(urlHandler(), std::move(handler));
}

}  // namespace eng
