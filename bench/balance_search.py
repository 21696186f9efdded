#!/usr/bin/env python3
"""Searches the level content for a tuning that meets the balance targets with margin.

A variant is a JSON file of edits to assets/levels:

    {"copy": {"Boss07": "Boss02"},                      new templates from existing ones
     "set": {"Boss01": {"bossHoop.boss.hitRateRange": [0.4, 0.4],
                        "hoops.*.rimRadius": {"add": -0.02}}},
     "lists": {"bossLevels": ["Level01", "..."]}}        whole lists of Levels.json

Paths are dotted keys; `*` stands for every item of a list; {"add": x} adds to a number.
A space is a JSON file of parameters the search may move, each with its choices:

    {"base": "variant.json",
     "params": [{"name": "duel 5", "targets": ["Boss01:bossHoop.boss.hitRateRange"],
                 "pair": true, "values": [0.3, 0.35, 0.4]},
                {"name": "layout 5", "targets": ["Boss01:bossHoop.parts"],
                 "values": [[...], [...]], "labels": ["middle", "far"]},
                {"name": "slot 15", "list": "bossLevels", "index": 14,
                 "values": ["Boss03", "Boss06"]}]}

    bench/balance_search.py run VARIANT.json [--seeds 16] [--out DIR]
    bench/balance_search.py search SPACE.json --steps 40 [--out DIR]
    bench/balance_search.py neighbours SPACE.json VARIANT.json [--out DIR]
    bench/balance_search.py sweep SPACE.json VARIANT.json PARAM [--with OTHER=CHOICE]
    bench/balance_search.py profile VARIANT.json LEVEL TEMPLATE [--rates ..] [--layouts ..]
    bench/balance_search.py apply VARIANT.json          writes the edits into assets/levels

A variant's edits apply to the assets as they are now: after `apply`, `{}` is the new content, and
an {"add": x} played again adds once more. `apply` rewrites a file it changes one number a line.

Each study is `springshot simulate` with SPRINGSHOT_ASSETS pointing at the variant's own copy of
the assets; a study already played (same edits, same seeds) is read back from its folder.
The score is the sum of the shortfalls against the targets with margin, in points; once every target
holds, it is minus the smallest slack, so the search goes on towards a tuning further inside.
"""
import argparse
import copy
import hashlib
import json
import os
import pathlib
import random
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from balance_figures import figures, percent  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKILLS = "0,0.3,0.7,1"

# Targets with margin: levels 4-20 won by skill 0 at most 22 %, 0.3 at most 55 %, 0.7 within
# 74-82 %, 1.0 all and never twice in a row; skill 0.7's bands (bonus levels left out) falling by
# at least 3 points each.
MARGIN = {"s0": 22.0, "s03": 55.0, "s07": (74.0, 82.0), "step": 3.0}


def load(path):
    return json.loads(pathlib.Path(path).read_text())


def variant_of(space_or_variant):
    """A variant from a file, following a space's base."""
    data = load(space_or_variant) if not isinstance(space_or_variant, dict) else space_or_variant
    return data


def merge(base, extra):
    out = copy.deepcopy(base)
    out.setdefault("copy", {}).update(extra.get("copy", {}))
    for name, edits in extra.get("set", {}).items():
        out.setdefault("set", {}).setdefault(name, {}).update(edits)
    out.setdefault("lists", {}).update(extra.get("lists", {}))
    return out


def set_path(node, keys, value):
    key, rest = keys[0], keys[1:]
    items = range(len(node)) if key == "*" else [int(key)] if isinstance(node, list) else [key]
    for k in items:
        if rest:
            if isinstance(node, dict):
                node.setdefault(k, {})
            set_path(node[k], rest, value)
        elif isinstance(value, dict) and "add" in value:
            node[k] = round(node[k] + value["add"], 4)
        else:
            node[k] = value


def write_assets(variant, folder):
    """A copy of the game's assets with the variant's edits."""
    assets = folder / "assets"
    if assets.exists():
        shutil.rmtree(assets)
    shutil.copytree(ROOT / "assets", assets)
    levels = assets / "levels"
    for name, source in variant.get("copy", {}).items():
        data = load(levels / f"{source}.json")
        data["name"] = name
        (levels / f"{name}.json").write_text(json.dumps(data, indent=2) + "\n")
    for name, edits in variant.get("set", {}).items():
        path = levels / f"{name}.json"
        data = load(path)
        for dotted, value in edits.items():
            set_path(data, dotted.split("."), value)
        path.write_text(json.dumps(data, indent=2) + "\n")
    if variant.get("lists"):
        lists = load(levels / "Levels.json")
        lists.update(variant["lists"])
        (levels / "Levels.json").write_text(json.dumps(lists, indent=2) + "\n")
    return assets


