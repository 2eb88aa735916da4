#!/usr/bin/python3
"""Pacing of scripted runs: reports of `tenfold --autoplay ... --report FILE` -> a chart and a table.

    tools/pacing/pacing.py REPORT [REPORT ...] [--chart OUT.png] [--targets assets/gamedata/PACING.md]

The chart plots log10 of lifetime gold and of income over game days, one colour per report, with the
prestiges marked on the gold line and the roles hired on the income line. The table (markdown, on
stdout) gives for each pacing target of PACING.md its aim and what each report reached.
"""

import argparse
import json
import math
import pathlib
import re
import sys

DAY = 86400.0
END_OF_UNITS = 306.0  # log10 of the top of the unit table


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
    """The 'target' and 'aim' columns of the table in PACING.md."""
    aims = {}
    if not path or not pathlib.Path(path).exists():
        return aims
    for row in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        if len(cells) >= 2 and row.startswith("|") and not set(cells[0]) <= set("-"):
            aims[cells[0]] = cells[1]
    return aims


def play_time(seconds):
    if seconds < 3600:
        return f"{seconds / 60:.1f} min"
    if seconds < DAY:
        return f"{seconds / 3600:.1f} h"
    return f"day {seconds / DAY:.2f}"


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
    """Target name (as PACING.md writes it) -> what the report reached there."""
    out = {}
    for role in (2, 5, 10):
        line = first(lines, "role", role=role)
        out[f"role {role} unlocked"] = play_time(line["t"]) if line else "not reached"
    prestiges = [l for l in lines if l.get("event") == "prestige"]
    for n, name in ((1, "first prestige (lifetime gold > 10^28)"), (5, "prestige 5"), (10, "prestige 10"),
                    (20, "prestige 20"), (30, "prestige 30")):
        if len(prestiges) >= n:
            p = prestiges[n - 1]
            text = f"{play_time(p['t'])}, 10^{p['log10_lifetime']:.1f}"
            if n == 1 and p.get("log10_multiplier") is not None:
                text += f", multiplier ×{10 ** p['log10_multiplier']:.3g}"
            out[name] = text
        else:
            out[name] = "not reached"
    end = lifetime_reached(lines, END_OF_UNITS)
    out["end of the unit table (10^306)"] = (f"{play_time(end['t'])}, prestige {len([p for p in prestiges if p['t'] <= end['t']])}"
                                            if end else "not reached")
    last = lines[-1]
    out["end of the run"] = (f"{play_time(last['t'])}: lifetime 10^{last.get('log10_lifetime') or 0:.1f}, "
                             f"{len(prestiges)} prestiges")
    return out


def label(path, lines):
    start = lines[0]
    return f"{pathlib.Path(path).stem} ({start.get('policy')}, seed {start.get('seed')})"


def table(reports, aims):
    names = list(measures(reports[0][1]).keys())
    header = "| target | aim | " + " | ".join(label(p, l) for p, l in reports) + " |"
    rows = [header, "|---|---|" + "---|" * len(reports)]
    all_measures = [measures(l) for _, l in reports]
    for name in names:
        rows.append(f"| {name} | {aims.get(name, '')} | " + " | ".join(m[name] for m in all_measures) + " |")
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
        hired = [l for l in lines if l.get("event") == "role"]
        for h in hired:
            income_ax.axvline(h["t"] / DAY, color=colour, alpha=0.25, linewidth=0.8)
    gold_ax.axhline(END_OF_UNITS, color="grey", linestyle="--", linewidth=0.8)
    gold_ax.set_ylabel("log10 lifetime gold (▲ prestige)")
    income_ax.set_ylabel("log10 income per second (| role hired)")
    income_ax.set_xlabel("game days")
    gold_ax.grid(alpha=0.3)
    income_ax.grid(alpha=0.3)
    gold_ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(out, dpi=100)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reports", nargs="+", help="pacing reports (JSON lines)")
    parser.add_argument("--chart", help="write the chart to this PNG")
    default_targets = pathlib.Path(__file__).resolve().parents[2] / "assets" / "gamedata" / "PACING.md"
    parser.add_argument("--targets", default=str(default_targets), help="the targets (default: %(default)s)")
    args = parser.parse_args(argv)
    reports = [(p, read_report(p)) for p in args.reports]
    print(table(reports, read_aims(args.targets)))
    if args.chart:
        chart(reports, args.chart)
    return 0


if __name__ == "__main__":
    sys.exit(main())
