#!/usr/bin/env python3
"""Writes the weapons' part of the level base and its templates:
content/fragments/level/weapons.json (drop zone, gun pivot, thrower, gun buttons with their clip
rows, the reload boost and its purchase panel, life icons), content/prefab/shots/*.json (shots,
thrown explosives, the airstrike plane and bullet), content/prefab/effects/*.json (flashes, blasts,
sparks, acid rain, flame wave) and content/prefab/clips/*.json (clip and life icons).

Run after changing a layout or a value here; the JSON files are committed. --check only reports stale files."""
import os
import sys

import ui_json
from ui_json import call, text

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

# World layout (the camera shows x -16..16, y -9..9; 40 design px per world unit).
PLAYER = (-13.0, -5.0)  # the farmer's centre (fragments/level/player)
# The player's firing pictures: centre and scale of each gun (GunMount at (-2.82, -1) scaled 2, and
# the player's gun poses), and the muzzle from a gun's centre at scale 1 (art/README.md).
MOUNT, MOUNT_SCALE = (-2.82, -1.0), 2
FIRE_POSES = [((1.732, 0.771), 0.25), ((1.816, 0.779), 0.5), ((1.64, 0.702), 0.55), ((1.328, 0.863), 0.6)]
MUZZLES = [(0.77, 0.08), (0.77, 0.08), (0.77, 0.05), (0.72, 0.04)]


def flash_at(g):
    """Centre and scale of gun g's flash: its left edge (0.4 of the flash) sits at the muzzle."""
    (px, py), pose_scale = FIRE_POSES[g]
    s = pose_scale * MOUNT_SCALE
    cx, cy = MOUNT[0] + px * MOUNT_SCALE, MOUNT[1] + py * MOUNT_SCALE
    mx, my = cx + MUZZLES[g][0] * s, cy + MUZZLES[g][1] * s
    return (PLAYER[0] + mx + 0.4 * s, PLAYER[1] + my), s


# The gun pivot turns towards each accepted tap; shots leave from its "firePoint".
PIVOT = (PLAYER[0] + 0.9, PLAYER[1] + 0.6)
FIRE_POINT = (0.7, 0)
THROW_POINT = (PLAYER[0] + 0.3, PLAYER[1] + 1.2)
# The drop zone: the whole battlefield below the HUD strip (design y 185..720).
ZONE_TOP = 9 - 185 / 40
ZONE = {"centre": (0, (ZONE_TOP - 9) / 2), "size": (32, ZONE_TOP + 9)}
CLIP_ROW = (-15.25, 9 - 161 / 40)            # first clip icon, under the gun buttons
LIFE_ROW = (11.5, 9 - 128 / 40)              # first life icon, under the sound switch

# The oil can's blast: what stands within this many units takes the damage and starts burning.
OIL_BLAST_RADIUS = 2.5
OIL_BLAST_DAMAGE = 100

# Shots collide with everything but each other; the drop zone and the rain's ground touch nothing.
SHOT_CATEGORY = 2
SHOT_MASK = 0xFFFF & ~SHOT_CATEGORY

# Per gun: the gun button's icon, the clip row, and the fire interval delayToFire / fireRate:
# a heavy shotgun, a quick rifle and flame thrower, a slow crossbow whose bolt passes through a row.
FIRE_RATE = 4
GUNS = [
    {"name": "ShotGun", "tag": "GunClip", "clip": "ui_clip_shotgun", "delay": 2, "fix": 6, "pick": ("_1ShotGun", "ShotGunfillClip", 0)},
    {"name": "M16", "tag": "M16", "clip": "ui_clip_m16", "delay": 1, "fix": 20, "pick": ("_2M16", "fillClip", 1)},
    {"name": "FlameThrower", "tag": "flame", "clip": "ui_clip_flame", "delay": 1, "fix": 6, "pick": ("_3FlameOver", "fillClip", 2)},
    {"name": "CrossBow", "tag": "crossbow", "clip": "ui_clip_crossbow", "delay": 8, "fix": 20, "pick": ("_4CrossBow", "fillClip", 3)},  # 8 (was 3): a piercing 100 every 0.75 s made the late levels a walk-over
]
GUN_PICTURES = ["gun0_shotgun", "gun1_m16", "gun2_flame", "gun3_crossbow"]




