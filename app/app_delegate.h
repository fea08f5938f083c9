// The library's entry points as the shell calls them: start-up once the window exists, and the
// application going to the background and coming back.
#pragma once

namespace game {

/// Start-up: the random stage numbers, frame rate, the fit values, first-run settings, the background music, then the
/// loading screen as the first scene. Needs a running engine (eng::Runtime). Always true.
bool Application_Did_Finish_Launching();
/// Stops the frame loop (nothing draws, no timer or action advances).
void Application_Did_Enter_Background();
/// Restarts it; the paused time is not counted.
void Application_Will_Enter_Foreground();

}  // namespace game
