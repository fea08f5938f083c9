// Opening a web page on a desktop: `xdg-open ADDRESS`, started with posix_spawn and the
// address as one argument, never through a shell, so no character of it can become a command.
#pragma once

#include <string>

namespace eng {

/// Starts the system browser on `address`; false if the opener could not be started.
/// Only http and https addresses are opened (anything else is logged and refused).
bool openInDesktopBrowser(const std::string& address);

/// Makes eng::openUrl use the desktop browser.
void installDesktopBrowser();

}  // namespace eng
