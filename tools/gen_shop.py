#!/usr/bin/env python3
"""Writes content/scenes/Shop New.json: the three catalogues, their rows and equip slots.

The catalogue values live here, in one table per catalogue; run this after changing them.
--check only reports a stale file."""
import os
import sys

import ui_json
from ui_json import rect, text

WEAPONS = [  # name, coins, increment, max, unlock coins, episode, level
    ("Shotgun", 1500, 1, 10, 0, "1", "1"),
    ("M16 Rifle", 600, 40, 200, 4000, "1", "4"),  # 40 a pack (was 15): 15 shots lasted 4 s, a level's coins bought one wave
    ("Flame Thrower", 900, 30, 150, 9000, "2", "18"),  # 30 a pack (was 12): the same, at its quick fire rate
    ("Crossbow", 1200, 25, 120, 15000, "3", "37"),  # 25 a pack (was 10): a bolt costs about what a kill pays
]
EXPLOSIVES = [
    ("Dynamite", 300, 2, 20, 1500, "1", "1"),
    ("Molotov", 350, 2, 20, 2500, "1", "7"),
    ("Freeze", 500, 2, 15, 4000, "1", "11"),
    ("Acid Rain", 600, 2, 15, 6000, "2", "24"),
    ("Oil Can", 450, 2, 15, 7000, "2", "33"),
    ("Stop Barrier", 700, 1, 10, 9000, "3", "41"),
    ("Airstrike", 1000, 1, 10, 12000, "3", "49"),
]
DEFENSES = [("Sandbags", 2000, 5000, "1", "9"), ("The Frog", 4000, 9000, "2", "28"),
            ("Barbed Wire", 6000, 14000, "3", "47"), ("Spiked Fence", 8000, 20000, "3", "52")]

MANAGER = {"ref": "ShopManager"}


def call(method, arg=None, target=MANAGER, component="BuyCoins"):
    return ui_json.call(target, component, method, arg)


# Panel layout (design pixels, y down, panel 1240 x 560): the equip-slot strip along the top,
# then at most two rows of four cards under it. Nothing pressable overlaps anything else pressable.
PANEL_SIZE = (1240, 560)
SLOT_TOP, SLOT_SIZE, SLOT_PITCH, SLOT_LEFT = 8, 80, 96, 200
CARD_SIZE, CARD_PITCH = (290, 210), (310, 220)
CARDS_TOP = SLOT_TOP + SLOT_SIZE + 8  # the first row of cards starts under the slot strip


def card_pos(i, per_row=4):
    """A card's centre from the centre of the panel."""
    col, row = i % per_row, i // per_row
    x = -465 + col * CARD_PITCH[0]
    y = -PANEL_SIZE[1] // 2 + CARDS_TOP + row * CARD_PITCH[1] + CARD_SIZE[1] // 2
    return (x, y)


def rows(prefix, tag, items):
    out = []
    for i, _ in enumerate(items):
        out.append({"prefab": "prefab/ui/ShopRow", "name": f"{prefix}{i + 1}", "tag": tag,
                    "components": [rect(pos=card_pos(i), size=CARD_SIZE)]})
    return out


def slots(prefix, count, method, fixed=()):
    """The equip-slot strip; a press on a slot empties it, except the slots in `fixed`."""
    out = [{"name": f"{prefix}Label", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(30, SLOT_TOP + 10), size=(160, 60)),
                                                     text("Equipped:", 26, True, align="left")]}]
    for s in range(1, count + 1):
        components = [rect(anchor=(0, 0), pivot=(0, 0), pos=(SLOT_LEFT + (s - 1) * SLOT_PITCH, SLOT_TOP),
                           size=(SLOT_SIZE, SLOT_SIZE)),
                      {"type": "Image", "sprite": None, "color": "#e8dcc0"}]
        if s not in fixed:
            components.append({"type": "Button", "onClick": [call(method, s)]})
        out.append({"name": f"{prefix}{s}", "components": components})
    return out


def panel(name, active, children):
    return {"name": name, "active": active, "components": [rect(pos=(0, 40), size=PANEL_SIZE)], "children": children}


