#!/usr/bin/env python3
"""Writes src/content/levels.json from its palettes and the rules of the difficulty curve.

    make_level_table.py                  rewrite the table from tuning.json
    make_level_table.py --fit REPORT     move each palette's offset towards the target curve, as
                                         measured by a balance report of the average player, then
                                         rewrite the table

The looks (colours, and each palette's ring kinds and group colours) are read back from the table
itself, so a colour changed by hand survives; everything else in a record is made here.
"""
import argparse
import json
import math
import os

# tuning.json: pairs [a, b] run from a at difficulty x = 0 to b at x = 1 (rings and the sweep run
# over the levels instead). firstRings, firstSpiral, firstSpeed, firstRun: levels 1-9. ramp: x at
# level 10 and at 499 before offsets and bumps; easiest, hardest: the bounds of x. rings: rings
# per tower at level 10 and 499. share: deadly share, and its ceiling. spiral: the least turn per
# ring, degrees. minSpeed, maxSpeed: the pillar's speed limits, degrees per second; slowest: their
# floors. run: the longest run of the pillar in one direction, seconds (the shortest is half).
# sweepRings: rings within which a group's widest gap turns past the ball, at level 10 and from
# level 10 + sweepOver on. peakBump (at level 10 and 499), breatherBump: added to x;
# breatherSweep, breatherRings: a breather's sweep and rings, times these. target: the average
# player's rate on normal levels at 10 and 499 (a square-root curve between); fitSlope: rate per
# unit of x that --fit assumes. offsets: each palette's x, by its first level.
HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "content", "levels.json")
TUNING = os.path.join(HERE, "tuning.json")

COLOUR_FIELDS = ("playerColor", "deadlyPartColor", "backgroundTopColor", "backgroundBottomColor")
SLICES = {"STACK_6_PARTS": 6, "STACK_8_PARTS": 8, "STACK_10_PARTS": 10, "STACK_12_PARTS": 12, "STACK_16_PARTS": 16}
FIRST_RULED = 10  # levels 1-9 are first steps; the curve and its rhythm start here
LAST_LEVEL = 499
PERIOD = 10  # a peak at every level ending in 0 from 10 on, a breather at every one ending in 1


def role(level):
    if level >= FIRST_RULED and level % PERIOD == 0:
        return "peak"
    if level > FIRST_RULED and level % PERIOD == 1:
        return "breather"
    return "normal"


def lerp(a, b, x):
    return a + (b - a) * x


def palettes_of(table):
    """Runs of neighbouring records with one look: colours, and the kinds and colours of the groups."""
    palettes = []
    for record in table["listLevelConfig"]:
        groups = record["listStackConfig"]
        look = (tuple(record[f] for f in COLOUR_FIELDS), tuple((g["stackType"], g["stackColor"]) for g in groups))
        last = palettes[-1] if palettes else None
        if last and last["look"] == look and last["maxLevel"] == record["minLevel"]:
            last["maxLevel"] = record["maxLevel"]
            continue
        palettes.append({"look": look, "minLevel": record["minLevel"], "maxLevel": record["maxLevel"],
                         # each group's turning direction and the slice its first dark block starts at
                         "turns": [1 if g.get("rotationChangeAmount", 2) >= 0 else -1 for g in groups],
                         "firsts": [(g.get("listIndexOfDeadlyPart") or [0])[0] for g in groups]})
    return palettes


