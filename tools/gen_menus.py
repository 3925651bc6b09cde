#!/usr/bin/env python3
"""Writes the menu scenes: the start screen "Logo", "Menu", "LevelPage", "Scene2" and "Challenge".

Run after changing a layout here; the JSON files are committed. --check only reports stale files."""
import json
import os
import sys

from ui_json import call, rect, text, write_generated

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")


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
# The interface's sounds (clicks, coins); the first copy lives for the run, later ones remove themselves.
UI_SOUNDS = {"prefab": "prefab/ui/UiSounds", "name": "UiSounds"}
# Music and effects volume, fullscreen, renderer; opened by the gear button beside the sound switch.
SETTINGS = {"prefab": "prefab/ui/SettingsPanel", "name": "SettingsPanel"}


def settings_button():
    return {"name": "SettingsButton", "components": [
        rect(anchor=(1, 0), pivot=(1, 0), pos=(-124, 16), size=(88, 88), order=50),
        {"type": "Image", "sprite": "ui_settings"},
        {"type": "Button", "onClick": [call("SettingsPanel", "SettingsPanel", "Open")]}]}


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
    loader = {"name": "PreLoader", "components": [{"type": "PreLoader"}, {"type": "ForAllFirst"}, {"type": "LogoSkip"}]}
    return {"objects": [CAMERA, canvas, keeper, loader, MUSIC, UI_SOUNDS]}


def menu():
    m = "MenuManager"
    exit_window = full("ExitWindow", [{"type": "Image", "color": "#000000a0"}, {"type": "Button"}], [
        {"name": "Panel", "components": [rect(size=(640, 360)), {"type": "Image", "sprite": "ui_panel"}], "children": [
            {"name": "Question", "components": [rect(pos=(0, -80), size=(600, 80)), text("Leave the farm?", 40, True, "#2b2233")]},
            button("YesButton", "Quit", [call(m, "Menu", "Exit")], (-150, 80), (240, 84)),
            button("NoButton", "Stay", [call(m, "Menu", "homePage")], (150, 80), (240, 84))]}])
    exit_window["active"] = False
    exit_window["components"].append({"type": "EscapeCloses", "closeButton": {"ref": "Canvas/ExitWindow/Panel/NoButton"}})
    canvas = full("Canvas", [], [
        {"name": "Logo", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(480, 240)),
                                        {"type": "Image", "sprite": "logo"}],
         # The game's name on the logo's ribbon.
         "children": [{"name": "Name", "components": [rect(anchor=(0.5, 0), pos=(0, 187), size=(300, 48)),
                                                      text("EDGEGUARD", 34, True, "#ffffff")]}]},
        button("PlayButton", "Play", [call(m, "Menu", "levelPage")], (0, 20), (340, 96), font=40),
        button("ShopButton", "Shop", [call(m, "Menu", "Shop")], (0, 130)),
        button("ChallengeButton", "Challenge", [call(m, "Menu", "ToChallenge")], (-330, 130)),
        button("HowToPlayButton", "How to play", [call(m, "Menu", "ToGame")], (330, 130)),
        button("AchievementsButton", "Achievements", [call(m, "Menu", "ShowAchievementUI")], (-330, 240)),
        button("MoreGamesButton", "More games", [call(m, "Menu", "MoreGameLink")], (330, 240)),
        button("QuitButton", "Quit", [call(m, "Menu", "DontExit")], (0, 240), (300, 84)),
        sound_switch("Canvas/SoundButton"),
        settings_button(),
        exit_window])
    # The 'more games' address is the settings' (content/settings.json); without one the button hides.
    manager = {"name": m, "components": [{"type": "Menu", "ExitWindow": {"ref": "Canvas/ExitWindow"},
                                          "moreGamesButton": {"ref": "Canvas/MoreGamesButton"}}]}
    return {"objects": [CAMERA, BACKDROP, canvas, manager, MUSIC, SETTINGS, UI_SOUNDS]}


TALL = {"ui_clip_shotgun": (46, 76), "enemy1_raider": (46, 76)}  # pictures narrower than they are high


