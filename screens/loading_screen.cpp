/*
 * Runs two chains of timers side by side and leaves when the bar's chain is done. Build lays out
 * the picture, bar and label and starts both: Enter_Effect sets up the repeating bar step and the
 * ad poll, while Preload_Sound loads a batch and schedules itself again. AdLoad acts on the bar
 * through m_Ad_Ready and the named timer "progress_done", which it replaces with a faster one.
 * progress_done counts m_Progress up and, at 101, stops the timers and opens the main screen,
 * whatever stage the preloading has reached.
 */
#include "screens/loading_screen.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/director/director.h"
#include "engine/media/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"
#include "screens/front_screens.h"

namespace game {
namespace {

constexpr float Step_Time = 0.6f;       // a percent without an ad
constexpr float Fast_Step_Time = 0.05f; // a percent once an ad is ready
constexpr float Ad_Poll_Time = 1.0f;
// Has to match the highest case in Sound_Batch: Preload_Sound asks for no batch beyond it, and a
// number without a case yields an empty list.
constexpr int Last_Batch = 10;

std::string Numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// The sounds of one preload batch, in the order they are warmed.
std::vector<std::string> Sound_Batch(int batch) {
    std::vector<std::string> files;
    // Both ends count, and the patterns alternate within a number: batch 1 gives Animal_Sound_1,
    // Animal_Sound_Voice_1, Animal_Sound_2 and so on, 10 x 2 = 20 files.
    auto each = [&](int first, int last, std::initializer_list<const char*> patterns) {
        for (int n = first; n <= last; ++n)
            for (const char* p : patterns) files.push_back(Numbered(p, n));
    };
    switch (batch) {
        case 0: each(1, 26, {"Alphabet_%d.mp3"}); break;
        case 1: each(1, 10, {"Animal_Sound_%d.mp3", "Animal_Sound_Voice_%d.mp3"}); break;
        case 2:
            each(1, 5, {"FF_Name_1_%d.mp3", "FF_Name_2_%d.mp3", "FF_Name_3_%d.mp3", "FF_Name_4_%d.mp3",
                        "FF_Name_5_%d.mp3"});
            break;
        case 3:
            each(1, 5, {"FF_Name_6_%d.mp3", "FF_Name_7_%d.mp3", "FF_Name_8_%d.mp3", "FF_Name_9_%d.wav"});
            break;
        case 4: each(1, 4, {"Tune_Note_%d.mp3", "GH_Kill_%d.wav"}); break;
        case 5:
            files = {"Notification_3.wav", "Notification_4.wav", "add_egg.mp3", "Anumal_4_SFX.mp3",
                     "Anumal_7_SFX.mp3", "apply_Cream.mp3", "Apply_Nail_Paint.mp3",
                     "Appriciation_fantastic.mp3", "Appriciation_good_job.mp3", "Appriciation_perfect.mp3",
                     "Appriciation_Superb.mp3", "Appriciation_Well_Done.mp3"};
            break;
        case 6:
            files = {"BallThrow_SFX.mp3", "Bomb_Blast.mp3", "Button_Press.mp3", "Button_Scale.mp3",
                     "CH_Girl_Happy.mp3", "Ch_Girl_Oh_No.mp3", "Ch_uhoh1.mp3", "ClickOnButton.mp3",
                     "Donut_pick.mp3", "Donut_Put.mp3"};
            break;
        case 7:
            files = {"DoorOpen.mp3", "DropFood.mp3", "Egg_Shell_Remove.mp3", "FC_Cracker_Blast_SFX.mp3",
                     "FC_Move_Whistle.mp3", "Fidgetspinner_SFX.mp3", "Frying_Food.mp3", "Gift_Open_sfx.mp3",
                     "Glass_Move.mp3", "Join_Dot_SFX.mp3", "Kill_Insect.mp3"};
            break;
        case 8:
            files = {"LC_Star.mp3", "Match_Start_SFX.mp3", "move_06.mp3", "Musical_Drum_Sfx.mp3",
                     "Musical_Guitar_SFX.mp3", "MV_Clap.mp3", "MV_Heartbeat.mp3", "MV_Kiss.mp3",
                     "MV_Prince_Happy.mp3", "MV_Princess_Happy.mp3", "Nail_Filer.mp3", "New_Phone_Ring.mp3",
                     "New_scale_up.mp3"};
            break;
        case 9:
            files = {"Notification_1.mp3", "Notification_2.mp3", "ohono.mp3", "OkTap.mp3",
                     "ovan_running.mp3", "PanelIn.mp3", "PanelOut.mp3", "Pencil_Drawing_sfx.mp3",
                     "Phase_complete.mp3", "Phone_Call_Talk.mp3", "Phone_Ring_Sfx.mp3", "Pop_Blast_1.mp3",
                     "Pop_Blast_2.mp3", "pour_liquid.mp3"};
            break;
        case 10:
            files = {"Put_Sfx.mp3", "Rocket_Bomb_Blast.mp3", "RT_Stars.mp3", "Sparkle _4.mp3", "Sparkle.mp3",
                     "Spinner_SFX.mp3", "Tap_Button.mp3", "Title_SFX.mp3", "Tool_Enable_SFX.mp3",
                     "Tool_Exit.mp3", "tool_particle.mp3", "View_Done_Particle.mp3", "Wrong_tap.mp3"};
            break;
        default: break;
    }
    return files;
}

}  // namespace

bool Loading_Screen::Build() {
    // Restarts the clock that the main screen and the level select advance each frame.
    Second_CNT = 0;
    eng::audio().stopAllEffects();
    BridgeClass::Hide_Icon_Ad();

    // Everything sits in a container so that the fit scales it, not the screen itself.
    eng::Layer* container = addChild(eng::Layer::create());

    Add_Sprite(container, "LD_BG.png", Design_Centre);

    eng::Sprite* frame = Add_Sprite(container, "Common_Progress_Back.png", {320, 450}, 0.5f, 5);
    m_Bar = frame->addChild(eng::ProgressBar::create("Common_Progress_Up.png"), 5);
    m_Bar->setPosition(frame->contentSize().width * 0.5f, frame->contentSize().height * 0.5f);
    m_Bar->setChangeRate({1, 0});
    m_Bar->setMidpoint({0, 1});  // fills from the left
    m_Bar->setPercentage(0);

    m_Animation = Add_Sprite(container, "", {320, 700}, Item_Scale);

    m_Label = container->addChild(eng::Label::create("0%", "MilkyNice-Clean.ttf", 60));
    m_Label->setColor(eng::kWhite);
    m_Label->setBold(true);
    m_Label->setPosition(320, 330);
    m_Label->setVisible(false);  // shown from the first step

    Frame_Animation_WO_SOUND(m_Animation, 0, 1, 4, "LD_Loading_", -1, 0.18f);

    scheduleOnce("Enter_Effect", 0.2f, [this] { Enter_Effect(); });
    eng::MultiTouchListener listener;  // touches land here and do nothing
    listener.onBegan = [](const std::vector<eng::Touch>&) {};
    listener.onMoved = [](const std::vector<eng::Touch>&) {};
    listener.onEnded = [](const std::vector<eng::Touch>&) {};
    listen(std::move(listener));
    container->setScale(Max_ScaleX, Max_ScaleY);
    scheduleOnce("Preload_Sound", 1.0f, [this] { Preload_Sound(); });
    return true;
}

void Loading_Screen::Enter_Effect() {
    // Stop_Timers and AdLoad find these timers by name, so the names must be spelled the same
    // there. With consent given and no ad, 101 steps x 0.6 s take about 60.6 s.
    scheduleEvery("progress_done", Step_Time, [this](float dt) { progress_done(dt); });
    scheduleEvery("AdLoad", Ad_Poll_Time, [this](float dt) { AdLoad(dt); });
}

void Loading_Screen::Stop_Timers() {
    unschedule("progress_done");
    unschedule("AdLoad");
}

void Loading_Screen::AdLoad(float) {
    if (!BridgeClass::Is_Interstitial_Loaded()) return;
    m_Ad_Ready = true;
    // Must precede the next call, which reuses the name "progress_done"; the other way round it
    // would cancel the fast timer. m_Progress is kept: an ad found at 40 leaves 61 steps x 0.05 s,
    // about 3 s.
    Stop_Timers();  // the poll is not needed again
    scheduleEvery("progress_done", Fast_Step_Time, [this](float dt) { progress_done(dt); });
}

void Loading_Screen::progress_done(float) {
    // The timer keeps firing while consent is missing, and the count goes on from where it stood
    // once consent comes; the ad poll does not wait for it.
    if (!BridgeClass::Get_Consent()) return;  // the bar waits for consent

    ++m_Progress;
    m_Bar->setPercentage(static_cast<float>(m_Progress));
    // Steps 1 to 100 update the label and return; step 101 falls through to the exit, so "100%"
    // stays up for one full step.
    if (m_Progress < 101) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", m_Progress);
        m_Label->setText(text);
        m_Label->setVisible(true);
        return;
    }

    // Stopped before the scene is replaced: another step would reach this point with 102, report
    // to the host again and replace the scene a second time.
    Stop_Timers();
    m_Label->setVisible(false);  // the count never shows more than 100
    BridgeClass::AppOpenMethod();
    BridgeClass::Firebase_Event(m_Ad_Ready ? "Below60" : "Above60");
    m_Animation->stopAllActions();
    eng::director().replaceScene(Make_Main_Screen(), eng::Transition::tiles(eng::TransitionKind::TilesDown));
}

void Loading_Screen::Preload_Sound() {
    // Takes the current batch and moves on, so the first call loads batch 0. The call for batch 10
    // leaves the stage at 11 and still schedules one more; that one loads nothing, sets the stage
    // to 12 and ends the chain.
    const int stage = m_Preload_Stage++;
    if (stage <= Last_Batch)
        for (const std::string& file : Sound_Batch(stage)) eng::audio().preloadEffect(file);
    if (m_Preload_Stage <= Last_Batch + 1) scheduleOnce("Preload_Sound", 0.5f, [this] { Preload_Sound(); });
}

}  // namespace game
