// Playing the kitchen scenes in tests: each step of the three scenes as a child does it, with
// time for the step's animations and the next tool's slide to end. The drags go straight to
// their drop point (one move), so a test knows which move hits.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "activities/kitchen/cooking1_view.h"
#include "activities/kitchen/cooking2_view.h"
#include "activities/kitchen/cooking3_view.h"
#include "app/globals.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace qbtest {

class Kitchen_Fixture : public ActivityFixture {
protected:
    // Finger points that put the held tool's box centre in the middle of the bowl's region.
    static constexpr eng::Vec2 Egg_Drop{200, 460};
    static constexpr eng::Vec2 Plate_Drop{232, 324};
    static constexpr eng::Vec2 Milk_Drop{232, 417};
    static constexpr eng::Vec2 Spoon_Drop{279, 475};
    static constexpr float Cutter_Lift = 108;  // the cutter's box centre over the finger

    eng::Sprite* Held() { return Find("Held_Tool"); }
    /// The held tool's box centre less the finger: where a drop test looks.
    eng::Vec2 Held_Offset() { return Held()->boundingBox().centre() - Held()->position(); }

    /// Down on `from`, one move to `to`, up there.
    void Drop(eng::Vec2 from, eng::Vec2 to) {
        down(from);
        move(to);
        up(to);
    }
    std::string Name(const char* stem, int k) { return stem + std::to_string(k); }

    // ---- Cooking1_View ------------------------------------------------------------------
    game::Cooking1_View* c1 = nullptr;

