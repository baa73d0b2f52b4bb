#!/usr/bin/env python3
"""Writes the steering tuning scene's template, assets/Resources/Prefab/Tools/Tuning.prefab.

A runner on a test track driven by PlayerMovePart, the camera and light, and the tuning panel
(text fields and drop-down lists of the interface toolkit) wired to PlayerMoveGUI. Run from the
repository root; the output is deterministic.
"""
import json
import pathlib

OUT = pathlib.Path("assets/Resources/Prefab/Tools/Tuning.prefab")

_next_id = [1]


def new_id():
    value = _next_id[0]
    _next_id[0] += 1
    return value


def obj(name, components=(), children=(), **keys):
    node = {"id": new_id(), "name": name}
    node.update(keys)
    comps = []
    for type_name, fields in components:
        comp = {"type": type_name, "id": new_id()}
        if fields:
            comp["fields"] = fields
        comps.append(comp)
    if comps:
        node["components"] = comps
    if children:
        node["children"] = list(children)
    return node


def comp_id(node, type_name):
    return next(c["id"] for c in node["components"] if c["type"] == type_name)


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return ("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                              "anchoredPosition": list(pos), "sizeDelta": list(size)})


def label(name, text, pos, size, font_size=30, color="#2B2F4A", align=3):
    return obj(name, [rect((0.5, 1.0), pos, size),
                      ("Text", {"text": text, "fontSize": font_size, "color": color, "alignment": align,
                                "raycastTarget": False})])


def text_field(name, pos):
    caption = label("Text", "", (0, 0), (300, 60), color="#1B1E33", align=4)
    caption["components"][0]["fields"].update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]})
    node = obj(name, [rect((0.5, 1.0), pos, (300, 64)), ("Image", {"color": "#F2F4FF"}),
                      ("InputField", {"contentType": 3, "characterLimit": 10,
                                      "textComponent": {"component": comp_id(caption, "Text")}})],
               [caption])
    return node


def dropdown(name, pos):
    caption = label("Label", "", (0, 0), (300, 60), color="#1B1E33", align=4)
    caption["components"][0]["fields"].update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]})
    return obj(name, [rect((0.5, 1.0), pos, (300, 64)), ("Image", {"color": "#FFE9A8"}),
                      ("Dropdown", {"captionText": {"component": comp_id(caption, "Text")}, "itemHeight": 64})],
               [caption])


def build():
    camera = obj("Main Camera", [("Camera", {"fieldOfView": 60, "backgroundColor": "#8ECDF5", "farClipPlane": 400})],
                 tag="MainCamera", position=[0, 9, -14], rotation=[28, 0, 0])
    light = obj("Light", [("DirectionalLight", {"color": "#FFFFFF", "intensity": 1.1})], rotation=[50, -30, 0])
    track = obj("Track", [("MeshRenderer", {"mesh": "Box", "material": {"resource": "Prefab/Crowd/TrackMat"}})],
                position=[0, -0.25, 200], scale=[10, 0.5, 420])
    borders = [obj(f"Border{side}", [("MeshRenderer", {"mesh": "Box", "material": {"resource": "BallMats/Ball_Orange"}})],
                   position=[side * 5.2, 0.2, 200], scale=[0.4, 0.4, 420]) for side in (-1, 1)]
    body = obj("Body", [("MeshRenderer", {"mesh": "Capsule", "material": {"resource": "BallMats/Ball_Blue"}})],
               position=[0, 1.0, 0], scale=[0.9, 1.0, 0.9])
    head = obj("Head", [("MeshRenderer", {"mesh": "Sphere", "material": {"resource": "BallMats/Ball_Blue"}})],
               position=[0, 2.45, 0], scale=[0.8, 0.8, 0.8])
    runner = obj("Runner", [("PlayerMovePart", {"ClickStart": True, "MoveSpeed": 5, "MinX": -4, "MaxX": 4})],
                 [body, head])

    rows = [("前进速度", "VSpeedInput"), ("横移基础速度", "AInput"), ("手指距离", "CInput"), ("每段加速", "DInput"),
            ("最小 X", "MinInput"), ("最大 X", "MaxInput"), ("动画速度", "AniSpeedInput")]
    panel_children = [label("Title", "移动设置", (0, -70), (600, 70), font_size=44, align=4)]
    fields = {}
    y = -160
    # The lists first: each opens downwards over the rows below it.
    for caption, key in (("横向方式", "HDropdown"), ("前进方式", "VDropdown")):
        panel_children.append(label(f"{key}Label", caption, (-160, y), (280, 64)))
        menu = dropdown(key, (150, y))
        panel_children.append(menu)
        fields[key] = {"component": comp_id(menu, "Dropdown")}
        y -= 84
    for caption, key in rows:
        panel_children.append(label(f"{key}Label", caption, (-160, y), (280, 64)))
        field = text_field(key, (150, y))
        panel_children.append(field)
        fields[key] = {"component": comp_id(field, "InputField")}
        y -= 84
    panel_children.append(label("HSpeedLabel", "横移速度", (-160, y), (280, 64)))
    hspeed = label("HSpeedText", "", (150, y), (300, 64), color="#D12B2B", align=4)
    panel_children.append(hspeed)
    y -= 84
    close_caption = label("Text", "关闭", (0, 0), (260, 80), font_size=36, color="#FFFFFF", align=4)
    close_caption["components"][0]["fields"].update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    close = obj("CloseBtn", [rect((0.5, 1.0), (0, y - 20), (260, 84)), ("Image", {"color": "#33B864"}), ("Button", {})],
                [close_caption])
    panel_children.append(close)
    panel = obj("Panel", [rect((0.5, 0.5), (0, 0), (680, 1180)), ("Image", {"color": "#FFFFFFEE"})],
                panel_children, active=False)
    canvas = obj("Canvas", [("RectTransform", {}), ("Canvas", {"referenceResolution": [750, 1334], "sortingOrder": 10})],
                 [panel])
    fields.update({
        "MovePart": {"component": comp_id(runner, "PlayerMovePart")},
        "HSpeedText": {"component": comp_id(hspeed, "Text")},
        "CloseBtn": {"component": comp_id(close, "Button")},
        "PanelGo": {"object": panel["id"]},
    })
    # The camera rides with the runner so the steering reads at a glance.
    runner.setdefault("children", []).append(camera)
    root = obj("Tuning", [("PlayerMoveGUI", fields)], [light, track, *borders, runner, canvas])
    return {"objects": [root]}


def main():
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(build(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
