"""The pacing tool on small reports written here: the table it prints and the chart it draws."""

import importlib.util
import io
import json
import pathlib
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "pacing" / "pacing.py"
spec = importlib.util.spec_from_file_location("pacing", TOOL)
pacing = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pacing)

STATE = {"log10_gold": 1.0, "log10_income": 1.0, "diamonds": 0}


def report(folder, name, lines):
    path = pathlib.Path(folder) / name
    path.write_text("".join(json.dumps(l) + "\n" for l in lines), encoding="utf-8")
    return str(path)


def run(args):
    out = io.StringIO()
    with redirect_stdout(out):
        pacing.main(args)
    return out.getvalue()


def row(table, name):
    for line in table.splitlines():
        if line.startswith(f"| {name} |"):
            return [c.strip() for c in line.strip().strip("|").split("|")]
    raise AssertionError(f"no row {name} in\n{table}")


class PacingTest(unittest.TestCase):
    def test_each_target_reads_its_own_milestone_and_the_aim_comes_from_the_targets_file(self):
        # A run that hires role 2 at 30 s and role 10 at 2 h, takes five prestiges (the first at day 1.5
        # with a ×5 multiplier) and passes 10^306 after the fifth; a second run that reaches none of it.
        with tempfile.TemporaryDirectory() as folder:
            start = {"t": 0, "event": "start", "policy": "greedy", "seed": 4, "log10_lifetime": None, **STATE}
            lines = [start, {"t": 30, "event": "role", "role": 2}, {"t": 7200, "event": "role", "role": 10}]
            for n in range(1, 6):
                lines.append({"t": 86400 * (0.5 + n), "event": "prestige", "count": n,
                              "log10_multiplier": 0.69897 if n == 1 else 2.0, "log10_lifetime": 28.0 + n, **STATE})
            lines.append({"t": 86400 * 6, "event": "hour", "log10_lifetime": 306.5, **STATE})
            lines.append({"t": 86400 * 7, "event": "end", "log10_lifetime": 307.0, **STATE})
            full = report(folder, "full.jsonl", lines)
            empty = report(folder, "empty.jsonl", [dict(start, policy="idle"), {"t": 60, "event": "end",
                                                                               "log10_lifetime": 2.0, **STATE}])
            targets = pathlib.Path(folder) / "PACING.md"
            targets.write_text("| target | aim | simulated |\n|---|---|---|\n| role 2 unlocked | soon | x |\n")
            table = run([full, empty, "--targets", str(targets)])
            self.assertEqual(row(table, "role 2 unlocked"), ["role 2 unlocked", "soon", "0.5 min", "not reached"])
            self.assertEqual(row(table, "role 10 unlocked")[2], "2.0 h")
            self.assertEqual(row(table, "role 5 unlocked")[2], "not reached")
            self.assertEqual(row(table, "first prestige (lifetime gold > 10^28)")[2],
                             "day 1.50, 10^29.0, multiplier ×5")
            self.assertEqual(row(table, "prestige 5")[2], "day 5.50, 10^33.0")
            self.assertEqual(row(table, "prestige 10")[2], "not reached")
            self.assertEqual(row(table, "lifetime gold past 10^306")[2], "day 6.00, prestige 5")
            self.assertIn("(idle, seed 4)", table.splitlines()[0])

            chart = pathlib.Path(folder) / "chart.png"
            run([full, empty, "--targets", str(targets), "--chart", str(chart)])
            self.assertEqual(chart.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")

    def test_each_aim_that_is_a_time_is_met_within_a_fifth_of_it(self):
        # Plain aims hold within 20 % both ways; "or sooner" has no lower end, "or later" no earlier
        # one; a target never reached misses; an aim in words has no verdict.
        cases = [
            ("15 min", 12 * 60, True), ("15 min", 11.9 * 60, False), ("15 min", 18 * 60, True),
            ("15 min", 18.1 * 60, False), ("5 h", 4.5 * 3600, True), ("5 h", 6.5 * 3600, False),
            ("day 2.0", 1.6 * 86400, True), ("day 2.0", 1.55 * 86400, False), ("day 2.0", 2.45 * 86400, False),
            ("1 min or sooner", 3, True), ("1 min or sooner", 73, False),
            ("day 8.0 or later", 7.99 * 86400, False), ("day 8.0 or later", 9.6 * 86400, True),
            ("day 8.0 or later", 9.7 * 86400, False), ("day 2.0", None, False),
            ("within about a minute", 30, None), ("2 days", 86400, None),
        ]
        for aim, seconds, verdict in cases:
            self.assertEqual(pacing.met(aim, seconds), verdict, f"{aim} at {seconds}")
        self.assertTrue(pacing.met("yes", None, "yes"))
        self.assertFalse(pacing.met("yes", None, "no"))

    def test_prestige_gaps_compare_nights_with_nights_within_the_looks_or_the_session_grid(self):
        # A round-the-clock run whose gaps are 3 h, 3 h, then 2.5 h shrinks; on the model's day the night
        # gaps (9 h, with the player away over a night) are compared with each other and the day ones with
        # the day ones, and a gap 1 h shorter than the one before is the session grid, not a speed-up.
        def run(times, sessions, aways=()):
            lines = [{"t": 0, "event": "start", "sessions": sessions, "every": 1}]
            lines += [{"t": a, "event": "away", "seconds": s} for a, s in aways]
            lines += [{"t": t * 3600, "event": "prestige", "log10_lifetime": 30.0} for t in times]
            return sorted(lines, key=lambda l: l["t"])

        always = run([0, 3, 6, 8.5], "always")
        self.assertEqual([h for h, _ in pacing.gaps(always)], [3.0, 3.0, 2.5])
        self.assertEqual(pacing.measures(always)["prestige gaps never shrink"][0], "no")
        self.assertEqual(pacing.measures(run([0, 3, 6, 9.0003], "always"))["prestige gaps never shrink"][0], "yes")
        night = [(15.5 * 3600, 8 * 3600), (30.5 * 3600, 8 * 3600)]
        model = run([12, 15, 24, 27, 30, 39, 48, 50], "model", night)
        self.assertEqual(pacing.gaps(model), [(3.0, False), (9.0, True), (3.0, False), (3.0, False), (9.0, True),
                                              (9.0, False), (2.0, False)])
        self.assertEqual(pacing.measures(model)["prestige gaps (h; n: slept through a night)"][0],
                         "3.0 9.0n 3.0 3.0 9.0n 9.0 2.0")
        # 9 h by day, then 2 h: shrinks by far more than the grid.
        self.assertEqual(pacing.measures(model)["prestige gaps never shrink"][0], "no")
        self.assertEqual(pacing.measures(run([12, 15, 24, 26, 29], "model", night[:1]))
                         ["prestige gaps never shrink"][0], "yes")

    def test_the_summary_gives_median_and_spread_per_player_type_and_the_year(self):
        # Three seeds of one type: first prestiges at days 1.0, 1.2 and 2.0 (the last 67 % past the median),
        # a prestige each 20 days for 60 days, lifetime 10^300 at day 30 rising to 10^320 at day 60.
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for seed, first_day in ((1, 1.0), (2, 1.2), (3, 2.0)):
                start = {"t": 0, "event": "start", "policy": "greedy", "sessions": "model", "seed": seed, **STATE}
                lines = [start]
                for n, day in enumerate([first_day, 21.0, 41.0], 1):
                    lines.append({"t": day * 86400, "event": "prestige", "count": n, "log10_multiplier": 1.0,
                                  "log10_lifetime": 28.0 + n, **STATE})
                lines.append({"t": 30 * 86400, "event": "hour", "log10_lifetime": 300.0, **STATE})
                lines.append({"t": 60 * 86400, "event": "end", "log10_lifetime": 320.0 + seed, **STATE})
                lines.sort(key=lambda l: l["t"])
                paths.append(report(folder, f"model-{seed}.jsonl", lines))
            targets = pathlib.Path(folder) / "PACING.md"
            targets.write_text("| target | aim |\n|---|---|\n| first prestige (lifetime gold > 10^28) | day 1.2 |\n")
            table = run(paths + ["--targets", str(targets), "--summary"])
            first = row(table, "first prestige (lifetime gold > 10^28)")[2]
            self.assertTrue(first.startswith("day 1.20 (day 1.00 – day 2.00)"), first)
            self.assertIn("median met, every seed within 50 % no", first)
            self.assertIn("widest 67 % from the median (beyond 25 %)", first)
            self.assertEqual(row(table, "day 30")[1], "10^300.0 (300.0 – 300.0)")
            self.assertEqual(row(table, "30-day windows with a prestige (per seed)")[1], "2/2, 2/2, 2/2")
            self.assertEqual(row(table, "prestiges in the run (per seed)")[1], "3, 3, 3")

    def test_a_file_that_is_not_a_report_is_refused_with_its_name_and_line(self):
        # A broken second line and a file without a start line each stop the tool with a message.
        with tempfile.TemporaryDirectory() as folder:
            broken = report(folder, "broken.jsonl", [{"t": 0, "event": "start"}])
            with open(broken, "a", encoding="utf-8") as f:
                f.write("{not json\n")
            with self.assertRaises(SystemExit) as e:
                pacing.read_report(broken)
            self.assertIn("broken.jsonl:2", str(e.exception))
            headless = report(folder, "headless.jsonl", [{"t": 0, "event": "hour"}])
            with self.assertRaises(SystemExit) as e:
                pacing.read_report(headless)
            self.assertIn("no start line", str(e.exception))


if __name__ == "__main__":
    unittest.main()
