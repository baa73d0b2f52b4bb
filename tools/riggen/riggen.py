#!/usr/bin/env python3
"""Builds the crowd's content: the ball template, the crowd template with the rigs of all four kinds,
their animation clips and controllers, and splices the crowd into the level scenes.

Deterministic: the same source gives the same files byte for byte. Run from the repository root:
    python3 tools/riggen/riggen.py
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")
ANIM = "Anim/Crowd"
CROWD_TEMPLATE = os.path.join(RES, "Prefab", "Crowd", "Player.prefab")


def r3(v):
    return [round(x, 4) for x in v]


class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        i = self.next
        self.next += 1
        return i


def obj(ids, name, position=(0, 0, 0), rotation=None, children=None, components=None, tag=None, active=True):
    o = {"id": ids.take(), "name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if any(position):
        o["position"] = r3(position)
    if rotation is not None and any(rotation):
        o["rotation"] = r3(rotation)
    o["components"] = components or []
    o["children"] = children or []
    return o


def comp(ids, type_, fields=None):
    c = {"type": type_, "id": ids.take()}
    if fields:
        c["fields"] = fields
    return c


def ref(o):
    return {"object": o["id"]}


def cref(c):
    return {"component": c["id"]}


def find_path(root, target, prefix=""):
    for child in root["children"]:
        path = prefix + child["name"]
        if child is target:
            return path
        found = find_path(child, target, path + "/")
        if found:
            return found
    return None


# ---------------------------------------------------------------- figure on foot
# Every bone carries its child on its own local -x axis. Trunk bones point up (z -90), limbs down
# (z 90, arms tilted out by 10 degrees).

def build_person(ids, name, scale=1.0, arm_count=6, leg_count=6, limb_radius=0.09):
    s = scale
    hips = obj(ids, "Hips", (0, 1.05 * s, 0))
    spine = obj(ids, "Spine", (0, 0, 0), (0, 0, -90))
    chest = obj(ids, "Chest", (-0.3 * s, 0, 0))
    neck = obj(ids, "Neck", (-0.3 * s, 0, 0))
    head = obj(ids, "Head", (-0.15 * s, 0, 0))
    neck["children"].append(head)
    chest["children"].append(neck)
    spine["children"].append(chest)
    hips["children"].append(spine)

    def limb(prefix, pos, tilt, length, bend):
        upper = obj(ids, prefix + "Up", pos, (0, 0, tilt))
        lower = obj(ids, prefix + "Low", (-length * s, 0, 0), (0, bend, 0))
        end = obj(ids, prefix + "End", (-length * s, 0, 0))
        lower["children"].append(end)
        upper["children"].append(lower)
        hips["children"].append(upper)
        return [upper, lower, end]

    left_arm = limb("LeftArm", (-0.27 * s, 0.55 * s, 0), 80, 0.3, 10)
    right_arm = limb("RightArm", (0.27 * s, 0.55 * s, 0), 100, 0.3, 10)
    left_leg = limb("LeftLeg", (-0.13 * s, -0.05 * s, 0), 90, 0.45, -5)
    right_leg = limb("RightLeg", (0.13 * s, -0.05 * s, 0), 90, 0.45, -5)

    rig = obj(ids, "Rig", children=[hips])
    parts = [
        comp(ids, "VoxelHead", {"BodyType": 0, "BaseAxis1": 2, "BaseAxis2": 1, "HeadTransform": ref(head)}),
        comp(ids, "VoxelBody", {"BodyType": 1, "BaseAxis1": 2, "BaseAxis2": 1, "Width": round(0.24 * s, 4),
                                "Thickness": round(0.15 * s, 4), "BonesList": [ref(spine), ref(chest), ref(neck)]}),
        comp(ids, "VoxelLimbs", {"BodyType": 2, "BaseAxis1": 2, "BaseAxis2": 1, "CircleCount": arm_count,
                                 "Radius": round(limb_radius * s, 4), "BonesList": [ref(b) for b in left_arm]}),
        comp(ids, "VoxelLimbs", {"BodyType": 3, "BaseAxis1": 2, "BaseAxis2": 1, "CircleCount": arm_count,
                                 "Radius": round(limb_radius * s, 4), "BonesList": [ref(b) for b in right_arm]}),
        comp(ids, "VoxelLimbs", {"BodyType": 4, "BaseAxis1": 2, "BaseAxis2": 1, "CircleCount": leg_count,
                                 "Radius": round(limb_radius * 1.2 * s, 4), "BonesList": [ref(b) for b in left_leg]}),
        comp(ids, "VoxelLimbs", {"BodyType": 5, "BaseAxis1": 2, "BaseAxis2": 1, "CircleCount": leg_count,
                                 "Radius": round(limb_radius * 1.2 * s, 4), "BonesList": [ref(b) for b in right_leg]}),
    ]
    body_holder = obj(ids, "BodyParts", components=parts)
    role = comp(ids, "VoxelRole", {"_voxelBodies": [cref(p) for p in parts]})
    bones = {"hips": hips, "spine": spine, "chest": chest, "neck": neck, "head": head,
             "larm": left_arm, "rarm": right_arm, "lleg": left_leg, "rleg": right_leg}
    return rig, body_holder, role, bones


# ---------------------------------------------------------------- vehicles and beasts
# A vehicle is rows of balls along bone chains: each chain's root is named "Bone..." and its bones
# point along their local -x axis.

def chain(ids, name, start, direction_euler, lengths):
    root = obj(ids, "Bone" + name, start, direction_euler)
    cur = root
    bones = [root]
    for i, length in enumerate(lengths):
        nxt = obj(ids, name + "_" + str(i + 1), (-length, 0, 0))
        cur["children"].append(nxt)
        cur = nxt
        bones.append(nxt)
    return root, bones


FORWARD = (0, 90, 0)    # local -x along +z (yaw 90 turns -x to +z)
BACKWARD = (0, -90, 0)  # local -x along -z
UP = (0, 0, -90)
DOWN = (0, 0, 90)
SIDE = (0, 0, 0)        # local -x along -x


def rows(ids, prefix, ys, xs, z0, length, parts=1):
    made = []
    for iy, y in enumerate(ys):
        for ix, x in enumerate(xs):
            seg = [length / parts] * parts
            made.append(chain(ids, "%s%d_%d" % (prefix, iy, ix), (x, y, z0), FORWARD, seg))
    return made


def vehicle_shape(ids, kind):
    """Chains and wheels for one vehicle; returns (rootObjects, chains, wheels, vehicleType)."""
    chains = []
    wheels = []
    if kind == "Skate":
        # A long board two balls thick, so that the skate stage holds a couple of hundred balls
        # more than the rider alone and a gate can leave the crowd on it; wider than the rider, so
        # that it shows on both sides of him from the camera behind.
        chains += rows(ids, "Deck", [0.14, 0.26], [-0.5 + 0.1 * i for i in range(11)], -0.9, 1.8, 2)
        for x in (-0.45, -0.35, 0.35, 0.45):
            for z in (-0.6, 0.6):
                wheels.append(obj(ids, "Wheel", (x, 0.1, z)))
        vtype = 1
    elif kind == "Motorcycle":
        # A body of stacked rows (frame, seat, tank), a fork, a handlebar and two thick wheels.
        chains += rows(ids, "Frame", [0.4 + 0.1 * i for i in range(6)], [-0.18, -0.06, 0.06, 0.18], -0.8, 1.6, 2)
        # Side panels and pipes that stand out past the rider's legs: from behind, a motorcycle
        # is otherwise no wider than its rider.
        chains += rows(ids, "Panel", [0.5, 0.6, 0.7], [-0.34, 0.34], -0.5, 1.0, 1)
        chains += rows(ids, "Pipe", [0.3], [-0.3, 0.3], -1.1, 0.9, 1)
        chains += rows(ids, "Tank", [1.0, 1.1], [-0.18, -0.06, 0.06, 0.18], -0.1, 0.7, 1)
        chains.append(chain(ids, "Fork", (0, 1.1, 0.75), (0, 90, -60), [0.35, 0.35]))
        chains.append(chain(ids, "Bar", (0.45, 1.15, 0.7), SIDE, [0.45, 0.45]))
        for z in (-0.85, 0.85):
            for x in (-0.15, -0.05, 0.05, 0.15):
                wheels.append(obj(ids, "Wheel", (x, 0.38, z), (0, 0, 0), children=[]))
        vtype = 2
    elif kind == "Car":
        xs = [-0.75 + 0.15 * i for i in range(11)]
        chains += rows(ids, "Floor", [0.3], xs, -1.5, 3.0, 4)
        chains += rows(ids, "Side", [0.45, 0.6, 0.75], [-0.75, 0.75], -1.5, 3.0, 4)
        chains += rows(ids, "Hood", [0.8], xs, 0.6, 0.9, 2)
        chains += rows(ids, "Trunk", [0.8], xs, -1.5, 0.6, 1)
        chains += rows(ids, "Roof", [1.35], xs[1:-1], -0.8, 1.2, 2)
        for x in (-0.6, 0.6):
            chains.append(chain(ids, "Pillar%d" % int(x * 10), (x, 0.8, 0.4), UP, [0.55]))
            chains.append(chain(ids, "PillarB%d" % int(x * 10), (x, 0.8, -0.8), UP, [0.55]))
        for x in (-0.8, 0.8):
            for z in (-1.0, 1.0):
                for r in range(3):
                    wheels.append(obj(ids, "Wheel", (x + (0.05 * r if x > 0 else -0.05 * r), 0.3, z)))
        vtype = 3
    elif kind == "Aircraft":
        xs = [-0.3 + 0.15 * i for i in range(5)]
        chains += rows(ids, "Body", [0.9, 1.05, 1.2, 1.35, 1.5], xs, -2.2, 4.4, 4)
        chains += rows(ids, "Nose", [1.05, 1.2, 1.35], xs[1:-1], 2.2, 0.6, 1)
        for side in (-1, 1):
            for i in range(5):
                chains.append(chain(ids, "Wing%d_%d" % (side, i), (0.4 * side, 1.2, 0.6 - 0.15 * i),
                                    (0, 0, 0) if side < 0 else (0, 180, 0), [1.2 - 0.12 * i, 1.2 - 0.12 * i]))
        for i in range(3):
            chains.append(chain(ids, "Fin%d" % i, (0, 1.55, -1.8 - 0.15 * i), UP, [0.4, 0.4]))
            for side in (-1, 1):
                chains.append(chain(ids, "Tail%d_%d" % (side, i), (0.3 * side, 1.3, -1.8 - 0.15 * i),
                                    (0, 0, 0) if side < 0 else (0, 180, 0), [0.5, 0.3]))
        for x in (-0.5, 0.5):
            wheels.append(obj(ids, "Wheel", (x, 0.35, 0.3)))
        wheels.append(obj(ids, "Wheel", (0, 0.35, 1.8)))
        vtype = 4
    elif kind == "Firearm":
        chains += rows(ids, "Barrel", [1.35, 1.45], [0.35, 0.45], 0.2, 1.6, 2)
        chains += rows(ids, "Stock", [1.2, 1.3, 1.4], [0.3, 0.4, 0.5], -0.6, 0.8, 1)
        chains.append(chain(ids, "Grip", (0.4, 1.2, 0.0), DOWN, [0.35]))
        chains.append(chain(ids, "Mag", (0.4, 1.2, 0.3), DOWN, [0.25, 0.25]))
        vtype = 1
    return chains, wheels, vtype


STEP = 0.15  # ball spacing of the beasts' rows: balls touch whatever the beast's size


def grid(half, step=STEP):
    n = max(1, int(round(2 * half / step)))
    return [round(-half + 2 * half * i / n, 4) for i in range(n + 1)]


def shell(ids, prefix, cy, half_w, half_h, z0, length, parts=2):
    """Rows of balls along +z on the outline of a w x h cross-section: a hollow box that reads as a
    solid body from outside, with far fewer balls than a full one."""
    made = []
    xs, ys = grid(half_w), grid(half_h)
    spots = [(x, ys[0]) for x in xs] + [(x, ys[-1]) for x in xs] + \
            [(xs[0], y) for y in ys[1:-1]] + [(xs[-1], y) for y in ys[1:-1]]
    for i, (x, y) in enumerate(spots):
        seg = [length / parts] * parts
        made.append(chain(ids, "%s%d" % (prefix, i), (x, cy + y, z0), FORWARD, seg))
    return made


def beast(ids, kind, size):
    """A four-legged animal or a two-legged dinosaur drawn by bone chains only. Rows stay 0.15 apart
    at every size, so a bigger beast has more rows (and more balls), not wider gaps."""
    s = size
    chains = []
    if kind == "Dinosaur":
        body_y = 1.4 * s
        chains += shell(ids, "Torso", body_y, 0.3 * s, 0.3 * s, -0.6 * s, 1.4 * s)
        chains += shell(ids, "Neck", body_y + 0.55 * s, 0.1 * s, 0.1 * s, 0.6 * s, 0.4 * s, 1)
        chains += shell(ids, "Skull", body_y + 0.9 * s, 0.17 * s, 0.15 * s, 0.8 * s, 0.8 * s)
        chains += shell(ids, "Tail", body_y, 0.08 * s, 0.08 * s, -2.2 * s, 1.6 * s, 4)
        for x in (-0.3 * s, 0.3 * s):
            for dx in (-0.07, 0.07):
                chains.append(chain(ids, "Leg%d" % int((x + dx) * 100), (x + dx, body_y - 0.3 * s, 0), DOWN,
                                    [0.55 * s, 0.55 * s]))
        for x in (-0.3 * s, 0.3 * s):
            chains.append(chain(ids, "Arm%d" % int(x * 100), (x, body_y + 0.3 * s, 0.6 * s), FORWARD, [0.25 * s]))
    else:
        body_y = 0.9 * s
        chains += shell(ids, "Torso", body_y, 0.26 * s, 0.26 * s, -0.8 * s, 1.6 * s)
        chains += shell(ids, "Head", body_y + 0.58 * s, 0.15 * s, 0.1 * s, 0.8 * s, 0.5 * s, 1)
        chains.append(chain(ids, "Tail", (0, body_y + 0.2 * s, -0.8 * s), BACKWARD, [0.3 * s, 0.3 * s]))
        for x in (-0.2 * s, 0.2 * s):
            for z in (-0.65 * s, 0.65 * s):
                for dx in (-0.06, 0.06):
                    chains.append(chain(ids, "Leg%d_%d" % (int((x + dx) * 100), int(z * 100)),
                                        (x + dx, body_y - 0.3 * s, z), DOWN, [0.3 * s, 0.3 * s]))
    return chains


# ---------------------------------------------------------------- clips

def key(t, v):
    return {"time": round(t, 4), "value": r3(v)}


def loop_keys(fn, length, steps=8):
    return [key(length * i / steps, fn(i / steps)) for i in range(steps + 1)]


def person_curves(path_of, bones, arm_amp, leg_amp, bob, lean=0.0, length=0.6):
    tau = 2 * math.pi
    curves = []

    def rot(bone, fn):
        curves.append({"path": path_of(bone), "rotation": loop_keys(fn, length)})

    curves.append({"path": path_of(bones["hips"]),
                   "position": loop_keys(lambda u: (0, 1.05 + bob * abs(math.sin(tau * u)), 0), length)})
    rot(bones["spine"], lambda u: (lean, 0, -90))
    rot(bones["lleg"][0], lambda u: (leg_amp * math.sin(tau * u), 0, 90))
    rot(bones["rleg"][0], lambda u: (-leg_amp * math.sin(tau * u), 0, 90))
    rot(bones["lleg"][1], lambda u: (0, -5 - 0.8 * leg_amp * max(0.0, math.sin(tau * u + 1.2)), 0))
    rot(bones["rleg"][1], lambda u: (0, -5 - 0.8 * leg_amp * max(0.0, -math.sin(tau * u + 1.2)), 0))
    rot(bones["larm"][0], lambda u: (-arm_amp * math.sin(tau * u), 0, 80))
    rot(bones["rarm"][0], lambda u: (arm_amp * math.sin(tau * u), 0, 100))
    rot(bones["larm"][1], lambda u: (0, 10 + 0.6 * arm_amp, 0))
    rot(bones["rarm"][1], lambda u: (0, 10 + 0.6 * arm_amp, 0))
    return curves


def attack_curves(path_of, bones, power):
    # Wind-up to 0.6 s (leaning back, right arm drawn back and up), strike at 0.8 s (lunge, arm forward).
    times = [0.0, 0.6, 0.8, 1.0]
    def keys(values):
        return [key(t, v) for t, v in zip(times, values)]
    lunge = 0.3 + 0.3 * power
    return [
        {"path": path_of(bones["hips"]), "position": keys([(0, 1.05, 0), (0, 1.0, -0.2), (0, 1.05 + 0.1 * power, lunge), (0, 1.05, lunge)])},
        {"path": path_of(bones["spine"]), "rotation": keys([(0, 0, -90), (-15, 0, -90), (20, 0, -90), (10, 0, -90)])},
        {"path": path_of(bones["rarm"][0]), "rotation": keys([(0, 0, 100), (150, 0, 100), (-95, 0, 100), (-80, 0, 100)])},
        {"path": path_of(bones["larm"][0]), "rotation": keys([(0, 0, 80), (-30, 0, 80), (40, 0, 80), (30, 0, 80)])},
        {"path": path_of(bones["lleg"][0]), "rotation": keys([(0, 0, 90), (-20 * power, 0, 90), (-35 * power, 0, 90), (-30 * power, 0, 90)])},
        {"path": path_of(bones["rleg"][0]), "rotation": keys([(0, 0, 90), (25 * power, 0, 90), (30 * power, 0, 90), (20 * power, 0, 90)])},
    ]


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_clip(name, length, loop, curves, events=None):
    data = {"length": length, "loop": loop, "curves": curves}
    if events:
        data["events"] = events
    write_json(os.path.join(RES, ANIM, name + ".anim"), data, compact=True)
    return ANIM + "/" + name


# ---------------------------------------------------------------- the crowd

def held_weapon(ids, parent, position, offset):
    """A gun held in front: a VoxelWeapon whose bone points forward (its local -x along +z)."""
    bone = obj(ids, "WeaponBone", position, FORWARD)
    weapon = comp(ids, "VoxelWeapon", {"_bone": ref(bone), "_offset": offset, "_minDis": 0.1})
    bone["components"].append(weapon)
    parent["children"].append(bone)
    return weapon


# Radii of the soft shadow under each figure (world units, round the figure's middle): about the
# footprint of a full figure, so that a part-filled one still stands on it.
SHADOW_ON_FOOT = 0.75
SHADOW_RIDING = {"Skate": 0.95, "Motorcycle": 1.25, "Car": 1.8, "Aircraft": 2.3, "Firearm": 1.4}


def blob_shadow(ids, radius):
    return comp(ids, "BlobShadow", {"radius": round(radius, 3), "opacity": 0.3, "fadeHeight": 3.0})


def figure_on_foot(ids, fig_name, clip_prefix, scale, weapon_count=0, weapon_offset=0.15):
    rig, holder, role, bones = build_person(ids, "Role", scale)
    figure = obj(ids, fig_name, children=[rig, holder], active=True)
    path_of = lambda b: find_path(figure, b)
    states = []
    gaits = [(10, 12, 0.02, 5), (40, 15, 0.03, 8), (50, 20, 0.04, 8), (50, 40, 0.06, 10), (55, 50, 0.08, 12)]
    for i, (arm, leg, bob, lean) in enumerate(gaits, start=1):
        # Scaled figures keep the same angles; their hips sit higher.
        curves = person_curves(path_of, bones, arm, leg, bob * scale, lean)
        for c in curves:
            if "position" in c:
                for k in c["position"]:
                    k["value"][1] = round(k["value"][1] * scale if k["value"][1] > 0.5 else k["value"][1], 4)
        states.append({"name": "Run_%d" % i, "clip": write_clip("%s_Run_%d" % (clip_prefix, i), 0.6, True, curves), "loop": True})
    for i in range(1, 4):
        curves = attack_curves(path_of, bones, i / 3.0)
        for c in curves:
            if "position" in c:
                for k in c["position"]:
                    k["value"][1] = round(k["value"][1] * scale, 4)
        states.append({"name": "Attack_%d" % i,
                       "clip": write_clip("%s_Attack_%d" % (clip_prefix, i), 1.0, False, curves,
                                          [{"time": 0.8, "function": "Attack"}]), "loop": False})
    controller = {"defaultState": "Run_1", "states": states,
                  "transitions": [{"from": "*", "to": s["name"], "trigger": s["name"]} for s in states]}
    write_json(os.path.join(RES, ANIM, clip_prefix + ".controller"), controller)
    animator = comp(ids, "Animator", {"controller": {"resource": ANIM + "/" + clip_prefix}})
    voxel_animator = comp(ids, "VoxelRoleAnimator")
    fields = {"_voxelRole": cref(role), "_voxelAnimator": cref(voxel_animator)}
    if weapon_count:
        weapon = held_weapon(ids, bones["hips"], (0.12 * scale, 0.05 * scale, 0.25 * scale), weapon_offset)
        fields["_voxelWeapon"] = cref(weapon)
        fields["_weaponCount"] = weapon_count
    player = comp(ids, "VoxelPlayer", fields)
    figure["components"] = [animator, voxel_animator, role, player, blob_shadow(ids, SHADOW_ON_FOOT * scale)]
    return figure, player


def figure_riding(ids, fig_name, shape_kind, clip_name, rider=True, beast_kind=None, size=1.0, weapon_count=0,
                  weapon_offset=0.15):
    body = obj(ids, "Body")
    children = [body]
    role = None
    if rider:
        rig, holder, role, bones = build_person(ids, "Rider", 0.8)
        # The rider stands on the vehicle, a little bent.
        # The pilot sits in the body, head out over its top, so that the aircraft stays lower than
        # the head-count label above it.
        lift = {"Skate": 0.15, "Motorcycle": 0.35, "Car": 0.45, "Aircraft": 0.95, "Firearm": 0.0}[shape_kind]
        bones["hips"]["position"] = r3((0, 0.84 + lift, -0.2 if shape_kind in ("Car", "Motorcycle") else 0))
        bones["larm"][0]["rotation"] = [-60, 0, 80]
        bones["rarm"][0]["rotation"] = [-60, 0, 100]
        rider_obj = obj(ids, "Rider", children=[rig, holder], components=[role])
        role = rider_obj["components"][0]
        body["children"].append(rider_obj)
    if beast_kind:
        chains = beast(ids, beast_kind, size)
        wheels, vtype = [], 3  # fills from the lowest balls up: a part-filled beast stands on its legs
    else:
        chains, wheels, vtype = vehicle_shape(ids, shape_kind)
    shape = obj(ids, "Shape", children=[c[0] for c in chains] + wheels)
    body["children"].append(shape)
    wheel_refs = []
    for w in wheels:
        w.pop("_radius_scale", None)
        w["rotation"] = [0, 0, 0]
        wheel_refs.append(ref(w))
    vehicle = comp(ids, "VoxelVehicle", {"_vehicleType": vtype,
                                         "_voxelLines": [[ref(b) for b in c[1]] for c in chains],
                                         "_circleTransforms": wheel_refs,
                                         "_rootBones": [ref(c[0]) for c in chains]})
    shape["components"].append(vehicle)
    figure = obj(ids, fig_name, children=children)
    body_path = find_path(figure, body)
    drive = write_clip(clip_name + "_Drive", 0.5, True,
                       [{"path": body_path, "position": loop_keys(lambda u: (0, 0.03 * abs(math.sin(2 * math.pi * u)), 0), 0.5, 4)}])
    attack = write_clip(clip_name + "_Attack", 1.0, False,
                        [{"path": body_path,
                          "position": [key(0, (0, 0, 0)), key(0.6, (0, 0.1, -0.6)), key(0.8, (0, 0.2, 1.5)), key(1.0, (0, 0, 1.2))],
                          "rotation": [key(0, (0, 0, 0)), key(0.6, (-8, 0, 0)), key(0.8, (6, 0, 0)), key(1.0, (0, 0, 0))]}],
                        [{"time": 0.8, "function": "Attack"}])
    controller = {"defaultState": "Drive",
                  "states": [{"name": "Drive", "clip": drive, "loop": True}, {"name": "Attack", "clip": attack, "loop": False}],
                  "transitions": [{"from": "*", "to": "Attack", "trigger": "Attack"}],
                  "triggers": ["Run_1", "Run_2", "Run_3", "Run_4", "Run_5", "Attack_1", "Attack_2", "Attack_3"]}
    write_json(os.path.join(RES, ANIM, clip_name + ".controller"), controller)
    animator = comp(ids, "Animator", {"controller": {"resource": ANIM + "/" + clip_name}})
    voxel_animator = comp(ids, "VoxelVehicleAnimator")
    fields = {"_voxelVehicle": cref(vehicle), "_voxelAnimator": cref(voxel_animator)}
    if role is not None:
        fields["_voxelRole"] = cref(role)
    if weapon_count:
        # The muzzle: a cone that widens forward from the front of the barrel.
        weapon = held_weapon(ids, shape, (0.4, 1.4, 1.85), weapon_offset)
        fields["_voxelWeapon"] = cref(weapon)
        fields["_weaponCount"] = weapon_count
    player = comp(ids, "VoxelPlayer", fields)
    radius = SHADOW_RIDING["Skate"] * size * 1.3 if beast_kind else SHADOW_RIDING[shape_kind]
    figure["components"] = [animator, voxel_animator, player, blob_shadow(ids, radius)]
    return figure, player


def effect(ids, name, color, rate, speed):
    return obj(ids, name, (0, 0.2, -0.8), (0, 180, 0), active=False, components=[
        comp(ids, "ParticleEmitter", {"startColor": color, "duration": 1.0, "startLifetime": 0.5, "rate": rate,
                                      "startSpeed": speed, "startSize": 0.12, "looping": True, "coneAngle": 25,
                                      "gravity": 0.0, "playOnAwake": True, "maxParticles": 200})])


def build_crowd():
    ids = Ids()
    figures = []
    kinds = []
    # Vehicle: on foot, skateboard, motorcycle, car, aircraft.
    vehicle_figs = [figure_on_foot(ids, "Role", "Role", 1.0)]
    for kind in ("Skate", "Motorcycle", "Car", "Aircraft"):
        vehicle_figs.append(figure_riding(ids, kind, kind, kind))
    kinds.append((0, vehicle_figs))
    # Firearm: a gunner holding a small gun, then a rider beside a big gun whose muzzle (a weapon's
    # cone of rings) grows with the figure.
    firearm = [figure_on_foot(ids, "Gunner_1", "Gunner", 1.0, weapon_count=25, weapon_offset=0.12),
               figure_riding(ids, "Firearm_1", "Firearm", "Firearm", weapon_count=60),
               figure_riding(ids, "Firearm_2", "Firearm", "Firearm2", weapon_count=140)]
    kinds.append((1, firearm))
    dino = [figure_on_foot(ids, "DinoRider", "DinoRider", 1.0)]
    # Each beast holds more balls than the one before it, the first more than the figure on foot.
    for i, size in enumerate((1.25, 1.5, 1.8), start=1):
        dino.append(figure_riding(ids, "Dinosaur_%d" % i, "Skate", "Dinosaur_%d" % i, rider=False, beast_kind="Dinosaur", size=size))
    kinds.append((2, dino))
    animal = [figure_on_foot(ids, "Tamer", "Tamer", 1.0)]
    for i, size in enumerate((1.5, 1.8, 2.1), start=1):
        animal.append(figure_riding(ids, "Animal_%d" % i, "Skate", "Animal_%d" % i, rider=False, beast_kind="Animal", size=size))
    kinds.append((3, animal))

    effects = [effect(ids, "SkateEffect", "#FFFFFFAA", 30, 3), effect(ids, "MotorcycleEffect", "#FFD24AAA", 50, 4),
               effect(ids, "CarEffect", "#FF8A3DAA", 70, 5), effect(ids, "AircraftEffect", "#9AD8FFAA", 90, 6)]
    label_text = obj(ids, "NumText", components=[comp(ids, "TextMesh", {"text": "0", "size": 0.9, "color": "#FFFFFF", "alignment": 1,
                                                                         "outlineColor": "#2B2F5C", "outlineWidth": 0.09})])
    num_parent = obj(ids, "NumParent", (0, 3.0, 0), children=[label_text])
    horizontal = obj(ids, "Horizontal", children=[f for kind in kinds for f, _ in kind[1]] + effects + [num_parent])
    move = comp(ids, "VoxelMove", {"_leftBorder": -2.4, "_rightBorder": 2.4, "_horizontalMoveTr": ref(horizontal)})
    mgr = comp(ids, "VoxelPlayerMgr", {
        "_numText": cref(label_text["components"][0]), "_numParent": ref(num_parent),
        "_allKindsVoxelPlayer": [{"VoxelType": t, "VoxelPlayers": [cref(p) for _, p in figs]} for t, figs in kinds],
        "_effects": [ref(e) for e in effects], "_startCount": 200,
        "_sphereMaterial": {"resource": "BallMats/Ball_Blue"}, "_curVoxelType": 0})
    root = obj(ids, "VoxelPlayerMgr", tag="Player", children=[horizontal], components=[mgr, move])
    return {"objects": [root]}


def ball_template():
    ids = Ids()
    ball = obj(ids, "BlueSphere", tag="BodyPart", components=[
        comp(ids, "MeshRenderer", {"mesh": "Sphere", "material": {"resource": "BallMats/Ball_Blue"}}),
        comp(ids, "SphereCollider", {"isTrigger": True, "radius": 0.5}),
        # No rigid body: a ball in a slot needs none (its trigger moves with it), and one is added
        # when a ball is flung off.
        comp(ids, "BodyPartFly")])
    ball["layer"] = 9
    return {"objects": [ball]}


def renumber(node, offset):
    """Shifts every id and every {"object"/"component": id} reference by offset."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if k == "id" and isinstance(v, int):
                out[k] = v + offset
            elif k in ("object", "component") and isinstance(v, int) and len(node) == 1:
                out[k] = v + offset
            else:
                out[k] = renumber(v, offset)
        return out
    if isinstance(node, list):
        return [renumber(v, offset) for v in node]
    return node


