#!/usr/bin/env python3
"""Writes the panel templates under assets/Resources/UI/Prefabs/ and the ad bar of the main scene.

The screens are laid out on the 750 x 1334 design screen. Run from the repository root:
    python3 tools/uiprefabs/uiprefabs.py
The output is deterministic; the templates are plain scene-format JSON and may be edited by hand,
but a rerun of this tool writes them anew.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "Resources", "UI", "Prefabs")
MAIN_SCENE = os.path.join(ROOT, "assets", "Scenes", "Main.scene.json")

MAIN = "UI/Atlas/main/"
ICONS = "UI/Atlas/Icons/"
TEXTURE = "UI/Texture/"

WHITE = "#FFFFFF"
INK = "#2B2F5C"
GOLD = "#FFD94A"

# Text alignments (engine::ui::TextAnchor).
MIDDLE_CENTER = 4
MIDDLE_LEFT = 3

# Image types and fill methods (engine::ui::ImageType, FillMethod).
SIMPLE, SLICED, FILLED = 0, 1, 3
HORIZONTAL = 0


class Ids:
    def __init__(self, start):
        self.next = start

    def take(self):
        value = self.next
        self.next += 1
        return value


class Builder:
    """Builds one file's objects with ids unique within the file."""

    def __init__(self, start=1):
        self.ids = Ids(start)

    def obj(self, name, rect, components=(), children=(), active=True):
        node = {"id": self.ids.take(), "name": name}
        if not active:
            node["active"] = False
        comps = [self.comp("RectTransform", rect)]
        comps.extend(c for c in components if c is not None)
        node["components"] = comps
        kids = [c for c in children if c is not None]
        if kids:
            node["children"] = kids
        return node

    def comp(self, kind, fields=None):
        component = {"type": kind, "id": self.ids.take()}
        if fields:
            component["fields"] = fields
        return component


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=(0.5, 0.5)):
    return {
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max if anchor_max is not None else anchor),
        "pivot": list(pivot),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }


def fill(inset=(0, 0, 0, 0)):
    """Stretches over the parent; inset: left, bottom, right, top."""
    left, bottom, right, top = inset
    return {
        "anchorMin": [0, 0],
        "anchorMax": [1, 1],
        "pivot": [0.5, 0.5],
        "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
        "sizeDelta": [-(left + right), -(bottom + top)],
    }


def sprite(path):
    return {"resource": path}


def image(b, path=None, color=WHITE, kind=SIMPLE, raycast=True, fill_amount=None, preserve=False):
    fields = {"color": color}
    if path is not None:
        fields["sprite"] = sprite(path)
    if kind != SIMPLE:
        fields["type"] = kind
    if kind == FILLED:
        fields["fillMethod"] = HORIZONTAL
        fields["fillOrigin"] = 0
        fields["fillAmount"] = 0 if fill_amount is None else fill_amount
    if not raycast:
        fields["raycastTarget"] = False
    if preserve:
        fields["preserveAspect"] = True
    return b.comp("Image", fields)