def rect(anchor=(0, 0), pivot=(0, 0), **kw):
    """The HUD's rects hang from the bottom left corner unless told otherwise."""
    return ui_json.rect(anchor, pivot, **kw)


def label(name, t, pos, size, font=22, anchor=(0, 0), pivot=(0, 0), color=None, align=None, order=30):
    return {"name": name, "components": [rect(anchor, pivot, pos=pos, size=size, order=order),
                                         text(t, font, True, color, align)]}


def badge(name, t, pos, size, font, anchor=(1, 1), pivot=(1, 1), align="right", order=30):
    """A count in white on a dark pill (drawn only while the count shows): readable on every sky."""
    b = label(name, t, pos, size, font, anchor=anchor, pivot=pivot, color="#ffffff", align=align, order=order)
    b["components"][1]["backing"] = "ui_badge"
    return b


def sprite(name, order, size=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if size:
        c["size"] = list(size)
    return c


def trigger_box(size, category=None, mask=None, offset=None):
    c = {"type": "BoxCollider2D", "isTrigger": True, "size": list(size)}
    if category is not None:
        c["category"] = category
    if mask is not None:
        c["mask"] = mask
    if offset:
        c["offset"] = list(offset)
    return c


def r2(p):
    return [round(p[0], 3), round(p[1], 3)]


# --- templates -------------------------------------------------------------------------------

def templates():
    out = {}
    for g in range(4):
        out[f"shots/Shot{g}"] = {"name": f"Shot{g}", "components": [
            sprite(f"shot{g}", 20),
            trigger_box((0.8, 0.3), SHOT_CATEGORY, SHOT_MASK),
            {"type": "ArrowM", "sparkForOilCan": "prefab/effects/OilCanSpark"},
            # The shot's own sound on the effect channel: a miss is heard too.
            {"type": "AudioSource", "clip": f"fire{g}", "playOnAwake": True}]}
        at, scale = flash_at(g)
        out[f"effects/Flash{g}"] = {"name": f"Flash{g}", "position": r2(at), "scale": [round(scale, 3)] * 2,
                                    "components": [sprite(f"flash{g}", 25)]}
    blasts = ["prefab/effects/DynamiteBlast", "prefab/effects/MolotovBlast"]
    out["shots/ThrownDynamite"] = {"name": "ThrownDynamite", "components": [
        sprite("dynamite", 22),
        {"type": "Rigidbody2D", "gravityScale": 1},
        trigger_box((0.5, 0.7), SHOT_CATEGORY, SHOT_MASK),
        {"type": "dynamiteArrowM", "spark": blasts},
        {"type": "Dynamite_Up"}]}
    out["shots/ThrownMolotov"] = {"name": "ThrownMolotov", "tag": "myMolotov", "components": [
        sprite("molotov", 22),
        {"type": "Rigidbody2D", "gravityScale": 1},
        trigger_box((0.4, 0.8), SHOT_CATEGORY, SHOT_MASK),
        {"type": "dynamiteArrowM", "spark": blasts}]}
    out["effects/DynamiteBlast"] = {"name": "DynamiteBlast", "components": [
        sprite("blast", 30), {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.0}, {"type": "CheckingForCollision"}]}
    out["effects/MolotovBlast"] = {"name": "MolotovBlast", "components": [
        sprite("fire_patch", 30, (3, 1.2)), trigger_box((3, 1.2)), {"type": "CheckingForCollision"}]}
    # A shot oil can bursts: bigger than a dynamite blast (radius 1, 25) and burning, to be worth
    # its 7,000 coins and the shot it takes to set it off.
    out["effects/OilCanSpark"] = {"name": "OilCanSpark", "components": [
        sprite("blast", 30, (2 * OIL_BLAST_RADIUS, 2 * OIL_BLAST_RADIUS)),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": OIL_BLAST_RADIUS},
        {"type": "SparkBlast", "damage": OIL_BLAST_DAMAGE, "burn": True}]}
    out["shots/AirstrikePlane"] = {"name": "AirstrikePlane", "position": [-15.58, 2], "components": [
        sprite("airstrike_plane", 40), {"type": "Airstrike"}],
        "children": [{"name": "firePoint", "position": [0.2, -0.6]}]}
    out["shots/AirstrikeBullet"] = {"name": "AirstrikeBullet", "components": [
        sprite("airstrike_bullet", 38),
        trigger_box((0.3, 0.5), SHOT_CATEGORY, SHOT_MASK),
        {"type": "AirstrkieBullet", "sparkForOilCan": "prefab/effects/OilCanSpark"}]}
    out["effects/AcidRain"] = acid_rain()
    out["effects/FlameWave"] = {"name": "FlameWave", "components": [
        sprite("fire_patch", 28),
        {"type": "ParticleSystem", "rateOverTime": 25, "startLifetime": 0.6, "startSpeed": 1.5, "direction": [0, 1],
         "spreadDegrees": 30, "startColor": "#ffb347", "startSize": 0.12, "sprite": "spark", "maxParticles": 40,
         "shapeSize": [2, 0.4]},
        {"type": "FireParticleGun"}]}
    for g, gun in enumerate(GUNS):
        out[f"clips/Clip{gun['name']}"] = {"name": f"Clip{gun['name']}", "components": [
            sprite(gun["clip"], 100, (0.45, 0.75)), {"type": "GunCLipButton"}]}
    out["clips/LifeIcon"] = {"name": "LifeIcon", "tag": "LevelLife", "components": [
        sprite("ui_life", 100, (0.8, 0.8)), {"type": "TImerClass"}]}
    return out


def acid_rain():
    # Drops fall from the clouds onto the road; the first drop that reaches the ground (or any
    # enemy registered since) sets every enemy burning whose rain latch is clear.
    top = 8.3
    clouds = [{"name": f"Cloud{i}", "position": [-10 + 4.8 * i, 0.3], "components": [sprite("acid_rain", 45, (3.2, 2.2))]}
              for i in range(6)]
    ground = {"name": "Ground", "position": [0, -6.5 - top], "components": [trigger_box((30, 3), 4, 0)]}
    drizzle = {"name": "Drizzle", "components": [
        {"type": "ParticleSystem", "duration": 7, "rateOverTime": 12, "startLifetime": 1.8, "startSpeed": 7,
         "direction": [0, -1], "spreadDegrees": 4, "gravityModifier": 0.4, "startColor": "#b6ff5c", "startSize": 0.12,
         "sprite": "acid_drop", "maxParticles": 40, "shapeSize": [26, 0.4], "sortingOrder": 44},
        {"type": "ExampleClass"}]}
    return {"name": "AcidRain", "position": [2, top], "components": [
        {"type": "ParticleSystem", "duration": 7, "rateOverTime": 36, "startLifetime": 1.7, "startSpeed": 9,
         "direction": [0, -1], "spreadDegrees": 3, "gravityModifier": 0.3, "startColor": "#7cfc00", "startSize": 0.2,
         "sprite": "acid_drop", "maxParticles": 90, "shapeSize": [26, 0.5], "sortingOrder": 44,
         "triggerEnabled": True, "triggerColliders": [{"ref": "Ground"}]},
        {"type": "FireTrigger"}],
        "children": clouds + [ground, drizzle]}


# --- the level fragment ----------------------------------------------------------------------

def gun_button(g, gun):
    change, row, arg = gun["pick"]
    size = 72
    calls = [call("GunChooser", "gunChoose", change), call("GunClips", "ListGunClip", row, arg)]
    return {"name": f"GunButton{g}", "components": [
        rect(pos=(12 + 80 * g, 66), size=(size, size), order=20),
        {"type": "Image", "sprite": f"ui_icon_gun{g}"},
        {"type": "Button", "onClick": calls}],
        "children": [{"name": "Selected", "active": g == 0, "components": [
                         rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(size + 12, size + 12), order=19),
                         {"type": "Image", "sprite": "ui_ring", "raycastTarget": False}]},
                     badge("Stock", "0", (-8, -4), (44, 24), 20)]}


