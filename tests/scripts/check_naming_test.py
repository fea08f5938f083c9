#!/usr/bin/env python3
"""scripts/check-naming with the repository's .clang-tidy files, on a small tree made here: an
engine header, a game source that includes it, and a shell source. Every line marked BAD must be
reported (with its file and line), no other line may be; a header is judged by its own folder's
style, whichever source includes it."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.realpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(REPO, "scripts", "check-naming")
CONFIGS = (".clang-tidy", "engine/.clang-tidy", "shell/.clang-tidy")

ENGINE_HEADER = """#pragma once
namespace eng {
constexpr int kMostNodes = 10;
constexpr int Most_Nodes = 10;  // BAD: an engine constant is kPascalCase
class Node {
public:
    virtual ~Node() = default;
    virtual void onEnter() {}
    void addChild(int childTag);
    void Touch_Enable();  // BAD: the game's style in the engine
    int publicCount = 0;
    int Public_Count = 0;  // BAD
protected:
    int m_depth = 0;
private:
    int m_tag = 0;
    int tag_ = 0;  // BAD: no m_
    int m_Z_Order = 0;  // BAD: the game's style after m_
};
struct ButtonDef {
    float pressZoom = 1.1f;
};
class push_button {};  // BAD
void runFrame(float deltaSeconds);
void Run_Frame(float dt);  // BAD
void stepWorld(float Delta_Seconds);  // BAD: an engine parameter is camelBack
}  // namespace eng
"""

GAME_HEADER = """#pragma once
#include "engine/scene/node.h"
namespace game {
extern int Selected_Level;
extern int _Timer;
extern int AD_COUNTER;
extern int selectedLevel;  // BAD: the engine's style in the game
class Activity_Layer : public eng::Node {
public:
    void onEnter() override;
    void Touch_Enable();
    void touchDisable();  // BAD
    void progress_done(float dt);
    void HideHand();
    static constexpr int Balloon_Count = 50;
protected:
    int Touch_Point = 0;
    int Touch_Start = 0;  // BAD: no m_
private:
    bool m_Ignoring_Touch = false;
    bool m_ignoring = false;  // BAD
};
struct Bridge_Call {
    int Class_Path = 0;
    int methodName = 0;  // BAD
};
class levelScreen {};  // BAD
}  // namespace game
"""

GAME_SOURCE = """#include "app/activity_layer.h"
namespace game {
int Selected_Level = 0;
int _Timer = 1;
int AD_COUNTER = 0;
int selectedLevel = 0;  // reported once, where it is declared
void Activity_Layer::onEnter() { int local_value = 0; (void)local_value; }
void Activity_Layer::Touch_Enable() {}
}  // namespace game
"""

SHELL_SOURCE = """namespace shell {
enum ExitCode : int { kExitOk = 0, Exit_Bad = 2 };  // BAD: Exit_Bad
int runProgram(int argc);
void Open_First_Scene();  // BAD
}  // namespace shell
"""

FILES = {
    "engine/scene/node.h": ENGINE_HEADER,
    "app/activity_layer.h": GAME_HEADER,
    "app/activity_layer.cpp": GAME_SOURCE,
    "shell/program.cpp": SHELL_SOURCE,
}
SOURCES = ("app/activity_layer.cpp", "shell/program.cpp")


def make_tree(root):
    for config in CONFIGS:
        os.makedirs(os.path.join(root, os.path.dirname(config)), exist_ok=True)
        shutil.copy(os.path.join(REPO, config), os.path.join(root, config))
    for path, text in FILES.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    build = os.path.join(root, "build")
    os.makedirs(build)
    database = [{"directory": build, "file": os.path.join(root, s),
                 "command": "c++ -std=c++20 -I%s -c %s" % (root, os.path.join(root, s))} for s in SOURCES]
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(database, f)
    return build


def expected_faults():
    faults = set()
    for path, text in FILES.items():
        for number, line in enumerate(text.splitlines(), 1):
            if "// BAD" in line:
                faults.add((path, number))
    return faults


class CheckNaming(unittest.TestCase):
    def test_misnamed_lines_and_only_they_are_reported(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.realpath(tmp)
            build = make_tree(root)
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "-p", build, "-j", "2"],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            reported = set()
            for line in result.stdout.splitlines():
                m = re.match(r"^([^:]+):(\d+):\d+: ", line)
                if m:
                    reported.add((m.group(1), int(m.group(2))))
            for fault in sorted(expected_faults()):
                with self.subTest(fault=fault):
                    self.assertIn(fault, reported, result.stdout)
            self.assertEqual(reported - expected_faults(), set(), result.stdout)

    def test_a_missing_database_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            result = subprocess.run([sys.executable, SCRIPT, "--root", tmp, "-p", tmp],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
