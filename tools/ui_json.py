"""Builders of interface objects shared by the content generators: rects, texts and content-bound calls."""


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