def reaper_controls():
    button = {"name": "ReaperButton", "components": [
        rect(pos=(336, 66), size=(72, 72), order=20),
        {"type": "Image", "sprite": "ui_reload_boost"},
        {"type": "Button",
         "onPress": [call("ReloadBoost", "Reapers", "drag")],
         "onRelease": [call("ReloadBoost", "Reapers", "drop")]}],
        "children": [badge("Count", "0", (-8, -4), (44, 24), 20),
                     badge("CountDown", "", (16, 0), (48, 32), 24, pivot=(0, 1), align="left")]}
    buy = {"name": "ReaperBuyButton", "components": [
        rect(pos=(412, 66), size=(36, 36), order=20),
        {"type": "Image", "sprite": "ui_button_round"},
        {"type": "Button", "onClick": [call("ReloadBoost", "Reapers", "openPurchasePanel")]}],
        "children": [label("Plus", "+", (0, 0), (36, 36), 26, anchor=(0.5, 0.5), pivot=(0.5, 0.5))]}
    prices = []
    for i, (coins, boosts) in enumerate([(5000, 5), (10000, 10), (15000, 15)]):
        prices.append({"name": f"Price{coins}", "components": [
            rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(-190 + 190 * i, 230), size=(170, 96), order=61),
            {"type": "Image", "sprite": "ui_button"},
            {"type": "Button", "onClick": [call("ReloadBoost", "Reapers", "reapersPurchase", coins)]}],
            "children": [label("Boosts", f"{boosts} boosts", (0, 10), (160, 36), 24, anchor=(0.5, 0), pivot=(0.5, 0), order=62),
                         label("Coins", f"{coins} coins", (0, 50), (160, 32), 20, anchor=(0.5, 0), pivot=(0.5, 0),
                               color="#5a3310", order=62)]})
    panel = {"name": "ReaperPanel", "active": False, "components": [
        rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), size=(640, 480), order=60),
        {"type": "Image", "sprite": "ui_panel"},
        # Escape closes the panel (through its close button, which resumes the game) instead of pausing.
        {"type": "EscapeCloses", "closeButton": {"ref": "WeaponsCanvas/ReaperPanel/CloseButton"}}],
        "children": [label("Title", "Reload boosts", (0, 40), (560, 50), 36, anchor=(0.5, 0), pivot=(0.5, 0), color="#5a3a1a", order=61),
                     {"name": "Boost", "components": [rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(-120, 110), size=(96, 96), order=61),
                                                      {"type": "Image", "sprite": "ui_reload_boost"}]},
                     label("Owned", "0", (-50, 135), (200, 50), 40, anchor=(0.5, 0), pivot=(0, 0), color="#5a3a1a", align="left", order=61),
                     *prices,
                     {**label("NotEnoughCoins", "Not enough coins", (0, 332), (560, 40), 28, anchor=(0.5, 0), pivot=(0.5, 0),
                              color="#b3261e", order=62), "active": False},
                     {"name": "CloseButton", "components": [
                         rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(220, 70), order=61),
                         {"type": "Image", "sprite": "ui_button"},
                         {"type": "Button", "onClick": [call("ReloadBoost", "Reapers", "Close")]}],
                      "children": [label("Label", "Close", (0, 0), (200, 60), 30, anchor=(0.5, 0.5), pivot=(0.5, 0.5), order=62)]}]}
    return button, buy, panel


