#include "activities/pop/toys_popit_view.h"

#include <span>

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

namespace {

using namespace eng;

// A bubble: its picture number (both "TPV_Press_Btn_%d.png" and "TPV_UnPress_Btn_%d.png") and
// where it sits on its toy, in the toy picture's own units (origin bottom left).
struct Bubble_Spot {
    int Picture;
    Vec2 Point;
};

constexpr Bubble_Spot Toy_1_Bubbles[] = {
    {1, {99, 724.16f}},     {1, {942.33f, 722.49f}},
    {2, {112.33f, 600.83f}}, {2, {249, 600.83f}},    {2, {805.66f, 602.49f}}, {2, {937.33f, 600.83f}},
    {3, {130.67f, 475.83f}}, {3, {252.33f, 475.83f}}, {3, {372.33f, 477.49f}}, {3, {692.33f, 479.16f}},
    {3, {817.33f, 475.83f}}, {3, {932.33f, 474.16f}},
    {4, {287.33f, 342.5f}},  {4, {412.33f, 342.5f}},  {4, {634, 344.16f}},     {4, {754, 345.83f}},
    {5, {164, 222.5f}},      {5, {285.67f, 222.5f}},  {5, {410.67f, 220.83f}}, {5, {632.33f, 222.5f}},
    {5, {754, 222.5f}},      {5, {879, 224.16f}},
    {6, {214, 99.16f}},      {6, {330.67f, 100.83f}}, {6, {727.33f, 102.5f}},  {6, {842.33f, 102.5f}},
};

constexpr Bubble_Spot Toy_2_Bubbles[] = {
    {7, {354.5f, 904.33f}},  {7, {669.5f, 902.66f}},  {7, {894.5f, 680.99f}},  {7, {892.83f, 362.66f}},
    {7, {666.17f, 137.66f}}, {7, {342.83f, 141}},     {7, {122.83f, 366}},     {7, {131.17f, 687.66f}},
    {7, {504.5f, 729.33f}},  {7, {317.83f, 527.66f}}, {7, {511.17f, 532.66f}}, {7, {704.5f, 532.66f}},
    {7, {514.5f, 332.66f}},
};

constexpr Bubble_Spot Toy_3_Bubbles[] = {
    {8, {104, 693.33f}},     {8, {534, 893.33f}},     {8, {954, 694.99f}},     {8, {532.33f, 679.99f}},
    {9, {215.67f, 518.33f}}, {9, {529, 520}},         {9, {839, 513.33f}},
    {10, {265.67f, 383.33f}}, {10, {395.67f, 385}},   {10, {529, 386.66f}},    {10, {659, 385}},
    {10, {789, 383.33f}},
    {11, {330.67f, 248.33f}}, {11, {469, 248.33f}},   {11, {602.33f, 250}},    {11, {732.33f, 250}},
    {12, {390.67f, 106.66f}}, {12, {539, 106.66f}},   {12, {675.67f, 106.66f}},
};

constexpr Bubble_Spot Toy_4_Bubbles[] = {
    {13, {464.33f, 928.16f}},
    {14, {306, 796.49f}},    {14, {459.33f, 796.49f}}, {14, {607.67f, 793.16f}},
    {15, {254.33f, 656.49f}}, {15, {392.67f, 654.83f}}, {15, {537.67f, 654.83f}}, {15, {679.33f, 656.49f}},
    {16, {166, 523.16f}},    {16, {327.67f, 521.5f}},  {16, {562.67f, 518.16f}}, {16, {711, 516.5f}},
    {17, {522.67f, 386.5f}}, {17, {671, 386.5f}},      {17, {809.33f, 384.83f}},
    {18, {502.67f, 249.83f}}, {18, {659.33f, 249.83f}}, {18, {804.33f, 251.5f}},
    {19, {441, 118.16f}},    {19, {629.33f, 111.5f}},  {19, {791, 108.16f}},
};

const std::span<const Bubble_Spot> Toy_Bubbles[ToysPopit_View::Toy_Count] = {
    Toy_1_Bubbles, Toy_2_Bubbles, Toy_3_Bubbles, Toy_4_Bubbles};

// Bubbles 9 and 10 of the first toy are a little smaller than the others.
bool Small_Bubble(int toy, int bubble) { return toy == 1 && (bubble == 9 || bubble == 10); }

// The tag of a toy's turn action, so a carousel reset can find and stop it.
constexpr int Turn_Tag = 62;

constexpr float Carousel_Step = 1000;

constexpr const char* Tap_Burst = "TPV_Tap_Particls.plist";

}  // namespace

