#!/usr/bin/env python3
"""Reads a journal CSV export the way a spreadsheet's CSV import does and
checks its shape: a UTF-8 byte order mark, ';' separators, a header row,
every row as wide as the header. Prints the rows as Python
lists for the caller to compare. Exit 1 when the shape is wrong."""
import csv
import sys

with open(sys.argv[1], encoding="utf-8", newline="") as f:
    head = f.read(1)
    if head != "\ufeff":
        sys.exit("no byte order mark")
    rows = list(csv.reader(f, delimiter=";"))
if not rows or any(len(r) != len(rows[0]) for r in rows):
    sys.exit("rows of different widths")
for r in rows:
    print(repr(r))
