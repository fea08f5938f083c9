// The bridge through the JNI host, against the Java classes that play the phone shell.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "app/globals.h"
#include "host/bridge_class.h"
#include "tests/host/jni/jni_fixture.h"

namespace {

using game::BridgeClass;
using qbtest::Set_Reply;
using qbtest::Take_Calls;
using Calls = std::vector<std::string>;

// Calls enter through BridgeClass or straight through host->Call_Static, and the Java test host
// writes down what reached it as text such as "vibrate(35)". Take_Calls hands that record over and
// empties it, so a loop compares only the calls of its own round. Set_Reply and Set_Throwing fix
// what the Java side will do and therefore come before the call they are meant for. The globals
// Selected_Level and AppActivityClassName steer the bridge as well, and the cases set them where
// the outcome depends on them.
class Jni_Bridge : public qbtest::Jni_Fixture {};

TEST_F(Jni_Bridge, HostActivityMethodsGetTheirArgumentsInOrder) {
    BridgeClass::Screen_Name("LevelScreen");
    BridgeClass::Vibrate(35);
    BridgeClass::Show_Level_No(0);
    BridgeClass::Show_Level_No(1);
    BridgeClass::Get_Consent();
    BridgeClass::AppOpenMethod();
    BridgeClass::Firebase_Event("Below60");
    // Comparing the whole list checks order and arguments and also that no extra call went out.
    // Both Show_Level_No calls land in one Java method, which receives the number unchanged.
    EXPECT_EQ(Take_Calls(), (Calls{"Screen_View_Name(LevelScreen)", "vibrate(35)", "Show_Level_call(0)",
                                   "Show_Level_call(1)", "CheckConsent()", "AppOpenMethod()",
                                   "firebaseEvent(Below60)"}));
}

TEST_F(Jni_Bridge, AdCallsReachTheAdBridgeInOrder) {
    struct Case {
        const char* what;
        int level;
        std::function<void()> call;
        Calls calls;
    };
    // Only the top banner rows vary the level: 0 and -1 end in hideBanner(), 5 and 101 in
    // bannerAdTop(), and the rectangle is hidden first in all four.
    const Case cases[] = {
        {"full-screen ad", 1, BridgeClass::Show_Admob_FullAd, {"interstitialAd()"}},
        {"hide banner", 1, BridgeClass::Hide_Banner_Ad, {"hideBanner()"}},
        {"top banner, level select", 0, BridgeClass::Show_Top_Banner_Ad, {"rectangleBannerHide()", "hideBanner()"}},
        {"top banner, main screen", -1, BridgeClass::Show_Top_Banner_Ad, {"rectangleBannerHide()", "hideBanner()"}},
        {"top banner, activity", 5, BridgeClass::Show_Top_Banner_Ad, {"rectangleBannerHide()", "bannerAdTop()"}},
        {"top banner, phone", 101, BridgeClass::Show_Top_Banner_Ad, {"rectangleBannerHide()", "bannerAdTop()"}},
        {"box ad", 1, BridgeClass::Show_Box_Ad, {"showRectangleBanner(1)", "hideBanner()", "showIconAd(0,0,0,0)"}},
        {"hide box", 1, BridgeClass::Hide_Box_Ad, {"rectangleBannerHide()"}},
        {"hide banner and box", 1, BridgeClass::Hide_Banner_Box_Ad, {"rectangleBannerHide()", "hideBanner()"}},
        {"hide icon ad", 1, BridgeClass::Hide_Icon_Ad, {"showIconAd(0,0,0,0)"}},
        {"interstitial loaded?", 1, [] { BridgeClass::Is_Interstitial_Loaded(); }, {"isLoadinterstitialAd()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Selected_Level = c.level;
        c.call();
        EXPECT_EQ(Take_Calls(), c.calls);
    }
}

TEST_F(Jni_Bridge, QueriesReturnTheHostsTexts) {
    // The two replies belong to one Java method: argument 0 is answered with the "setOrder" text
    // and argument 1 with the "setAdInterval" text.
    Set_Reply("setOrder", u"3,1,2");
    Set_Reply("setAdInterval", u"60");
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "3,1,2");
    EXPECT_EQ(BridgeClass::Show_Level_No(1), "60");

    struct Case {
        std::optional<std::u16string> text;
        bool yes;
    };
    // Only the exact text "YES" means true. Lower case, a trailing space, an empty text and a null
    // all read as false.
    const Case cases[] = {{u"YES", true}, {u"yes", false}, {u"YES ", false}, {u"", false}, {u"NO", false},
                          {std::nullopt, false}};
    for (const Case& c : cases) {
        // Narrowing UTF-16 units to char loses nothing here because the texts are plain ASCII.
        SCOPED_TRACE(c.text ? std::string(c.text->begin(), c.text->end()) : "null");
        Set_Reply("setConsent", c.text);
        // The two queries have separate replies, so both are set to let one row check both.
        Set_Reply("setInterstitialLoaded", c.text);
        EXPECT_EQ(BridgeClass::Get_Consent(), c.yes);
        EXPECT_EQ(BridgeClass::Is_Interstitial_Loaded(), c.yes);
    }
}

TEST_F(Jni_Bridge, ANullTextIsNoText) {
    // The test host answers null until a reply is set.
    EXPECT_EQ(host->Call_Static(game::AppActivityClassName, "Show_Level_call", "(I)Ljava/lang/String;", {0}),
              std::nullopt);
    // Call_Static keeps null (nullopt) apart from an empty text, but Show_Level_No turns null into
    // "", so its callers cannot tell the two apart.
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
    Set_Reply("setOrder", u"");
    EXPECT_EQ(host->Call_Static(game::AppActivityClassName, "Show_Level_call", "(I)Ljava/lang/String;", {0}),
              std::optional<std::string>(""));
    // Two direct requests and one through the bridge make 3; a null answer is not asked for again.
    EXPECT_EQ(Take_Calls().size(), 3u) << "each request reaches the host once";
}

TEST_F(Jni_Bridge, MissingClassesAndMethodsAreNoOps) {
    struct Case {
        std::string class_path, method, signature;
        std::vector<game::Host_Arg> args;
        const char* logged;
    };
    // JNI class paths use slashes, so the dotted name finds nothing. Methods are looked up by name
    // and signature together: vibrate exists as "(I)V" but not with a text parameter, and
    // CheckConsent, which returns a text, is not found as "()V".
    const Case cases[] = {
        {"com/quillabee/app/NoSuchHost", "vibrate", "(I)V", {30}, "no class com/quillabee/app/NoSuchHost"},
        {"com.quillabee.app.TestHost", "vibrate", "(I)V", {30}, "no class com.quillabee.app.TestHost"},
        {"com/quillabee/app/TestHost", "noSuchMethod", "()V", {}, "no method noSuchMethod()V"},
        {"com/quillabee/app/TestHost", "vibrate", "(Ljava/lang/String;)V", {"30"}, "no method vibrate"},
        {"com/quillabee/app/TestHost", "CheckConsent", "()V", {}, "no method CheckConsent()V"},
        {"com/quillabee/app/TestHost", "record", "(Ljava/lang/String;)V", {"x"}, "no method record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.class_path + " " + c.method + c.signature);
        // The second round must fail in the same way without adding a log line, which the count of
        // 1 below checks.
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_EQ(host->Call_Static(c.class_path, c.method, c.signature, c.args), std::nullopt);
        EXPECT_EQ(Host_Lines(c.logged), 1) << "logged once";
        EXPECT_TRUE(Take_Calls().empty());
        // A failed JNI class or method lookup leaves a Java exception pending, and most JNI calls
        // are forbidden until it is cleared.
        EXPECT_FALSE(qbtest::Test_Env()->ExceptionCheck());
    }

    game::AppActivityClassName = "com/quillabee/app/NoSuchHost";
    // With "YES" waiting as the reply, a false from Get_Consent can only come from the missing
    // class.
    Set_Reply("setConsent", u"YES");
    BridgeClass::Screen_Name("LevelScreen");
    EXPECT_FALSE(BridgeClass::Get_Consent());
    EXPECT_EQ(BridgeClass::Show_Level_No(0), "");

    // The path is global and is read again for later calls, so putting it back is enough to reach
    // the test host.
    game::AppActivityClassName = "com/quillabee/app/TestHost";
    EXPECT_TRUE(BridgeClass::Get_Consent()) << "the host still works afterwards";
    // One entry only: the three calls made under the missing class left nothing in the record.
    EXPECT_EQ(Take_Calls(), (Calls{"CheckConsent()"}));
}

TEST_F(Jni_Bridge, AThrowingMethodLeavesNoPendingException) {
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Screen_View_Name", [] { BridgeClass::Screen_Name("LevelScreen"); }},
        {"CheckConsent", [] { EXPECT_FALSE(BridgeClass::Get_Consent()); }},
        {"Show_Level_call", [] { EXPECT_EQ(BridgeClass::Show_Level_No(0), ""); }},
        {"isLoadinterstitialAd", [] { EXPECT_FALSE(BridgeClass::Is_Interstitial_Loaded()); }},
        {"showIconAd", BridgeClass::Hide_Icon_Ad},
    };
    // These replies would give true and "1,2", so the false and "" expected in the table show that
    // the exception decided the result.
    Set_Reply("setConsent", u"YES");
    Set_Reply("setOrder", u"1,2");
    Set_Reply("setInterstitialLoaded", u"YES");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        qbtest::Set_Throwing(c.method);
        // The log is emptied so that the single line expected below belongs to this method.
        log.clear();
        c.call();
        EXPECT_FALSE(qbtest::Test_Env()->ExceptionCheck());
        // An assert, not an expect, because log[0] is read next.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0],
                  std::string("HOST: ") + c.method + " threw java.lang.RuntimeException: thrown by " + c.method);
        // vibrate is not in the table, so it does not throw here and can show that the bridge
        // still works after the exception.
        BridgeClass::Vibrate(20);
        const Calls calls = Take_Calls();
        ASSERT_EQ(calls.size(), 2u) << "the method was called, then the next call went through";
        // rfind from position 0 is a prefix test; the recorded text also carries arguments, as in
        // "showIconAd(0,0,0,0)".
        EXPECT_EQ(calls[0].rfind(c.method, 0), 0u);
        EXPECT_EQ(calls[1], "vibrate(20)");
    }
}

