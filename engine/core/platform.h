// Services that only the platform can give (opening a web page). The backend or the desktop
// program installs them; without one, a request is logged and dropped.
#pragma once

#include <functional>
#include <string>

namespace eng {

using UrlOpener = std::function<void(const std::string& address)>;

void setUrlOpener(UrlOpener opener);
/// Opens a web address in the system browser (traced as "url").
void openUrl(const std::string& address);

}  // namespace eng
