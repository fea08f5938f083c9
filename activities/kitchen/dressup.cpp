/*
 * Builds a girl out of sprites and two sliding button panels, and turns taps into changes of what
 * she wears. The pictures that taps swap in are loaded first, because the worn items and the
 * buttons are made from them. A category tap sets m_Category and sends the column out and back; an
 * item tap records the choice in m_Choice and marks it Apply in m_Change. Selected_Item then
 * lights the button and Move_Item flies a copy, and on landing Wear swaps the worn picture and
 * clears the mark.
 */
#include "activities/kitchen/dressup.h"

#include <span>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {

constexpr float Praise_Throttle = 5.0f;  // seconds between two smiles and praise voices
// Places in the girl's own coordinates, by category; index 0 is a filler so that categories can
// count from 1.
constexpr Vec2 Item_Points[Dressup::Category_Count + 1] = {
    {}, {246, 348}, {59, 414}, {246, 918}, {244, 587}, {250, 703}};
// Glasses sparkle at both eyes, wherever the glasses are.
constexpr Vec2 Glasses_Sparkles[2] = {{153, 734}, {408, 734}};
// Both slides are relative moves of this length, so it is tied to the parked positions: the column
// goes from x 1071 to 571, and the bar from y -420 to 80, less Max_Gap_HEIGHT in both cases.
constexpr float Panel_Run = 500;  // how far either panel slides in or out

}  // namespace

// ---- the scene ------------------------------------------------------------------------

void Dressup::Build_Content() {
    m_Category = 1;
    // Must come before the character and the panels, which read m_Use_Pictures, m_Circle,
    // m_Side_Circle and m_Icon_Pictures as they are built.
    Load_Pictures();
    m_Background = Add_Sprite(this, "DV_BG.png", Design_Centre);
    m_Background->setName("Background");
    Create_Character();
    Main_Panel_Create();
    Side_Panel_Create();
}

void Dressup::Load_Pictures() {
    for (int c = 1; c <= Category_Count; ++c) {
        Load_Numbered(m_Use_Pictures[c], "DV_Side_Use_%d_%d.png", c);
        Load_Numbered(m_Icon_Pictures[c], "DV_Side_Icon_%d_%d.png", c);
        // An emitter that never joins the scene finds the sparkles' picture as a burst would.
        m_Particle_Pictures[c - 1] = Emitter::create(Numbered("DV_Particle_%d.plist", c))->texture();
    }
    TextureCache& pictures = textures();
    m_Circle = pictures.get("DV_Main_Circle.png");
    m_Selected_Circle = pictures.get("DV_Main_Selected_Circle.png");
    m_Side_Circle = pictures.get("DV_Side_Circle.png");
    m_Happy = pictures.get("DV_Happy.png");
    m_Normal = pictures.get("DV_Normal.png");
    audio().preloadEffect("PanelIn.mp3");
    audio().preloadEffect("PanelOut.mp3");
}

void Dressup::Create_Character() {
    m_Character = addChild(Layer::create());
    m_Character->setName("Character");
    m_Character->setAnchor({0.5f, 0.0f});  // she breathes on her feet
    m_Character->setPosition(26, 18);
    m_Character->run(forever(sequence(scaleTo(1.0f, 1.0f, 0.99f), scaleTo(1.0f, 1.0f))));

    struct Part {
        const char* Picture;
        const char* Name;
        Vec2 At;
        int Z;
    };
    static constexpr Part Parts[] = {
        {"DV_Shadow.png", "Shadow", {243, 188}, 0},   {"DV_EyeBack.png", "Eye_Back", {247, 737}, 0},
        {"DV_Body.png", "Body", {247, 526}, 0},       {"DV_EyeBall.png", "Eye_Ball", {247, 737}, 0},
        {"DV_Eyelash.png", "Eyelash", {247, 737}, 0}, {"DV_EyeBlink.png", "Eye_Blink", {247, 737}, 0},
        {"DV_EyeBrow.png", "Eye_Brow", {246, 780}, 0}, {"DV_Hair.png", "Hair", {240, 777}, 1},
        {"DV_Happy.png", "Mouth", {248, 669}, 0},
    };
    for (const Part& part : Parts) {
        Sprite* s = Add_Sprite(m_Character, part.Picture, part.At, Item_Scale, part.Z);
        s->setName(part.Name);
        // Name is a plain C string, so == against a literal would compare addresses; the
        // string_view makes it compare the text.
        if (part.Name == std::string_view("Eye_Blink")) {
            // The sprite shows for 0.3 s and is hidden for 2 s, so she blinks once every 2.3 s.
            s->run(forever(sequence(delay(0.3f), hide(), delay(2.0f), show())));
        } else if (part.Name == std::string_view("Eye_Brow")) {
            // Each raise goes up 6 and down 6 in half a second, a net move of zero, so the endless
            // loop never lets the brows drift. Two raises and the pause make a 3 s cycle.
            auto raise = [] { return sequence(moveBy(0.25f, {0, 6}), moveBy(0.25f, {0, -6})); };
            s->run(forever(sequence(raise(), raise(), delay(2.0f))));
        } else if (part.Name == std::string_view("Mouth")) {
            m_Mouth = s;
        }
    }
    for (int k = 1; k <= Category_Count; ++k) {
        // The z order follows the category: the dress at 0 stays under the hair at 1, while the
        // glasses at 4 lie above it. Each hidden item already holds its category's first picture
        // until Wear replaces it.
        m_Items[k] = Add_Sprite(m_Character, m_Use_Pictures[k][0], Item_Points[k], Item_Scale, k - 1);
        m_Items[k]->setName(Numbered("Item_%d", k));
        m_Items[k]->setVisible(k == 1);  // she starts in dress 1
    }
}

