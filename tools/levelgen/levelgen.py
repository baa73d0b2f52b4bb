#!/usr/bin/env python3
"""Writes the level scenes (assets/Scenes/Level1..Level20.scene.json) and the build list.

Each level is laid out from a recipe: a track with edges, lane marks, a start and a finish; door
pairs, kind gates, number walls, obstacles (still, sliding, swinging, spinning, pulsing), shuffled
groups and colour zones placed along it, escalating with the level number; then the sprint line,
the end line, the enemy ragdoll and the strip of score boards. The crowd's root comes from the
crowd template (assets/Resources/Prefab/Crowd/Player.prefab) and is spliced into every level with
its ids moved past the level's own; without the template a bare object tagged "Player" stands in.

Deterministic: the same recipe gives the same files byte for byte. Run from the repository root:
    python3 tools/levelgen/levelgen.py
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "Scenes")
CROWD_TEMPLATE = os.path.join(ROOT, "assets", "Resources", "Prefab", "Crowd", "Player.prefab")
LEVEL_COUNT = 20

TRACK_HALF_WIDTH = 6.0
BORDER = 4.2          # the crowd slides between -BORDER and +BORDER
DOOR_X = 3.2          # doors of a pair stand at -DOOR_X and +DOOR_X
DOOR_WIDTH = 4.6
START_COUNT = 20
BOARD_COUNT = 25
BOARD_GROUP = 5
BOARD_COLOURS = ["#FF4D4D", "#FF9F1C", "#FFE03B", "#3DDC84", "#3DA5FF"]

INK = "#2B2F5C"       # outlines of light labels over the light track

ADD, SUB, MUL, DIV = 0, 1, 2, 3
VEHICLE, FIREARM, DINOSAUR, ANIMAL = 0, 1, 2, 3
KIND_NAMES = {VEHICLE: "VEHICLE", FIREARM: "FIREARM", DINOSAUR: "DINO", ANIMAL: "ANIMAL"}
PAINTS = [("#FF3B3B", "#8C1A1A"), ("#3DDC84", "#1E7A47"), ("#FFD23B", "#A6851A"),
          ("#B46BFF", "#6A35A8"), ("#3DA5FF", "#1A5E99")]


class Rng:
    """A small linear congruential generator, so that the layout never depends on Python's own."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (1103515245 * self.state + 12345) & 0x7FFFFFFF
        return self.state

    def below(self, n):
        return self.next() % n

    def chance(self, percent):
        return self.below(100) < percent


def r(v):
    return [round(float(x), 4) for x in v]


class Level:
    def __init__(self):
        self.next_id = 1
        self.objects = []

    def take(self):
        i = self.next_id
        self.next_id += 1
        return i

    def obj(self, name, position=(0, 0, 0), scale=None, rotation=None, tag=None, parent=None, active=True):
        o = {"id": self.take(), "name": name}
        if tag:
            o["tag"] = tag
        if not active:
            o["active"] = False
        o["position"] = r(position)
        if rotation is not None:
            o["rotation"] = r(rotation)
        if scale is not None:
            o["scale"] = r(scale)
        (parent.setdefault("children", []) if parent is not None else self.objects).append(o)
        return o

    def comp(self, o, kind, fields=None):
        c = {"type": kind, "id": self.take()}
        if fields:
            c["fields"] = fields
        o.setdefault("components", []).append(c)
        return c

    def mesh(self, name, shape, material, position, scale, parent=None, rotation=None):
        o = self.obj(name, position, scale, rotation, parent=parent)
        self.comp(o, "MeshRenderer", {"mesh": shape, "material": {"resource": "Level/" + material}})
        return o

    def text(self, name, text, position, size, parent=None, color="#FFFFFF", rotation=None, outline=None):
        o = self.obj(name, position, rotation=rotation, parent=parent)
        fields = {"text": text, "size": size, "color": color}
        if outline:
            fields.update({"outlineColor": outline, "outlineWidth": 0.08})
        c = self.comp(o, "TextMesh", fields)
        return o, c

    def shadow(self, parent, size, opacity=0.3, fade=4.0):
        """A soft shadow on the track under `parent`: an ellipse of `size` (x, z) world units across
        that follows the parent's x and z and fades as it rises."""
        o = self.obj("Shadow", scale=(size[0], 1, size[1]), parent=parent)
        self.comp(o, "BlobShadow", {"radius": 0.5, "opacity": opacity, "fadeHeight": fade})
        return o

    def trigger_box(self, o, size, center=(0, 0, 0)):
        return self.comp(o, "BoxCollider", {"isTrigger": True, "size": r(size), "center": r(center)})


