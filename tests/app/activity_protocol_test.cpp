// What every activity does the same way, checked over every activity the catalogue registers
// (a new one is covered by its registration line): the screen name it reports, the overlay
// layout it asks for, its overlay and hand handles pointing into its scene (and nowhere once the
// scene is gone), the fit, the route that opens it, the done control at Btn_Show_Time and not
// before, and touches under an open popup that change nothing at all.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/activity_layer.h"
#include "app/catalogue.h"
#include "app/fit.h"
#include "app/globals.h"
#include "app/router.h"
#include "common/hand_indication.h"
#include "engine/core/random.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/label.h"
#include "overlay/setting_panel.h"
#include "screens/front_screens.h"
#include "tests/support/activity_fixture.h"

namespace game {
// Test names and messages say which activity.
void PrintTo(const Registered_Activity& a, std::ostream* out) { *out << Row_Of(a.Id).Class_Name; }
}  // namespace game

namespace {

using namespace eng;
using game::Activity_Id;
using game::Activity_Row;
using game::Registered_Activity;

std::vector<Registered_Activity> Registered() {
    game::Register_Activities();
    const auto all = game::Registered_Activities();
    return {all.begin(), all.end()};
}

/// Everything a touch could change in a scene, as text: each node's class, name, picture, text,
/// tag, place, scale, turn, opacity and visibility, depth first.
void Describe(const Node& n, std::ostringstream& out, int depth) {
    auto r = [](float v) { return std::round(v * 100) / 100; };
    out << std::string(static_cast<std::size_t>(depth), ' ') << n.className() << " '" << n.name() << "' "
        << n.pictureName() << " tag " << n.tag() << " at " << r(n.positionX()) << "," << r(n.positionY())
        << " scale " << r(n.scaleX()) << "," << r(n.scaleY()) << " turn " << r(n.rotation()) << " opacity "
        << n.opacity() << (n.isVisible() ? "" : " hidden");
    if (const auto* l = dynamic_cast<const Label*>(&n)) out << " text '" << l->string() << "'";
    out << "\n";
    for (std::size_t i = 0; i < n.childCount(); ++i) Describe(*n.childAt(i), out, depth + 1);
}

class Protocol : public qbtest::ActivityFixture, public ::testing::WithParamInterface<Registered_Activity> {
protected:
    const Activity_Row& Row() const { return game::Row_Of(GetParam().Id); }

    game::Activity_Layer* Build() {
        run(GetParam().Make());
        return qbtest::Expect_Node<game::Activity_Layer>(root(), Row().Class_Name);
    }

    std::vector<std::string> Screen_Names() const {
        std::vector<std::string> names;
        for (const auto& call : host.Calls())
            if (call.Method == "Screen_View_Name") names.push_back(std::get<std::string>(call.Args.at(0)));
        return names;
    }

