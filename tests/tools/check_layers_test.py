#!/usr/bin/env python3
"""The include check on a small fixture tree: a tree that keeps the directions passes, and each kind
of wrong include fails with the file, the line and what the folder may include."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_layers  # noqa: E402

TABLE = """
module log engine engine/core/Log*
module core engine engine/core
depends core log
module physics engine engine/physics
depends physics core
module render engine engine/render
depends render core
module gl engine internal engine/render/gl
depends gl render
module data engine engine/data
depends data core
allow engine/core/World.cpp engine/data/Builder.h the world loads scenes
thirdparty Bullet ^(bt[A-Za-z0-9_]*\\.h$|LinearMath/)
thirdparty SQLite ^sqlite3\\.h$
thirdparty nlohmann-json ^nlohmann/
module monetisation game game/monetisation
module shell game game/shell
depends shell monetisation
module cat game game/cat
depends cat shell
module chef game game/chef
depends chef shell
module game game game
depends game cat chef
"""

# A tree that keeps every direction, including the one allowed file.
GOOD = {
    "engine/core/Log.h": "#include <string>\n",
    "engine/core/World.h": '#include "engine/core/Log.h"\n#include <glm/glm.hpp>\n',
    "engine/core/World.cpp": '#include "engine/core/World.h"\n#include "engine/data/Builder.h"\n',
    "engine/data/Builder.h": '#include "engine/core/World.h"\n',
    "engine/data/Json.h": "#include <nlohmann/json.hpp>\n",
    "engine/physics/Body.h": '#include "engine/core/World.h"\n',
    "engine/physics/Body.cpp": '#include "engine/physics/Body.h"\n#include <btBulletDynamicsCommon.h>\n',
    "engine/render/Shape.h": '#include "engine/core/World.h"\n',
    "engine/render/gl/Gl.h": '#include "engine/render/Shape.h"\n',
    "game/monetisation/Ads.h": '#include "engine/core/World.h"\n',
    "game/shell/Prefs.h": '#include "game/monetisation/Ads.h"\n',
    "game/cat/Cat.cpp": '#include "game/shell/Prefs.h"\n#include "game/monetisation/Ads.h"\n'
                        '#include "engine/physics/Body.h"\n#include <vector>\n',
    "game/chef/Chef.cpp": '#include "game/shell/Prefs.h"\n',
    "game/Registry.cpp": '#include "game/cat/Cat.h"\n#include "game/chef/Chef.h"\n',
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        table = os.path.join(root, "layers.table")
        with open(table, "w") as f:
            f.write(TABLE)
        stamp = os.path.join(root, "layers.ok")
        err = io.StringIO()
        with redirect_stderr(err):
            code = check_layers.main(["--table", table, "--root", root, "--stamp", stamp])
        return code, err.getvalue(), os.path.exists(stamp)


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_the_directions_passes_and_leaves_its_stamp(self):
        code, err, stamped = run(GOOD)
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(stamped)

    def test_each_wrong_include_fails_naming_the_file_the_line_and_the_directions(self):
        cases = [
            ("game folder into a sibling game", "game/cat/Cat.cpp", '#include "game/chef/Chef.h"',
             "game/cat may not include game/chef; game/cat may include game/monetisation, game/shell"),
            ("base folder into a game", "game/shell/Prefs.h", '#include "game/cat/Cat.h"',
             "game/shell may not include game/cat"),
            ("game to a third-party header", "game/cat/Cat.cpp", "#include <sqlite3.h>",
             "game code never includes SQLite"),
            ("game to Bullet in quotes", "game/chef/Chef.cpp", '#include "LinearMath/btVector3.h"',
             "game code never includes Bullet"),
            ("game through an engine header that brings in a library", "game/cat/Cat.cpp",
             '#include "engine/data/Json.h"', "brings in nlohmann-json"),
            ("game into the engine's internal renderer", "game/cat/Cat.cpp",
             '#include "engine/render/gl/Gl.h"', "engine/render/gl is internal to the engine"),
            ("engine to the game", "engine/physics/Body.cpp", '#include "game/cat/Cat.h"',
             "the engine never includes game/"),
            ("game to the apps", "game/cat/Cat.cpp", '#include "apps/desktop/App.h"',
             "game code never includes apps/"),
            ("engine module upwards", "engine/core/World.cpp", '#include "engine/physics/Body.h"',
             "engine/core may not include engine/physics; engine/core may include engine/core/Log"),
            ("an allowance covers one file only", "engine/core/World.h", '#include "engine/data/Builder.h"',
             "engine/core may not include engine/data"),
        ]
        for what, path, include, message in cases:
            with self.subTest(what):
                tree = dict(GOOD)
                lines = tree[path].count("\n")
                tree[path] = tree[path] + include + "\n"
                code, err, stamped = run(tree)
                self.assertEqual(code, 1, err)
                self.assertFalse(stamped)
                self.assertIn(f"{path}:{lines + 1}: {include}: {message}", err)
                self.assertIn("docs/engine.md", err)

    def test_an_allowance_that_is_no_longer_used_fails(self):
        tree = dict(GOOD, **{"engine/core/World.cpp": '#include "engine/core/World.h"\n'})
        code, err, _ = run(tree)
        self.assertEqual(code, 1)
        self.assertIn('engine/core/World.cpp: no longer includes "engine/data/Builder.h"', err)

    def test_a_folder_in_no_layer_fails(self):
        tree = dict(GOOD, **{"game/mouse/Mouse.cpp": '#include "game/shell/Prefs.h"\n'})
        code, err, _ = run(tree)
        self.assertEqual(code, 1)
        self.assertIn("game/mouse/Mouse.cpp: game/mouse/ is in no layer", err)

    def test_a_table_that_is_not_one_way_is_refused(self):
        global TABLE
        saved = TABLE
        for extra, message in [("depends cat mouse", 'unknown module "mouse"'),
                               ("depends monetisation cat", "makes a cycle"),
                               ("depends cat physics", '"depends cat physics" crosses layers')]:
            with self.subTest(extra):
                TABLE = saved + extra + "\n"
                try:
                    code, err, _ = run(GOOD)
                finally:
                    TABLE = saved
                self.assertEqual(code, 2)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