def key_of(variant, seeds):
    text = json.dumps({"v": variant, "seeds": seeds}, sort_keys=True)
    return hashlib.sha1(text.encode()).hexdigest()[:12]


def study(variant, out, seeds, jobs, program, skills=SKILLS, levels=20, cohorts="Control"):
    """Plays the variant's study (or reads it back) and returns its games.jsonl lines."""
    folder = out / key_of({"v": variant, "skills": skills, "levels": levels, "c": cohorts}, seeds)
    games = folder / "study" / "games.jsonl"
    if not games.is_file():
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "variant.json").write_text(json.dumps(variant, indent=2) + "\n")
        assets = write_assets(variant, folder)
        env = dict(os.environ, SPRINGSHOT_ASSETS=str(assets))
        command = [str(program), "simulate", "--cohorts", cohorts, "--skills", skills, "--seeds",
                   str(seeds), "--levels", str(levels), "--jobs", str(jobs), "--out",
                   str(folder / "study")]
        subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL)
    return folder, games.read_text().splitlines()


def summary(found):
    """Skill -> the figures the targets name, in percent."""
    out = {}
    for (_, skill), f in found.items():
        out[round(skill, 2)] = {
            "tail": percent(f["tail"]),
            "bands": [percent(b) for b in f["bands_no_bonus"]],
            "repeats": f["repeats"],
            "troubled": len(f["troubled"]),
        }
    return out


def score(s):
    """The shortfalls against the targets with margin, in points; when none falls short, minus
    the smallest slack (up to 3 points), so that the search goes on towards a safer tuning."""
    short, slack = 0.0, []

    def above(value, limit, weight=1.0):
        nonlocal short
        short += weight * max(0.0, limit - value)
        slack.append(value - limit)

    for figures_ in s.values():
        short += 20.0 * figures_["troubled"]
    if 0.0 in s:
        above(MARGIN["s0"], s[0.0]["tail"])
    if 0.3 in s:
        above(MARGIN["s03"], s[0.3]["tail"])
    if 0.7 in s:
        low, high = MARGIN["s07"]
        above(s[0.7]["tail"], low)
        above(high, s[0.7]["tail"])
        bands = [b for b in s[0.7]["bands"] if b is not None]
        for a, b in zip(bands, bands[1:]):
            above(a - MARGIN["step"], b)
    if 1.0 in s:
        short += 3.0 * (100.0 - s[1.0]["tail"]) + 10.0 * s[1.0]["repeats"]
    if short > 0 or not slack:
        return round(short, 2)
    return round(-min(3.0, min(slack)), 2)


def line_of(s):
    def fmt(v):
        return "-" if v is None else f"{v:.0f}"
    parts = []
    for skill in sorted(s):
        f = s[skill]
        parts.append(f"{skill:g}:{fmt(f['tail'])}")
    if 0.7 in s:
        parts.append("bands " + "/".join(fmt(b) for b in s[0.7]["bands"]))
    if 1.0 in s:
        parts.append(f"1.0 twice {s[1.0]['repeats']}")
    return " ".join(parts)


def evaluate(variant, args, seeds=None):
    folder, lines = study(variant, args.out, seeds or args.seeds, args.jobs, args.program)
    s = summary(figures(lines))
    result = {"score": score(s), "figures": s, "folder": str(folder)}
    if seeds and seeds > 16:
        # The second set of seeds on its own, to see how far the figures move.
        later = summary(figures(lines, seeds=(17, seeds)))
        result["later"] = {"score": score(later), "figures": later}
    return result


def apply_param(variant, param, value):
    out = copy.deepcopy(variant)
    if "list" in param:
        lists = out.setdefault("lists", {})
        if param["list"] not in lists:
            lists[param["list"]] = load(ROOT / "assets/levels/Levels.json")[param["list"]]
        lists[param["list"]][param["index"]] = value
        return out
    for target in param["targets"]:
        name, dotted = target.split(":")
        out.setdefault("set", {}).setdefault(name, {})[dotted] = (
            [value, value] if param.get("pair") else value)
    return out


