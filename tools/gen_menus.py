#!/usr/bin/env python3
"""Writes the menu scenes: the start screen "Logo", "Menu", "LevelPage", "Scene2" and "Challenge".

Run after changing a layout here; the JSON files are committed."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")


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
    c = {"target": {"ref": target}, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, label, calls, pos, size=(300, 84), anchor=(0.5, 0.5), sprite="ui_button", font=32):
    kids = [{"name": "Label", "components": [rect(size=(size[0] - 12, size[1] - 8)), text(label, font, True)]}] if label else []
    return {"name": name, "components": [rect(anchor=anchor, pos=pos, size=size), {"type": "Image", "sprite": sprite},
                                         {"type": "Button", "onClick": calls}], "children": kids}


def full(name, comps, children=()):
    return {"name": name, "components": [rect(anchor=(0, 0), pivot=(0, 0), size=(1280, 720))] + comps, "children": list(children)}


CAMERA = {"name": "Main Camera", "components": [{"type": "Camera"}]}
BACKDROP = {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "bg1_day", "sortingOrder": -100}]}
# The first scene's music player lives for the whole run; later copies remove themselves.
MUSIC = {"prefab": "prefab/ui/MusicPlayer", "name": "MusicPlayer"}


def sound_switch(path):
    return {"name": "SoundButton", "components": [
        rect(anchor=(1, 0), pivot=(1, 0), pos=(-24, 16), size=(88, 88), order=50),
        {"type": "Image", "sprite": "ui_sound_on"},
        {"type": "Button", "onClick": [call(path, "SoundButton", "TurnSound")]},
        {"type": "SoundButton", "soundImg": {"ref": path}, "on": "ui_sound_on", "off": "ui_sound_off"}]}


def logo():
    canvas = full("Canvas", [], [
        full("Fade", [{"type": "CanvasGroup"}], [
            full("Sky", [{"type": "Image", "color": "#6ec6ff"}]),
            {"name": "Logo", "components": [rect(pos=(0, -30), size=(600, 300)), {"type": "Image", "sprite": "logo"}]},
            {"name": "Studio", "components": [rect(pos=(0, 190), size=(900, 60)), text("Edgeguard", 56, True, "#1d3557")]}])])
    keeper = {"name": "Services", "components": [{"type": "DontDestroyOnLoad"}, {"type": "BrellickSdk"},
                                                 {"type": "PlayGameScript"}]}
    loader = {"name": "PreLoader", "components": [{"type": "PreLoader"}, {"type": "ForAllFirst"}]}
    return {"objects": [CAMERA, canvas, keeper, loader, MUSIC]}


def menu():
    m = "MenuManager"
    exit_window = full("ExitWindow", [{"type": "Image", "color": "#000000a0"}, {"type": "Button"}], [
        {"name": "Panel", "components": [rect(size=(640, 360)), {"type": "Image", "sprite": "ui_panel"}], "children": [
            {"name": "Question", "components": [rect(pos=(0, -80), size=(600, 80)), text("Leave the farm?", 40, True)]},
            button("YesButton", "Quit", [call(m, "Menu", "Exit")], (-150, 80), (240, 84)),
            button("NoButton", "Stay", [call(m, "Menu", "homePage")], (150, 80), (240, 84))]}])
    exit_window["active"] = False
    canvas = full("Canvas", [], [
        {"name": "Logo", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(480, 240)),
                                        {"type": "Image", "sprite": "logo"}]},
        button("PlayButton", "Play", [call(m, "Menu", "levelPage")], (0, 20), (340, 96), font=40),
        button("ShopButton", "Shop", [call(m, "Menu", "Shop")], (0, 130)),
        button("ChallengeButton", "Challenge", [call(m, "Menu", "ToChallenge")], (-330, 130)),
        button("HowToPlayButton", "How to play", [call(m, "Menu", "ToGame")], (330, 130)),
        button("AchievementsButton", "Achievements", [call(m, "Menu", "ShowAchievementUI")], (-330, 240)),
        button("MoreGamesButton", "More games", [call(m, "Menu", "MoreGameLink")], (330, 240)),
        button("QuitButton", "Quit", [call(m, "Menu", "DontExit")], (0, 240), (300, 84)),
        sound_switch("Canvas/SoundButton"),
        exit_window])
    manager = {"name": m, "components": [{"type": "Menu", "ExitWindow": {"ref": "Canvas/ExitWindow"},
                                          "moreGamesUrl": "https://example.com/edgeguard-studio/games"}]}
    return {"objects": [CAMERA, BACKDROP, canvas, manager, MUSIC]}


def info_scene(title, lines, extra_buttons):
    m = "PageManager"
    canvas = full("Canvas", [], [
        full("Shade", [{"type": "Image", "color": "#00000066"}]),
        button("BackButton", None, [call(m, "LevelManager", "backButton")], (16, 16), (96, 96), anchor=(0, 0),
               sprite="ui_back"),
        {"name": "Title", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 70)),
                                         text(title, 52, True, "#fff3b0")]},
        {"name": "Body", "components": [rect(pos=(0, 10), size=(1000, 420)), text("\n".join(lines), 28)]},
        *extra_buttons(m)])
    canvas["children"][1]["components"][0]["pivot"] = [0, 0]
    manager = {"name": m, "components": [{"type": "LevelManager"}]}
    return {"objects": [CAMERA, BACKDROP, canvas, manager]}


def how_to_play():
    return info_scene("How to play", [
        "Tap the battlefield to aim and fire your gun.",
        "Each shot uses a clip; the shotgun reloads by itself, other guns use bought ammo.",
        "Drag explosives from their buttons onto the raiders.",
        "Drag the reload boost onto the field for 20 seconds of fast reloads.",
        "Win levels to earn coins, then open and stock weapons in the shop."], lambda m: [])


def challenge():
    return info_scene("Challenge", [
        "The quick mission sends every kind of enemy you have met so far,",
        "in random waves. How long can the farm hold?"],
        lambda m: [{"name": "Gallery", "components": [{"type": "LevelEnemy"}]},
                   button("QuickMissionButton", "Quick mission", [call("Canvas/Gallery", "LevelEnemy", "QuickPlay")],
                          (0, 230), (380, 96))])


if __name__ == "__main__":
    for name, scene in [("Logo", logo()), ("Menu", menu()), ("Scene2", how_to_play()), ("Challenge", challenge())]:
        with open(os.path.join(ROOT, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