def text(b, value, size, color=WHITE, font="Avenir", align=MIDDLE_CENTER, outline=None, shadow=True,
         kind="Text", raycast=False, best_fit=False):
    fields = {
        "text": value,
        "font": {"resource": "Fonts/" + font},
        "fontSize": size,
        "alignment": align,
        "color": color,
        "horizontalOverflow": 1,
        "verticalOverflow": 1,
    }
    if best_fit:
        fields["bestFit"] = True
        fields["minSize"] = max(10, size // 2)
        fields["maxSize"] = size
        fields["horizontalOverflow"] = 0
        fields["verticalOverflow"] = 0
    if outline is not None:
        fields["outline"] = True
        fields["outlineColor"] = outline
        fields["outlineDistance"] = [2.5, -2.5]
    elif shadow:
        fields["shadow"] = True
        fields["shadowColor"] = [0.1, 0.1, 0.25, 0.45]
        fields["shadowDistance"] = [0, -4]
    if not raycast:
        fields["raycastTarget"] = False
    return b.comp(kind, fields)


def panel(b, name, children):
    return b.obj(name, fill(), [b.comp(name)], children)


def write(name, root):
    path = os.path.join(PREFABS, name + ".prefab")
    with open(path, "w", encoding="utf-8") as out:
        json.dump({"objects": [root]}, out, indent=2, ensure_ascii=False)
        out.write("\n")
    return path


def switch_items(b, access=False):
    """The switch icons below the settings button (top right): sound and vibration, and on the start
    screen also the access switches (colour-blind marks, reduced motion, hold to charge), each with
    its name on a pill to its left."""
    def icon(name, art, y, label):
        caption = b.obj("Label", rect((0, 0.5), (-168, 0), (300, 62)),
                        [image(b, MAIN + "coin_bar", kind=SLICED, raycast=False)], [
            b.obj("Text", fill((14, 0, 14, 0)), [text(b, label, 30, shadow=False)]),
        ]) if access else None
        return b.obj(name, rect((1, 1), (-86, y), (112, 112)), [image(b, MAIN + art)], [caption], active=False)

    icons = [
        icon("SoundOnIcon", "btn_sound_on", -226, "SOUND"),
        icon("SoundCloseIcon", "btn_sound_off", -226, "SOUND"),
        icon("ShockOnIcon", "btn_shock_on", -352, "VIBRATION"),
        icon("ShockCloseIcon", "btn_shock_off", -352, "VIBRATION"),
    ]
    if access:
        icons += [
            icon("ColorBlindOnIcon", "btn_marks_on", -478, "COLOUR MARKS"),
            icon("ColorBlindCloseIcon", "btn_marks_off", -478, "COLOUR MARKS"),
            icon("MotionOnIcon", "btn_calm_on", -604, "REDUCED MOTION"),
            icon("MotionCloseIcon", "btn_calm_off", -604, "REDUCED MOTION"),
            icon("HoldOnIcon", "btn_hold_on", -730, "HOLD TO CHARGE"),
            icon("HoldCloseIcon", "btn_hold_off", -730, "HOLD TO CHARGE"),
        ]
    return b.obj("Item", fill(), [], icons)


def coin_counter(b, anchor, pos, active=True):
    return b.obj("Coin", rect(anchor, pos, (250, 76)), [image(b, MAIN + "coin_bar", kind=SLICED, raycast=False)], [
        b.obj("CoinIcon", rect((0, 0.5), (34, 0), (82, 82)), [image(b, MAIN + "coin", raycast=False)]),
        b.obj("UIText", fill((78, 0, 18, 0)),
              [text(b, "0", 40, font="number_02", align=MIDDLE_CENTER, kind="UIText", shadow=False)]),
    ], active=active)


def loading_panel():
    b = Builder()
    return panel(b, "UILoadingPanel", [
        b.obj("Active", fill(), [image(b, TEXTURE + "bg_sky")], [
            b.obj("Rays", rect((0.5, 0.5), (0, 230), (900, 900)),
                  [image(b, TEXTURE + "bg_rays", color="#FFFFFF66", raycast=False)]),
            b.obj("Logo", rect((0.5, 0.5), (0, 230), (640, 360)), [image(b, TEXTURE + "logo_en", raycast=False)]),
            b.obj("Fill", rect((0.5, 0), (0, 300), (520, 52)),
                  [image(b, MAIN + "loading_frame", kind=SLICED, raycast=False)], [
                b.obj("FillImage", rect((0.5, 0.5), (0, 0), (488, 28)),
                      [image(b, MAIN + "loading_fill", kind=FILLED, raycast=False)]),
            ]),
            b.obj("Tip", rect((0.5, 0), (0, 220), (600, 60)), [text(b, "Loading...", 36)]),
        ]),
    ])


def start_panel():
    b = Builder()
    return panel(b, "UIStartPanel", [
        # A press anywhere on "Active" starts the level; its image is clear but takes the pointer.
        b.obj("Active", fill(), [image(b, color="#FFFFFF00")], [
            b.obj("Logo", rect((0.5, 1), (0, -300), (480, 270)), [image(b, TEXTURE + "logo_en", raycast=False)]),
            b.obj("LevelBadge", rect((0.5, 1), (0, -500), (340, 110)),
                  [image(b, MAIN + "level_badge", raycast=False)]),
            b.obj("Level", rect((0.5, 1), (0, -490), (320, 80)),
                  [text(b, "Level 1", 50, outline="#5B3FB8")]),
            b.obj("StartBg", rect((0.5, 0), (0, 300), (600, 300)), [image(b, "UI/start_en", raycast=False)]),
            b.obj("Setting", rect((1, 1), (-86, -100), (112, 112)), [image(b, MAIN + "btn_setting")]),
            switch_items(b, access=True),
        ]),
        b.obj("UnActive", fill(), [image(b, color="#00000000")], active=False),
        coin_counter(b, (0, 1), (165, -100)),
    ])


def main_panel():
    b = Builder()
    return panel(b, "UIMainPanel", [
        # No picture of its own: presses away from the buttons go to the steering.
        b.obj("Active", fill(), [], [
            b.obj("Setting", rect((1, 1), (-86, -100), (112, 112)), [image(b, MAIN + "btn_restart")]),
            switch_items(b),
            b.obj("Energy", rect((0.5, 1), (0, -250), (560, 64)),
                  [image(b, MAIN + "energy_frame", kind=SLICED, raycast=False)], [
                b.obj("Fill", rect((0.5, 0.5), (0, 0), (520, 36)),
                      [image(b, MAIN + "energy_fill", kind=FILLED, raycast=False)]),
                b.obj("Label", rect((0.5, 1), (0, 40), (560, 60)),
                      [text(b, "POWER", 40, color=GOLD, outline=INK)]),
            ], active=False),
            b.obj("Tap", rect((0.5, 0), (0, 360), (320, 360)), [], [
                b.obj("Ring", rect((0.5, 0.5), (0, 40), (220, 220)),
                      [image(b, MAIN + "tap_ring", raycast=False)]),
                b.obj("Hand", rect((0.5, 0.5), (30, -20), (160, 210)),
                      [image(b, MAIN + "tap_hand", raycast=False)]),
                b.obj("Label", rect((0.5, 0), (0, -10), (420, 80)),
                      [text(b, "TAP FAST!", 56, color=GOLD, outline=INK)]),
            ], active=False),
        ]),
    ])


def result_backdrop(b):
    return [
        b.obj("Rays", rect((0.5, 0.5), (0, 260), (1000, 1000)),
              [image(b, TEXTURE + "bg_rays", color="#FFFFFF55", raycast=False)]),
        b.obj("Card", rect((0.5, 0.5), (0, -40), (620, 760)), [image(b, MAIN + "panel_bg", kind=SLICED,
                                                                      color="#FFFFFFF2", raycast=False)]),
    ]


def big_button(b, name, art, label, pos, size=(360, 128), label_size=50, active=True):
    children = []
    if label is not None:
        children.append(b.obj("Text", fill((0, 8, 0, 0)), [text(b, label, label_size, outline=INK)]))
    return b.obj(name, rect((0.5, 0.5), pos, size), [image(b, MAIN + art, kind=SLICED)], children, active=active)


def success_panel():
    b = Builder()
    return panel(b, "UISucessPanel", [
        b.obj("Active", fill(), [image(b, color="#141a3ccc")], result_backdrop(b) + [
            b.obj("Title", rect((0.5, 0.5), (0, 330), (660, 300)), [image(b, "UI/completed_en", raycast=False)]),
            b.obj("Stars", rect((0.5, 0.5), (0, 60), (420, 130)), [], [
                b.obj("Star1", rect((0.5, 0.5), (-130, -10), (110, 110)), [image(b, MAIN + "star", raycast=False)]),
                b.obj("Star2", rect((0.5, 0.5), (0, 15), (130, 130)), [image(b, MAIN + "star", raycast=False)]),
                b.obj("Star3", rect((0.5, 0.5), (130, -10), (110, 110)), [image(b, MAIN + "star", raycast=False)]),
            ]),
            b.obj("Message", rect((0.5, 0.5), (0, -110), (560, 80)), [text(b, "Great run!", 46, color=INK,
                                                                          shadow=False)]),
            big_button(b, "Continue", "btn_green", "Continue", (0, -290), active=False),
        ]),
        b.obj("UnActive", fill(), [image(b, color="#00000000")], active=False),
    ])


def fail_panel():
    b = Builder()
    return panel(b, "UIFailPanel", [
        b.obj("Active", fill(), [image(b, color="#141a3ccc")], result_backdrop(b) + [
            b.obj("Title", rect((0.5, 0.5), (0, 330), (660, 300)), [image(b, "UI/failure_en", raycast=False)]),
            b.obj("Message", rect((0.5, 0.5), (0, 70), (560, 80)), [text(b, "So close!", 46, color=INK,
                                                                        shadow=False)]),
            big_button(b, "Restart", "btn_revive", None, (0, -110), size=(400, 136), active=False),
            big_button(b, "Continue", "btn_orange", "Continue", (0, -110), active=False),
            b.obj("NoThanks", rect((0.5, 0.5), (0, -290), (300, 84)),
                  [text(b, "No,Thanks", 40, color="#8C93C8", shadow=False, raycast=True)], active=False),
        ]),
        b.obj("UnActive", fill(), [image(b, color="#00000000")], active=False),
    ])


def tab(b, name, label, pos, on, group_id):
    on_image = image(b, MAIN + "store_tab_on", raycast=False)
    on_obj = b.obj("On", fill(), [on_image])
    toggle = b.comp("Toggle", {"isOn": on, "group": {"component": group_id},
                               "graphic": {"component": on_image["id"]}})
    return b.obj(name, rect((0.5, 0.5), pos, (300, 104)), [image(b, MAIN + "store_tab_off"), toggle], [
        on_obj,
        b.obj("Label", fill((0, 10, 0, 0)), [text(b, label, 44, outline=INK)]),
    ])


def scroll_root(b, name, active):
    content = b.obj("Content", rect((0, 1), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1)))
    return b.obj(name, fill((0, 150, 0, 380)), [], [
        b.obj("ScrollView", fill((15, 0, 15, 0)), [
            image(b, color="#FFFFFF00"),
            b.comp("RectMask2D"),
            b.comp("ScrollRect", {"content": {"component": content["components"][0]["id"]}, "horizontal": False, "vertical": True,
                                  "movementType": 1}),
            b.comp("ListView", {"itemTemplates": [{"resource": "UI/Prefabs/ItemPrefab1"}], "itemSpacing": 16}),
        ], [content], active=active),
    ])