def label(param, value):
    """A choice as the log shows it: its label from the space when it has one."""
    labels = param.get("labels")
    return labels[param["values"].index(value)] if labels else value


def current_value(variant, param):
    if "list" in param:
        lists = variant.get("lists", {})
        items = lists.get(param["list"]) or load(ROOT / "assets/levels/Levels.json")[param["list"]]
        return items[param["index"]]
    name, dotted = param["targets"][0].split(":")
    value = variant.get("set", {}).get(name, {}).get(dotted)
    return value[0] if param.get("pair") and isinstance(value, list) else value


def log(args, text, record=None):
    print(text, flush=True)
    if record is not None:
        with open(args.out / "log.jsonl", "a") as f:
            f.write(json.dumps(record) + "\n")


def search(args):
    space = load(args.space)
    base = load(space["base"]) if space.get("base") else {}
    rng = random.Random(args.random_seed)
    best = base
    best_result = evaluate(best, args)
    log(args, f"start score {best_result['score']}: {line_of(best_result['figures'])}",
        {"variant": best, **best_result})
    for step in range(args.steps):
        if best_result["score"] <= -3.0 and not args.keep_going:
            break
        candidate = best
        moved = []
        for param in rng.sample(space["params"], k=min(len(space["params"]), rng.choice([1, 1, 2]))):
            values = param["values"]
            now = current_value(candidate, param)
            # Mostly a step to a neighbouring choice, sometimes a jump.
            if now in values and rng.random() < 0.7:
                i = values.index(now) + rng.choice([-1, 1])
                value = values[max(0, min(len(values) - 1, i))]
            else:
                value = rng.choice(values)
            candidate = apply_param(candidate, param, value)
            moved.append(f"{param['name']}={label(param, value)}")
        result = evaluate(candidate, args)
        better = result["score"] <= best_result["score"]
        log(args, f"{step:3d} {'+' if better else ' '} score {result['score']:6.2f} "
            f"{line_of(result['figures'])}  [{', '.join(moved)}]",
            {"variant": candidate, "moved": moved, **result})
        if better:
            best, best_result = candidate, result
    (args.out / "best.json").write_text(json.dumps(best, indent=2) + "\n")
    log(args, f"best score {best_result['score']}: {line_of(best_result['figures'])} "
        f"({args.out / 'best.json'})")


def neighbours(args):
    """The variant with each parameter moved one choice either way: how far the figures jump."""
    space = load(args.space)
    variant = load(args.variant)
    result = evaluate(variant, args)
    log(args, f"centre   score {result['score']:6.2f} {line_of(result['figures'])}")
    for param in space["params"]:
        values = param["values"]
        now = current_value(variant, param)
        if now not in values:
            continue
        i = values.index(now)
        for j in (i - 1, i + 1):
            if 0 <= j < len(values) and j != i:
                moved = apply_param(variant, param, values[j])
                r = evaluate(moved, args)
                log(args, f"{param['name']}={label(param, values[j])}: score {r['score']:6.2f} "
                    f"{line_of(r['figures'])}")


def find_param(space, name):
    for param in space["params"]:
        if param["name"] == name:
            return param
    raise SystemExit(f"balance_search: the space has no parameter {name}")


def sweep(args):
    """Every choice of one parameter, the others as the variant has them (after --with)."""
    space = load(args.space)
    variant = load(args.variant)
    for setting in args.with_:
        name, _, text = setting.partition("=")
        param = find_param(space, name)
        values = [label(param, v) for v in param["values"]]
        chosen = param["values"][[str(v) for v in values].index(text)]
        variant = apply_param(variant, param, chosen)
    param = find_param(space, args.param)
    best = None
    for value in param["values"]:
        candidate = apply_param(variant, param, value)
        r = evaluate(candidate, args)
        log(args, f"{param['name']}={label(param, value)}: score {r['score']:6.2f} "
            f"{line_of(r['figures'])}", {"variant": candidate, "moved": [args.param], **r})
        if best is None or r["score"] < best[0]:
            best = (r["score"], candidate)
    (args.out / "sweep-best.json").write_text(json.dumps(best[1], indent=2) + "\n")