def ref_object(o):
    return {"object": o["id"]}


def ref_component(c):
    return {"component": c["id"]}


# ----------------------------------------------------------------------------------------------
# Track, start and finish

def build_track(lv, length):
    far = length + BOARD_COUNT * 10 + 60
    mid = (far - 20) / 2
    # The ground round the track, not under it: the software rasteriser pays for every pixel a mesh
    # covers, hidden or not.
    ground_half = 80.0
    side_width = ground_half - TRACK_HALF_WIDTH
    ground = lv.obj("Ground")
    for side in (-1, 1):
        lv.mesh("Side", "Box", "Ground", (side * (TRACK_HALF_WIDTH + side_width / 2), -0.6, mid),
                (side_width, 0.2, far + 200), parent=ground)
    for start, end in ((mid - (far + 200) / 2, -20.0), (far, mid + (far + 200) / 2)):
        lv.mesh("End", "Box", "Ground", (0, -0.6, (start + end) / 2), (TRACK_HALF_WIDTH * 2, 0.2, end - start),
                parent=ground)
    track = lv.mesh("Track", "Box", "Track", (0, -0.25, mid), (TRACK_HALF_WIDTH * 2, 0.5, far + 20))
    # The ground the knocked-away enemy lands and slides on.
    lv.comp(track, "BoxCollider", {"size": [1, 1, 1]})
    for side in (-1, 1):
        lv.mesh("Edge", "Box", "TrackEdge", (side * (TRACK_HALF_WIDTH + 0.2), 0.1, mid), (0.4, 0.7, far + 20))
    marks = lv.obj("LaneMarks")
    z = 8.0
    while z < length:
        lv.mesh("Mark", "Box", "LaneMark", (0, 0.01, z), (0.18, 0.02, 3.0), parent=marks)
        z += 8.0
    lv.mesh("StartLine", "Box", "StartLine", (0, 0.02, 4.0), (TRACK_HALF_WIDTH * 2, 0.02, 1.2))
    lv.text("StartLabel", "START", (0, 0.05, 6.5), 1.6, rotation=(90, 0, 0), outline=INK)


def build_finish(lv, length, level_number):
    sprint = lv.obj("SprintLine", (0, 0, length))
    lv.comp(sprint, "SprintLineTrigger")
    lv.trigger_box(sprint, (TRACK_HALF_WIDTH * 2, 6, 1.0), (0, 3, 0))
    lv.mesh("Strip", "Box", "SprintLine", (0, 0.02, 0), (TRACK_HALF_WIDTH * 2, 0.02, 1.0), parent=sprint)
    end_z = length + 20
    end = lv.obj("EndLine", (0, 0, end_z))
    lv.comp(end, "EndLineTirgger")
    lv.trigger_box(end, (TRACK_HALF_WIDTH * 2, 6, 1.0), (0, 3, 0))
    # A chequered band, and an arch over it, so the finish reads from far away.
    for i in range(12):
        for row in range(2):
            material = "FinishLine" if (i + row) % 2 == 0 else "FinishDark"
            lv.mesh("Check", "Box", material, (-5.5 + i, 0.03, -0.5 + row), (1.0, 0.02, 1.0), parent=end)
    for side in (-1, 1):
        lv.mesh("Post", "Box", "EndLine", (side * (TRACK_HALF_WIDTH + 0.4), 3.0, 0), (0.5, 6.0, 0.5), parent=end)
    lv.mesh("Arch", "Box", "EndLine", (0, 6.2, 0), (TRACK_HALF_WIDTH * 2 + 1.3, 0.8, 0.5), parent=end)
    lv.text("FinishLabel", "FINISH", (0, 6.2, -0.3), 0.7, parent=end)

    enemy_z = end_z + 18
    build_enemy(lv, enemy_z, level_number)

    boards = lv.obj("Boards", (8.0, 0.0, enemy_z + 6))
    colours = [c for c in BOARD_COLOURS]
    manager = lv.obj("ScoreBoardMgr")
    lv.comp(manager, "ScoreBoardMgr", {"_parent": ref_object(boards), "_totalColors": colours,
                                        "_totalTimes": BOARD_COUNT, "_perCount": BOARD_GROUP})
    return end_z


