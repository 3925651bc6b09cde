#!/usr/bin/env python3
"""Reads JSON lines of repeated runs on stdin and prints one line per figure with the median of each
number over the runs. Lines are the same figure when their "bench", "scene" and "mode" agree; other
texts (an outcome) are kept when every run agrees, else listed with their counts; "runs" is added."""
import json
import statistics
import sys
from collections import Counter

KEY_FIELDS = ("bench", "scene", "mode")

groups = {}
for raw in sys.stdin:
    raw = raw.strip()
    if not raw.startswith("{"):
        continue
    line = json.loads(raw)
    key = tuple(line.get(k) for k in KEY_FIELDS)
    groups.setdefault(key, []).append(line)

for key, lines in groups.items():
    out = {k: v for k, v in zip(KEY_FIELDS, key) if v is not None}
    out["runs"] = len(lines)
    fields = [f for f in lines[0] if f not in KEY_FIELDS]
    for f in fields:
        values = [l[f] for l in lines if f in l]
        if all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in values):
            m = statistics.median(values)
            out[f] = int(m) if float(m).is_integer() else round(m, 2)
        else:
            counts = Counter(str(v) for v in values)
            out[f] = values[0] if len(counts) == 1 else ",".join("%s x%d" % kv for kv in counts.most_common())
    print(json.dumps(out, separators=(",", ":")))
