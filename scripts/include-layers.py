#!/usr/bin/env python3
"""The include graph of the code, folder by folder, and the house rules it must keep.

    scripts/include-layers.py [--root DIR] [--check]

Reads every #include "..." of the C++ under src/, app/ and web/ and joins them per folder (a file's
folder is its directory). A folder's floor is how far it stands above the folders it includes: 0
includes none, floor n includes at least one folder of floor n - 1. Where folders include each
other in a ring, the ring is cut where the fewest include lines cross it (the order that sends
most includes downwards): the lines it cuts are the imports that run back up, from a lower floor
to a higher one.

It prints the floors with their folders and file counts, the imports that run back up, and the
breaks of the house rules (docs/architecture.md):
  - inside src/platform/ nothing runs back up;
  - the platform includes nothing of the game, its content, its tools or the entry points;
  - no backend (src/platform/backend/NAME/) includes another's files, the GL renderer aside;
  - game code (common, gameplay, screens, services) includes no backend.
With --check it exits 1 when any rule is broken (the CTest include_layers runs it so).
"""

import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_ROOTS = ("src", "app", "web")
# Where #include "..." looks besides the including file's own folder, as the build sets it up.
INCLUDE_DIRS = ("src", "app")
PLATFORM = "src/platform"
BACKENDS = "src/platform/backend"
SHARED_BACKEND = "gl"  # the GL renderer: desktop and browser both draw with it
GAME = ("src/common", "src/gameplay", "src/screens", "src/services")


def within(folder, prefix):
    return folder == prefix or folder.startswith(prefix + "/")


def backend_of(folder):
    """The backend a folder belongs to ("sdl"), or None outside src/platform/backend/NAME/."""
    if not folder.startswith(BACKENDS + "/"):
        return None
    return folder[len(BACKENDS) + 1 :].split("/")[0]


def read_files(root):
    files = {}
    for top in SOURCE_ROOTS:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as source:
                        files[os.path.relpath(path, root)] = source.read()
    return files


def resolve(root, files, including, target):
    for base in (os.path.dirname(including),) + INCLUDE_DIRS:
        candidate = os.path.normpath(os.path.join(base, target))
        if candidate in files:
            return candidate
    return None  # generated, or outside the sources


def include_edges(root, files):
    """(from file, line number, to file) for every include that names one of the sources."""
    edges = []
    for path, text in sorted(files.items()):
        for match in INCLUDE.finditer(text):
            target = resolve(root, files, path, match.group(1))
            if target:
                edges.append((path, text.count("\n", 0, match.start()) + 1, target))
    return edges


def strongly_connected(nodes, graph):
    """Tarjan's components, each a sorted list."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            components.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return components


def downward_order(members, weight):
    """Orders a ring of folders so that most include lines point downwards (Eades, Lin and
    Smyth's greedy order): folders nothing in the ring includes first, folders that include
    nothing in it last, else the one whose includes most outweigh its includers."""
    left, right, remaining = [], [], set(members)

    def out_weight(node):
        return sum(weight[(node, other)] for other in remaining if other != node)

    def in_weight(node):
        return sum(weight[(other, node)] for other in remaining if other != node)

    while remaining:
        moved = True
        while moved:
            moved = False
            for node in sorted(remaining):
                if out_weight(node) == 0:
                    right.insert(0, node)
                    remaining.discard(node)
                    moved = True
            for node in sorted(remaining):
                if in_weight(node) == 0:
                    left.append(node)
                    remaining.discard(node)
                    moved = True
        if remaining:
            best = max(sorted(remaining), key=lambda node: out_weight(node) - in_weight(node))
            left.append(best)
            remaining.discard(best)
    return left + right


def analyse(root):
    files = read_files(root)
    edges = include_edges(root, files)
    folder_of = {path: os.path.dirname(path) for path in files}
    folders = sorted(set(folder_of.values()))
    weight = collections.Counter()
    graph = {folder: set() for folder in folders}
    for source, _, target in edges:
        a, b = folder_of[source], folder_of[target]
        if a != b:
            weight[(a, b)] += 1
            graph[a].add(b)

    # Cut each ring where the fewest includes run against its downward order.
    upward = set()
    for component in strongly_connected(folders, graph):
        if len(component) < 2:
            continue
        rank = {folder: i for i, folder in enumerate(downward_order(component, weight))}
        for a in component:
            for b in graph[a]:
                if b in rank and rank[b] < rank[a]:
                    upward.add((a, b))

    floors = {}

    def floor(folder):
        if folder not in floors:
            floors[folder] = 0  # a guard; the graph without the cut includes has no ring
            below = [floor(b) for b in graph[folder] if (folder, b) not in upward]
            floors[folder] = 1 + max(below) if below else 0
        return floors[folder]

    for folder in folders:
        floor(folder)

    back_up = [(s, n, t) for s, n, t in edges if (folder_of[s], folder_of[t]) in upward]
    return files, edges, folder_of, folders, floors, back_up


def rule_breaks(edges, folder_of, back_up):
    breaks = []
    for source, line, target in back_up:
        if within(folder_of[source], PLATFORM) and within(folder_of[target], PLATFORM):
            breaks.append((source, line, target, "runs back up inside the platform"))
    for source, line, target in edges:
        a, b = folder_of[source], folder_of[target]
        if within(a, PLATFORM) and not within(b, PLATFORM):
            breaks.append((source, line, target, "the platform includes what is above it"))
        mine, theirs = backend_of(a), backend_of(b)
        if mine and theirs and mine != theirs and theirs != SHARED_BACKEND:
            breaks.append((source, line, target, "a backend includes another backend's files"))
        if any(within(a, game) for game in GAME) and within(b, BACKENDS):
            breaks.append((source, line, target, "game code includes a backend"))
    return breaks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--check", action="store_true", help="exit 1 when a house rule is broken")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files, edges, folder_of, folders, floors, back_up = analyse(root)

    files_in = collections.Counter(folder_of.values())
    top = max(floors.values()) if floors else -1
    print(f"{len(files)} files in {len(folders)} folders, {len(edges)} includes between them, {top + 1} floors")
    for level in range(top, -1, -1):
        members = [f for f in folders if floors[f] == level]
        print(f"floor {level}: " + ", ".join(f"{f} ({files_in[f]})" for f in members))

    pairs = collections.Counter((folder_of[s], folder_of[t]) for s, _, t in back_up)
    print(f"{len(back_up)} imports run back up, between {len(pairs)} pairs of folders")
    for (a, b), count in sorted(pairs.items()):
        print(f"  {a} -> {b}: {count}")
        for source, line, target in back_up:
            if (folder_of[source], folder_of[target]) == (a, b):
                print(f"    {source}:{line} includes {target}")

    breaks = rule_breaks(edges, folder_of, back_up)
    print(f"{len(breaks)} breaks of the house rules")
    for source, line, target, why in breaks:
        print(f"  {source}:{line} includes {target}: {why}")
    return 1 if args.check and breaks else 0


if __name__ == "__main__":
    sys.exit(main())
