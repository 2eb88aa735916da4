#!/usr/bin/python3
"""Pacing of scripted runs: reports of `tenfold --autoplay ... --report FILE` -> a chart and a table.

    tools/pacing/pacing.py REPORT [REPORT ...] [--chart OUT.png] [--targets assets/gamedata/PACING.md]
                           [--summary]
    tools/pacing/pacing.py --run build/play/tenfold --seeds 5 --days 365 [--modes model,always,frugal,idle]
                           [--out DIR] [--jobs 6] [--summary] [--chart OUT.png]

The chart plots log10 of lifetime gold and of income over game days, one colour per report, with the
prestiges marked on the gold line and the roles hired on the income line. The table (markdown, on
stdout) gives for each pacing target of PACING.md its aim and what each report reached; where the aim
is a time ("15 min", "6 h", "day 2.0", "1 min or sooner", "day 8.0 or later") it says whether the
report met it within 20 %. The last rows give the prestige gaps and whether they never shrink.

With --summary the reports are grouped by player type (policy and sessions) and each target gets the
median over the group's seeds and the spread: whether the median meets its aim within 20 %, whether every
seed lies within 50 % of the aim, and for the first prestige whether every seed lies within 25 % of the
median. A second table gives, per type, the lifetime gold at days 30, 90, 180 and 365, the orders of
magnitude from day 180 to 365, and whether every 30-day window of the run holds a prestige.

--run plays the program for each type and seed (SEEDS seeds from 1, at most JOBS at once, at the lowest
priority) from 2026-03-02T08:00:00 and reads the reports it wrote.
"""

import argparse
import concurrent.futures
import json
import math
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile

DAY = 86400.0
END_OF_UNITS = 306.0  # log10 of the old top of the unit table (the largest double), drawn as a marker


