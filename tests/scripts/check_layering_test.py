#!/usr/bin/env python3
"""scripts/check-layering on small trees made here: each bad include is reported with its file,
line and rule, the allowed ones are not, and a clean tree passes."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering")

# Files every tree has, so that quoted includes resolve as in the repository.
BASE = {
    "engine/core/math.h": "#pragma once\n",
    "engine/backend/sdl/sdl_canvas.h": "#pragma once\n",
    "engine/backend/headless/headless_backend.h": "#pragma once\n",
    "app/globals.h": "#pragma once\n",
    "shell/options.h": "#pragma once\n",
    "tools/note.h": "#pragma once\n",
}

# (file, include line, the rule's words or None when the include is allowed)
CASES = [
    ("engine/scene/node.cpp", '#include "app/globals.h"', "the engine includes code outside engine/ (app/)"),
    ("engine/scene/node.h", '#include "shell/options.h"', "the engine includes code outside engine/ (shell/)"),
    ("engine/core/log.cpp", '#include "tools/note.h"', "the engine includes code outside engine/ (tools/)"),
    ("engine/fx/emitter.cpp", "#include <app/globals.h>", "the engine includes code outside engine/ (app/)"),
    ("engine/director/director.cpp", '#include "engine/backend/sdl/sdl_canvas.h"',
     "engine code outside the backends includes a backend header"),
    ("engine/media/audio.h", "#include <SDL.h>", "only engine/backend/sdl includes SDL"),
    ("engine/backend/headless/headless_backend.cpp", "#include <SDL2/SDL_image.h>",
     "only engine/backend/sdl includes SDL"),
    ("engine/core/math.cpp", "#include <jni.h>", "only the JNI host (host/jni_*) includes the JNI headers"),
    ("screens/main_screen.cpp", "#include <SDL_mixer.h>", "game code includes SDL"),
    ("overlay/setting_panel.cpp", '#include "engine/backend/headless/headless_backend.h"',
     "game code includes a backend header"),
    ("activities/pop/balloon_pop.cpp", '#include "../../engine/backend/sdl/sdl_canvas.h"',
     "game code includes a backend header"),
    ("common/effects.h", '#include "shell/options.h"', "game code includes the desktop program (shell/)"),
    ("host/bridge_class.cpp", "#include <jni.h>", "only the JNI host (host/jni_*) includes the JNI headers"),
    # allowed
    ("host/jni_host.h", "#include <jni.h>", None),
    ("engine/backend/sdl/window_backend.cpp", "#include <SDL.h>", None),
    ("engine/backend/headless/headless_backend.cpp", '#include "engine/backend/sdl/sdl_canvas.h"', None),
    ("engine/scene/sprite.cpp", '#include "engine/core/math.h"', None),
    ("engine/physics/shapes.cpp", "#include <box2d/box2d.h>", None),
    ("app/app_delegate.cpp", '#include "engine/core/math.h"', None),
    ("app/router.cpp", '#include "globals.h"', None),
    ("shell/program.cpp", '#include "engine/backend/sdl/sdl_canvas.h"', None),
    ("tests/engine/backend/window_test.cpp", "#include <SDL.h>", None),
]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayering(unittest.TestCase):
    def test_each_bad_include_is_reported_with_its_place_and_rule(self):
        with tempfile.TemporaryDirectory() as root:
            files = dict(BASE)
            for path, line, _ in CASES:
                # Two lines before the include, so the line number is checked too.
                files[path] = files.get(path, "") + "// a file\n\n" + line + "\n"
            make_tree(root, files)
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            reported = result.stdout.splitlines()
            for path, line, rule in CASES:
                with self.subTest(path=path, include=line):
                    text = files[path].splitlines()
                    number = text.index(line) + 1
                    hits = [r for r in reported if r.startswith("%s:%d:" % (path, number))]
                    if rule is None:
                        self.assertEqual(hits, [])
                    else:
                        self.assertEqual(len(hits), 1, reported)
                        self.assertIn(rule, hits[0])

    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            files = dict(BASE)
            for path, line, rule in CASES:
                if rule is None:
                    files[path] = files.get(path, "") + line + "\n"
            make_tree(root, files)
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_folder_without_an_engine_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(run(root).returncode, 2)


if __name__ == "__main__":
    unittest.main()
