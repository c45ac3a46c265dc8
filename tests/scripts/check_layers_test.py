#!/usr/bin/env python3
"""The layer check on small trees made for each case, and on the real tree."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(REPO, "scripts", "check-layers.py")

LAYER_TABLE = """\
# Architecture

<!-- layer-table -->
| Tier | Folders | What |
|---|---|---|
| 0 | `engine` | platform |
| 1 | `core` | lowest game layer |
| 2 | `gallery` | a subsystem |
| 3 | `app` | composition root |
<!-- /layer-table -->
"""

# engine_base <- core_models <- core_scenes <- gallery <- app_startup; core_scenes is tested with the
# composition root.
MODULES = """\
game_module(engine_base engine/base)
game_module(engine_testing engine/testing DEPS engine_base)
game_module(core_models core/models DEPS engine_base)
game_module(core_scenes core/scenes DEPS core_models
            TEST_DEPS app_startup)
game_module(gallery gallery DEPS core_scenes)
game_module(app_startup app/startup DEPS gallery)
"""

CLEAN_FILES = {
    "engine/base/Vector.h": "#pragma once\n",
    "engine/testing/Harness.h": '#include "engine/base/Vector.h"\n',
    "core/models/Model.h": '#include "engine/base/Vector.h"\n',
    "core/scenes/SceneLoader.cpp": '#include "core/scenes/SceneLoader.h"\n#include "core/models/Model.h"\n'
                                   '#include <vector>\n',
    "core/scenes/SceneLoader.h": "#pragma once\n",
    "gallery/Splash.h": '#include "core/scenes/SceneLoader.h"\n',
    "app/startup/Installer.cpp": '#include "gallery/Splash.h"\n#include "engine/base/Vector.h"\n',
    "tests/core/scenes/SceneLoaderTests.cpp": '#include "app/startup/Installer.h"\n'
                                              '#include "engine/testing/Harness.h"\n'
                                              '#include "Fixture.h"\n',
    "tests/core/scenes/Fixture.h": "#pragma once\n",
    "app/startup/Installer.h": "#pragma once\n",
}


class CheckLayers(unittest.TestCase):
    def run_check(self, files=None, modules=MODULES, table=LAYER_TABLE):
        tree = dict(CLEAN_FILES)
        tree.update(files or {})
        with tempfile.TemporaryDirectory() as root:
            tree["CMakeLists.txt"] = modules
            tree["docs/architecture.md"] = table
            for path, text in tree.items():
                if text is None:
                    continue
                os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as stream:
                    stream.write(text)
            result = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return result.returncode, result.stdout

    def assertFault(self, files, *expected, modules=MODULES):
        status, output = self.run_check(files, modules)
        self.assertEqual(status, 1, output)
        for text in expected:
            self.assertIn(text, output)

    def test_a_tree_that_follows_the_table_passes(self):
        status, output = self.run_check()
        self.assertEqual(status, 0, output)

    def test_faults(self):
        cases = {
            "include outside the declared dependencies": (
                {"core/models/Model.h": '#include "core/scenes/SceneLoader.h"\n'},
                ['core/models/Model.h:1: #include "core/scenes/SceneLoader.h"',
                 "core_scenes is not among the declared dependencies of core_models"]),
            "include of a folder that is no module": (
                {"core/scenes/SceneLoader.cpp": '#include "core/signals/Signals.h"\n#include "core/models/Model.h"\n',
                 "core/signals/Signals.h": "#pragma once\n"},
                ["core/signals/ is no module"]),
            "test includes what neither its module nor its test dependencies declare": (
                {"tests/core/models/ModelTests.cpp": '#include "gallery/Splash.h"\n'},
                ["gallery is not among the declared dependencies of core_models"]),
            "declared dependency never included": (
                {"gallery/Splash.h": "#pragma once\n"},
                ["gallery declares core_scenes but includes none of it"]),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                self.assertFault(files, *expected)

    def test_a_lower_tier_including_a_higher_one_fails_even_when_declared(self):
        modules = MODULES.replace("game_module(core_models core/models DEPS engine_base)",
                                  "game_module(core_models core/models DEPS engine_base gallery_sound)")
        modules += "game_module(gallery_sound gallery/sound DEPS engine_base)\n"
        self.assertFault({"core/models/Model.h": '#include "engine/base/Vector.h"\n#include "gallery/sound/Audio.h"\n',
                          "gallery/sound/Audio.h": '#include "engine/base/Vector.h"\n'},
                         'core/models/Model.h:2: #include "gallery/sound/Audio.h": core/models/ (tier 1) includes '
                         "gallery/sound/ (tier 2)", modules=modules)

    def test_a_cycle_between_modules_fails(self):
        modules = MODULES.replace("game_module(core_models core/models DEPS engine_base)",
                                  "game_module(core_models core/models DEPS engine_base core_scenes)")
        self.assertFault({"core/models/Model.h": '#include "engine/base/Vector.h"\n#include "core/scenes/SceneLoader.h"\n'},
                         "modules form a cycle", modules=modules)

    def test_a_module_without_a_tier_fails(self):
        self.assertFault({"tools/Tool.cpp": '#include "engine/base/Vector.h"\n'},
                         "module tool (tools) has no tier",
                         modules=MODULES + "game_module(tool tools DEPS engine_base)\n")

    def test_the_tree_passes(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
