#pragma once
// The two platform services the game asks for directly: a modal message box and opening a web
// address (store pages). Each goes to a replaceable handler: by default it writes a log line; the
// window shows a real box, the test harness records the calls. Thread rules: engine thread only.
#include <functional>
#include <string>

namespace eng {

using MessageBoxHandler = std::function<void(const std::string& message, const std::string& title)>;
using UrlHandler = std::function<void(const std::string& url)>;

void messageBox(const std::string& message, const std::string& title);
void openURL(const std::string& url);

/// Replace the handler; an empty function restores the default. Each returns the previous handler.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
UrlHandler setUrlHandler(UrlHandler handler);

}  // namespace eng
