// Things the operating system does for us: opening an address in the browser.
#pragma once

#include <string>

namespace engine {

/// Opens an address in the user's browser; false (and a log line) when that fails.
bool openUrl(const std::string& url);

}  // namespace engine