def read_report(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.strip()
            if not text:
                continue
            try:
                lines.append(json.loads(text))
            except json.JSONDecodeError as e:
                raise SystemExit(f"{path}:{number}: not a JSON line ({e.msg})")
    if not lines or lines[0].get("event") != "start":
        raise SystemExit(f"{path}: not a pacing report (no start line)")
    return lines


def read_aims(path):
    """The 'target' and 'aim' columns of the first table in PACING.md that names a target (the tables of
    measured figures further down repeat the names)."""
    aims = {}
    if not path or not pathlib.Path(path).exists():
        return aims
    for row in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        if len(cells) >= 2 and row.startswith("|") and not set(cells[0]) <= set("-"):
            aims.setdefault(cells[0], cells[1])
    return aims


def play_time(seconds):
    if seconds < 3600:
        return f"{seconds / 60:.1f} min"
    if seconds < DAY:
        return f"{seconds / 3600:.1f} h"
    return f"day {seconds / DAY:.2f}"


TOLERANCE = 0.2  # a target is met within 20 % of its aim
SESSION_GRID_HOURS = 1.5
AIM = re.compile(r"^(?:(?P<day>day) )?(?P<value>\d+(?:\.\d+)?)(?: (?P<unit>min|h))?(?P<bound> or sooner| or later)?$")


def parse_aim(text):
    """'15 min', '6 h', 'day 2.0', '1 min or sooner', 'day 8.0 or later' -> (seconds, bound); None otherwise."""
    m = AIM.match(text.strip())
    if not m or bool(m["day"]) == bool(m["unit"]):
        return None
    scale = DAY if m["day"] else 60.0 if m["unit"] == "min" else 3600.0
    return float(m["value"]) * scale, (m["bound"] or "").strip().replace("or ", "") or None


def met(aim, seconds, text=None, tolerance=TOLERANCE):
    """Whether a time reached meets its aim within the tolerance, or a yes/no its aim; None when the aim is
    neither."""
    if aim in ("yes", "no"):
        return text == aim
    parsed = parse_aim(aim) if aim else None
    if parsed is None:
        return None
    target, bound = parsed
    if seconds is None:
        return False
    low, high = target * (1 - tolerance), target * (1 + tolerance)
    if bound == "sooner":
        low = 0.0
    elif bound == "later":
        low = target
    return low <= seconds <= high


def away_spans(lines):
    """(from, to) of each absence of a player that closes the game between sessions."""
    return [(l["t"], l["t"] + l["seconds"]) for l in lines if l.get("event") == "away"]


def gaps(lines):
    """Hours between prestiges, each with whether the player slept through a whole night in it."""
    prestiges = [l["t"] for l in lines if l.get("event") == "prestige"]
    spans = away_spans(lines)
    out = []
    for a, b in zip(prestiges, prestiges[1:]):
        night = any(a <= s and e <= b and e - s >= 6 * 3600 for s, e in spans)
        out.append(((b - a) / 3600.0, night))
    return out


def never_shrink(gap_list, slack_hours):
    """Each gap at least the one before it of the same kind (with or without a night), within the slack."""
    last = {}
    for hours, night in gap_list:
        if night in last and hours < last[night] - slack_hours:
            return False
        last[night] = hours
    return True


def first(lines, event, **fields):
    for line in lines:
        if line.get("event") == event and all(line.get(k) == v for k, v in fields.items()):
            return line
    return None


def lifetime_reached(lines, log10):
    for line in lines:
        value = line.get("log10_lifetime")
        if value is not None and value >= log10:
            return line
    return None


def measures(lines):
    """Target name (as PACING.md writes it) -> (text of what the report reached there, game seconds or None)."""
    out = {}
    for role in (2, 5, 10):
        line = first(lines, "role", role=role)
        out[f"role {role} unlocked"] = (play_time(line["t"]), line["t"]) if line else ("not reached", None)
    prestiges = [l for l in lines if l.get("event") == "prestige"]
    for n, name in ((1, "first prestige (lifetime gold > 10^28)"), (5, "prestige 5"), (10, "prestige 10"),
                    (20, "prestige 20"), (30, "prestige 30")):
        if len(prestiges) >= n:
            p = prestiges[n - 1]
            text = f"{play_time(p['t'])}, 10^{p['log10_lifetime']:.1f}"
            if n == 1 and p.get("log10_multiplier") is not None:
                text += f", multiplier ×{10 ** p['log10_multiplier']:.3g}"
            out[name] = (text, p["t"])
        else:
            out[name] = ("not reached", None)
    end = lifetime_reached(lines, END_OF_UNITS)
    out["lifetime gold past 10^306"] = (
        (f"{play_time(end['t'])}, prestige {len([p for p in prestiges if p['t'] <= end['t']])}", end["t"])
        if end else ("not reached", None))
    last = lines[-1]
    sampled = [l for l in lines if l.get("log10_lifetime") is not None] or [last]
    text = (f"{play_time(last['t'])}: lifetime 10^{sampled[-1].get('log10_lifetime') or 0:.1f}, "
            f"{len(prestiges)} prestiges")
    if last.get("event") != "end":
        text += " (the report stops without its end line)"
    out["end of the run"] = (text, None)
    gap_list = gaps(lines)
    out["prestige gaps (h; n: slept through a night)"] = (
        " ".join(f"{h:.1f}{'n' if night else ''}" for h, night in gap_list) or "none", None)
    # Round the clock a look comes once a second or so, and gaps of the same length differ by a look; a
    # player on the model's day can only press at a session, 90 minutes apart.
    slack = (SESSION_GRID_HOURS if lines[0].get("sessions") == "model"
             else (lines[0].get("every") or 1.0) * 2 / 3600.0)
    out["prestige gaps never shrink"] = ("yes" if never_shrink(gap_list, slack) else "no", None)
    return out


def label(path, lines):
    start = lines[0]
    sessions = "" if start.get("sessions") in (None, "always") else f", {start['sessions']} sessions"
    return f"{pathlib.Path(path).stem} ({start.get('policy')}{sessions}, seed {start.get('seed')})"


def table(reports, aims):
    names = list(measures(reports[0][1]).keys())
    header = "| target | aim | " + " | ".join(label(p, l) for p, l in reports) + " |"
    rows = [header, "|---|---|" + "---|" * len(reports)]
    all_measures = [measures(l) for _, l in reports]
    for name in names:
        cells = []
        for m in all_measures:
            text, seconds = m[name]
            verdict = met(aims.get(name, ""), seconds, text)
            cells.append(text if verdict is None else f"{text} ({'met' if verdict else 'not met'})")
        rows.append(f"| {name} | {aims.get(name, '')} | " + " | ".join(cells) + " |")
    return "\n".join(rows)


def chart(reports, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (gold_ax, income_ax) = plt.subplots(2, 1, figsize=(11, 8), sharex=True)
    for index, (path, lines) in enumerate(reports):
        colour = f"C{index}"
        samples = [l for l in lines if l.get("log10_lifetime") is not None and l["event"] in ("start", "hour", "end")]
        days = [l["t"] / DAY for l in samples]
        gold_ax.plot(days, [l["log10_lifetime"] for l in samples], color=colour, label=label(path, lines))
        incomes = [(l["t"] / DAY, l["log10_income"]) for l in samples if l.get("log10_income") is not None]
        income_ax.plot([d for d, _ in incomes], [v for _, v in incomes], color=colour)
        prestiges = [l for l in lines if l.get("event") == "prestige" and l.get("log10_lifetime") is not None]
        gold_ax.scatter([p["t"] / DAY for p in prestiges], [p["log10_lifetime"] for p in prestiges], color=colour,
                        marker="^", s=24, zorder=3)
        # Each prestige hires every role again; only the first hire of a role is a milestone worth a line.
        first_hires = {}
        for l in lines:
            if l.get("event") == "role":
                first_hires.setdefault(l.get("role"), l["t"])
        for t in first_hires.values():
            income_ax.axvline(t / DAY, color=colour, alpha=0.25, linewidth=0.8)
    gold_ax.axhline(END_OF_UNITS, color="grey", linestyle="--", linewidth=0.8)
    gold_ax.set_ylabel("log10 lifetime gold (▲ prestige)")
    income_ax.set_ylabel("log10 income per second (| first hire of a role)")
    income_ax.set_xlabel("game days")
    gold_ax.grid(alpha=0.3)
    income_ax.grid(alpha=0.3)
    gold_ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(out, dpi=100)


MODES = {
    "model": ["--autoplay", "greedy", "--autoplay-sessions", "model"],
    "always": ["--autoplay", "greedy", "--autoplay-sessions", "always"],
    "frugal": ["--autoplay", "frugal", "--autoplay-sessions", "model"],
    "idle": ["--autoplay", "idle"],
}
START = "2026-03-02T08:00:00"
SEED_TOLERANCE = 0.5  # every seed within 50 % of the aim
FIRST_PRESTIGE_SPREAD = 0.25  # every seed's first prestige within 25 % of the median
SAMPLE_DAYS = (30, 90, 180, 365)
WINDOW_DAYS = 30


def run_reports(program, modes, seeds, days, out, jobs):
    """Plays every mode and seed; the report paths in mode order."""
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)

    def play(mode, seed):
        report = out / f"{mode}-{seed}.jsonl"
        with tempfile.TemporaryDirectory() as data:
            command = ["nice", "-n", "19", program, "--headless", "--data-dir", data, *MODES[mode],
                       "--run-seconds", str(int(days * DAY)), "--seed", str(seed), "--start-time", START,
                       "--report", str(report)]
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise SystemExit(f"{' '.join(command)}: exit {done.returncode}\n{done.stderr[-2000:]}")
        return str(report)

    runs = [(mode, seed) for mode in modes for seed in range(1, seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda r: play(*r), runs))


def mode_of(lines):
    start = lines[0]
    if start.get("policy") == "idle":
        return "idle"  # its own visits, whatever the sessions
    return f"{start.get('policy')}, {start.get('sessions') or 'always'} sessions"


def spread_verdicts(aim, seconds):
    """(median met within 20 %, every seed within 50 %) of a time aim; None where the aim is no time."""
    if (parse_aim(aim) if aim else None) is None:
        return None
    reached = [s for s in seconds if s is not None]
    if len(reached) < len(seconds):
        return False, False
    return (met(aim, statistics.median(reached)),
            all(met(aim, s, tolerance=SEED_TOLERANCE) for s in reached))


def lifetime_at(lines, day):
    """log10 of lifetime gold at the last sample at or before the day; None when the run ends before it."""
    value = None
    for line in lines:
        if line["t"] > day * DAY + 1e-6:
            return value
        if line.get("log10_lifetime") is not None:
            value = line["log10_lifetime"]
    return value if lines[-1]["t"] >= day * DAY - 1e-6 else None


def windows_with_prestige(lines):
    """(windows holding a prestige, whole 30-day windows of the run)."""
    prestiges = [l["t"] for l in lines if l.get("event") == "prestige"]
    windows = int(lines[-1]["t"] // (WINDOW_DAYS * DAY))
    held = sum(1 for w in range(windows)
               if any(w * WINDOW_DAYS * DAY <= t < (w + 1) * WINDOW_DAYS * DAY for t in prestiges))
    return held, windows


def fmt_seconds(values):
    reached = [v for v in values if v is not None]
    if not reached:
        return "not reached"
    text = f"{play_time(statistics.median(reached))} ({play_time(min(reached))} – {play_time(max(reached))})"
    if len(reached) < len(values):
        text += f", {len(values) - len(reached)} not reached"
    return text


def fmt_log(values):
    reached = [v for v in values if v is not None]
    if not reached:
        return "—"
    return f"10^{statistics.median(reached):.1f} ({min(reached):.1f} – {max(reached):.1f})"


def summary(reports, aims):
    groups = {}
    for path, lines in reports:
        groups.setdefault(mode_of(lines), []).append(lines)
    names = [n for n, (_, s) in measures(reports[0][1]).items()]
    timed = [n for n in names if n.startswith(("role ", "first prestige", "prestige ", "lifetime gold past"))
             and n != "prestige gaps never shrink" and not n.startswith("prestige gaps")]
    header = "| target | aim | " + " | ".join(f"{m} ({len(g)} seeds)" for m, g in groups.items()) + " |"
    rows = ["Median (lowest – highest) over the seeds.", "", header, "|---|---|" + "---|" * len(groups)]
    for name in timed:
        cells = []
        for group in groups.values():
            seconds = [measures(lines)[name][1] for lines in group]
            text = fmt_seconds(seconds)
            verdict = spread_verdicts(aims.get(name, ""), seconds)
            if verdict is not None:
                text += (f"; median {'met' if verdict[0] else 'not met'}, "
                         f"every seed within 50 % {'yes' if verdict[1] else 'no'}")
            if name.startswith("first prestige"):
                reached = [s for s in seconds if s is not None]
                if reached and len(reached) == len(seconds):
                    median = statistics.median(reached)
                    worst = max(abs(s - median) / median for s in reached)
                    text += (f"; widest {worst * 100:.0f} % from the median "
                             f"({'within' if worst <= FIRST_PRESTIGE_SPREAD else 'beyond'} 25 %)")
            cells.append(text)
        rows.append(f"| {name} | {aims.get(name, '')} | " + " | ".join(cells) + " |")
    rows += ["", "| lifetime gold | " + " | ".join(groups) + " |", "|---|" + "---|" * len(groups)]
    for day in SAMPLE_DAYS:
        rows.append(f"| day {day} | " + " | ".join(fmt_log([lifetime_at(l, day) for l in g]) for g in groups.values())
                    + " |")
    climbs = []
    windows = []
    for group in groups.values():
        gains = [None if lifetime_at(l, 365) is None or lifetime_at(l, 180) is None
                 else lifetime_at(l, 365) - lifetime_at(l, 180) for l in group]
        reached = [g for g in gains if g is not None]
        climbs.append(f"{statistics.median(reached):.1f} ({min(reached):.1f} – {max(reached):.1f})" if reached else "—")
        counts = [windows_with_prestige(l) for l in group]
        windows.append(", ".join(f"{h}/{w}" for h, w in counts))
    rows.append("| orders of magnitude, day 180 to 365 | " + " | ".join(climbs) + " |")
    rows.append("| 30-day windows with a prestige (per seed) | " + " | ".join(windows) + " |")
    prestige_counts = [", ".join(str(len([x for x in l if x.get("event") == "prestige"])) for l in g)
                       for g in groups.values()]
    rows.append("| prestiges in the run (per seed) | " + " | ".join(prestige_counts) + " |")
    return "\n".join(rows)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reports", nargs="*", help="pacing reports (JSON lines)")
    parser.add_argument("--chart", help="write the chart to this PNG")
    parser.add_argument("--summary", action="store_true", help="median and spread per player type")
    parser.add_argument("--run", metavar="PROGRAM", help="play the program first and read its reports")
    parser.add_argument("--seeds", type=int, default=5, help="seeds per player type with --run (from 1)")
    parser.add_argument("--days", type=float, default=30.0, help="game days per run with --run")
    parser.add_argument("--modes", default="model,always,frugal,idle", help="player types with --run")
    parser.add_argument("--out", default="pacing-runs", help="folder of the reports with --run")
    parser.add_argument("--jobs", type=int, default=6, help="runs at once with --run")
    default_targets = pathlib.Path(__file__).resolve().parents[2] / "assets" / "gamedata" / "PACING.md"
    parser.add_argument("--targets", default=str(default_targets), help="the targets (default: %(default)s)")
    args = parser.parse_args(argv)
    paths = list(args.reports)
    if args.run:
        modes = [m for m in args.modes.split(",") if m]
        unknown = [m for m in modes if m not in MODES]
        if unknown:
            parser.error(f"unknown mode {unknown[0]} (one of {', '.join(MODES)})")
        paths += run_reports(args.run, modes, args.seeds, args.days, args.out, args.jobs)
    if not paths:
        parser.error("no reports (give some, or --run)")
    reports = [(p, read_report(p)) for p in paths]
    aims = read_aims(args.targets)
    print(summary(reports, aims) if args.summary else table(reports, aims))
    if args.chart:
        chart(reports, args.chart)
    return 0


if __name__ == "__main__":
    sys.exit(main())