def fragment():
    zone = {"name": "DropZone", "tag": "FreezCollider", "position": r2(ZONE["centre"]), "components": [
        trigger_box(ZONE["size"], 8, 0), {"type": "FreezCollider"}]}
    chooser = {"name": "GunChooser", "components": [{"type": "gunChoose", "srMove": {"ref": "Player/GunMount/MoveGun"},
                                                     "srShoot": {"ref": "Player/GunMount/ShootGun"}, "guns": GUN_PICTURES}]}
    records = []
    for g, gun in enumerate(GUNS):
        records.append({"name": gun["name"], "tagName": gun["tag"], "blank": "ui_clip_empty",
                        "clipsPrefab": f"prefab/clips/Clip{gun['name']}", "red": gun["clip"], "fixClip": gun["fix"],
                        "counterClip": 0, "space": 0.5, "gunsIndex": g,
                        "clipText": {"ref": f"WeaponsCanvas/GunButton{g}/Stock"}})
    clips = {"name": "GunClips", "components": [
        {"type": "ListGunClip", "container": {"ref": "GunClips/ClipRow"},
         "clipTextforHealth": {"ref": "WeaponsCanvas/ClipCount"}, "gunsHealthList": records}],
        "children": [{"name": "ClipRow", "position": r2(CLIP_ROW)}]}
    lives = {"name": "Lives", "components": [
        {"type": "TimerForPlayLevels", "container": {"ref": "Lives/LifeRow"},
         "timerClass": [{"img": "prefab/clips/LifeIcon", "red": "ui_life", "blank": "ui_life_empty", "space": 0.9}]},
        {"type": "LifeFifths"}],
        "children": [{"name": "LifeRow", "position": r2(LIFE_ROW)}]}
    pivot = {"name": "GunPivot", "position": r2(PIVOT), "components": [
        {"type": "WeaponsUpdate", "fireRate": FIRE_RATE, "delayToFire": [g["delay"] for g in GUNS],
         "ArrowPrefab": [f"prefab/shots/Shot{g}" for g in range(4)],
         "HitPrefab": [f"prefab/effects/Flash{g}" for g in range(4)]},
        {"type": "GunRotation"}],
        "children": [{"name": "firePoint", "position": list(FIRE_POINT)}]}
    thrower = {"name": "Thrower", "components": [
        {"type": "Projectile", "throwPoint": {"ref": "Thrower/throwPoint"},
         "Explosives": ["prefab/shots/ThrownDynamite", "prefab/shots/ThrownMolotov"], "timeTillHit": 1},
        {"type": "Testing"}],
        "children": [{"name": "throwPoint", "position": r2(THROW_POINT)}]}
    boost = {"name": "ReloadBoost", "components": [
        {"type": "Reapers", "NoofReapers": {"ref": "WeaponsCanvas/ReaperButton/Count"},
         "countDownTimer": {"ref": "WeaponsCanvas/ReaperButton/CountDown"},
         "PurchaseReapers": {"ref": "WeaponsCanvas/ReaperPanel"},
         "updateNo": {"ref": "WeaponsCanvas/ReaperPanel/Owned"},
         "notEnoughCoins": {"ref": "WeaponsCanvas/ReaperPanel/NotEnoughCoins"}}]}
    button, buy, panel = reaper_controls()
    canvas = {"name": "WeaponsCanvas", "components": [
        rect(size=(1280, 720)), {"type": "GunMark", "marks": [{"ref": f"WeaponsCanvas/GunButton{g}/Selected"} for g in range(len(GUNS))]}],
        "children": [
        *[gun_button(g, gun) for g, gun in enumerate(GUNS)],
        badge("ClipCount", "", (452, 144), (60, 34), 24, anchor=(0, 0), pivot=(0, 0), align="left"),
        button, buy, panel]}
    # gunChoose first: its first frame selects the shotgun before the clip manager builds the first row.
    # The camera shake sits on the spine's camera (a patch of scenes/LevelBase.json).
    return {"objects": [chooser, zone, pivot, thrower, clips, lives, boost, canvas]}


def main():
    outputs = {os.path.join(CONTENT, "fragments", "level", "weapons.json"): fragment()}
    for name, t in templates().items():
        outputs[os.path.join(CONTENT, "prefab", name + ".json")] = t
    return ui_json.write_generated(outputs, "gen_weapons.py")


if __name__ == "__main__":
    sys.exit(main())