int ToysPopit_View::Bubble_Count(int toy) { return static_cast<int>(Toy_Bubbles[toy - 1].size()); }

// ---- the scene ----------------------------------------------------------------------------

void ToysPopit_View::Build_Content() {
    m_Current_Toy = static_cast<int>(random32() & 3u) + 1;
    m_Burst_Pictures[0] = Preload_Particle(Tap_Burst);
    m_Burst_Pictures[1] = Preload_Particle("Tool_Complete.plist");  // the burst of a finished side

    m_Background = Add_Sprite(this, "TPV_BG.png", Design_Centre);

    for (int k = 1; k <= Toy_Count; ++k) Build_Toy(k);

    const float low = -Max_Gap_HEIGHT;  // the panel hugs the screen's bottom edge
    m_Bottom_Panel = Add_Sprite(this, "TPV_Bottom_Panel.png", {320, 122 + low}, Item_Scale);
    m_Bottom_Panel->setName("Bottom_Panel");

    for (int k = 1; k <= Toy_Count; ++k) {
        const Vec2 at{k == m_Current_Toy ? 320.0f : 1320.0f, 123 + low};
        Sprite* panel = Add_Sprite(this, Numbered("TPV_Panel_Toy_%d.png", k), at, Item_Scale);
        panel->setName(Numbered("Panel_Toy_%d", k));
        m_Toys[k - 1].Panel = panel;
    }

    m_Next_Arrow = Add_Sprite(this, "TPV_Bottom_Next.png", {593, 116 + low}, Item_Scale);
    m_Next_Arrow->setName("Next_Arrow");
    m_Prev_Arrow = Add_Sprite(this, "TPV_Bottom_Prev.png", {57, 116 + low}, Item_Scale);
    m_Prev_Arrow->setName("Prev_Arrow");
}

// A main toy with its bubbles as children: per bubble the popped one, then the raised one
// above it, so hiding the raised bubble shows the popped one beneath.
void ToysPopit_View::Build_Toy(int k) {
    Toy& t = m_Toys[k - 1];
    t.Main = Add_Sprite(this, Numbered("TPV_Main_Toy_%d.png", k), k == m_Current_Toy ? Toy_Point : Toy_Right_Point,
                        Item_Scale);
    t.Main->setName(Numbered("Toy_%d", k));

    const std::span<const Bubble_Spot> spots = Toy_Bubbles[k - 1];
    t.Raised.reserve(spots.size());
    t.Popped.reserve(spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const float scale = Small_Bubble(k, static_cast<int>(i) + 1) ? 0.85f : 1.0f;
        const int bubble = static_cast<int>(i) + 1;
        Sprite* popped = Add_Sprite(t.Main, Numbered("TPV_UnPress_Btn_%d.png", spots[i].Picture), spots[i].Point, scale);
        popped->setName(Numbered("Popped_Bubble_%d", bubble));
        Sprite* raised = Add_Sprite(t.Main, Numbered("TPV_Press_Btn_%d.png", spots[i].Picture), spots[i].Point, scale);
        raised->setName(Numbered("Bubble_%d", bubble));
        t.Popped.push_back(popped);
        t.Raised.push_back(raised);
    }
}

// ---- touches ------------------------------------------------------------------------------

bool ToysPopit_View::Any_Toy_Busy() const {
    for (const Toy& t : m_Toys)
        if (Busy(t.Main)) return true;
    return false;
}

void ToysPopit_View::Touch_Began() {
    if (Any_Toy_Busy()) return;  // a wiggle, a turn or a carousel move is under way
    Pop_Bubble();
    Carousel();
}

// A sliding finger pops what it passes, one bubble per move, even while a toy moves; but
// never under an open popup, even if the popup opened while the finger was down.
void ToysPopit_View::Touch_Moved() {
    if (PopupOpen) return;
    Pop_Bubble();
}

// ---- popping ------------------------------------------------------------------------------