def info_scene(title, rows, extra_buttons, top=130, row_h=92):
    """A page of rows, each a picture (or none) and a line or two of text, on a panel under the title."""
    m = "PageManager"
    height = 70 + row_h * len(rows)
    kids = []
    for i, (picture, line) in enumerate(rows):
        y = 36 + i * row_h
        if picture:
            w, h = TALL.get(picture, (76, 76))
            kids.append({"name": f"Picture{i}", "components": [
                rect(anchor=(0, 0), pivot=(0.5, 0.5), pos=(98, y + row_h // 2 - 2), size=(w, h)), {"type": "Image", "sprite": picture}]})
        kids.append({"name": f"Line{i}", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(160, y), size=(880, row_h - 4)),
                                                        text(line, 26, False, "#2b2233", "left")]})
    body = {"name": "Body", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, top), size=(1100, height)),
                                           {"type": "Image", "sprite": "ui_panel"}], "children": kids}
    title_text = text(title, 52, True, "#fff3b0")
    title_text["backing"] = "ui_plate"
    canvas = full("Canvas", [], [
        full("Shade", [{"type": "Image", "color": "#00000066"}]),
        button("BackButton", None, [call(m, "LevelManager", "backButton")], (16, 16), (96, 96), anchor=(0, 0),
               sprite="ui_back"),
        {"name": "Title", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 70)), title_text]},
        body,
        *extra_buttons(m)])
    canvas["children"][1]["components"][0]["pivot"] = [0, 0]
    manager = {"name": m, "components": [{"type": "LevelManager"}]}
    return {"objects": [CAMERA, BACKDROP, canvas, manager, UI_SOUNDS]}


def how_to_play():
    return info_scene("How to play", [
        ("ui_icon_gun0", "Tap the battlefield to aim and fire your gun."),
        ("ui_clip_shotgun", "Each shot uses a clip. The shotgun reloads by itself; the other guns shoot ammo bought in the shop."),
        ("ui_icon_explosive1", "Drag explosives from their buttons under the level bar onto the raiders."),
        ("ui_reload_boost", "Drag the reload boost onto the field for 20 seconds of fast reloads."),
        ("ui_coin", "Win levels to earn coins, then open and stock weapons in the shop."),
        (None, "Keys: 1 to 4 pick a gun, 5 to 9 arm an explosive (click where it goes), Escape pauses or "
               "closes a panel, F11 goes fullscreen.")], lambda m: [], top=118, row_h=84)


def challenge():
    return info_scene("Challenge", [
        ("enemy1_raider", "The quick mission sends every kind of enemy you have met so far, in random waves."),
        ("ui_life", "How long can the farm hold?")],
        lambda m: [{"name": "Gallery", "components": [{"type": "LevelEnemy"}]},
                   button("QuickMissionButton", "Quick mission", [call("Canvas/Gallery", "LevelEnemy", "QuickPlay")],
                          (0, 230), (380, 96))])


ENEMIES = [  # first level, picture, hat picture, name, template in prefab/enemies
    (1, "enemy1_raider", None, "Raider", "1Enemy"), (2, "enemy2_runner", None, "Runner", "2Enemy"),
    (4, "bird1_crow", None, "Crow", "1Bird"), (6, "enemy4_brute", None, "Brute", "4Enemy"),
    (8, "bird2_bat", None, "Bat", "2Bird"), (10, "enemy5_raider_body", "hat5_helmet", "Helmeted raider", "5EnemyHat"),
    (13, "enemy6_runner_body", "hat6_helmet", "Helmeted runner", "6EnemyHat"), (15, "boss7_ogre", None, "Ogre", "7Boss"),
    (16, "enemy8_brute_body", "hat8_helmet", "Helmeted brute", "8EnemyHat"), (22, "bird3_firebird", None, "Fire bird", "3Bird"),
    (26, "bird4_bubble_crow", None, "Bubble crow", "4Bird"), (30, "cannon", None, "Rolling cannon", "Cannon"),
    (33, "enemy9_shield", None, "Shield bearer", "9Enemy"),
    (35, "enemy10_shield_body", "hat10_helmet", "Helmeted shield bearer", "10EnemyHat"),
    (39, "bird5_bat_captain", None, "Bat captain", "5Bird"), (45, "boss15_iron_ogre", None, "Iron ogre", "15Boss"),
    (46, "enemy8_brute_body", "hat8_helmet", "Brute veteran", "8EnemyHat 20"),
    (48, "bird6_fire_bubble", None, "Fire bubble", "6Bird"), (51, "enemy11_vet_body", "hat11_helmet", "Veteran", "11EnemyHat"),
    (54, "enemy12_tank_body", "hat12_helmet", "Tank", "12EnemyHat"), (57, "enemy13_elite_body", "hat13_helmet", "Elite", "13EnemyHat"),
    (60, "boss21_king", None, "Raider king", "21Boss")]