# ----------------------------------------------------------------------------------------------
# The enemy: eleven sphere bodies tied by ball joints, hip first

ENEMY_PARTS = [
    # name, parent index, local position (from the enemy's feet), radius, material
    ("Hip", None, (0.0, 2.0, 0.0), 0.75, "EnemyBody"),
    ("Chest", 0, (0.0, 3.3, 0.0), 0.9, "EnemyBody"),
    ("Head", 1, (0.0, 4.8, 0.0), 0.7, "EnemyHead"),
    ("ArmUpperL", 1, (-1.35, 3.6, 0.0), 0.4, "EnemyBody"),
    ("ArmLowerL", 3, (-2.2, 3.1, 0.0), 0.35, "EnemyHead"),
    ("ArmUpperR", 1, (1.35, 3.6, 0.0), 0.4, "EnemyBody"),
    ("ArmLowerR", 5, (2.2, 3.1, 0.0), 0.35, "EnemyHead"),
    ("LegUpperL", 0, (-0.55, 1.15, 0.0), 0.45, "EnemyBody"),
    ("LegLowerL", 7, (-0.6, 0.4, 0.0), 0.4, "EnemyHead"),
    ("LegUpperR", 0, (0.55, 1.15, 0.0), 0.45, "EnemyBody"),
    ("LegLowerR", 9, (0.6, 0.4, 0.0), 0.4, "EnemyHead"),
]


def build_enemy(lv, z, level_number):
    enemy = lv.obj("Enemy", (0, 0, z), tag="Enemy", rotation=(0, 180, 0))
    enemy_script = lv.comp(enemy, "Enemy")
    rig = lv.obj("Rig", parent=enemy)
    bodies, colliders, parts = [], [], []
    for name, parent_index, position, radius, material in ENEMY_PARTS:
        part = lv.obj(name, position, tag="Hip" if name == "Hip" else None, parent=rig)
        collider = lv.comp(part, "SphereCollider", {"radius": radius, "isTrigger": True})
        # Drag brings the flight to rest within the strip of boards.
        body = lv.comp(part, "Rigidbody", {"mass": 6.0 if name == "Hip" else 0.4,
                                           "isKinematic": True, "drag": 0.5, "angularDrag": 1.0})
        lv.mesh("Ball", "Sphere", material, (0, 0, 0), (radius * 2, radius * 2, radius * 2), parent=part)
        if name == "Hip":
            # Under the whole body while it stands; it fades as the enemy flies off.
            lv.shadow(part, (4.2, 3.0), opacity=0.35, fade=10.0)
        if parent_index is not None:
            anchor = [(ENEMY_PARTS[parent_index][2][k] - position[k]) * 0.5 for k in range(3)]
            lv.comp(part, "CharacterJoint", {"connectedBody": ref_component(bodies[parent_index]),
                                             "anchor": r(anchor), "swing1": 40, "swing2": 40, "twist": 20})
        bodies.append(body)
        colliders.append(collider)
        parts.append(part)
    lv.text("Crown", "BOSS", (0, 6.0, 0), 0.8, parent=enemy, color="#FFE03B", rotation=(0, 180, 0),
            outline=INK)
    enemy_script["fields"] = {
        "_root": ref_object(rig),
        "_ground": {"friction": 0.4, "bounciness": 0.1},
        "_rigidbodies": [ref_component(b) for b in bodies],
        "_colliders": [ref_component(c) for c in colliders],
    }


