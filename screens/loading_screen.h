// The loading screen, the first scene: an animated picture and a progress bar with a
// percentage label while the sound effects are preloaded in eleven batches and the host's ad
// service gets time to load a full-screen ad.
//
// The bar moves one percent every 0.6 s, and only while the host reports the user's consent;
// once a full-screen ad is ready it moves every 0.05 s instead. At 101 steps it tells the host
// which of the two happened ("Below60": an ad was ready; "Above60": it was not) and tiles down
// to the main screen. Preloading runs alongside from 1 s to 6 s and never holds the bar up.
// Touches do nothing here; there is no back key.
#pragma once

#include "app/scene_factory.h"

namespace eng {
class Label;
class ProgressBar;
class Sprite;
}  // namespace eng

namespace game {

class Loading_Screen : public Game_Layer {
public:
    bool Build() override;

    /// Starts the bar's steps and the ad poll (0.2 s after the build).
    void Enter_Effect();
    /// One step of the bar; it stands still while consent is missing.
    void progress_done(float dt);
    /// One poll of the host's full-screen ad; a loaded ad speeds the bar up for good.
    void AdLoad(float dt);
    /// Preloads one batch of sounds and schedules the next.
    void Preload_Sound();

    eng::ProgressBar* Bar() const { return m_Bar; }
    eng::Label* Label() const { return m_Label; }
    int Progress() const { return m_Progress; }
    bool Ad_Ready() const { return m_Ad_Ready; }

private:
    void Stop_Timers();

    eng::ProgressBar* m_Bar = nullptr;
    eng::Sprite* m_Animation = nullptr;
    eng::Label* m_Label = nullptr;
    int m_Preload_Stage = 0;
    int m_Progress = 0;
    bool m_Ad_Ready = false;
};

}  // namespace game