GIFTS = [(1, "ui_icon_explosive1"), (4, "ui_icon_gun1"), (7, "ui_icon_explosive2"), (9, "ui_icon_defense1"),
         (11, "ui_icon_explosive3"), (18, "ui_icon_gun2"), (24, "ui_icon_explosive4"), (28, "ui_icon_defense2"),
         (33, "ui_icon_explosive5"), (37, "ui_icon_gun3"), (41, "ui_icon_explosive6"), (47, "ui_icon_defense3"),
         (49, "ui_icon_explosive7"), (52, "ui_icon_defense4"), (55, "ui_icon_explosive3")]
PAGES, PER_PAGE, VIEW = 4, 15, (1080, 430)


def level_button(n):
    i = (n - 1) % PER_PAGE
    col, row = i % 5, i // 5
    path = f"Canvas/LevelScroll/Strip/Page{(n - 1) // PER_PAGE + 1}/LevelButton{n}"
    return {"name": f"LevelButton{n}", "components": [
        rect(anchor=(0, 0), pivot=(0, 0), pos=(40 + col * 204, 20 + row * 136), size=(180, 120)),
        {"type": "Image", "sprite": "ui_button"},
        {"type": "Button", "onClick": [call(path, "LevelManagerUnlocked", "LevelSelect", n)]},
        {"type": "LevelManagerUnlocked", "level": n, "image": {"ref": path + "/Lock"}},
        {"type": "LevelDoneMark", "level": n, "mark": {"ref": path + "/Done"}}],
        "children": [{"name": "Label", "components": [rect(size=(170, 110)), text(str(n), 44, True)]},
                     {"name": "Lock", "components": [rect(anchor=(1, 0), pivot=(1, 0), pos=(6, -6), size=(56, 56)),
                                                      {"type": "Image", "sprite": "ui_lock"}]},
                     {"name": "Done", "active": False,
                      "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(-6, -6), size=(44, 44)),
                                     {"type": "Image", "sprite": "ui_done"}]}]}


def enemy_info(template, level):
    """The card's facts of one enemy kind, read from its template."""
    with open(os.path.join(ROOT, "..", "prefab", "enemies", template + ".json")) as f:
        comps = {c["type"]: c for c in json.load(f)["components"]}
    lines = []
    if "EnemyM" in comps:
        e = comps["EnemyM"]
        lines += [f"Health {e['stats']['Health']}", f"Walks at {e['moveSpeed']:g} a second",
                  f"Hits the farmer for {e['playerDamageAmount']}"]
        if e.get("isHat"):
            lines.append(f"Loses its helmet at {e['hatOffHealth']} health")
    elif "EnemyBird" in comps:
        b = comps["EnemyBird"]
        move = next(comps[t] for t in ("travel2", "TravelForFireToPlayer") if t in comps)
        lines += [f"Health {b['stats']['Health']}", f"Flies at {move['moveSpeed']:g} a second"]
        if "BatFire" in comps or "EnemyFire" in comps:
            lines.append(f"Shoots at the farmer, {b['PlayerDamage']} a hit")
        else:
            lines.append(f"Hits the farmer for {b['PlayerDamage']}")
        if b.get("isBubble"):
            lines.append(f"Its bubble bursts at {b['bubbleOffHealth']} health")
    elif "Cannon" in comps:
        c = comps["Cannon"]
        lines += [f"Health {c['stats']['Health']}", "Rolls at the farm", f"Crashes into the farmer for {c['damage']}"]
    lines.append(f"First comes on level {level}")
    return "\n".join(lines)


# The gallery's frame on the screen (left, top, width, height): it covers the level page's bottom row.
GALLERY_FRAME = (10, 30, 1260, 686)