# ----------------------------------------------------------------------------------------------
# Elements

SIGNS = {ADD: "+", SUB: "-", MUL: "x", DIV: "÷"}


def apply(op, value, count):
    if op == ADD:
        return count + value
    if op == SUB:
        return max(0, count - value)
    if op == MUL:
        return count * value
    return count // value if value else count


def door(lv, parent, x, op, value):
    good = op in (ADD, MUL)
    o = lv.obj("MathDoor", (x, 0, 0), parent=parent)
    lv.comp(o, "MathDoor", {"_value": value, "_curMathOperate": op})
    lv.trigger_box(o, (DOOR_WIDTH, 4.0, 0.6), (0, 2.0, 0))
    lv.mesh("Panel", "Box", "DoorGood" if good else "DoorBad", (0, 2.0, 0), (DOOR_WIDTH, 4.0, 0.2), parent=o)
    lv.shadow(o, (DOOR_WIDTH + 0.8, 1.2))
    for side in (-1, 1):
        lv.mesh("Frame", "Box", "DoorFrame", (side * DOOR_WIDTH / 2, 2.1, 0), (0.25, 4.2, 0.3), parent=o)
    count = lv.obj("Count", (0, 2.2, -0.2), parent=o)
    lv.comp(count, "TextMesh", {"text": SIGNS[op] + str(value), "size": 2.0, "color": "#FFFFFF"})


def door_pair(lv, z, left, right):
    pair = lv.obj("DoorPair", (0, 0, z))
    door(lv, pair, -DOOR_X, *left)
    door(lv, pair, DOOR_X, *right)


def kind_gate(lv, z, x, kind):
    gate = lv.obj("KindGate", (x, 0, z))
    o = lv.obj("VoxelDoorTrigger", parent=gate)
    lv.comp(o, "VoxelDoorTrigger", {"_voxelType": kind})
    lv.trigger_box(o, (DOOR_WIDTH, 4.0, 0.6), (0, 2.0, 0))
    lv.mesh("Panel", "Box", "KindGate", (0, 2.0, 0), (DOOR_WIDTH, 4.0, 0.2), parent=o)
    lv.shadow(o, (DOOR_WIDTH + 0.8, 1.2))
    lv.text("Label", KIND_NAMES[kind], (0, 2.2, -0.2), 1.1, parent=o)


def number_wall(lv, z, x, width, number):
    wall = lv.obj("NumberWall", (x, 0, z))
    o = lv.obj("Wall", parent=wall)
    _, text = lv.text("Number", str(number), (0, 1.6, -0.45), 1.8, parent=wall)
    lv.comp(o, "NumberWallTirgger", {"_originNumber": number, "_text": ref_component(text)})
    lv.trigger_box(o, (width, 3.0, 0.8), (0, 1.5, 0))
    lv.mesh("Block", "Box", "Wall", (0, 1.5, 0), (width, 3.0, 0.8), parent=o)
    lv.shadow(o, (width + 0.8, 1.8))


def obstacle(lv, parent, name, position, size, material="Obstacle", shadow=True):
    o = lv.obj(name, position, parent=parent)
    lv.comp(o, "ObstacleTrigger")
    lv.trigger_box(o, size)
    lv.mesh("Block", "Box", material, (0, 0, 0), size, parent=o)
    if shadow:
        lv.shadow(o, (size[0] + 0.6, size[2] + 0.6))
    return o


def still_obstacle(lv, z, x):
    group = lv.obj("Obstacles", (0, 0, z))
    obstacle(lv, group, "Spikes", (x, 0.6, 0), (2.2, 1.2, 1.2), "Hazard")


def sliding_obstacle(lv, z, speed):
    o = obstacle(lv, None, "Slider", (0, 0.8, z), (2.4, 1.6, 1.2), "Hazard")
    lv.comp(o, "DynamicObject", {"curAniType": 1, "enableMovement": True, "moveSpeed": speed,
                                 "min_X_bounds": -BORDER, "max_X_bounds": BORDER, "waitTime": 0.25})