def duel_parts(layout):
    """A duel's three parts, the one named on the boss's side (near, middle or far)."""
    sides = {"near": 0, "middle": 1, "far": 2}[layout]
    return [{"distance": d, "height": h, "bossSide": i == sides}
            for i, (d, h) in enumerate([(6.0, 6.86), (7.0, 6.75), (8.0, 6.32)])]


def profile(args):
    """One duel at each rate and layout: played from the level before it (a duel's first try in
    a session plays unlike one after a won level), each skill's first tries and all attempts won."""
    base = load(args.variant)
    for layout in args.layouts.split(","):
        for rate in [float(r) for r in args.rates.split(",")]:
            variant = merge(base, {"set": {args.template: {
                "bossHoop.boss.hitRateRange": [rate, rate], "bossHoop.parts": duel_parts(layout)}}})
            folder = args.out / ("duel-" + key_of({"v": variant, "from": args.level - 1}, args.seeds))
            games = folder / "study" / "games.jsonl"
            if not games.is_file():
                folder.mkdir(parents=True, exist_ok=True)
                env = dict(os.environ, SPRINGSHOT_ASSETS=str(write_assets(variant, folder)))
                subprocess.run([str(args.program), "simulate", "--cohorts", "Control", "--skills",
                                SKILLS, "--seeds", str(args.seeds), "--levels", "4",
                                "--from-level", str(args.level - 1), "--jobs", str(args.jobs),
                                "--out", str(folder / "study")],
                               env=env, check=True, stdout=subprocess.DEVNULL)
            first = {}
            every = {}
            for line in games.read_text().splitlines():
                game = json.loads(line)
                tries = [a["won"] for a in game["levels"] if a["level"] == args.level]
                f, e = first.setdefault(game["skill"], [0, 0]), every.setdefault(game["skill"], [0, 0])
                if tries:
                    f[0] += tries[0]
                    f[1] += 1
                e[0] += sum(tries)
                e[1] += len(tries)
            print(f"level {args.level} {args.template} {layout} {rate:.2f}: " + "  ".join(
                f"{k:g}: first {first[k][0]}/{first[k][1]}, all {every[k][0]}/{every[k][1]}"
                for k in sorted(first)), flush=True)


def run(args):
    variant = load(args.variant)
    result = evaluate(variant, args, args.seeds)
    print(f"score {result['score']}: {line_of(result['figures'])}  ({result['folder']})")
    if "later" in result:
        print(f"seeds 17-{args.seeds} alone: score {result['later']['score']}: "
              f"{line_of(result['later']['figures'])}")


def apply(args):
    variant = load(args.variant)
    folder = pathlib.Path(args.out) / "apply"
    assets = write_assets(variant, folder)
    target = ROOT / "assets/levels"
    for path in sorted((assets / "levels").iterdir()):
        if not (target / path.name).is_file() or (target / path.name).read_text() != path.read_text():
            shutil.copy(path, target / path.name)
            print(f"wrote {target / path.name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path("/tmp/balance-search"))
    parser.add_argument("--seeds", type=int, default=16)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--program", type=pathlib.Path,
                        default=ROOT / "build/release/springshot")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("run")
    p.add_argument("variant")
    p = sub.add_parser("search")
    p.add_argument("space")
    p.add_argument("--steps", type=int, default=40)
    p.add_argument("--random-seed", type=int, default=1)
    p.add_argument("--keep-going", action="store_true", help="go on after 3 points of slack")
    p = sub.add_parser("neighbours")
    p.add_argument("space")
    p.add_argument("variant")
    p = sub.add_parser("sweep")
    p.add_argument("space")
    p.add_argument("variant")
    p.add_argument("param")
    p.add_argument("--with", dest="with_", action="append", default=[],
                   help="NAME=CHOICE set first (a choice as the log shows it)")
    p = sub.add_parser("profile")
    p.add_argument("variant")
    p.add_argument("level", type=int)
    p.add_argument("template")
    p.add_argument("--rates", default="0.4,0.5,0.58,0.66,0.74,0.82")
    p.add_argument("--layouts", default="near,middle,far")
    p = sub.add_parser("apply")
    p.add_argument("variant")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    return {"run": run, "search": search, "neighbours": neighbours, "sweep": sweep,
            "profile": profile, "apply": apply}[
        args.command](args) or 0


if __name__ == "__main__":
    sys.exit(main())