def gallery():
    m = "PageManager"
    x0, y0, w, h = GALLERY_FRAME
    grid_x = 640 - (11 * 94 - 20) // 2  # the eleven columns centred
    kids = [{"name": "Frame", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(x0, y0), size=(w, h)),
                                             {"type": "Image", "sprite": "ui_panel"}]},
            {"name": "Title", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, y0 + 48), size=(900, 50)),
                                             text("Raiders met so far: press one to read about it", 28, True, "#5a3310")]}]
    for p, (_, sprite, hat, _, _) in enumerate(ENEMIES):
        col, row = p % 11, p // 11
        entry = {"name": f"Enemy{p}", "components": [
            rect(anchor=(0, 0), pivot=(0, 0), pos=(grid_x + col * 94, y0 + 110 + row * 124), size=(74, 104)),
            {"type": "Image", "sprite": sprite, "color": "#000000"},
            {"type": "Button", "onClick": [call(m, "EnemyCard", "Show", p)]}], "children": []}
        if hat:
            entry["children"].append({"name": "Cap", "components": [rect(anchor=(0.5, 0), pos=(0, 10), size=(46, 30)),
                                                                     {"type": "Image", "sprite": hat, "color": "#000000"}]})
        kids.append(entry)
    kids.append({"name": "GiftsTitle", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, y0 + 364), size=(900, 40)),
                                                      text("Gifts of the campaign", 26, True, "#5a3310")]})
    gifts_x = 640 - (len(GIFTS) * 68 - 8) // 2
    for g, (_, icon) in enumerate(GIFTS):
        kids.append({"name": f"Gift{g}", "components": [
            rect(anchor=(0, 0), pivot=(0, 0), pos=(gifts_x + g * 68, y0 + 412), size=(60, 60)),
            {"type": "Image", "sprite": "gift_box"}]})
    # Inside the frame's cream, clear of its border.
    kids.append(button("CloseGallery", "Close", [call(m, "PanelToggle", "Hide")], (0, y0 + h - 100), (220, 72), anchor=(0.5, 0)))
    card = {"name": "EnemyCardPanel", "active": False, "components": [
        rect(pos=(0, 0), size=(760, 420), order=10), {"type": "Image", "sprite": "ui_panel"}, {"type": "Button"},
        {"type": "EscapeCloses", "closeButton": {"ref": "Canvas/GalleryPanel/EnemyCardPanel/CloseCard"}}],
        "children": [
            {"name": "Picture", "components": [rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(70, -10), size=(200, 240)),
                                               {"type": "Image", "sprite": None}]},
            {"name": "Name", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(300, 50), size=(400, 56)),
                                            text("", 36, True, "#5a3310", "left")]},
            {"name": "Facts", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(300, 110), size=(420, 200)),
                                             text("", 24, False, "#2b2233", "left")]},
            button("CloseCard", "Close", [call(m, "EnemyCard", "Hide")], (0, -40), (200, 68), anchor=(0.5, 1))]}
    kids.append(card)
    # The whole screen: the page behind is shaded and takes no presses while the gallery is open.
    panel = {"name": "GalleryPanel", "active": False,
             "components": [rect(anchor=(0, 0), pivot=(0, 0), size=(1280, 720), order=200),
                            {"type": "Image", "color": "#00000066"},
                            {"type": "EscapeCloses", "closeButton": {"ref": "Canvas/GalleryPanel/CloseGallery"}}],
             "children": kids}
    return panel