def knobs(level, t, offset):
    """What makes a level hard: its rings, deadly share, spiral, sweep and pillar."""
    if level < FIRST_RULED:  # first steps: a short tower growing level by level, one dark slice, a lazy pillar
        f = (level - 1) / (FIRST_RULED - 1)
        return {"rings": lerp(*t["firstRings"], f), "share": 0.12, "spiral": lerp(*t["firstSpiral"], f),
                "sweep": None, "speed": tuple(t["firstSpeed"]), "run": tuple(t["firstRun"])}
    r = role(level)
    u = (level - FIRST_RULED) / (LAST_LEVEL - FIRST_RULED)
    bump = {"peak": lerp(*t["peakBump"], u), "breather": -t["breatherBump"], "normal": 0}[r]
    # The bump is taken from the level's place on the curve as it is played, after the clamp, so
    # a palette held at its easiest still has its peaks.
    x = min(t["hardest"], max(t["easiest"], lerp(*t["ramp"], u) + offset))
    x = min(t["hardest"], max(t["easiest"] - t["breatherBump"], x + bump))
    run = lerp(*t["run"], x)
    sweep = lerp(*t["sweepRings"], min(1, (level - FIRST_RULED) / t["sweepOver"]))
    rings = lerp(*t["rings"], u)
    if r == "breather":
        sweep *= t["breatherSweep"]
        rings *= t["breatherRings"]
    return {"rings": rings, "share": min(t["share"][2], lerp(t["share"][0], t["share"][1], x)),
            "spiral": lerp(*t["spiral"], x), "sweep": sweep,
            "speed": (max(t["slowest"][0], lerp(*t["minSpeed"], x)), max(t["slowest"][1], lerp(*t["maxSpeed"], x))),
            "run": (run / 2, run)}


