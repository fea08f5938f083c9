// What each bridge operation asks of the host, through the test host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "host/bridge_class.h"
#include "tests/support/game_fixture.h"

namespace {

using game::BridgeClass;

class Bridge : public qbtest::GameFixture {};

TEST_F(Bridge, TopBannerDependsOnWhereTheChildIs) {
    struct Case {
        int level;
        std::vector<std::string> calls;
    };
    // The tested levels 0 and -1 hide the top banner, while 5 and 101 show it. In both outcomes
    // the rectangle banner is hidden first, and the comparison checks that order too.
    const Case cases[] = {{0, {"rectangleBannerHide", "hideBanner"}},
                          {-1, {"rectangleBannerHide", "hideBanner"}},
                          {5, {"rectangleBannerHide", "bannerAdTop"}},
                          {101, {"rectangleBannerHide", "bannerAdTop"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Drops the calls of the previous case, since the whole list is compared.
        host.Clear();
        game::Selected_Level = c.level;
        BridgeClass::Show_Top_Banner_Ad();
        EXPECT_EQ(host.Methods(), c.calls);
    }
}

TEST_F(Bridge, BoxAdShowsTheBoxHidesTheBannerAndTheIconAd) {
    BridgeClass::Show_Box_Ad();
    EXPECT_EQ(host.Methods(), (std::vector<std::string>{"showRectangleBanner", "hideBanner", "showIconAd"}));
    EXPECT_EQ(host.Calls()[0].Args, (std::vector<game::Host_Arg>{1}));
    EXPECT_EQ(host.Calls()[2].Args, (std::vector<game::Host_Arg>{0, 0, 0, 0}));
    // JNI notation for four ints in and nothing back, which must agree with the four zeros passed.
    EXPECT_EQ(host.Calls()[2].Signature, "(IIII)V");
}

TEST_F(Bridge, ConsentAndLoadedAdAreTrueOnlyForExactlyYes) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"YES", true}, {"yes", false}, {"YES ", false}, {"", false}, {"NO", false}}) {
        SCOPED_TRACE(text);
        // Both queries get the same text, so one table covers both. The match is on the whole
        // string and its case: "yes", or "YES " with a trailing space, counts as no.
        host.Reply("CheckConsent", text);
        host.Reply("isLoadinterstitialAd", text);
        EXPECT_EQ(BridgeClass::Get_Consent(), expected);
        EXPECT_EQ(BridgeClass::Is_Interstitial_Loaded(), expected);
    }
    host.No_Reply("CheckConsent");
    EXPECT_FALSE(BridgeClass::Get_Consent()) << "a host without the method";
}

TEST_F(Bridge, EveryCallIsTracedWithItsArgumentsAndResult) {
    host.Reply("Show_Level_call", "3,1,2");
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "3,1,2");
    BridgeClass::Screen_Name("ABCD_Popit");
    const auto lines = traced("host");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].fields["method"], "Show_Level_call");
    EXPECT_EQ(lines[0].fields["args"], nlohmann::json::array({0}));
    EXPECT_EQ(lines[0].fields["result"], "3,1,2");
    EXPECT_EQ(lines[1].fields["class"], game::AppActivityClassName);
    // A call that returns nothing is traced with a null result, which is distinct from an empty
    // string.
    EXPECT_TRUE(lines[1].fields["result"].is_null());
}

// The three entry points reach the registered listener, each its own operation, and nothing
// once the registration is cleared (as the overlay clears it whenever it hides its ads).
TEST_F(Bridge, RewardEntryPointsReachTheListenerOnlyWhileOneIsRegistered) {
    struct Recorder : game::Reward_Listener {
        std::vector<std::string> heard;
        void Reward_Loaded() override { heard.push_back("loaded"); }
        void Reward_Failed() override { heard.push_back("failed"); }
        void Reward_Earned() override { heard.push_back("earned"); }
    } recorder;
    game::Set_Reward_Listener(&recorder);
    // Fired in an order other than that of the declarations, so an entry point wired to the wrong
    // method would show up in the list.
    game::On_Reward_Earned();
    game::On_Reward_Loaded();
    game::On_Reward_Failed();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"earned", "loaded", "failed"}));

    // recorder is a local object registered by its address, so the registration must also end
    // before the test returns.
    game::Set_Reward_Listener(nullptr);
    game::On_Reward_Loaded();
    game::On_Reward_Failed();
    game::On_Reward_Earned();
    EXPECT_EQ(recorder.heard.size(), 3u);
    EXPECT_TRUE(host.Calls().empty()) << "the entry points call nothing back";
}

}  // namespace
