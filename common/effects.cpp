#include "common/effects.h"

#include <cstdint>
#include <cstdio>

#include "app/globals.h"
#include "engine/action/actions.h"
#include "engine/action/frame_animation.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {

// Repetition counts arrive as ints; -1 means 4294967295.
std::uint64_t Times(int times) { return static_cast<std::uint32_t>(times); }

void Frames(Sprite* s, float delay, int first, int last, const std::string& prefix, int times, float frame_time,
            bool reverse) {
    if (!s) return;
    // Frames that are not among the assets are skipped without a word.
    FrameAnimation animation(frame_time);
    const int step = first <= last ? 1 : 0;
    for (int i = first; step && i <= last; ++i) {
        const std::string file = prefix + std::to_string(i) + ".png";
        if (assetExists(file)) animation.addFrame(file);
    }
    ActionPtr play = animate(animation, Times(times), reverse);
    if (!play) return;  // no frames: the sprite keeps its picture
    s->run(sequence(eng::delay(delay), std::move(play)));
}

// One tick of a status-bar clock: the minute to show. The first clock to tick in a second moves
// _Timer on; clocks ticking within half a second of it show the same minute, so the phone's
// time runs one minute a second however many status bars are up.
std::string Clock_Tick() {
    const double now = director().gameTime();
    int minute = _Timer == 1 ? 59 : _Timer - 1;  // the one the last step showed
    if (now < Phone_Clock_Step_Time || now - Phone_Clock_Step_Time >= 0.5) {
        minute = _Timer;
        _Timer = _Timer >= 59 ? 1 : _Timer + 1;
        Phone_Clock_Step_Time = now;
    }
    char text[16];
    if (minute >= 1 && minute <= 9) std::snprintf(text, sizeof text, "12:0%d", minute);
    else std::snprintf(text, sizeof text, "12:%d", minute);
    return text;
}

}  // namespace

void Appriciation() {
    static const char* const voices[5] = {"Appriciation_Well_Done.mp3", "Appriciation_Superb.mp3",
                                          "Appriciation_perfect.mp3", "Appriciation_good_job.mp3",
                                          "Appriciation_fantastic.mp3"};
    audio().playEffect(voices[random32() % 5]);
}

void Particle(Node* parent, Vec2 p, float delay, bool big, int z) {
    if (!parent) return;
    std::unique_ptr<Emitter> burst = Emitter::create(big ? "PhaseCompleteParticle.plist" : "Tool_Complete.plist");
    if (big) burst->setScale(1.0f);
    burst->stop();
    burst->setAutoRemove(true);  // goes once its burst is over and its last particle died
    Emitter* e = parent->addChild(std::move(burst), z);
    const char* sound = big ? "Phase_complete.mp3" : "tool_particle.mp3";
    ActionPtr play = sequence(eng::delay(delay), place(p), call([e, sound] {
                                  e->restart();
                                  audio().playEffect(sound);
                              }));
    // A file without an end of its own emits for 1 or 2 s.
    if (e->duration() < 0) play = sequence(std::move(play), eng::delay(big ? 1.0f : 2.0f), call([e] { e->stop(); }));
    e->run(std::move(play));
}

Emitter* Particle_Use(Node* parent, const std::string& file, float delay, Vec2 p, int z, int sound) {
    if (!parent) return nullptr;
    std::unique_ptr<Emitter> made = Emitter::create(file);
    made->stop();
    made->setPosition(p);
    Emitter* e = parent->addChild(std::move(made), z);
    e->run(sequence(eng::delay(delay), call([e, sound] {
                        e->restart();
                        if (sound == 1) audio().playEffect("tool_particle.mp3");
                        else if (sound == 2) audio().playEffect("cheer sound.ogg");
                    })));
    return e;
}

void Scale_In_out(Node* n, float delay, int times) {
    if (!n) return;
    const float sx = n->scaleX(), sy = n->scaleY();
    // The squeeze is an absolute 0.08, whatever the node's scale.
    n->run(sequence(eng::delay(delay),
                    repeat(sequence(scaleTo(0.3f, sx - 0.08f, sy - 0.08f), scaleTo(0.3f, sx, sy)), Times(times))));
}

void Frame_Animation_WO_SOUND(Sprite* s, float delay, int first, int last, const std::string& prefix, int times,
                              float frame_time) {
    Frames(s, delay, first, last, prefix, times, frame_time, false);
}

void Reverse_Frame_Animation(Sprite* s, float delay, int first, int last, const std::string& prefix, int times,
                             float frame_time) {
    Frames(s, delay, first, last, prefix, times, frame_time, true);
}

void Mbl_Object(Node* parent, const std::string& wifi_prefix, const std::string& bar_image,
                const std::string& clock_text, const std::string& icon_image, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    if (!parent) return;
    Sprite* signal = parent->addChild(Sprite::create(wifi_prefix + "1.png"));
    signal->setPosition(p1);
    Frame_Animation_WO_SOUND(signal, 0, 1, 4, wifi_prefix, -1, 0.5f);

    Sprite* icon = parent->addChild(Sprite::create(icon_image));
    icon->setPosition(p4);

    Sprite* bar = parent->addChild(Sprite::create(bar_image));
    bar->setAnchor({0.0f, 0.5f});
    bar->setPosition(p2);
    bar->setScale(0, 1);
    bar->run(forever(sequence(scaleTo(5.0f, 1.0f, 1.0f), eng::delay(3.0f), hide(),
                              call([bar] { bar->setScale(0, 1); }), eng::delay(1.0f), show())));

    Label* clock = parent->addChild(Label::create(clock_text, "MilkyNice.ttf", 50));
    clock->setAlign(TextAlign::Left);
    clock->setAnchor({0.0f, 1.0f});
    clock->setPosition(p3);
    clock->setColor(wifi_prefix == "Common_Wifi_1_" ? Color3{196, 183, 167} : Color3{45, 189, 233});
    clock->run(forever(sequence(call([clock] { clock->setText(Clock_Tick()); }), eng::delay(1.0f))));
}

}  // namespace game