void Dressup::Main_Panel_Create() {
    m_Main_Panel = Add_Sprite(this, "DV_Main_Panel.png", {320, -420 - Max_Gap_HEIGHT}, Item_Scale);
    m_Main_Panel->setName("Main_Panel");
    m_Main_Panel->setVisible(false);
    for (int i = 1; i <= Category_Count; ++i) {
        Sprite* circle = Add_Sprite(m_Main_Panel, m_Circle, {118.0f + 180 * (i - 1), 110});
        circle->setName(Numbered("Main_Circle_%d", i));
        const Size size = circle->contentSize();
        Add_Sprite(circle, Numbered("DV_Icon_%d.png", i), {size.width / 2, size.height / 2})
            ->setName(Numbered("Main_Icon_%d", i));
        m_Main_Circles[i] = circle;
    }
}

void Dressup::Side_Panel_Create() {
    m_Side_Panel = Add_Sprite(this, "DV_Side_Panel.png", {1071, 541}, Item_Scale);
    m_Side_Panel->setName("Side_Panel");
    m_Side_Panel->setVisible(false);
    m_Side_Panel_In = false;
    for (int i = 1; i <= Item_Count; ++i) {
        // The buttons stand at y 118, 298, 478, 658 and 838 in the panel's space, so item 1 is the
        // lowest.
        Sprite* circle = Add_Sprite(m_Side_Panel, m_Side_Circle, {110, 118.0f + 180 * (i - 1)});
        circle->setName(Numbered("Side_Circle_%d", i));
        const Size size = circle->contentSize();
        m_Side_Icons[i] = Add_Sprite(circle, m_Icon_Pictures[1][i - 1], {size.width / 2, size.height / 2});
        m_Side_Icons[i]->setName(Numbered("Side_Icon_%d", i));
        m_Side_Circles[i] = circle;
    }
}

// ---- the panels -----------------------------------------------------------------------

void Dressup::Enter_Effect() {
    audio().playEffect("PanelIn.mp3");
    m_Main_Panel->run(sequence(show(), easeBackOut(moveBy(0.5f, {0, Panel_Run}))));
    Sprite* selected = m_Main_Circles[m_Category];
    selected->setTexture(m_Selected_Circle);
    Scale_In_out(selected, 0, -1);
    // The column is still marked as out here, so this call goes straight to the slide in.
    Side_Panel_Entry_Exit();
}

// The flag flips before the slide starts and so tells where the column is heading. The moves are
// relative and need a column at rest; for taps, Touch_Began ensures this by dropping them while a
// panel moves.
void Dressup::Side_Panel_Entry_Exit() {
    if (m_Side_Panel_In) {
        m_Side_Panel_In = false;
        audio().playEffect("PanelOut.mp3");
        // Calls itself once the column is hidden; the flag is false by then, so the second pass
        // brings it in. A category change therefore takes about 1 s, half of it each way.
        m_Side_Panel->run(sequence(easeBackIn(moveBy(0.5f, {Panel_Run, 0})), hide(),
                                   call([this] { Side_Panel_Entry_Exit(); })));
        return;
    }
    m_Side_Panel_In = true;
    audio().playEffect("PanelIn.mp3");
    m_Side_Panel->run(sequence(show(), easeBackOut(moveBy(0.5f, {-Panel_Run, 0}))));
    // Reads the new category's choice. In category 3 before any pick that is 0, so no button
    // lights up; in category 1 at the start it is 1, which lights dress 1 without a flight because
    // nothing is marked Apply.
    Selected_Item(m_Choice[m_Category]);
    for (int k = 1; k <= Item_Count; ++k) m_Side_Icons[k]->setTexture(m_Icon_Pictures[m_Category][k - 1]);
}

// ---- touches --------------------------------------------------------------------------

void Dressup::Touch_Began() {
    if (Busy(m_Side_Panel) || Busy(m_Main_Panel)) return;
    const Vec2 panel_point = convertTo(*m_Main_Panel, Touch_Point);
    const Vec2 column_point = convertTo(*m_Side_Panel, Touch_Point);
    Category_Touched(panel_point);
    Item_Touched(column_point);
}

