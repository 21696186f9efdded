#!/usr/bin/env python3
"""Reads a balance study's games.jsonl and prints, per cohort and skill, the figures the level
tuning is judged by: the share of attempts won on levels FROM..20 (default 4), the win rate per band
of five levels (1-5, 6-10, 11-15, 16-20), with and without the bonus levels, the times a level was
lost twice in a row, and the win count of every level.

    bench/balance_figures.py STUDY_DIR [--from-level 4] [--bonus 6,12,18] [--seeds 17-32]

bench/balance_search.py imports `figures` to score its content variants.
"""
import argparse
import collections
import json
import pathlib
import sys

BANDS = [range(b * 5 + 1, b * 5 + 6) for b in range(4)]


def parse_seeds(text):
    """'17-32' or '3' to an inclusive (low, high) pair; empty means every seed."""
    if not text:
        return None
    low, _, high = text.partition("-")
    return int(low), int(high or low)


def figures(lines, from_level=4, bonus=(6, 12, 18), seeds=None):
    """The figures of a study's games.jsonl lines, keyed by (cohort, skill).

    Each value: tail (won, played) on levels from_level and up, bands and bands_no_bonus (won,
    played per band of five), repeats (a level lost twice in a row), levels {level: [won, played]}
    and troubled (games that did not finish)."""
    bonus = set(bonus)
    tally = collections.defaultdict(lambda: collections.defaultdict(lambda: [0, 0]))
    repeats = collections.Counter()
    troubled = collections.defaultdict(list)
    for line in lines:
        game = json.loads(line)
        if seeds and not seeds[0] <= game["seed"] <= seeds[1]:
            continue
        key = (game["cohort"], game["skill"])
        previous, run = None, 0
        for attempt in game["levels"]:
            level = attempt["level"]
            tally[key][level][0] += bool(attempt["won"])
            tally[key][level][1] += 1
            run = 0 if attempt["won"] else (run + 1 if previous == level else 1)
            if run == 2:
                repeats[key] += 1
            previous = level
        if game["end"] != "finished":
            troubled[key].append(f"{game['cohort']} skill {game['skill']} seed {game['seed']}: "
                                 f"{game['end']}")

    def count(levels, counts):
        return (sum(counts[lv][0] for lv in levels if lv in counts),
                sum(counts[lv][1] for lv in levels if lv in counts))

    result = {}
    for key in sorted(set(tally) | set(troubled)):
        counts = tally[key]
        result[key] = {
            "tail": count([lv for lv in counts if lv >= from_level], counts),
            "bands": [count(b, counts) for b in BANDS],
            "bands_no_bonus": [count([lv for lv in b if lv not in bonus], counts) for b in BANDS],
            "repeats": repeats[key],
            "levels": {lv: counts[lv] for lv in sorted(counts)},
            "troubled": troubled[key],
        }
    return result


def percent(pair):
    won, played = pair
    return 100.0 * won / played if played else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("study", type=pathlib.Path)
    parser.add_argument("--from-level", type=int, default=4)
    parser.add_argument("--bonus", default="6,12,18", help="level numbers of the bonus levels")
    parser.add_argument("--seeds", default="", help="only these seeds, LOW-HIGH (default all)")
    args = parser.parse_args()
    bonus = {int(n) for n in args.bonus.split(",") if n}

    games = args.study / "games.jsonl"
    if not games.is_file():
        print(f"balance_figures: no {games}", file=sys.stderr)
        return 2
    found = figures(games.read_text().splitlines(), args.from_level, bonus,
                    parse_seeds(args.seeds))

    def rate(pair):
        value = percent(pair)
        return f"{value:3.0f}% of {pair[1]:3d}" if value is not None else "     -    "

    for key, f in found.items():
        print(f"{key[0]} skill {key[1]:g}: levels {args.from_level}+ won {rate(f['tail'])}, "
              f"lost twice in a row {f['repeats']} times")
        print("  bands:          " + " | ".join(rate(b) for b in f["bands"]))
        print("  without bonus:  " + " | ".join(rate(b) for b in f["bands_no_bonus"]))
        print("  levels:         " +
              " ".join(f"{lv}:{won}/{played}" for lv, (won, played) in f["levels"].items()))
    for f in found.values():
        for line in f["troubled"]:
            print("did not finish: " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