    /// Where a touch finds each of the scene's nodes (their boxes' centres) and a coarse grid over
    /// the design area, leaving out the exit popup's two buttons.
    std::vector<Vec2> Touch_Points() {
        std::vector<Rect> spared;
        for (const char* item : {"Yes_Item", "No_Item"}) {
            const Node* n = Find<Node>(item);
            const Rect box = n->worldBoundingBox();
            const Vec2 low = root()->toLocal({box.minX(), box.minY()});
            const Vec2 high = root()->toLocal({box.maxX(), box.maxY()});
            spared.push_back({low.x - 20, low.y - 20, high.x - low.x + 40, high.y - low.y + 40});
        }
        std::set<std::pair<int, int>> seen;
        std::vector<Vec2> points;
        auto offer = [&](Vec2 p) {
            if (p.x < 0 || p.x > 640 || p.y < 0 || p.y > 1136) return;
            for (const Rect& r : spared)
                if (r.contains(p)) return;
            if (seen.insert({static_cast<int>(p.x / 8), static_cast<int>(p.y / 8)}).second) points.push_back(p);
        };
        std::vector<const Node*> stack{root()};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < n->childCount(); ++i) stack.push_back(n->childAt(i));
            const Rect box = n->boundingBox();
            if (n == root() || !n->parent() || box.size.width <= 0 || box.size.height <= 0) continue;
            offer(root()->toLocal(n->parent()->toWorld(box.centre())));
        }
        for (float y = 40; y < 1136; y += 64)
            for (float x = 40; x < 640; x += 64) offer({x, y});
        return points;
    }

    struct Outcome {
        std::string Tree;
        std::vector<std::string> Sounds;
        std::vector<std::string> Host_Calls;
        std::size_t Points = 0;
    };

    /// The activity from a fresh start with the exit popup open, touched all over (or left
    /// alone for as many frames): what the scene looks like afterwards and what it played.
    Outcome Under_The_Popup(bool touch) {
        seedRandom(4242);  // first: the stage numbers (which drawing, which set) are drawn here too
        game::Reset_Globals();
        events().setEnabled(true);
        Build();
        advance(0.3);
        // An activity that opens with input off (DotConnect: its first second) gets it back first.
        for (int f = 0; f < 600 && !events().isEnabled(); ++f) frames(1);
        back();
        advance(0.7);
        EXPECT_TRUE(game::PopupOpen);
        audio().clear();
        host.Clear();

        Outcome out;
        const std::vector<Vec2> points = Touch_Points();
        out.Points = points.size();
        for (const Vec2 p : points) {
            if (touch) tap(p);
            else frames(2);
        }
        const std::pair<Vec2, Vec2> strokes[] = {{{40, 100}, {600, 1000}}, {{20, 585}, {620, 585}}};
        for (const auto& [a, b] : strokes) {
            if (touch) drag(a, b, 0.3);
            else frames(20);
        }
        std::ostringstream tree;
        Describe(*scene(), tree, 0);
        out.Tree = tree.str();
        for (const auto& e : audio().effects()) out.Sounds.push_back(e.file);
        out.Host_Calls = host.Methods();
        return out;
    }
};

TEST_P(Protocol, BuildsItsFrameFromItsRow) {
    game::Apply_Fit({1536, 2048});  // 3:4: the design area is narrowed to fit
    game::Activity_Layer* layer = Build();
    const Activity_Row& row = Row();
    EXPECT_EQ(layer->className(), row.Class_Name);

    if (row.Screen_Name) {
        EXPECT_EQ(Screen_Names(), std::vector<std::string>{row.Screen_Name});
    } else {
        EXPECT_TRUE(Screen_Names().empty()) << "this activity reports no screen name";
    }
    EXPECT_EQ(game::Direction, row.Direction);

    // The hand, then the overlay drawn above it, both children of the layer at the row's z.
    game::Setting_Panel* overlay = game::Overlay_Of(row.Id).get();
    game::Hand_Indication* hand = game::Hand_Of(row.Id).get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(overlay->parent(), layer);
    EXPECT_EQ(hand->parent(), layer);
    EXPECT_EQ(overlay->z(), row.Layer_Z);
    EXPECT_EQ(hand->z(), row.Layer_Z);
    std::size_t hand_at = 0, overlay_at = 0;
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
        if (layer->childAt(i) == hand) hand_at = i;
        if (layer->childAt(i) == overlay) overlay_at = i;
    }
    EXPECT_LT(hand_at, overlay_at);
    EXPECT_EQ(Find<Node>(overlay, "Done_Btn"), Done_Btn()) << "the scene's one done control is its overlay's";
    EXPECT_EQ(Find<Node>(hand, "Hint_Hand"), Find<Node>("Hint_Hand"));

    // The layer takes the fit scales, its overlay their inverse (the overlay fits its controls).
    EXPECT_FLOAT_EQ(layer->scaleX(), game::Max_ScaleX);
    EXPECT_FLOAT_EQ(layer->scaleY(), game::Max_ScaleY);
    EXPECT_FLOAT_EQ(overlay->scaleX(), 1.0f / game::Max_ScaleX);
    EXPECT_FLOAT_EQ(overlay->scaleY(), 1.0f / game::Max_ScaleY);

    // Gone with the scene: the handles turn null.
    run(Scene::create());
    frames(1);
    EXPECT_EQ(game::Overlay_Of(row.Id).get(), nullptr);
    EXPECT_EQ(game::Hand_Of(row.Id).get(), nullptr);
}