def store_panel():
    b = Builder()
    group = b.comp("ToggleGroup", {"allowSwitchOff": False})
    return panel(b, "UIStorePanel", [
        b.obj("Bg", fill(), [image(b, TEXTURE + "bg_store")]),
        b.obj("Header", rect((0.5, 1), (0, -110), (440, 120)),
              [image(b, MAIN + "panel_header", kind=SLICED, raycast=False)], [
            b.obj("Text", fill((0, 10, 0, 0)), [text(b, "SKINS", 64, outline=INK)]),
        ]),
        b.obj("ButtonClose", rect((1, 1), (-80, -110), (110, 110)), [
            image(b, MAIN + "btn_close"), b.comp("Button")]),
        b.obj("ToggleGroup", rect((0.5, 1), (0, -270), (640, 110)), [group], [
            tab(b, "Toggle1", "BALLS", (-160, 0), True, group["id"]),
            tab(b, "Toggle2", "SPECIAL", (160, 0), False, group["id"]),
        ]),
        scroll_root(b, "ScrollViewRoot1", True),
        scroll_root(b, "ScrollViewRoot2", False),
        b.obj("Hint", rect((0.5, 0), (0, 80), (640, 70)),
              [text(b, "Tap a ball to buy or wear it", 34)]),
        coin_counter(b, (0, 1), (165, -250), active=False),
        b.obj("Tip", rect((0.5, 0.5), (0, 0), (440, 320)), [image(b, MAIN + "store_tip_bg")], [
            b.obj("icon", rect((0.5, 0.5), (0, -20), (128, 128)), [image(b, raycast=False)]),
        ], active=False),
    ])