def level_page():
    m = "PageManager"
    pages = [{"name": f"Page{p + 1}", "components": [rect(anchor=(0, 0), pivot=(0, 0), size=VIEW)],
              "children": [level_button(n) for n in range(p * PER_PAGE + 1, (p + 1) * PER_PAGE + 1)]}
             for p in range(PAGES)]
    dots = {"name": "Dots", "components": [rect(pos=(0, 250), size=(200, 24))],
            "children": [{"name": f"Dot{p}", "components": [rect(pos=(-60 + p * 40, 0), size=(20, 20)),
                                                           {"type": "Image", "sprite": "ui_dot_off"}]} for p in range(PAGES)]}
    canvas = full("Canvas", [], [
        full("Shade", [{"type": "Image", "color": "#00000055"}]),
        {"name": "BackButton", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(16, 16), size=(96, 96)),
                                              {"type": "Image", "sprite": "ui_back"},
                                              {"type": "Button", "onClick": [call(m, "LevelManager", "backButton")]}]},
        {"name": "Title", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(700, 70)),
                                         text("Choose a level", 50, True, "#fff3b0")]},
        {"name": "CoinIcon", "components": [rect(anchor=(1, 0), pivot=(1, 0), pos=(-190, 34), size=(48, 48)),
                                            {"type": "Image", "sprite": "ui_coin"}]},
        {"name": "CoinText", "components": [rect(anchor=(1, 0), pivot=(1, 0), pos=(-20, 32), size=(160, 52)),
                                            text("0", 34, True, "#ffe066", "left")]},
        {"name": "LevelScroll", "components": [
            rect(pos=(0, -10), size=VIEW),
            {"type": "PagedScrollView", "content": {"ref": "Canvas/LevelScroll/Strip"},
             "previousButton": {"ref": "Canvas/PreviousPage"}, "nextButton": {"ref": "Canvas/NextPage"},
             "pageDots": {"ref": "Canvas/Dots"}, "dotOn": "ui_dot_on", "dotOff": "ui_dot_off"}],
         "children": [{"name": "Strip", "components": [rect(anchor=(0, 0), pivot=(0, 0), size=(VIEW[0] * PAGES, VIEW[1]))],
                       "children": pages}]},
        {"name": "PreviousPage", "components": [rect(pos=(-590, -10), size=(80, 80)), {"type": "Image", "sprite": "ui_button_round"},
                                                {"type": "Button"}],
         "children": [{"name": "Label", "components": [rect(size=(80, 80)), text("<", 44, True)]}]},
        {"name": "NextPage", "components": [rect(pos=(590, -10), size=(80, 80)), {"type": "Image", "sprite": "ui_button_round"},
                                            {"type": "Button"}],
         "children": [{"name": "Label", "components": [rect(size=(80, 80)), text(">", 44, True)]}]},
        dots,
        button("QuickMissionButton", "Quick mission", [call(m, "LevelEnemy", "QuickPlay")], (-190, 300), (340, 80)),
        button("GalleryButton", "Gallery", [call(m, "PanelToggle", "Show")], (190, 300), (300, 80)),
        button("ShopButton", "Shop", [call(m, "LevelManager", "Shop")], (520, 300), (200, 80)),
        gallery()])
    enemies = [{"Name": name, "serialNo": p + 1, "img": {"ref": f"Canvas/GalleryPanel/Enemy{p}"},
                "capImage": {"ref": f"Canvas/GalleryPanel/Enemy{p}/Cap"} if hat else None, "index": level}
               for p, (level, sprite, hat, name, _) in enumerate(ENEMIES)]
    card = "Canvas/GalleryPanel/EnemyCardPanel"
    kinds = [{"Name": name, "info": enemy_info(template, level), "picture": sprite, "index": level}
             for level, sprite, hat, name, template in ENEMIES]
    gifts = [{"Name": icon, "img": {"ref": f"Canvas/GalleryPanel/Gift{g}"}, "close": "gift_box", "open": icon, "index": level}
             for g, (level, icon) in enumerate(GIFTS)]
    manager = {"name": m, "components": [
        {"type": "ButtonSetting"},
        {"type": "LevelManager", "coinText": {"ref": "Canvas/CoinText"}, "levelScroll": {"ref": "Canvas/LevelScroll"},
         "levelsPerPage": PER_PAGE},
        {"type": "LevelEnemy", "enemy": enemies},
        {"type": "LevelGiftEnemy", "giftEnemy": gifts},
        {"type": "PanelToggle", "panel": {"ref": "Canvas/GalleryPanel"}},
        {"type": "EnemyCard", "kinds": kinds, "panel": {"ref": card}, "title": {"ref": card + "/Name"},
         "body": {"ref": card + "/Facts"}, "picture": {"ref": card + "/Picture"}}]}
    return {"objects": [CAMERA, BACKDROP, canvas, manager, MUSIC, UI_SOUNDS]}


if __name__ == "__main__":
    scenes = [("LevelPage", level_page()), ("Logo", logo()), ("Menu", menu()), ("Scene2", how_to_play()), ("Challenge", challenge())]
    sys.exit(write_generated({os.path.join(ROOT, name + ".json"): scene for name, scene in scenes}, "gen_menus.py"))