void Dressup::Category_Touched(Vec2 panel_point) {
    for (int k = 1; k <= Category_Count; ++k) {
        Sprite* circle = m_Main_Circles[k];
        if (!circle->boundingBox().contains(panel_point) || Busy(circle)) continue;
        Tap_Sound();
        // Index 0 of the array is null and must be skipped. Stopping the old pulse can leave a
        // button at an in-between size, hence the reset to 1, and it also lets that button take
        // taps again.
        for (Sprite* other : std::span(m_Main_Circles).subspan(1)) {
            other->stopAllActions();
            other->setScale(1);
            other->setTexture(m_Circle);
        }
        circle->setTexture(m_Selected_Circle);
        m_Category = k;
        Scale_In_out(circle, 0, -1);
        Side_Panel_Entry_Exit();
        return;
    }
}

void Dressup::Item_Touched(Vec2 column_point) {
    for (int j = 1; j <= Item_Count; ++j) {
        Sprite* circle = m_Side_Circles[j];
        if (!circle->boundingBox().contains(column_point) || Busy(circle)) continue;
        Tap_Sound();
        // Choice and mark must both be set before Selected_Item, which flies the item only if it
        // is marked Apply; Move_Item then looks the picture up through m_Choice.
        m_Choice[m_Category] = j;
        m_Change[m_Category] = Change::Apply;
        Selected_Item(j);
        return;
    }
}

// ---- choosing and wearing -------------------------------------------------------------

void Dressup::Selected_Item(int k) {
    for (Sprite* circle : std::span(m_Side_Circles).subspan(1)) {
        circle->stopAllActions();
        circle->setScale(1);
        circle->setTexture(m_Side_Circle);
    }
    if (k < 1 || k > Item_Count) return;
    m_Side_Circles[k]->setTexture(m_Selected_Circle);
    Scale_In_out(m_Side_Circles[k], 0, -1);
    if (m_Change[m_Category] == Change::Apply) Move_Item();
}

void Dressup::Move_Item() {
    const int c = m_Category;
    const int k = m_Choice[c];
    // Move_Item is public and can be called when nothing is chosen; a choice of 0 would index the
    // pictures at -1.
    if (k < 1 || k > Item_Count) return;
    const TextureRef& picture = m_Use_Pictures[c][k - 1];
    // The button's position is in the panel's space, while the copy is a child of this layer, so
    // it has to be converted.
    const Vec2 from = m_Side_Panel->convertTo(*this, m_Side_Circles[k]->position());
    Sprite* copy = Add_Sprite(this, picture, from, c == 1 ? 0.15f : 0.5f, 1);
    copy->setName("Flying_Item");
    // The worn item's place in the girl's coordinates, taken as a place in this layer.
    const Vec2 to = m_Items[c]->position();
    // Category and picture are captured because another category can be tapped during the 0.25 s
    // flight; the copy must still land on its own item. Wear runs before the copy removes itself,
    // so the worn item is already showing when the copy goes.
    copy->run(sequence(spawn(moveTo(0.25f, to), scaleTo(0.25f, Item_Scale)),
                       call([this, c, picture] { Wear(c, picture); }), removeSelf()));
}

// Items 2 to 5 start hidden, so the first landing has to show them. A null picture keeps the old
// one. Clearing the mark is what stops a return to this category from flying the item again.
void Dressup::Wear(int c, const TextureRef& picture) {
    Sprite* item = m_Items[c];
    item->setVisible(true);
    if (picture) item->setTexture(picture);
    Tool_Done_Particle({item->positionX() + 20, item->positionY()});
    m_Change[c] = Change::Not_Apply;
}

void Dressup::Tool_Done_Particle(Vec2 p) {
    // The cooldown guards only the smile and the voice: a landing 3 s after a praised one still
    // gets its sparkles.
    if (Take_Cooldown(m_Background, Praise_Throttle)) {
        Smile();
        Appriciation();
    }
    const std::string file = Numbered("DV_Particle_%d.plist", m_Category);
    if (m_Category == 5) {
        Particle_Use(this, file, 0, Glasses_Sparkles[0], 2, 1)->setAutoRemove(true);
        Particle_Use(this, file, 0, Glasses_Sparkles[1], 2, 3)->setAutoRemove(true);
    } else {
        Particle_Use(this, file, 0, p, 2, 1)->setAutoRemove(true);
    }
}

void Dressup::Smile() {
    auto picture = [this](const TextureRef& t) { return call([this, t] { if (t) m_Mouth->setTexture(t); }); };
    // Three rounds of 0.24 s take 0.72 s, far less than the praise throttle, so one smile is over
    // before the next can start. Happy comes last, which leaves the mouth as it was built.
    m_Mouth->run(repeat(sequence(picture(m_Normal), delay(0.12f), picture(m_Happy), delay(0.12f)), 3));
}

}  // namespace game