// 1..20 through the router, 101 and 102 through the level select's phone buttons; a class
// with number 0 is built only by another scene, so no number routes to it. The desktop
// program's --open finds every class by its number, and one that no scene opens by its review
// number.
TEST_P(Protocol, ItsNumberOpensIt) {
    const Activity_Row& row = Row();
    if (row.Number == 0) {
        for (int n = 0; n <= 20; ++n) EXPECT_NE(game::Routed_Scene(n), GetParam().Make) << n;
        for (const game::Review_Number& review : game::Review_Numbers)
            if (review.Id == row.Id) {
                EXPECT_EQ(game::Opened_Scene(review.Number), GetParam().Make);
            }
        return;
    }
    EXPECT_EQ(game::Opened_Scene(row.Number), GetParam().Make);
    if (row.Number == 101 || row.Number == 102) {
        run(game::Make_Level_Screen());
        advance(2.2);  // the level select takes touches from 2.01 s on
        tap(At(Find<Node>(row.Number == 101 ? "Call_Btn" : "Message_Btn")));
        advance(1.0);
    } else {
        run(Scene::create());
        game::Selected_Level = row.Number;
        game::Common_Replace_Level();
        advance(1.2);
    }
    EXPECT_EQ(root()->className(), row.Class_Name);
    EXPECT_EQ(game::Selected_Level, row.Number);
}

TEST_P(Protocol, TheDoneControlComesAtBtnShowTimeAndLeadsToTheLevelSelect) {
    Build();
    const double show = game::Btn_Show_Time;
    advance(show - 0.3);
    EXPECT_EQ(Done_Btn()->opacity(), 0) << "not before Btn_Show_Time";
    advance(0.5);
    if (!Row().Schedules_Next_Btn) {
        EXPECT_EQ(Done_Btn()->opacity(), 0) << "this activity shows its done control itself";
        return;
    }
    ASSERT_EQ(Done_Btn()->opacity(), 255);
    clearTrace();
    tap(Done_Point());
    advance(1.5);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "LevelScreen");
    EXPECT_EQ(game::Overlay_Of(Row().Id).get(), nullptr) << "the overlay went with its scene";
}

TEST_P(Protocol, TouchesUnderAnOpenPopupChangeNothing) {
    const Outcome still = Under_The_Popup(false);
    const Outcome touched = Under_The_Popup(true);
    ASSERT_EQ(touched.Points, still.Points);
    EXPECT_GT(touched.Points, 100u);
    EXPECT_EQ(touched.Sounds, still.Sounds);
    EXPECT_EQ(touched.Host_Calls, still.Host_Calls);
    // The first node that differs, rather than two whole trees.
    std::istringstream a(touched.Tree), b(still.Tree);
    std::string line_a, line_b;
    for (int line = 1; std::getline(b, line_b); ++line) {
        std::getline(a, line_a);
        if (line_a != line_b) {
            ADD_FAILURE() << "node " << line << " after touches:\n" << line_a << "\nuntouched:\n" << line_b;
            break;
        }
    }
    EXPECT_EQ(touched.Tree.size(), still.Tree.size());
}

INSTANTIATE_TEST_SUITE_P(Every_Activity, Protocol, ::testing::ValuesIn(Registered()),
                         [](const ::testing::TestParamInfo<Registered_Activity>& info) {
                             return std::string(game::Row_Of(info.param.Id).Class_Name);
                         });

// The table itself, built activities or not: each routed number opens exactly one class, and the
// design's names are the table's handles.
TEST(Activity_Table, EachNumberOpensOneClassAndTheDesignsNamesAreItsHandles) {
    const auto rows = game::Activity_Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(game::Activity_Count));
    std::set<int> routed;
    for (const Activity_Row& row : rows) {
        SCOPED_TRACE(row.Class_Name);
        if (row.Number >= 1 && row.Number <= 20) {
            EXPECT_TRUE(routed.insert(row.Number).second) << "routed twice";
        }
        EXPECT_TRUE(row.Direction == 1 || row.Direction == 3);
    }
    EXPECT_EQ(routed.size(), 20u) << "every number 1..20 opens one class";
    EXPECT_EQ(&game::TPV_STN, &game::Overlay_Of(Activity_Id::ToysPopit_View)) << "the design's name, the same handle";
    EXPECT_EQ(&game::C1V_Hand, &game::Hand_Of(Activity_Id::Cooking1_View));
}

}  // namespace