bool ToysPopit_View::Pop_Bubble() {
    Toy& t = m_Toys[m_Current_Toy - 1];
    // In the toy's own space, so the test holds while the toy is mirrored.
    const Vec2 p = convertTo(*t.Main, Touch_Point);
    Sprite* hit = nullptr;
    for (Sprite* b : t.Raised) {
        if (b->isVisible() && b->boundingBox().contains(p)) {
            hit = b;
            break;
        }
    }
    if (!hit) return false;
    const int n = static_cast<int>(t.Raised.size());
    t.Counter += 1;

    // The burst sits inside the scaled toy, so it is scaled back up to its full size.
    Emitter* burst = t.Main->addChild(Emitter::create(Tap_Burst));
    burst->setScale(1.0f / Item_Scale);
    burst->setPosition(hit->position());
    burst->setAutoRemove(true);

    t.Main->setRotation(0);
    t.Main->run(sequence(rotateTo(0.05f, -3), rotateTo(0.05f, 3), rotateTo(0, 0)));

    Tap_Sound();
    hit->setVisible(false);
    BridgeClass::Vibrate(35);
    if (t.Counter % 10 == 0) Appriciation();

    if (t.Counter == 2 * n) Turn_Toy(t, true);
    else if (t.Counter == n) Turn_Toy(t, false);
    return true;
}

// Input rests for the turn (0.5 s) and 0.2 s after it. Turning over mirrors the toy and raises
// its bubbles again, the counter going on from N; turning back ends in a full reset.
void ToysPopit_View::Turn_Toy(Toy& t, bool back_done) {
    Touch_Disable();
    Particle(this, t.Main->position(), 0.1f, false, 2);
    Toy* toy = &t;
    ActionPtr turn =
        back_done ? sequence(scaleTo(0.5f, Item_Scale, Item_Scale), call([this] { Reset_Popit_Data(); }),
                             delay(0.2f), call([this] { Touch_Enable(); }))
                  : sequence(scaleTo(0.5f, -Item_Scale, Item_Scale), call([toy] {
                                 for (Sprite* b : toy->Raised) b->setVisible(true);
                             }),
                             delay(0.2f), call([this] { Touch_Enable(); }));
    t.Main->run(std::move(turn))->setTag(Turn_Tag);
}

void ToysPopit_View::Stop_Turns() {
    bool stopped = false;
    for (Toy& t : m_Toys) {
        if (!t.Main->actionByTag(Turn_Tag)) continue;
        t.Main->stopActionsByTag(Turn_Tag);
        stopped = true;
    }
    if (stopped) Touch_Enable();
}

void ToysPopit_View::Reset_Popit_Data() {
    for (Toy& t : m_Toys) {
        t.Counter = 0;
        t.Main->setRotation(0);
        t.Main->setScale(Item_Scale, Item_Scale);
        for (Sprite* b : t.Raised) b->setVisible(true);
    }
}

// ---- the carousel -------------------------------------------------------------------------

void ToysPopit_View::Carousel() {
    if (m_Next_Arrow->boundingBox().contains(Touch_Point)) {
        if (!Busy(m_Next_Arrow)) Swap_Toy(m_Next_Arrow, +1);
    } else if (m_Prev_Arrow->boundingBox().contains(Touch_Point)) {
        if (!Busy(m_Prev_Arrow)) Swap_Toy(m_Prev_Arrow, -1);
    }
}

// The toy on show and its panel picture slide out, the next ones slide in, 1 s with a little
// overshoot. When the leaving panel picture arrives every toy is reset; a turn that a dragging
// finger started on the incoming toy meanwhile is stopped first, so no toy stays mirrored
// with its counter back at 0.
void ToysPopit_View::Swap_Toy(Sprite* arrow, int step) {
    Tap_Sound();
    // With Item_Scale 0.6 the press shrinks through zero: a brief half-size, point-mirrored arrow.
    arrow->run(sequence(scaleTo(0.1f, Item_Scale - 0.9f), scaleTo(0.1f, Item_Scale)));

    const Vec2 slide{-Carousel_Step * static_cast<float>(step), 0};
    Toy& leaving = m_Toys[m_Current_Toy - 1];
    leaving.Main->run(easeBackOut(moveBy(1.0f, slide)));
    leaving.Panel->run(sequence(easeBackOut(moveBy(1.0f, slide)), call([this] {
                                    Stop_Turns();
                                    Reset_Popit_Data();
                                })));

    m_Current_Toy = (m_Current_Toy - 1 + step + Toy_Count) % Toy_Count + 1;
    Toy& coming = m_Toys[m_Current_Toy - 1];
    const float panel_y = 123 - Max_Gap_HEIGHT;
    coming.Main->setPosition(step > 0 ? Toy_Right_Point : Toy_Left_Point);
    coming.Panel->setPosition(step > 0 ? 1320 : -680, panel_y);
    coming.Main->run(easeBackOut(moveBy(1.0f, slide)));
    coming.Panel->run(easeBackOut(moveBy(1.0f, slide)));
}

}  // namespace game
