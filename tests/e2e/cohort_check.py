#!/usr/bin/env python3
"""Plays every cohort headless and compares what it did with Control: the report, the SDK's
events and the settings store. A cohort must differ unless it is listed below with its reason,
and a listed cohort that does differ must leave its list, so the lists stay true."""
import concurrent.futures
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

# Their switches end up as Control's start values, or they only mark a cohort.
IDENTICAL_BY_DESIGN = {
    "FastFS": "UseFastFS is on from the start",
    "RubberbandingAI": "UseFastFS and Rubberbanding are on from the start",
    "ShorterLevels": "UseFastFS and ShorterLevels are on from the start",
    "TwoLanes": "UseTwoLanes is on from the start",
    "DifferentCups": "DifferentCups is on from the start",
    "BossLevel": "BossLevel is on from the start",
    "RopeBossLevel": "BossLevel is on from the start",
    "Control_v1_4": "marks the cohort only",
    "MixContent": "marks the cohort only",
    "CupsOnRope": "marks the cohort only",
    "EasierBossLevel": "marks the cohort only",
    "Control_V1_9": "turns DifferentCups off, but BossLevel (on from the start) keeps the same "
    "hoop choice",
}

# They change only the picture, which a headless run does not draw.
PICTURE_ONLY = {
    "Trajectory": "the aiming line",
    "Shadows": "the main light's shadows",
}

# Their features are not in the game yet: this list must shrink to nothing.
NOT_BUILT_YET = {
}

# .NET-style UTC date-time text: ticks of 100 ns since 0001-01-01, the kind in the top bits.
UTC_KIND = 1 << 62
TICKS_TO_UNIX_EPOCH = 621355968000000000


def bought_ad_free_time(run):
    """The ad-free time offer was taken and watched to its end: a series of at least four
    interstitials, and the ad-free clock ends at least the small offer's 4 minutes after the run
    began (a run that buys nothing keeps the first run's 30 s)."""
    problems = []
    shown = [e for e in run["SDK events"]
             if e.get("event") == "ad_shown" and e.get("kind") == "interstitial"]
    if len(shown) < 4:
        problems.append(f"{len(shown)} interstitials shown, fewer than one series of 4")
    stored = run["ad-free clock"]
    try:
        finish = (int(stored) - UTC_KIND - TICKS_TO_UNIX_EPOCH) / 1e7
    except (TypeError, ValueError):
        return problems + [f"NoAdsTimeKey {stored!r} is not a stored date-time"]
    if finish - run["began"] < 240:
        problems.append(f"the ad-free clock ends {finish - run['began']:.0f} s after the run "
                        "began: no offer was watched to its end")
    return problems


def offered_the_freeze(run):
    """The freeze offer's button was shown at least once."""
    shown = [e for e in run["SDK events"]
             if e.get("event") == "rewarded_button_shown" and e.get("placement") == "Freeze"]
    return [] if shown else ["the freeze offer was never shown"]


# What a cohort must have done, beyond differing from Control.
EXPECTED = {
    "UpfrontFS": bought_ad_free_time,
    "FreezeRV": offered_the_freeze,
}

LEVELS = "5"
SKILL = "0.3"  # a player who loses often enough for the bots' last-hoop rules to show
SEED = "1"
# Cohorts played (with Control beside them) on a seed of their own, and why.
SEEDS = {
    "FreezeRV": ("4", "a run where the user falls a lane part behind a bot for long enough"),
}


def play(game, cohort, seed=SEED):
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        report = os.path.join(work, "report.jsonl")
        began = time.time()
        run = subprocess.run(
            [game, "--headless", f"--autoplay={SKILL}", "--levels", LEVELS, "--seed", seed,
             "--cohort", cohort, "--data-dir", data, "--report", report],
            capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"{cohort}: exited {run.returncode}: {run.stderr[-300:]}")
        lines = []
        with open(report) as f:
            for line in f:
                entry = json.loads(line)
                entry.pop("cohort")
                lines.append(entry)
        events = []
        with open(os.path.join(data, "publisher-sdk-events.jsonl")) as f:
            for line in f:
                event = json.loads(line)
                event.pop("time", None)
                event.pop("cohort", None)
                events.append(event)
        with sqlite3.connect(f"file:{os.path.join(data, 'settings.db')}?mode=ro", uri=True) as db:
            store = dict(db.execute("SELECT key, value FROM settings"))
        # A wall-clock moment: whether it is kept matters, not when it falls.
        clock = store.get("NoAdsTimeKey")
        if clock is not None:
            store["NoAdsTimeKey"] = "kept"
        return {"report": lines, "SDK events": events, "store": store,
                "began": began, "ad-free clock": clock}


def main():
    game, cohorts_file = sys.argv[1], sys.argv[2]
    with open(cohorts_file) as f:
        cohorts = [c["name"] for c in json.load(f)["cohorts"]]
    listed = IDENTICAL_BY_DESIGN.keys() | PICTURE_ONLY.keys() | NOT_BUILT_YET.keys()
    failures = [f"{name} is listed but not offered" for name in sorted(listed - set(cohorts))]
    if "Control" not in cohorts:
        failures.append("no Control cohort")
    seed_of = {c: SEEDS.get(c, (SEED,))[0] for c in cohorts}
    jobs = [(c, seed_of[c]) for c in cohorts]
    jobs += [("Control", seed) for seed in sorted(set(seed_of.values()) - {SEED})]
    with concurrent.futures.ThreadPoolExecutor(min(os.cpu_count() or 1, 4)) as pool:
        runs = dict(zip(jobs, pool.map(lambda job: play(game, *job), jobs)))
    for cohort in cohorts:
        control = runs.get(("Control", seed_of[cohort]))
        if cohort == "Control" or control is None:
            continue
        runs[cohort] = runs[(cohort, seed_of[cohort])]
        differs = [part for part in ("report", "SDK events", "store")
                   if runs[cohort][part] != control[part]]
        if cohort in EXPECTED:
            failures += [f"{cohort}: {problem}" for problem in EXPECTED[cohort](runs[cohort])]
        if cohort in listed:
            if differs:
                failures.append(f"{cohort} differs from Control ({', '.join(differs)}): "
                                "take it off its list")
        elif not differs:
            failures.append(f"{cohort} plays exactly like Control: its switches change nothing "
                            "in the report, the SDK's events or the store")
        else:
            print(f"{cohort}: differs in {', '.join(differs)}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        return 1
    print(f"e2e cohort check: ok ({len(cohorts) - 1 - len(listed)} cohorts differ from Control; "
          f"{len(NOT_BUILT_YET)} wait for their features)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
