#!/usr/bin/env python3
"""Checks that every include of the game and the engine stays inside its module's declared
dependencies and follows the layer table of docs/architecture.md.

Modules come from the `game_module(<name> <dir> DEPS ... TEST_DEPS ...)` declarations of the CMake
files; a module is the sources of one folder (not its subfolders) and its tests under tests/<dir>.
An include "a/b/C.h" belongs to the module whose folder is "a/b". A module's sources may include its
own folder, the modules of its DEPS and what those declare in turn (CMake links them transitively); its
tests may include the TEST_DEPS too. Each folder's tier comes from the layer table; a source may never
include a folder of a higher tier (tests may, through TEST_DEPS). The module graph must have no cycles.

Exit status 0 when the tree is clean, 1 with one line per fault otherwise.
  --root DIR     the tree to check (default: the repository holding this script)
  --allow-unused do not report declared DEPS that no source of the module includes
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
DECLARATION = re.compile(r"^\s*game_module\s*\(([^)]*)\)", re.MULTILINE)
TEST_HARNESS = "engine_testing"
TABLE_START = "<!-- layer-table -->"
TABLE_END = "<!-- /layer-table -->"


class Module:
    def __init__(self, name, folder, deps, test_deps, declared_in):
        self.name = name
        self.folder = folder
        self.deps = deps
        self.test_deps = test_deps
        self.declared_in = declared_in


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_modules(root):
    modules = {}
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = [d for d in subdirs if d not in ("build", ".git", "tests")]
        for file in files:
            if file != "CMakeLists.txt" and not file.endswith(".cmake"):
                continue
            path = os.path.join(directory, file)
            with open(path, encoding="utf-8") as stream:
                text = strip_comments(stream.read())
            for match in DECLARATION.finditer(text):
                words = match.group(1).split()
                if len(words) < 2 or words[0] == "name":
                    continue  # the function's own definition
                name, folder, lists = words[0], words[1].rstrip("/"), {"DEPS": [], "TEST_DEPS": []}
                current = None
                for word in words[2:]:
                    if word in lists:
                        current = word
                    elif current:
                        lists[current].append(word)
                modules[name] = Module(name, folder, lists["DEPS"], lists["TEST_DEPS"],
                                       os.path.relpath(path, root))
    return modules


def read_layer_table(root):
    """Rows of the table between the markers: | tier | folders (comma separated, in backticks) | ... |"""
    path = os.path.join(root, "docs", "architecture.md")
    with open(path, encoding="utf-8") as stream:
        text = stream.read()
    if TABLE_START not in text or TABLE_END not in text:
        sys.exit(f"{path}: no layer table between {TABLE_START} and {TABLE_END}")
    body = text.split(TABLE_START, 1)[1].split(TABLE_END, 1)[0]
    tiers = {}
    for line in body.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0].isdigit():
            continue
        for folder in re.findall(r"`([^`]+)`", cells[1]):
            tiers[folder.rstrip("/")] = int(cells[0])
    return tiers


def tier_of(folder, tiers):
    """The tier of the longest table entry that is the folder or one of its parents."""
    best = None
    for entry, tier in tiers.items():
        if folder == entry or folder.startswith(entry + "/"):
            if best is None or len(entry) > len(best):
                best = entry
    return tiers[best] if best is not None else None


def closure(name, modules, seen=None):
    seen = set() if seen is None else seen
    for dep in modules[name].deps:
        if dep in modules and dep not in seen:
            seen.add(dep)
            closure(dep, modules, seen)
    return seen


def sources_of(root, folder):
    path = os.path.join(root, folder)
    if not os.path.isdir(path):
        return []
    return sorted(os.path.join(folder, f) for f in os.listdir(path)
                  if f.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(path, f)))


def includes_of(root, source):
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as stream:
        text = stream.read()
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def find_cycle(graph):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root, report_unused=False):
    modules = read_modules(root)
    tiers = read_layer_table(root)
    by_folder = {m.folder: m for m in modules.values()}
    faults = []
    used = {name: set() for name in modules}
    graph = {name: set() for name in modules}

    for module in modules.values():
        if tier_of(module.folder, tiers) is None:
            faults.append(f"{module.declared_in}: module {module.name} ({module.folder}) has no tier "
                          "in the layer table")
        allowed = closure(module.name, modules) | {module.name}
        test_allowed = set(allowed)
        # Every test program links the engine's test harness (cmake/Modules.cmake).
        for dep in module.test_deps + [TEST_HARNESS]:
            if dep in modules:
                test_allowed |= closure(dep, modules) | {dep}
        own_tier = tier_of(module.folder, tiers)
        for is_test, folder in ((False, module.folder), (True, "tests/" + module.folder)):
            for source in sources_of(root, folder):
                for number, included in includes_of(root, source):
                    target_folder = os.path.dirname(included)
                    if not target_folder or os.path.exists(os.path.join(root, folder, included)):
                        continue  # a file next to the source (tests' helpers)
                    if target_folder.startswith("tests/"):
                        continue  # shared test helpers
                    target = by_folder.get(target_folder)
                    where = f"{source}:{number}: #include \"{included}\""
                    if target is None:
                        if os.path.exists(os.path.join(root, included)):
                            faults.append(f"{where}: {target_folder}/ is no module")
                        continue
                    if target.name != module.name and not is_test:
                        used[module.name].add(target.name)
                        graph[module.name].add(target.name)
                    if target.name not in (test_allowed if is_test else allowed):
                        faults.append(f"{where}: {target.name} is not among the declared dependencies "
                                      f"of {module.name}")
                        continue
                    target_tier = tier_of(target.folder, tiers)
                    if (not is_test and own_tier is not None and target_tier is not None
                            and target_tier > own_tier):
                        faults.append(f"{where}: {module.folder}/ (tier {own_tier}) includes "
                                      f"{target.folder}/ (tier {target_tier})")

    for module in modules.values():
        for dep in module.deps:
            if dep not in modules:
                continue
            graph[module.name].add(dep)
            if report_unused and dep not in used[module.name]:
                faults.append(f"{module.declared_in}: {module.name} declares {dep} but includes none of it")
    cycle = find_cycle(graph)
    if cycle:
        faults.append("modules form a cycle: " + " -> ".join(cycle))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--allow-unused", action="store_true")
    args = parser.parse_args()
    faults = check(args.root, not args.allow_unused)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("check-layers: every include follows the declared dependencies and the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