TEST_F(Jni_Bridge, OnlyIntAndTextArgumentsAndVoidOrTextResultsAreCalled) {
    struct Case {
        const char* signature;
        std::vector<game::Host_Arg> args;
    };
    // Three kinds of refusal are mixed here: types outside int and text (long, boolean, array, an
    // int result), arguments that differ from the signature in kind or number, and malformed
    // signatures (no bracket, no result, a class name without its semicolon, a trailing
    // character). JNI does not check arguments against the signature itself, so a mismatch has to
    // be stopped before the call.
    const Case cases[] = {
        {"(J)V", {}},  {"(I)I", {1}},    {"()Z", {}},       {"(I)V", {"text"}}, {"(I)V", {}},
        {"(I)V", {1, 2}}, {"(Ljava/lang/String;)V", {1}}, {"(Ljava/lang/Str)V", {"a"}}, {"I)V", {1}},
        {"(I", {1}},   {"(I)", {1}},     {"(I)VV", {1}},    {"([I)V", {}},      {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        // The test host's vibrate is "(I)V": a call that slipped through would be recorded.
        EXPECT_EQ(host->Call_Static(game::AppActivityClassName, "vibrate", c.signature, c.args), std::nullopt);
        EXPECT_TRUE(Take_Calls().empty());
        // At least 1 rather than exactly 1: the log is kept between rows and "(I)V" occurs in
        // three of them.
        EXPECT_GE(Host_Lines(std::string("vibrate") + c.signature + " not called"), 1);
    }
}

TEST_F(Jni_Bridge, TextsSurviveBothWays) {
    struct Sent {
        std::string text;
        const char* arrived;  // UTF-16 units, as the Java side records them
    };
    // JNI's own text functions use a modified UTF-8, in which NUL and characters beyond 16 bits
    // are encoded differently, so those rows matter most. U+1F600 less 0x10000 is 0xF600: its
    // upper ten bits, 0x3D, give d83d and its lower ten, 0x200, give de00. Each malformed
    // sequence, even one of three bytes, becomes a single U+FFFD, and the "x" before a cut
    // sequence survives.
    const Sent sent[] = {
        {"Café", "Caf\\u00e9"},
        {"Животные", "\\u0416\\u0438\\u0432\\u043e\\u0442\\u043d\\u044b\\u0435"},
        {"😀", "\\ud83d\\ude00"},               // beyond 16 bits: a surrogate pair
        {std::string("a\0b", 3), "a\\u0000b"},  // the NUL character itself
        {"\xff", "\\ufffd"},                    // not UTF-8
        {"x\xc3", "x\\ufffd"},                  // cut short
        {"\xc0\x80", "\\ufffd"},                // an overlong NUL
        {"\xed\xa0\x80", "\\ufffd"},            // an encoded surrogate
    };
    for (const Sent& s : sent) {
        SCOPED_TRACE(s.arrived);
        BridgeClass::Screen_Name(s.text);
        EXPECT_EQ(Take_Calls(), (Calls{std::string("Screen_View_Name(") + s.arrived + ")"}));
    }

    struct Answered {
        std::u16string text;
        std::string read;
    };
    // The way back: the explicit length 3 keeps the text from ending at its NUL, and a lone
    // surrogate becomes EF BF BD, which is U+FFFD in UTF-8, while the "!" after it is kept.
    const Answered answered[] = {
        {u"3,1,\u00e9", "3,1,é"},
        {u"\u20ac", "€"},
        {u"\U0001F600", "😀"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {u"\xd800!", "\xef\xbf\xbd!"},  // half of a surrogate pair
    };
    for (const Answered& a : answered) {
        SCOPED_TRACE(a.read);
        Set_Reply("setOrder", a.text);
        EXPECT_EQ(BridgeClass::Show_Level_No(0), a.read);
    }
}

TEST_F(Jni_Bridge, ACallFromAThreadTheJvmDoesNotKnowAttachesItForTheCall) {
    const int threads_before = qbtest::Java_Thread_Count();
    Set_Reply("setAdInterval", u"45");
    std::string answer;
    // A new std::thread has no JNIEnv until it is attached to the JVM. Writing answer without a
    // lock is fine because it is read only after join.
    std::thread worker([&answer] {
        BridgeClass::Vibrate(7);
        answer = BridgeClass::Show_Level_No(1);
    });
    worker.join();
    EXPECT_EQ(answer, "45");
    EXPECT_EQ(Take_Calls(), (Calls{"vibrate(7)", "Show_Level_call(1)"}));
    EXPECT_EQ(qbtest::Java_Thread_Count(), threads_before) << "the thread was detached when it ended";
}

TEST_F(Jni_Bridge, ThousandsOfCallsLeaveNoLocalReferenceBehind) {
    // Inside a small frame: with -Xcheck:jni, any reference a call kept would overflow it and be
    // reported (the fixture fails on the report).
    JNIEnv* env = qbtest::Test_Env();
    Set_Reply("setOrder", u"2,1,é");
    // A native thread that does not return to Java gets no automatic release of local references,
    // so whatever a call creates it must also delete.
    ASSERT_EQ(env->PushLocalFrame(4), JNI_OK);
    constexpr int Rounds = 10000;
    int answered = 0;
    for (int i = 0; i < Rounds; ++i) {
        BridgeClass::Screen_Name("Écran");
        if (BridgeClass::Show_Level_No(0) == "2,1,é") ++answered;
        host->Call_Static(game::AppActivityClassName, "noSuchMethod", "(Ljava/lang/String;)V", {"x"});
        host->Call_Static("com/quillabee/app/NoSuchHost", "vibrate", "(I)V", {1});
        // True for i = 0, 1000, ... 9000, so ten calls throw.
        if (i % 1000 == 0) {  // the exception path too, now and then (each one is logged)
            qbtest::Set_Throwing("vibrate");
            BridgeClass::Vibrate(1);
            qbtest::Set_Throwing("");
        }
    }
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(answered, Rounds);
    // Two calls per round reach the host, plus the ten throwing ones: 20010. The missing method
    // and the missing class add nothing.
    EXPECT_EQ(Take_Calls().size(), static_cast<std::size_t>(2 * Rounds + Rounds / 1000));
}

}  // namespace
