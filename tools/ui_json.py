"""Builders of interface objects shared by the content generators: rects, texts and content-bound calls,
and the writing (or, with --check, the checking) of the generated files."""
import argparse
import json
import os
import sys


def rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100), order=0):
    r = {"type": "UIRect", "anchor": list(anchor), "pivot": list(pivot), "position": list(pos), "size": list(size)}
    if order:
        r["order"] = order
    return r


def text(t, size=28, bold=False, color=None, align=None):
    c = {"type": "Text", "text": t, "fontSize": size}
    if bold:
        c["bold"] = True
    if color:
        c["color"] = color
    if align:
        c["alignment"] = align
    return c


def call(target, component, method, arg=None):
    """A call of `component.method(arg)` on the object at path `target` (or an explicit reference)."""
    c = {"target": target if isinstance(target, dict) else {"ref": target}, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def serialise(data, generator):
    """The file's text: a "generated" field first, naming the generator, then the content."""
    note = {"generated": f"by tools/{generator}; edit and run that, not this file"}
    return json.dumps({**note, **data}, indent=1) + "\n"


def write_generated(outputs, generator, argv=None):
    """Writes {path: data} as generated files; with --check, only reports the files that differ and
    returns 1. Returns the exit status."""
    parser = argparse.ArgumentParser(prog=generator, description=f"Writes the content that {generator} generates.")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file is not what would be written")
    args = parser.parse_args(argv)
    stale = 0
    for path, data in outputs.items():
        want = serialise(data, generator)
        try:
            with open(path, encoding="utf-8") as f:
                have = f.read()
        except FileNotFoundError:
            have = None
        if have == want:
            continue
        if args.check:
            print(f"{generator}: {os.path.relpath(path)} is not what {generator} writes; run tools/{generator}", file=sys.stderr)
            stale += 1
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(want)
    if stale:
        return 1
    files = f"{len(outputs)} file" + ("s" if len(outputs) != 1 else "")
    print(f"{generator}: {files} {'up to date' if args.check else 'written'}")
    return 0