def swinging_obstacle(lv, z, x):
    pivot = lv.obj("Hammer", (x, 6.0, z))
    lv.comp(pivot, "DynamicObject", {"curAniType": 0, "rotateAxis": 2, "minRotateAngle": -70,
                                     "maxRotateAngle": 70, "rotateTime": 1.6})
    lv.mesh("Arm", "Box", "Obstacle", (0, -2.6, 0), (0.3, 5.2, 0.3), parent=pivot)
    obstacle(lv, pivot, "Head", (0, -5.2, 0), (1.8, 1.4, 1.4), "Hazard")


def spinning_obstacle(lv, z, speed):
    o = lv.obj("Spinner", (0, 0.7, z))
    lv.comp(o, "DynamicObject", {"curAniType": 1, "enableRotation": True, "rotateSpeed": speed,
                                 "rotationAxis": 1})
    obstacle(lv, o, "Bar", (0, 0, 0), (2 * BORDER + 0.4, 0.6, 0.5), "Hazard", shadow=False)
    lv.mesh("Hub", "Cylinder", "Obstacle", (0, 0, 0), (0.8, 0.7, 0.8), parent=o)
    lv.shadow(o, (1.6, 1.6))


def pulsing_obstacle(lv, z, x):
    o = obstacle(lv, None, "Pulser", (x, 0.6, z), (1.2, 1.2, 1.2), "Hazard")
    lv.comp(o, "DynamicObject", {"curAniType": 1, "enableScaling": True, "sizeTo": 2.2, "scaleTime": 1.2})


def shuffled_group(lv, z, rng):
    group = lv.obj("ShuffledGroup", (0, 0, z))
    xs = [-3.6, -1.2, 1.2, 3.6]
    lv.comp(group, "ColliderEntityRandom", {"PosXList": xs, "PosZList": [-3.0, 0.0, 3.0]})
    for i in range(3):
        obstacle(lv, group, "Crate", (xs[i], 0.6, 0), (1.6, 1.2, 1.2), "Obstacle")


def colour_zone(lv, z, rng):
    zone = lv.obj("ColourZone", (0, 0, z))
    sprays = []
    for side in (-1, 1):
        spray = lv.obj("Spray", (side * (TRACK_HALF_WIDTH + 0.6), 0.5, 2.0), rotation=(-70, 0, 0), parent=zone)
        sprays.append(lv.comp(spray, "ParticleEmitter", {"startColor": "#FF0000", "rate": 25, "startSpeed": 6,
                                                         "startSize": 0.35, "startLifetime": 1.2, "gravity": 6,
                                                         "coneAngle": 15}))
    picks = [PAINTS[(rng.below(len(PAINTS)) + k) % len(PAINTS)] for k in range(3)]
    kettles = []
    for i, (main, shadow) in enumerate(picks):
        paint_index = PAINTS.index((main, shadow))
        kettle = lv.obj("PaintKettle", (-4.0 + 4.0 * i, 0.0, 0.0), parent=zone)
        kettles.append(lv.comp(kettle, "PaintKettleTrigger", {"_mainColor": main, "_shadowColor": shadow}))
        lv.trigger_box(kettle, (1.6, 1.6, 1.6), (0, 0.8, 0))
        lv.mesh("Pot", "Cylinder", "Kettle", (0, 0.6, 0), (1.4, 0.6, 1.4), parent=kettle)
        lv.shadow(kettle, (2.0, 2.0))
        lv.mesh("Paint", "Cylinder", "Paint%d" % paint_index, (0, 1.25, 0), (1.2, 0.05, 1.2), parent=kettle)
    gates = []
    for side in (-1, 1):
        gate = lv.obj("ColourGate", (side * DOOR_X, 0, 16.0), parent=zone)
        gates.append(lv.comp(gate, "ColourVoxelTirgger", {"_mainColor": "#FFFFFF", "_shadowColor": "#B0B0B0"}))
        lv.trigger_box(gate, (DOOR_WIDTH, 4.0, 0.6), (0, 2.0, 0))
        for post in (-1, 1):
            lv.mesh("Frame", "Box", "DoorFrame", (post * DOOR_WIDTH / 2, 2.1, 0), (0.25, 4.2, 0.3), parent=gate)
        lv.mesh("Top", "Box", "DoorFrame", (0, 4.2, 0), (DOOR_WIDTH, 0.25, 0.3), parent=gate)
        lv.shadow(gate, (DOOR_WIDTH + 0.8, 1.0), opacity=0.2)
    lv.comp(zone, "ColorTirgger", {
        "_particleSystem1": ref_component(sprays[0]), "_particleSystem2": ref_component(sprays[1]),
        "_paintKettleTrigger1": ref_component(kettles[0]), "_paintKettleTrigger2": ref_component(kettles[1]),
        "_paintKettleTrigger3": ref_component(kettles[2]),
        "_colourVoxelTirgger1": ref_component(gates[0]), "_colourVoxelTirgger2": ref_component(gates[1]),
    })
    return 22.0


