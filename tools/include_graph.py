#!/usr/bin/env python3
"""Prints the include graph between the folders of game/ (and engine/'s rule).

Every `#include "game/X/..."` in a file under game/Y/ with X != Y is an arrow Y -> X. The output lists the
arrows with how many includes make them (and, with --files, which), then the folders that sit on a cycle
(strongly connected components of more than one folder), then any engine/ file that includes game/.

Usage: tools/include_graph.py [--files] [--dot] [ROOT]
Exit status: 0 always when the tree could be read (the graph is a report, not a check), 2 on a bad command line.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"(game|engine)/([^/"]+)/[^"]*"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def scan(root, top):
    """Yields (folder, path, included_top, included_folder) for each project include under root/top."""
    base = os.path.join(root, top)
    for dirpath, _, files in os.walk(base):
        rel = os.path.relpath(dirpath, base)
        folder = rel.split(os.sep)[0] if rel != "." else ""
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                yield folder, os.path.relpath(path, root), m.group(1), m.group(2)


def cycles(nodes, edges):
    """Tarjan's strongly connected components; returns those with more than one node."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--files", action="store_true", help="list the files behind each arrow")
    ap.add_argument("--dot", action="store_true", help="print the graph in Graphviz dot instead")
    ap.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    args = ap.parse_args()

    arrows = defaultdict(list)  # (from, to) -> [file]
    folders = set()
    for folder, path, top, target in scan(args.root, "game"):
        folders.add(folder)
        if top == "game" and target != folder:
            folders.add(target)
            arrows[(folder, target)].append(path)
    engine_to_game = sorted({p for _, p, top, _ in scan(args.root, "engine") if top == "game"})

    if args.dot:
        print("digraph game {")
        for (a, b), files in sorted(arrows.items()):
            print(f'  "{a}" -> "{b}" [label="{len(files)}"];')
        print("}")
        return 0

    edges = defaultdict(set)
    for a, b in arrows:
        edges[a].add(b)
    print(f"{len(arrows)} arrows between {len(folders)} folders of game/")
    for (a, b), files in sorted(arrows.items()):
        print(f"  {a:>10} -> {b:<10} {len(files):3} include(s)")
        if args.files:
            for f in sorted(set(files)):
                print(f"               {f}")
    comps = cycles(folders, edges)
    if comps:
        for c in comps:
            print("cycle: " + " <-> ".join(c))
    else:
        print("no cycle between folders")
    if engine_to_game:
        print("engine/ includes game/ (not allowed):")
        for p in engine_to_game:
            print("  " + p)
    return 0


if __name__ == "__main__":
    sys.exit(main())