def scene():
    weapon_records = []
    for i, (name, coins, inc, mx, unlock, ep, lv) in enumerate(WEAPONS):
        idx = i + 1
        weapon_records.append({"name": name, "index": idx, "coins": coins, "close": "ui_lock",
                               "open": f"ui_icon_gun{i}", "equipOrNot": idx, "amountIncrement": inc, "maxAmount": mx,
                               "unlockonEpisode": ep, "unlockonLevel": lv, "unlockcoinText": str(unlock),
                               "FirstUnlockCoins": unlock, "Weapons": {"ref": f"Canvas/WeaponsPanel/Rows/Weapon{idx}"},
                               "Buy": [call("Buycoin", idx)], "euipButton": [call("EuipButtonsList", idx)]})
    explosive_records = []
    for i, (name, coins, inc, mx, unlock, ep, lv) in enumerate(EXPLOSIVES):
        idx = i + 1
        explosive_records.append({"name": name, "index": idx, "coins": coins, "close": "ui_lock",
                                  "open": f"ui_icon_explosive{idx}", "equipOrNot": idx, "amountIncrement": inc,
                                  "maxAmount": mx, "unlockonEpisode": ep, "unlockonLevel": lv,
                                  "unlockcoinText": str(unlock), "FirstUnlockCoins": unlock,
                                  "ExplosivesGo": {"ref": f"Canvas/ExplosivesPanel/Rows/Explosive{idx}"},
                                  "Buy": [call("Buycoin", idx)], "euipButton": [call("EuipButtonsListExplosives", idx)]})
    defense_records = []
    for i, (name, coins, unlock, ep, lv) in enumerate(DEFENSES):
        idx = i + 1
        defense_records.append({"name": name, "index": idx, "coins": coins, "close": "ui_lock",
                                "open": f"ui_icon_defense{idx}", "unlockonEpisode": ep, "unlockonLevel": lv,
                                "unlockcoinText": str(unlock), "FirstUnlockCoins": unlock,
                                "Defense": {"ref": f"Canvas/DefensesPanel/Rows/Defense{idx}"},
                                "Buy": [call("Buycoin", idx)]})
    tabs = []
    for i, (label, method) in enumerate([("Weapons", "WeaponsM"), ("Explosives", "ExplosivesM"), ("Defenses", "DefenseM")]):
        tabs.append({"name": f"{label}Tab", "components": [
            rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(-260 + i * 260, 16), size=(240, 72)),
            {"type": "Image", "sprite": "ui_button"},
            {"type": "Button", "onClick": [call(method, target={"ref": "ShopManager"}, component="Shop")]}],
            "children": [{"name": "Label", "components": [rect(size=(230, 70)), text(label, 28, True)]},
                         # The showing tab's mark: a bar under it (ShopTabMark shows it and dims the others).
                         {"name": "Selected", "active": i == 0, "components": [
                             rect(anchor=(0.5, 1), pivot=(0.5, 0), pos=(0, 4), size=(180, 10)),
                             {"type": "Image", "sprite": "ui_bar_fill"}]}]})
    canvas = {"name": "Canvas", "components": [rect(anchor=(0, 0), pivot=(0, 0), size=(1280, 720))], "children": [
        # The farm behind, shaded as on the level page, so the cards read on it.
        {"name": "Backdrop", "components": [rect(anchor=(0, 0), pivot=(0, 0), size=(1280, 720)),
                                            {"type": "Image", "color": "#00000070"}]},
        {"name": "BackButton", "components": [rect(anchor=(0, 0), pivot=(0, 0), pos=(16, 16), size=(96, 96)),
                                              {"type": "Image", "sprite": "ui_back"},
                                              {"type": "Button", "onClick": [call("Back", target={"ref": "ShopManager"}, component="Shop")]}]},
        {"name": "CoinIcon", "components": [rect(anchor=(1, 0), pivot=(1, 0), pos=(-190, 30), size=(48, 48)),
                                            {"type": "Image", "sprite": "ui_coin"}]},
        {"name": "CoinText", "components": [rect(anchor=(1, 0), pivot=(1, 0), pos=(-20, 28), size=(160, 52)),
                                            text("0", 34, True, "#ffe066", "left")]},
        *tabs,
        panel("WeaponsPanel", True, [{"name": "Rows", "components": [rect(size=PANEL_SIZE)],
                                      "children": rows("Weapon", "ShopItems", WEAPONS)}, *slots("WeaponSlot", 3, "imagenullW", fixed=(1,))]),
        panel("ExplosivesPanel", False, [{"name": "Rows", "components": [rect(size=PANEL_SIZE)],
                                          "children": rows("Explosive", "explosivesButton", EXPLOSIVES)},
                                         *slots("ExplosiveSlot", 4, "imagenullExplosives")]),
        panel("DefensesPanel", False, [{"name": "Rows", "components": [rect(size=PANEL_SIZE)],
                                        "children": rows("Defense", "DefenseButton", DEFENSES)}]),
        # Shown for two seconds when a purchase is refused for want of coins.
        {"name": "NotEnoughCoins", "active": False, "components": [
            rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(560, 120), order=50),
            {"type": "Image", "sprite": "ui_panel", "raycastTarget": False}],
         "children": [{"name": "Label", "components": [rect(size=(500, 80)), text("Not enough coins", 36, True, "#5a3310")]}]},
    ]}
    manager = {"name": "ShopManager", "components": [
        {"type": "createShopExplosives", "myColor": "#ffd23f", "contentPanel": {"ref": "Canvas/ExplosivesPanel/Rows"},
         "EquipArrayExplosives": [{"image": {"ref": f"Canvas/ExplosivesPanel/ExplosiveSlot{s}"}, "index": s} for s in range(1, 5)],
         "list": explosive_records},
        {"type": "createShopWeapons", "contentPanel": {"ref": "Canvas/WeaponsPanel/Rows"},
         "EquipArray": [{"image": {"ref": f"Canvas/WeaponsPanel/WeaponSlot{s}"}, "index": s} for s in range(1, 4)],
         "list": weapon_records},
        {"type": "createShopDefense", "contentPanel": {"ref": "Canvas/DefensesPanel/Rows"}, "list": defense_records},
        {"type": "Shop", "Weapons": {"ref": "Canvas/WeaponsPanel"}, "explosive": {"ref": "Canvas/ExplosivesPanel"},
         "Defense": {"ref": "Canvas/DefensesPanel"}, "coinText": {"ref": "Canvas/CoinText"}},
        {"type": "BuyCoins", "coincolor": "#ffd23f", "notEnoughCoins": {"ref": "Canvas/NotEnoughCoins"}},
        {"type": "ShopTabMark", "tabs": [{"ref": f"Canvas/{t}Tab"} for t in ("Weapons", "Explosives", "Defenses")],
         "marks": [{"ref": f"Canvas/{t}Tab/Selected"} for t in ("Weapons", "Explosives", "Defenses")]},
    ]}
    camera = {"name": "Main Camera", "components": [{"type": "Camera"}]}
    backdrop = {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "bg1_day", "sortingOrder": -100}]}
    # The interface's sounds: clicks, and a coin when a purchase moves the balance.
    return {"objects": [camera, backdrop, canvas, manager, {"prefab": "prefab/ui/UiSounds", "name": "UiSounds"}]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")
    sys.exit(ui_json.write_generated({os.path.join(root, "Shop New.json"): scene()}, "gen_shop.py"))
