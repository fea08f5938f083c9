/*
 * Builds the slides, progress bar, bursts and preloads that the kitchen scenes share. The tool
 * slides are returned as actions for the caller to run, while the progress frame runs its own. The
 * frame's node name is the only record of which side it is on, so Build must come before any other
 * call on the bar.
 */
#include "activities/kitchen/kitchen_common.h"

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {
constexpr float Slide_Seconds = 1.0f;
constexpr float Bar_Seconds = 0.5f;
constexpr Vec2 Off_Right{1000, 0};
}  // namespace

void Slide_Sound() { audio().playEffect("Tool_Exit.mp3"); }

ActionPtr Tool_Enter(Vec2 by, float wait, bool sound) {
    std::vector<ActionPtr> steps;
    if (wait > 0) steps.push_back(delay(wait));
    if (sound) steps.push_back(call(Slide_Sound));
    // Follows the delay, so a hidden tool stays hidden through the wait.
    steps.push_back(show());
    steps.push_back(easeBackOut(moveBy(Slide_Seconds, by)));
    return sequence(std::move(steps));
}

// Adds no slide sound, unlike Tool_Enter.
ActionPtr Tool_Leave(Vec2 by, float wait) {
    if (wait > 0) return sequence(delay(wait), show(), easeBackIn(moveBy(Slide_Seconds, by)));
    return sequence(show(), easeBackIn(moveBy(Slide_Seconds, by)));
}

// ---- the progress bar -----------------------------------------------------------------

void Kitchen_Progress::Build(Node* layer) {
    // The extra 1000 matches Off_Right: sliding in by -1000 rests the frame at Max_Gap_WIDTH +
    // 608, and sliding out brings it back here. Change both together.
    Frame = Add_Sprite(layer, "Common_Progress_Back.png", {Max_Gap_WIDTH + 608 + 1000, 568}, Item_Scale);
    Frame->setRotation(90);
    Frame->setName("CLOSE");
    Frame->setVisible(false);
    const Size size = Frame->contentSize();
    Bar = Frame->addChild(ProgressBar::create("Common_Progress_Up.png"), 0, "Progress_Bar");
    Bar->setPosition(size.width / 2, size.height / 2);
    Bar->setChangeRate({1, 0});
    Bar->setMidpoint({1, 0});  // rotated with the frame: it fills from the bottom up
    Bar->setPercentage(0);
}

bool Kitchen_Progress::Open() const { return Frame->name() == "OPEN"; }

void Kitchen_Progress::Entry_Exit() {
    if (!Open()) {
        Bar->setPercentage(0);
        // Renamed as the slide starts, so Open() tells where the frame is heading and Busy()
        // whether it is still moving.
        Frame->setName("OPEN");
        audio().playEffect("PanelIn.mp3");
        Frame->setVisible(true);
        Frame->run(easeBackOut(moveBy(Bar_Seconds, -Off_Right)));
    } else {
        Frame->setName("CLOSE");
        audio().playEffect("PanelOut.mp3");
        // Hiding waits for the slide to end, or the frame would vanish at once.
        Frame->run(sequence(easeBackIn(moveBy(Bar_Seconds, Off_Right)), hide()));
    }
}

// The game:: prefix is needed, since this member hides the free function of the same name.
bool Kitchen_Progress::Busy() const { return game::Busy(Frame) || game::Busy(Bar); }

// ---- bursts and preloading -------------------------------------------------------------

void Burst(Node* parent, const std::string& file, Vec2 p, int z, int sound, float delay) {
    if (Emitter* e = Particle_Use(parent, file, delay, p, z, sound)) e->setAutoRemove(true);
}

TextureRef Kitchen_Preload::Picture(const std::string& file) {
    TextureRef t = textures().get(file);
    // A null texture is returned but not held.
    if (t) m_Held.push_back(t);
    return t;
}

void Kitchen_Preload::Particle_File(const std::string& file) {
    // An emitter that never joins the scene parses the file and loads its picture.
    if (TextureRef t = Emitter::create(file)->texture()) m_Held.push_back(t);
}

// Nothing goes into m_Held here; the sounds are left to the audio engine.
void Kitchen_Preload::Sounds(std::initializer_list<const char*> files) {
    for (const char* f : files) audio().preloadEffect(f);
}

}  // namespace game