# ----------------------------------------------------------------------------------------------
# The recipe of a level

def count_cap(n):
    """The most the best path may carry through level n: end counts grow at most this fast."""
    return 40 + 20 * n


def door_offer(rng, n, count):
    """Two doors (op, value), the better one first; some pairs offer a bigger number that is worse."""
    style = rng.below(6)
    if count > count_cap(n):
        # Enough: from here the pairs only choose the smaller loss.
        return [((SUB, 2 + rng.below(4)), (DIV, 2)), ((SUB, 5 + rng.below(5)), (SUB, 20 + rng.below(10)))][rng.below(2)]
    if count * 2 > count_cap(n) and style in (0, 5):
        style = 2
    if style == 0:
        return (MUL, 2), (ADD, 5 + rng.below(5 + n))
    if style == 1:
        return (ADD, 10 + rng.below(10 + 2 * n)), (SUB, 3 + rng.below(6 + n))
    if style == 2:
        # The bigger number is the worse choice.
        return (ADD, 4 + rng.below(6)), (SUB, 12 + rng.below(10 + n))
    if style == 3:
        return (SUB, 2 + rng.below(4)), (DIV, 2)
    if style == 4:
        small = max(2, count // 4)
        return (ADD, small + rng.below(8)), (DIV, 2 + rng.below(2))
    # The bigger number again worse: a large subtraction against a small multiplication.
    return (MUL, 2), (SUB, 15 + rng.below(10 + n))


def build_level(n):
    rng = Rng(n)
    lv = Level()
    length = 260 + 40 * n
    build_track(lv, length)

    # Which hazards and gates this level introduces, in a fixed teaching order; later levels mix all.
    kinds = ["doors", "doors", "wall"]
    if n >= 2:
        kinds += ["obstacle"]
    if n >= 3:
        kinds += ["kind"]
    if n >= 4:
        kinds += ["colour"]
    if n >= 5:
        kinds += ["slider", "doors"]
    if n >= 6:
        kinds += ["hammer"]
    if n >= 8:
        kinds += ["spinner", "shuffle"]
    if n >= 10:
        kinds += ["pulser", "doors"]
    gap = max(32.0, 58.0 - 1.4 * n)
    z = 40.0
    count = START_COUNT
    kind_cycle = [VEHICLE, FIREARM, DINOSAUR, ANIMAL]
    placed = []
    while z < length - 30:
        choice = kinds[rng.below(len(kinds))] if placed else "doors"
        if choice == "colour" and "colour" in placed:
            choice = "doors"
        if choice == "doors":
            better, worse = door_offer(rng, n, count)
            if rng.chance(50):
                door_pair(lv, z, better, worse)
            else:
                door_pair(lv, z, worse, better)
            count = apply(better[0], better[1], count)
        elif choice == "kind":
            kind = kind_cycle[(n + len(placed)) % 4]
            side = -1 if rng.chance(50) else 1
            kind_gate(lv, z, side * DOOR_X, kind)
            number_wall(lv, z, -side * DOOR_X, DOOR_WIDTH, 3 + n)
        elif choice == "wall":
            side = -1 if rng.chance(50) else 1
            number_wall(lv, z, side * DOOR_X, DOOR_WIDTH, 4 + 2 * n)
        elif choice == "obstacle":
            still_obstacle(lv, z, (-1 if rng.chance(50) else 1) * 2.4)
        elif choice == "slider":
            sliding_obstacle(lv, z, 3.0 + 0.2 * n)
        elif choice == "hammer":
            swinging_obstacle(lv, z, (-1 if rng.chance(50) else 1) * 2.2)
        elif choice == "spinner":
            spinning_obstacle(lv, z, 60.0 + 4.0 * n)
        elif choice == "shuffle":
            shuffled_group(lv, z, rng)
        elif choice == "pulser":
            pulsing_obstacle(lv, z, (-1 if rng.chance(50) else 1) * 2.4)
        elif choice == "colour":
            z += colour_zone(lv, z, rng)
        placed.append(choice)
        z += gap
        # Now and then a wall blocks the middle of the track: a crowd that is never steered runs
        # into it and loses every ball.
        if len(placed) % 3 == 2 and z < length - 30:
            number_wall(lv, z - gap / 2, 0.0, 2.0, 40 + 5 * n)
    # The last stretch before the finish is blocked in the middle too, so that a crowd that is never
    # steered cannot reach the end line.
    number_wall(lv, length - 18, 0.0, 2.0, max(40 + 5 * n, 2 * count + 20))
    end_z = build_finish(lv, length, n)
    return lv, end_z


# ----------------------------------------------------------------------------------------------
# The crowd

def renumber(node, offset):
    """Moves every id and every reference of a template's JSON by `offset`."""
    if isinstance(node, dict):
        out = {}
        for key, value in node.items():
            if key == "id" and isinstance(value, int):
                out[key] = value + offset
            elif key in ("object", "component") and isinstance(value, int) and len(node) == 1:
                out[key] = value + offset
            else:
                out[key] = renumber(value, offset)
        return out
    if isinstance(node, list):
        return [renumber(v, offset) for v in node]
    return node


def crowd_root(lv):
    if not os.path.exists(CROWD_TEMPLATE):
        return {"id": lv.take(), "name": "VoxelPlayerMgr", "tag": "Player", "position": [0, 0, 0]}
    with open(CROWD_TEMPLATE, encoding="utf-8") as f:
        template = json.load(f)
    root = renumber(template["objects"][0], 100000)
    root["position"] = [0, 0, 0]
    # The main scene's camera follows the crowd; the template's own stand-in camera goes.
    root["children"] = [c for c in root.get("children", []) if c.get("name") != "CrowdCamera"]
    # Gates know the crowd by a collider whose parent carries the crowd manager: the sideways-moving
    # child carries it, so that it goes where the finger steers.
    for child in root["children"]:
        if child.get("name") == "Horizontal":
            child.setdefault("components", []).append(
                {"type": "BoxCollider", "id": lv.take(),
                 "fields": {"isTrigger": True, "size": [1.0, 2.4, 1.0], "center": [0, 1.2, 0]}})
    for component in root.get("components", []):
        fields = component.setdefault("fields", {})
        if component["type"] == "VoxelMove":
            fields["_leftBorder"] = -BORDER
            fields["_rightBorder"] = BORDER
        if component["type"] == "VoxelPlayerMgr":
            fields["_startCount"] = START_COUNT
    return root


def write(path, document):
    text = json.dumps(document, ensure_ascii=False, separators=(",", ":"))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def main():
    names = []
    for n in range(1, LEVEL_COUNT + 1):
        lv, _ = build_level(n)
        lv.objects.insert(0, crowd_root(lv))
        name = "Level%d.scene.json" % n
        write(os.path.join(SCENES, name), {"objects": lv.objects})
        names.append(name)
    with open(os.path.join(SCENES, "BuildList.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps({"scenes": ["Main.scene.json"] + names}, indent=2) + "\n")
    print("levelgen: wrote %d levels into %s" % (len(names), os.path.relpath(SCENES, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