def store_cell(b, name, x):
    return b.obj(name, rect((0.5, 0.5), (x, 0), (160, 184)), [
        image(b, MAIN + "store_card", kind=SLICED, raycast=False), b.comp("UIStoreItem")], [
        b.obj("Has", fill(), [image(b, MAIN + "store_card_owned", kind=SLICED, raycast=False)], [
            b.obj("Select", fill(), [image(b, MAIN + "store_select", raycast=False)], active=False),
        ], active=False),
        b.obj("Icon", rect((0.5, 0.5), (0, 12), (128, 128)), [image(b), b.comp("Button")]),
        b.obj("Lock", rect((0.5, 0.5), (52, 60), (48, 54)), [image(b, MAIN + "store_lock", raycast=False)]),
        b.obj("UnHas", rect((0.5, 0), (0, 4), (140, 52)), [image(b, MAIN + "store_price", kind=SLICED,
                                                                 raycast=False)], [
            b.obj("UIText", fill((42, 0, 8, 0)),
                  [text(b, "0", 30, font="number_02", kind="UIText", shadow=False)]),
        ]),
    ])


def store_row():
    b = Builder()
    return b.obj("ItemPrefab1", rect((0.5, 1), (0, 0), (720, 200)), [
        b.comp("ListViewItem"), b.comp("UIStoreItemGroup")],
        [store_cell(b, "Item%d" % (i + 1), -270 + 180 * i) for i in range(4)])


