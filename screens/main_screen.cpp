/*
 * Sets the title screen up with its moving parts out of place, then animates them in. Build reads
 * the host's ad interval, creates those sprites either 1000 units from where they belong or at
 * scale 0, and locks touches for 2 s; Enter_Effect, 1 s after the build, brings them in one after
 * another. The buttons are plain sprites, so Touch_Began does the hit test itself and hands over
 * to a press method. Touches are switched through m_Listener, and a Play press leaves them off
 * until the level select replaces the screen.
 */
#include "screens/main_screen.h"

#include "app/globals.h"
#include "app/settings.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "common/sound_toggles.h"
#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"
#include "screens/front_screens.h"

namespace game {

using namespace eng;

bool MainScreen::Build() {
    audio().stopAllEffects();
    PopupOpen = false;
    Selected_Level = -1;

    const std::string interval = BridgeClass::Show_Level_No(1);
    // "0" is a number too and sets AD_COUNTER to 0; an empty text leaves the earlier value.
    if (const std::optional<int> seconds = Ad_Interval_From_Text(interval)) AD_COUNTER = *seconds;
    logf("Level_Full_AD_Delay_COUNTER=%d", AD_COUNTER);

    BridgeClass::Hide_Banner_Ad();
    BridgeClass::Show_Top_Banner_Ad();
    BridgeClass::Screen_Name("MainScreen");

    const float H = Max_Gap_HEIGHT;
    Add_Sprite(this, "MS_BG.png", Design_Centre);

    // These start 1000 above their resting places, and Enter_Effect moves them down by 1000: the
    // first comes to rest at H + 1300. The title does the same, and the clouds and the phone
    // mirror it from below.
    const Vec2 object_at[4] = {{73, H + 2300}, {201, H + 2400}, {465, H + 2400}, {586, H + 2136}};
    for (int i = 0; i < 4; ++i) {
        m_Objects[i] = addChild(Sprite::create("MS_Object" + std::to_string(i + 1) + ".png"));
        m_Objects[i]->setScale(Item_Scale);
        m_Objects[i]->setAnchor({0.5f, 0.9f});
        m_Objects[i]->setPosition(object_at[i]);
    }

    m_Title = addChild(Sprite::create("MS_Title.png"));
    m_Title->setScale(Item_Scale);
    m_Title->setAnchor({0.5f, 0.9f});
    m_Title->setPosition(320, H + 2300);
    m_Title->setVisible(false);

    m_Clouds = addChild(Sprite::create("MS_Clouds1.png"));
    m_Clouds->setScale(Item_Scale);
    m_Clouds->setPosition(343, -780);

    m_Mobile = addChild(Sprite::create("MS_Mobile.png"), 0, "Mobile");
    m_Mobile->setScale(Item_Scale - 0.15f);
    m_Mobile->setAnchor({0.5f, 0.0f});
    m_Mobile->setPosition(320, -727);

    m_Play = addChild(Sprite::create("MS_Play.png"), 1, "Play_Btn");
    m_Play->setScale(0);
    m_Play->setPosition(320, 174);
    m_Play->setTag(-1);  // not pressed yet

    m_Play_Burst = addChild(Emitter::create("PlayParticle.plist"), 1, "Play_Burst");
    m_Play_Burst->setScale(2);
    m_Play_Burst->setPosition(m_Play->position());
    m_Play_Burst->stop();

    m_Privacy = addChild(Sprite::create("BT_privacy_policy.png"), 1, "Privacy_Btn");
    m_Privacy->setScale(0);
    m_Privacy->setPosition(50 - Max_Gap_WIDTH, 50 - 0.8f * H);

    TextureCache& pictures = textures();
    m_Sound_On = pictures.get("MS_Sound_On.png");
    m_Sound_Off = pictures.get("MS_Sound_Off.png");
    m_Music_On = pictures.get("MS_Music_On.png");
    m_Music_Off = pictures.get("MS_Music_Off.png");

    m_Sound = addChild(Sprite::create(Get_Setting(Key_Sound_On) ? m_Sound_On : m_Sound_Off), 0, "Sound_Btn");
    m_Sound->setScale(0);
    m_Sound->setPosition(185, 78);

    const bool music_on = Get_Setting(Key_Music_On);
    m_Music = addChild(Sprite::create(music_on ? m_Music_On : m_Music_Off), 0, "Music_Btn");
    m_Music->setScale(0);
    m_Music->setPosition(480, 78);
    if (music_on) audio().setMusicVolume(Music_Volume_On);

    MultiTouchListener listener;
    listener.onBegan = [this](const std::vector<Touch>& touches) { Touch_Began(touches); };
    listener.onMoved = [](const std::vector<Touch>&) {};
    listener.onEnded = [](const std::vector<Touch>&) {};
    m_Listener = listen(std::move(listener));
    setScale(Max_ScaleX, Max_ScaleY);
    scheduleOnce("Enter_Effect", 1.0f, [this] { Enter_Effect(); });
    scheduleUpdate([](float dt) { Second_CNT += dt; });
    // Comes after listen: Touch_Disable does nothing while m_Listener is null, and touches would
    // stay on.
    Touch_Duration(2.0f);
    return true;
}

void MainScreen::Enter_Effect() {
    audio().playEffect("PanelIn.mp3");
    auto sound = [](const char* file) { return call([file] { audio().playEffect(file); }); };

    // The starts are 0.2 s apart: the first object sets off at 0.2 s, the last at 0.8 s, landing
    // at 1.3 s as the title sets off.
    for (int i = 0; i < 4; ++i)
        m_Objects[i]->run(sequence(delay(0.2f * static_cast<float>(i + 1)), show(), moveBy(0.5f, {0, -1000})));

    // One sway takes 2.5 s and is done three times, so a bob lasts 1 + 1 + 1 + 7.5 = 10.5 s. It
    // ends at angle 0 and at the starting height, so the endless repeat does not drift.
    auto sway = repeat(sequence(rotateTo(1, -6), rotateTo(1, 6), rotateTo(0.5f, 0)), 3);
    auto bob = sequence(delay(1), jumpBy(1, {0, 0}, 50, 2), delay(1), std::move(sway));
    m_Title->run(sequence(delay(1.3f), show(), moveBy(1, {0, -1000}), forever(std::move(bob))));

    m_Clouds->run(sequence(delay(2.8f), show(), moveBy(1, {0, 1000})));

    // One ring lasts 1.8 s: up, the ring and four rocks, then back down and upright.
    auto rock = sequence(rotateTo(0.15f, 6), rotateTo(0.15f, -6));
    auto ring = sequence(moveBy(0.3f, {0, 20}), sound("New_Phone_Ring.mp3"), repeat(std::move(rock), 4),
                         spawn(moveBy(0.3f, {0, -20}), rotateTo(0.3f, 0)));
    m_Mobile->run(sequence(delay(2.8f), show(), moveBy(1, {0, 1000}), forever(std::move(ring))));

    m_Play->run(sequence(delay(3.8f), sound("Button_Scale.mp3"), easeBackOut(scaleTo(0.5f, 0.5f)),
                         forever(sequence(scaleTo(1, 0.45f), scaleTo(1, 0.5f)))));
    m_Privacy->run(sequence(delay(3.94f), sound("Button_Scale.mp3"), easeBackOut(scaleTo(0.5f, Item_Scale))));
    m_Sound->run(sequence(delay(4.0f), sound("Button_Scale.mp3"), easeBackOut(scaleTo(0.5f, Item_Scale - 0.2f))));
    m_Music->run(sequence(delay(4.22f), sound("Button_Scale.mp3"), easeBackOut(scaleTo(0.5f, Item_Scale - 0.2f))));
}

void MainScreen::Touch_Enable() {
    if (m_Listener) m_Listener->enabled = true;
}

void MainScreen::Touch_Disable() {
    if (m_Listener) m_Listener->enabled = false;
}

void MainScreen::Touch_Duration(float t) {
    // A pending enable is dropped first; otherwise it could switch touches back on before the new
    // time t is over.
    unschedule("Touch_Enable");
    Touch_Disable();
    scheduleOnce("Touch_Enable", t, [this] { Touch_Enable(); });
}

void MainScreen::Touch_Began(const std::vector<Touch>& touches) {
    if (PopupOpen || touches.empty()) return;
    // Just the first finger counts. The screen itself is scaled, so the point is brought into its
    // own coordinates before it is compared with the children's boxes.
    const Vec2 p = toLocal(touches.front().location);
    auto idle = [](const Sprite* s) { return !Busy(s); };

    // Play pulses endlessly, so its tag guards it rather than idle. Where boxes overlap, the first
    // test that matches wins.
    if (m_Play->boundingBox().contains(p) && m_Play->tag() == -1) {
        Play_Press();
    } else if (m_Privacy->boundingBox().contains(p) && idle(m_Privacy)) {
        Privacy_Press();
    } else if (m_Music->boundingBox().contains(p) && m_Music->isVisible() && idle(m_Music)) {
        Music_Press();
    } else if (m_Sound->boundingBox().contains(p) && m_Sound->isVisible() && idle(m_Sound)) {
        Sound_Press();
    }
}

void MainScreen::Play_Press() {
    audio().stopAllEffects();
    // The ring may be cut off while the phone is tilted or raised by up to 20, so it is set
    // upright at its resting height, -727 + 1000 = 273.
    m_Mobile->stopAllActions();
    m_Mobile->setRotation(0);
    m_Mobile->setScale(Item_Scale - 0.15f);
    m_Mobile->setPosition(320, 273);

    m_Play->setTag(1);  // spent
    audio().playEffect("Sparkle.mp3");
    m_Play_Burst->restart();
    unschedule("Touch_Enable");  // a re-enable still pending from the privacy button must not fire
    Touch_Disable();

    // Left running, the endless pulse would work against the press animation on the same scale.
    // The new scene comes 0.15 + 0.15 + 1 = 1.3 s after the tap.
    m_Play->stopAllActions();
    m_Play->setScale(0.5f);
    m_Play->run(sequence(scaleTo(0.15f, 0.4f), scaleTo(0.15f, 0.5f), delay(1), call([] {
                             director().replaceScene(Make_Level_Screen(), Transition::fade(0.3f));
                         })));
}

void MainScreen::Privacy_Press() {
    audio().playEffect("Button_Press.mp3");
    // The 1 s lock outlasts the 0.3 s press animation that ends by opening the page, so a double
    // tap opens it once.
    Touch_Duration(1.0f);
    m_Privacy->run(sequence(scaleTo(0.15f, Press_Scale), scaleTo(0.15f, Item_Scale),
                            call([] { openUrl(Privacy_Policy_Url); })));
}

void MainScreen::Music_Press() {
    // The toggle runs even if the picture is missing; the sprite then keeps its old look.
    if (const TextureRef& look = Toggle_Music() ? m_Music_On : m_Music_Off) m_Music->setTexture(look);
    Scale_In_out(m_Music, 0, 1);
    audio().playEffect("Button_Press.mp3");
}

void MainScreen::Sound_Press() {
    if (const TextureRef& look = Toggle_Sound() ? m_Sound_On : m_Sound_Off) m_Sound->setTexture(look);
    Scale_In_out(m_Sound, 0, 1);
    audio().playEffect("Button_Press.mp3");
}

}  // namespace game