    void Open_Cooking1() {
        game::Selected_Level = 12;  // as the level select leaves it
        c1 = Open<game::Cooking1_View>();
        advance(3.0);  // the bowl, then the egg tray slide in
    }
    void Add_Egg(int k) {
        Drop(At(Find(Name("Egg_", k))), Egg_Drop);
        advance(k == 1 ? 2.0 : 4.2);  // the egg cracks; after the second the butter comes
    }
    void Add_Plate_Item() {
        Drop(At(Find("Side_Plate")), Plate_Drop);
        advance(5.2);  // the pour, then the next item slides in
    }
    void Pour_Milk() {
        Drop(At(Find("Milk_Jug")), Milk_Drop);
        advance(5.6);
    }
    void Drop_Spoon() {
        Drop(At(Find("Spoon")), Spoon_Drop);
        advance(1.2);  // the bar comes in
    }
    /// Back and forth in the bowl for `seconds`, a move a frame.
    void Stir(double seconds) {
        down({180, 470});
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) move(i % 2 ? eng::Vec2{180, 470} : eng::Vec2{420, 470});
        up({180, 470});
    }
    void Roll(double seconds) {
        const eng::Vec2 roller = At(Find("Roller"));
        down(roller);
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) move({roller.x, i % 2 ? 400.0f : 650.0f});
        up({roller.x, 650});
    }
    /// Cutter onto donut k, then the tap that sends the donut to the plate.
    void Cut(int k) {
        const eng::Vec2 donut = At(Find(Name("Cut_Donut_", k)));
        Drop(At(Find("Cutter")), donut - eng::Vec2(0, Cutter_Lift));
        advance(0.7);
        tap(At(Held()) + eng::Vec2(0, 100));
        advance(4.5);  // the cutter shakes off, the donut hops, the cutter comes again
    }
    void Play_To_Stirring() {
        Open_Cooking1();
        Add_Egg(1);
        Add_Egg(2);
        for (int i = 0; i < 4; ++i) Add_Plate_Item();
        Pour_Milk();
        Drop_Spoon();
    }
    void Play_To_Cutting() {
        Play_To_Stirring();
        Stir(5.0);
        advance(6.0);  // the spoon and the bowl go, the dough and the roller come
        Roll(9.0);
        advance(2.5);  // the roller goes, the cutter and the serving plate come
    }
    /// The whole first scene, and its fade into the second.
    void Play_Cooking1() {
        Play_To_Cutting();
        for (int k = 1; k <= 4; ++k) Cut(k);
        advance(4.0);  // everything slides out; 3 s later the fade
    }

    // ---- Cooking2_View ------------------------------------------------------------------
    static constexpr eng::Vec2 Donut_Drop{315, 520};  // the held donut's square over the pan
    static constexpr eng::Vec2 Cube_Drop{289, 300};   // the held cube over the melter bowl
    static constexpr eng::Vec2 Plate_Point{300, 500};  // the loaded tongs' tip over the plate
    game::Cooking2_View* c2 = nullptr;

    void Open_Cooking2() {
        game::Selected_Level = 12;
        c2 = Open<game::Cooking2_View>();
        advance(1.6);  // the serving plate slides in
    }
    /// Where the finger holds the tongs so that their tip is on pan donut k.
    eng::Vec2 Catch_Point(int k) { return At(Find(Name("Pan_Donut_", k))) + eng::Vec2(100, 360); }
    eng::Vec2 Tongs_Middle() { return At(Find("Tongs")) - eng::Vec2(75, 150); }
    void Donuts_Into_Oil() {
        for (int k = 1; k <= 4; ++k) {
            Drop(At(Find(Name("Plate_Donut_", k))), Donut_Drop);
            advance(1.1);
        }
    }
    void Fry() {
        advance(1.0);
        tap(At(Find("Stove_Knob")));
        advance(5.6);
        tap(At(Find("Stove_Knob")));
        advance(2.2);  // the plate and the tongs come
    }
    void Tongs_To_Plate() {
        down(Tongs_Middle());
        for (int k = 1; k <= 4; ++k) {
            move(Catch_Point(k));
            move(Plate_Point);
            advance(0.3);  // input rests for 0.2 s after each donut
        }
        up(Plate_Point);
        advance(9.6);  // the stove goes, the melter opens, the cube panel comes
    }
    void Choose_Cube(int k) {
        if (k > 3) {
            Tap_On(Find("Next_Arrow"));
            advance(1.0);
        }
        Drop(At(Find(Name("Cube_", k))), Cube_Drop);
        advance(4.2);
    }
    void Melt() {
        Tap_On(Find("Wall_Switch"));
        advance(0.5);
        Tap_On(Find("Melter_Button"));
        advance(4.2);
        Tap_On(Find("Melter_Button"));
        advance(0.5);
        Tap_On(Find("Wall_Switch"));
    }
    void Play_Cooking2(int cube) {
        Donuts_Into_Oil();
        Fry();
        Tongs_To_Plate();
        Choose_Cube(cube);
        Melt();
        advance(2.2);  // 1 s later the fade, 1 s long
    }

    // ---- Cooking3_View ------------------------------------------------------------------
    // Finger points that put the held brush's lower-left corner over the donut.
    static constexpr eng::Vec2 Brush_A{345, 485};
    static constexpr eng::Vec2 Brush_B{350, 490};
    game::Cooking3_View* c3 = nullptr;

    void Open_Cooking3() {
        game::Selected_Level = 12;
        c3 = Open<game::Cooking3_View>();
        advance(2.7);  // the plate, then the brush and the chocolate slide in
    }
    /// Picks the brush up and makes `strokes` moves over the donut, then lets go (or not).
    void Brush_Strokes(int strokes, bool lift = true) {
        down(At(Find("Brush")));
        for (int i = 0; i < strokes; ++i) move(i % 2 ? Brush_B : Brush_A);
        if (lift) up(Brush_A);
    }
    void Glaze() {
        Brush_Strokes(51);
        advance(3.0);  // the brush goes, the creams come
    }
    void Pick_Item(int k) {
        Tap_On(Find(Name("Item_", k)));
        advance(0.7);
    }
    void Press_Done_Button() {
        Tap_On(Find("Done_Button"));
        advance(2.3);  // the panel closes, and opens again with the toppings
    }
    void Play_Cooking3() {
        Glaze();
        Pick_Item(2);
        Press_Done_Button();
        Pick_Item(3);
        Press_Done_Button();
        advance(2.0);  // the burst; 2 s later the overlay's done control
    }
};

}  // namespace qbtest