# The recycle bins of the main scene's "Pools" take these templates from "UI/Pools/".
EFFECTS = os.path.join(ROOT, "assets", "Resources", "UI", "Pools")


def effect_templates():
    """The interface effects' pooled copies, named as their recycle bins."""
    b = Builder()
    float_text = b.obj("FloatText", rect(size=(400, 80)), [b.comp("CanvasGroup", {"blocksRaycasts": False})], [
        b.obj("Text", fill(), [text(b, "", 44, color=GOLD, outline=INK, kind="UIText")]),
    ])
    b = Builder()
    coin = b.obj("Effect_Coin", rect(size=(64, 64)), [image(b, MAIN + "coin", raycast=False)])
    b = Builder()
    packet = b.obj("Effect_RedPacket", rect(size=(64, 80)), [image(b, MAIN + "red_packet", raycast=False)])
    b = Builder()
    perfect = b.obj("Prefect", rect(size=(440, 150)), [b.comp("CanvasGroup", {"blocksRaycasts": False})], [
        b.obj("Image", rect(size=(440, 150)), [image(b, MAIN + "perfect_en", raycast=False)]),
    ])
    return [float_text, coin, packet, perfect]


# The ad bar and the information button of the main scene: ids from 4500 up.
AD_BAR_FIRST_ID = 4500
STORE_BTN_ID = 3


def ad_bar(b):
    def button(name, art, y):
        return b.obj(name, rect((0, 1), (82, y), (112, 112)), [image(b, MAIN + art), b.comp("Button")])

    store = button("Store", "btn_store", -250)
    float_ad = button("FloatAd", "btn_gift", -376)
    offer_wall = button("OfferWall", "btn_offerwall", -502)
    banner = button("Banner", "btn_banner", -628)
    info = b.obj("InfoBtn", rect((0, 0), (70, 70), (96, 96)), [image(b, MAIN + "btn_info"), b.comp("Button")])
    sdk = b.comp("InteractiveSDKObj", {
        "StoreButton": {"component": store["components"][2]["id"]},
        "FloatAdButton": {"component": float_ad["components"][2]["id"]},
        "OfferWallButton": {"component": offer_wall["components"][2]["id"]},
        "BannerButton": {"component": banner["components"][2]["id"]},
        "PrivaButton": {"component": info["components"][2]["id"]},
    })
    bar = b.obj("StoreBtn", fill(), [sdk], [store, float_ad, offer_wall, banner], active=False)
    bar["id"] = STORE_BTN_ID  # GameMgr's "_storeBtnGo" points here
    return bar, info


def splice_main_scene():
    with open(MAIN_SCENE, encoding="utf-8") as src:
        scene = json.load(src)
    objects = [o for o in scene["objects"] if o["id"] != STORE_BTN_ID]
    manager = next(o for o in objects if o["name"] == "UIManager")
    layer2 = next(c for c in manager["children"] if c["name"] == "UILayer2")
    b = Builder(AD_BAR_FIRST_ID)
    bar, info = ad_bar(b)
    layer2["children"] = [bar, info]
    scene["objects"] = objects
    with open(MAIN_SCENE, "w", encoding="utf-8") as out:
        json.dump(scene, out, indent=2, ensure_ascii=False)
        out.write("\n")


def main():
    os.makedirs(PREFABS, exist_ok=True)
    for name, build in (("UILoadingPanel", loading_panel), ("UIStartPanel", start_panel),
                        ("UIMainPanel", main_panel), ("UISucessPanel", success_panel),
                        ("UIFailPanel", fail_panel), ("UIStorePanel", store_panel), ("ItemPrefab1", store_row)):
        write(name, build())
    os.makedirs(EFFECTS, exist_ok=True)
    for root in effect_templates():
        with open(os.path.join(EFFECTS, root["name"] + ".prefab"), "w", encoding="utf-8") as out:
            json.dump({"objects": [root]}, out, indent=2, ensure_ascii=False)
            out.write("\n")
    splice_main_scene()
    return 0


if __name__ == "__main__":
    sys.exit(main())