def deadly_counts(slices, share, least):
    """Deadly slices per group, between `least` and half the ring, whose mean share comes closest to `share`."""
    counts = [max(least, min(n // 2, math.floor(share * n))) for n in slices]

    def miss(c):
        return abs(sum(ci / n for ci, n in zip(c, slices)) / len(slices) - share)

    while True:
        trials = [counts[:i] + [counts[i] + 1] + counts[i + 1:] for i, n in enumerate(slices) if counts[i] < n // 2]
        best = min(trials, key=miss, default=None)
        if best is None or miss(best) >= miss(counts):
            return counts
        counts = best


def blocks(first, count, slices, spread):
    """`count` deadly slices in `spread` blocks spaced evenly round the ring, the first one at `first`."""
    spread = max(1, min(spread, count))
    deadly = []
    for j in range(spread):
        width = count // spread + (1 if j < count % spread else 0)
        start = first + round(j * slices / spread)
        deadly += [(start + i) % slices for i in range(width)]
    return deadly, count // spread + (1 if count % spread else 0)


def widest_gap(deadly, slices):
    """Degrees of the longest run of safe slices round the ring."""
    best = run = 0
    for i in range(2 * slices):
        run = 0 if i % slices in deadly else min(slices, run + 1)
        best = max(best, run)
    return best * 360 / slices


def group(kind, colour, turn, first, count, rings, k, level):
    n = SLICES[kind]
    # Thin blocks spread round the ring from level 10: a held finger meets one within the sweep.
    spread = 1 if k["sweep"] is None else (count if n <= 10 else (count + 1) // 2)
    deadly, width = blocks(first, count, n, spread)
    spiral = k["spiral"] if k["sweep"] is None else max(k["spiral"], widest_gap(deadly, n) / k["sweep"])
    # Slice i sits at i * 360 / n degrees, the ball at 0: this yaw puts the first block under the
    # ball when the level starts, so a finger held from the start dies on the first ring; the
    # first three levels turn it away and let a held finger through.
    angle = -(first + (width - 1) / 2) * 360 / n + (180 if level <= 3 else 0)
    low = max(3, round(rings * 0.85))
    return {"minStackNumber": low, "maxStackNumber": max(low + 1, round(rings * 1.15) + 1), "stackType": kind,
            "stackColor": colour, "firstStackAngle": round(angle % 360, 2),
            "rotationChangeAmount": turn * max(1, round(spiral)), "listIndexOfDeadlyPart": deadly}


def record(low, high, palette, k):
    (colours, groups) = palette["look"]
    kinds = [kind for kind, _ in groups]
    counts = deadly_counts([SLICES[kind] for kind in kinds], k["share"], 1 if k["sweep"] is None else 2)
    rings = k["rings"] / len(groups)
    made = {"minLevel": low, "maxLevel": high}
    made.update(zip(COLOUR_FIELDS, colours))
    made.update({"minCenterPillarRotatingSpeed": round(k["speed"][0]), "maxCenterPillarRotatingSpeed": round(k["speed"][1]),
                 "minCenterPillarRotatingTime": round(k["run"][0], 1), "maxCenterPillarRotatingTime": round(k["run"][1], 1),
                 "listStackConfig": [group(kind, colour, turn, first, count, rings, k, low)
                                     for (kind, colour), turn, first, count
                                     in zip(groups, palette["turns"], palette["firsts"], counts)]})
    return made


def build(palettes, tuning):
    """One record per level up to 9, per peak and per breather, and per run of normal levels between them."""
    records = []
    for palette in palettes:
        offset = tuning["offsets"].get(str(palette["minLevel"]), 0.0)
        level = palette["minLevel"]
        while level < palette["maxLevel"]:
            end = level + 1
            if level >= FIRST_RULED and role(level) == "normal":
                while end < palette["maxLevel"] and role(end) == "normal":
                    end += 1
            records.append(record(level, end, palette, knobs((level + end - 1) / 2, tuning, offset)))
            level = end
    return records


def dump(records):
    """The table laid out as before: a record's fields on a few lines, one line per group."""
    out = ['{', '  "listLevelConfig": [']
    for i, r in enumerate(records):
        pairs = [("minLevel", "maxLevel"), ("playerColor", "deadlyPartColor"),
                 ("backgroundTopColor", "backgroundBottomColor"),
                 ("minCenterPillarRotatingSpeed", "maxCenterPillarRotatingSpeed"),
                 ("minCenterPillarRotatingTime", "maxCenterPillarRotatingTime")]
        out.append("    {")
        out += ["      " + ", ".join(f'"{key}": {json.dumps(r[key])}' for key in pair) + "," for pair in pairs]
        out.append('      "listStackConfig": [')
        out.append(",\n".join("        " + json.dumps(g) for g in r["listStackConfig"]))
        out.append("      ]")
        out.append("    }" + ("," if i + 1 < len(records) else ""))
    return "\n".join(out + ["  ]", "}"]) + "\n"


def dump_tuning(tuning):
    """One knob a line, the offsets one palette a line."""
    lines = [f'  {json.dumps(key)}: {json.dumps(value)}' for key, value in tuning.items() if key != "offsets"]
    offsets = ",\n".join(f'    {json.dumps(key)}: {value}' for key, value in tuning["offsets"].items())
    return "{\n" + ",\n".join(lines + ['  "offsets": {\n' + offsets + "\n  }"]) + "\n}\n"


def fit(report_path, palettes, tuning):
    """Moves each palette's offset by how far its normal levels' average rate misses the target."""
    with open(report_path) as f:
        report = json.load(f)
    levels = {l["level"]: l for p in report["players"] if p["player"] == "average" for l in p["levels"]}
    start, end = tuning["target"]
    for palette in palettes:
        ruled = [levels[L] for L in range(max(FIRST_RULED, palette["minLevel"]), palette["maxLevel"])
                 if L in levels and role(L) == "normal"]
        attempts = sum(l["attempts"] for l in ruled)
        if not attempts:
            continue
        rate = sum(l["completions"] for l in ruled) / attempts
        target = sum(lerp(start, end, math.sqrt((l["level"] - FIRST_RULED) / (LAST_LEVEL - FIRST_RULED)))
                     for l in ruled) / len(ruled)
        key = str(palette["minLevel"])
        tuning["offsets"][key] = round(tuning["offsets"].get(key, 0.0) + (rate - target) / tuning["fitSlope"], 3)
        print(f"levels {palette['minLevel']}-{palette['maxLevel'] - 1}: average {100 * rate:.0f}% "
              f"against {100 * target:.0f}%, offset {tuning['offsets'][key]:+.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fit", metavar="REPORT", help="a balance report (JSON) with the average player")
    args = parser.parse_args()
    with open(TABLE) as f:
        palettes = palettes_of(json.load(f))
    with open(TUNING) as f:
        tuning = json.load(f)
    if args.fit:
        fit(args.fit, palettes, tuning)
        with open(TUNING, "w") as f:
            f.write(dump_tuning(tuning))
    records = build(palettes, tuning)
    with open(TABLE, "w") as f:
        f.write(dump(records))
    print(f"{len(palettes)} palettes, {len(records)} records")


if __name__ == "__main__":
    main()
