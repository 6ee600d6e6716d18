#!/usr/bin/env python3
"""Fails when an #include crosses a layer the wrong way.

The table of allowed directions is declared in CMake (engine/CMakeLists.txt, game/CMakeLists.txt
through cmake/Layers.cmake) and written to a table file at configure time; docs/engine.md explains
it. Each line of the table is one of

    module NAME LAYER [internal] PATH...   files under PATH (a folder, or a file name prefix
                                           ending in *)
    depends NAME MODULE...                 NAME may include MODULE (and what MODULE may include)
    allow FILE HEADER REASON...            one file may include one header across the table
    thirdparty NAME REGEX                  headers only the engine may include

A file belongs to the module with the longest matching path. Rules:
  - engine files never include game/ or apps/;
  - a module includes its own files, the modules it depends on, their dependencies in turn, and
    nothing else of its layer (engine modules) or of the game layer (game modules);
  - game modules include any engine module not marked internal, but never an engine header that
    brings in a third-party header, never a third-party header themselves, and never apps/;
  - every file under a layer's folder belongs to a declared module, and every allow line is used;
  - the table itself points one way: depends lines stay inside a layer and make no cycle.

Usage: check_layers.py --table FILE --root DIR [--stamp FILE]
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


class Table:
    def __init__(self):
        self.modules = {}  # name -> (layer, internal, [paths])
        self.depends = {}  # name -> set of names
        self.allow = {}  # (file, header) -> reason
        self.thirdparty = []  # (name, compiled regex)

    @staticmethod
    def parse(lines, origin="table"):
        t = Table()
        for number, raw in enumerate(lines, 1):
            words = raw.split()
            if not words or words[0].startswith("#"):
                continue
            kind, rest = words[0], words[1:]
            if kind == "module" and len(rest) >= 3:
                internal = rest[2] == "internal"
                paths = rest[3:] if internal else rest[2:]
                t.modules[rest[0]] = (rest[1], internal, paths)
            elif kind == "depends" and rest:
                t.depends.setdefault(rest[0], set()).update(rest[1:])
            elif kind == "allow" and len(rest) >= 2:
                t.allow[(rest[0], rest[1])] = " ".join(rest[2:])
            elif kind == "thirdparty" and len(rest) == 2:
                t.thirdparty.append((rest[0], re.compile(rest[1])))
            else:
                raise ValueError(f"{origin}:{number}: cannot read \"{raw.strip()}\"")
        for name, deps in t.depends.items():
            for d in deps | {name}:
                if d not in t.modules:
                    raise ValueError(f"{origin}: \"depends {name}\" names unknown module \"{d}\"")
        for name, deps in t.depends.items():
            for d in deps:
                if t.modules[d][0] != t.modules[name][0]:
                    raise ValueError(f"{origin}: \"depends {name} {d}\" crosses layers (game folders "
                                     f"name only game folders; the engine is always below them)")
                if name in t.reachable(d):
                    raise ValueError(f"{origin}: \"depends {name} {d}\" makes a cycle: {d} already "
                                     f"reaches {name}; directions point one way (an exception is one "
                                     f"file's allow line, with its reason)")
        return t

    def module_of(self, path):
        best, best_len = None, -1
        for name, (_, _, paths) in self.modules.items():
            for p in paths:
                if p.endswith("*"):  # a file name prefix inside one folder
                    hit = path.startswith(p[:-1]) and "/" not in path[len(p) - 1:]
                else:  # a folder
                    hit = path.startswith(p.rstrip("/") + "/")
                if hit and len(p) > best_len:
                    best, best_len = name, len(p)
        return best

    def reachable(self, name):
        seen, todo = {name}, [name]
        while todo:
            for d in self.depends.get(todo.pop(), ()):
                if d not in seen:
                    seen.add(d)
                    todo.append(d)
        return seen

    def thirdparty_of(self, header):
        for name, regex in self.thirdparty:
            if regex.search(header):
                return name
        return None

    def describe(self, name):
        layer = self.modules[name][0]
        below = sorted(self.reachable(name) - {name})
        if layer == "game":
            games = [f"game/{m}" for m in below if self.modules[m][0] == "game"]
            allowed = games + ["the engine's public headers"]
        else:
            allowed = [self.path_of(m) for m in below] or ["nothing else of the engine"]
        return f"{self.path_of(name)} may include {', '.join(allowed)}"

    def path_of(self, name):
        return self.modules[name][2][0].rstrip("/*")


def read_includes(path):
    out = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    out.append((number, m.group(1), m.group(2)))
    except OSError as e:
        raise SystemExit(f"check_layers: cannot read {path}: {e}")
    return out


def collect(root, table):
    files = {}
    tops = sorted({p.split("/")[0] for _, _, paths in table.modules.values() for p in paths})
    for top in tops:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for n in names:
                if n.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(dirpath, n)
                    files[os.path.relpath(full, root).replace(os.sep, "/")] = read_includes(full)
    return files


def check(root, table):
    files = collect(root, table)

    # Engine headers that bring in a third-party header, directly or through other engine headers.
    exposes = {}

    def exposed(path):
        if path not in exposes:
            exposes[path] = None  # in progress: an include cycle ends here
            for _, _, inc in files.get(path, ()):
                library = table.thirdparty_of(inc)
                if library:
                    exposes[path] = (inc, library)
                    break
                inner = exposed(inc) if inc in files else None
                if inner:
                    exposes[path] = (inc + " -> " + inner[0], inner[1])
                    break
        return exposes[path]

    problems = []
    used = set()
    for path in sorted(files):
        mod = table.module_of(path)
        if mod is None or (table.path_of(mod) == path.split("/")[0] and path.count("/") > 1):
            folder = "/".join(path.split("/")[:2])
            problems.append(f"{path}: {folder}/ is in no layer; declare it (prank_game_module or "
                            f"prank_engine_module, docs/engine.md, Layers) so it builds and is checked")
            continue
        layer = table.modules[mod][0]
        reach = table.reachable(mod)
        for line, bracket, inc in files[path]:
            written = f"<{inc}>" if bracket == "<" else f'"{inc}"'
            where = f"{path}:{line}: #include {written}"
            if (path, inc) in table.allow:
                used.add((path, inc))
                continue
            top = inc.split("/")[0]
            target = table.module_of(inc) if bracket == '"' and "/" in inc else None
            if layer == "engine":
                if top in ("game", "apps"):
                    problems.append(f"{where}: the engine never includes {top}/ (it knows nothing of the games)")
                elif target and target not in reach:
                    problems.append(f"{where}: {table.path_of(mod)} may not include {table.path_of(target)}; "
                                    f"{table.describe(mod)}")
                continue
            # game layer
            if top == "apps":
                problems.append(f"{where}: game code never includes apps/ (the apps are above it)")
                continue
            third = table.thirdparty_of(inc)
            if third:
                problems.append(f"{where}: game code never includes {third} (only the engine does); "
                                f"use the engine's types")
                continue
            if target is None:
                continue
            tlayer, tinternal, _ = table.modules[target]
            if tlayer == "game" and target not in reach:
                problems.append(f"{where}: {table.path_of(mod)} may not include {table.path_of(target)}; "
                                f"{table.describe(mod)}")
            elif tlayer == "engine" and tinternal:
                problems.append(f"{where}: {table.path_of(target)} is internal to the engine; "
                                f"{table.describe(mod)}")
            elif tlayer == "engine":
                leak = exposed(inc)
                if leak:
                    problems.append(f"{where}: brings in {leak[1]} ({leak[0]}), which only the engine "
                                    f"includes; use the engine's public headers")
    for path, header in sorted(set(table.allow) - used):
        problems.append(f"{path}: no longer includes \"{header}\"; remove its prank_layer_allow line "
                        f"so the exception does not outlive its reason")
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--table", required=True)
    ap.add_argument("--root", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args(argv)
    with open(args.table, encoding="utf-8") as f:
        try:
            table = Table.parse(f, args.table)
        except ValueError as e:
            print(f"check_layers: {e}", file=sys.stderr)
            return 2
    problems = check(args.root, table)
    if args.stamp and os.path.exists(args.stamp):
        os.remove(args.stamp)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        print(f"check_layers: {len(problems)} include(s) against the layer directions "
              f"(table: docs/engine.md, \"Layers\"; declared in engine/CMakeLists.txt and "
              f"game/CMakeLists.txt)", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("layers ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
