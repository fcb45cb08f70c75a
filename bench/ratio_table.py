#!/usr/bin/env python3
"""Prints the ratios of one talmirex-bench run as Markdown tables.

    talmirex-bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=3 \\
        --benchmark_report_aggregates_only=true --benchmark_out=run.json --benchmark_out_format=json
    bench/ratio_table.py run.json

Each cell is the median over the repetitions (the value itself where the run
has no repetitions): x_floor and x_row_blend for DrawText, x_floor for
RowBlend, FreeType and RunLengthWalk, x_plain for Gradient and
ReadModifyWrite.
"""
import json
import sys

ROWS = (8, 12, 16, 24)
TEXTS = ("prompt", "line255")


def figures(path):
    with open(path, encoding="utf-8") as file:
        benchmarks = json.load(file)["benchmarks"]
    found = {}
    for benchmark in benchmarks:
        if benchmark.get("run_type") == "aggregate" and benchmark.get("aggregate_name") != "median":
            continue
        name = benchmark.get("run_name", benchmark["name"])
        found[name] = benchmark
    return found


def cell(found, name, counter):
    benchmark = found.get(name)
    if benchmark is None or counter not in benchmark:
        return "–"
    return f"{benchmark[counter]:.2f}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ratio_table.py RUN.json")
    found = figures(sys.argv[1])
    lines = [
        ("DrawText/{}/screen/{}", "x_floor"),
        ("DrawText/{}/indexed/{}", "x_floor"),
        ("DrawText/{}/indexed-checked/{}", "x_floor"),
        ("RowBlend/{}/{}", "x_floor"),
        ("DrawText/{}/screen/{}", "x_row_blend"),
        ("DrawText/{}/indexed/{}", "x_row_blend"),
        ("DrawText/{}/indexed-checked/{}", "x_row_blend"),
        ("Gradient/{}/screen/{}", "x_plain"),
        ("Gradient/{}/indexed/{}", "x_plain"),
        ("ReadModifyWrite/{}/screen/{}", "x_plain"),
        ("ReadModifyWrite/{}/indexed/{}", "x_plain"),
        ("FreeType/{}/{}", "x_floor"),
        ("RunLengthWalk/{}/{}", "x_floor"),
    ]
    header = " | ".join(f"{rows} {text}" for rows in ROWS for text in TEXTS)
    print(f"| row | counter | {header} |")
    print("|---|---|" + "---|" * (len(ROWS) * len(TEXTS)))
    for pattern, counter in lines:
        cells = " | ".join(cell(found, pattern.format(rows, text), counter) for rows in ROWS for text in TEXTS)
        label = pattern.replace("{}", "ROWS", 1).replace("{}", "TEXT", 1)
        print(f"| `{label}` | {counter} | {cells} |")
    floors = " | ".join(cell(found, f"Floor/{rows}/{text}", "ns_per_ink_pixel") for rows in ROWS for text in TEXTS)
    print(f"| `Floor/ROWS/TEXT` | ns/ink pixel | {floors} |")
    spleen = " | ".join(cell(found, f"Floor/Spleen/{rows}/{text}", "ns_per_ink_pixel") for rows in ROWS for text in TEXTS)
    print(f"| `Floor/Spleen/ROWS/TEXT` | ns/ink pixel | {spleen} |")


if __name__ == "__main__":
    main()
