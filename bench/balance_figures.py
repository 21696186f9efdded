#!/usr/bin/env python3
"""Reads a balance study's games.jsonl and prints, per cohort and skill, the figures the level
tuning is judged by: the share of attempts won on levels FROM..20 (default 4), the win rate per band
of five levels (1-5, 6-10, 11-15, 16-20), with and without the bonus levels, the times a level was
lost twice in a row, and the win count of every level.

    bench/balance_figures.py STUDY_DIR [--from-level 4] [--bonus 6,12,18]
"""
import argparse
import collections
import json
import pathlib
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("study", type=pathlib.Path)
    parser.add_argument("--from-level", type=int, default=4)
    parser.add_argument("--bonus", default="6,12,18", help="level numbers of the bonus levels")
    args = parser.parse_args()
    bonus = {int(n) for n in args.bonus.split(",") if n}

    games = args.study / "games.jsonl"
    if not games.is_file():
        print(f"balance_figures: no {games}", file=sys.stderr)
        return 2
    tally = collections.defaultdict(lambda: collections.defaultdict(lambda: [0, 0]))
    repeats = collections.Counter()
    troubled = []
    for line in games.read_text().splitlines():
        game = json.loads(line)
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
            troubled.append(f"{game['cohort']} skill {game['skill']} seed {game['seed']}: "
                            f"{game['end']}")

    def rate(levels, counts):
        won = sum(counts[lv][0] for lv in levels if lv in counts)
        played = sum(counts[lv][1] for lv in levels if lv in counts)
        return f"{100 * won / played:3.0f}% of {played:3d}" if played else "     -    "

    for key in sorted(tally):
        counts = tally[key]
        tail = [lv for lv in counts if lv >= args.from_level]
        bands = [range(b * 5 + 1, b * 5 + 6) for b in range(4)]
        print(f"{key[0]} skill {key[1]:g}: levels {args.from_level}+ won {rate(tail, counts)}, "
              f"lost twice in a row {repeats[key]} times")
        print("  bands:          " + " | ".join(rate(b, counts) for b in bands))
        print("  without bonus:  " +
              " | ".join(rate([lv for lv in b if lv not in bonus], counts) for b in bands))
        print("  levels:         " +
              " ".join(f"{lv}:{counts[lv][0]}/{counts[lv][1]}" for lv in sorted(counts)))
    for line in troubled:
        print("did not finish: " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