def max_id(node):
    best = 0
    if isinstance(node, dict):
        if isinstance(node.get("id"), int):
            best = node["id"]
        for v in node.values():
            best = max(best, max_id(v))
    elif isinstance(node, list):
        for v in node:
            best = max(best, max_id(v))
    return best


def splice(scene_path, crowd, start_count):
    """Replaces the scene's object tagged "Player" with the crowd template, its ids moved past the
    scene's own."""
    with open(scene_path, encoding="utf-8") as f:
        scene = json.load(f)
    objects = [o for o in scene["objects"] if o.get("tag") != "Player"]
    offset = max(max_id(objects), 0) + 1000 - 1
    root = renumber(crowd["objects"][0], offset)
    for c in root["components"]:
        if c["type"] == "VoxelPlayerMgr":
            c["fields"]["_startCount"] = start_count
    for o in objects:
        if o.get("name") == "Track" and not o.get("components"):
            o["position"] = [0, -0.25, 95]
            o["scale"] = [6, 0.5, 200]
            o["components"] = [{"type": "MeshRenderer", "id": 900,
                                "fields": {"mesh": "Box", "material": {"resource": "Prefab/Crowd/TrackMat"}}}]
    scene["objects"] = objects[:1] + [root] + objects[1:]
    write_json(scene_path, scene)


def main():
    write_json(os.path.join(RES, "Prefab", "Objs", "BlueSphere.prefab"), ball_template())
    write_json(os.path.join(RES, "Prefab", "Crowd", "TrackMat.mat"),
               {"shader": "Lit", "colors": {"_Color": "#9AA3B5"}})
    crowd = build_crowd()
    write_json(CROWD_TEMPLATE, crowd)
    # The levels are written by tools/levelgen, which splices this template into each of them: run it
    # after this. `splice` stays for a level scene made by hand.
    return 0


if __name__ == "__main__":
    sys.exit(main())
