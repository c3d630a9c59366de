#!/usr/bin/env python3
"""Reads results.csv as a teacher's own script would, with Python's csv module,
and checks what the programs promise about it.

    csv_roundtrip.py FILE [PUPIL ...]

The pupils are the names expected in the file, in order; without them, those
of the checked-in sample tests/data/results.csv. Exit code 0 when the file
reads as promised, 1 with the reasons otherwise.
"""

import csv
import datetime
import io
import re
import sys

COLUMNS = ["time", "computer", "account", "program", "version", "run", "pupil",
           "activity", "score", "mark", "errors", "seconds", "settings"]
PROGRAMS = {"mouse", "facetap", "pathtrace"}
SAMPLE_PUPILS = ["Иванова Мария", "Doe, John", 'Иван "Ваня" Петров', "Анна Смирнова", "",
                 " Ёжик №1 "]

TIME = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d")
RUN = re.compile(r"[0-9A-Fa-f]{16}")
WHOLE = re.compile(r"(-?\d+)?")
SECONDS = re.compile(r"(\d+(\.\d)?)?")


def problems(raw, pupils):
    if raw.startswith(b"\xef\xbb\xbf"):
        yield "the file starts with a byte-order mark"
    # Every line ends with CR LF, and nothing else ends one.
    body = raw.replace(b"\r\n", b"")
    if b"\r" in body or b"\n" in body:
        yield "a line ends otherwise than with CR LF"
    if raw and not raw.endswith(b"\r\n"):
        yield "the last line lacks its CR LF"
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        yield f"not UTF-8: {error}"
        return

    try:
        rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    except csv.Error as error:
        yield f"not RFC 4180: {error}"
        return
    if not rows or rows[0] != COLUMNS:
        yield f"header {ascii(rows[0] if rows else None)}"
        return
    seen = []
    for number, row in enumerate(rows[1:], start=2):
        def bad(what):
            return f"line {number}: {what}: {ascii(row)}"
        if len(row) < len(COLUMNS):
            yield bad(f"{len(row)} columns")
            continue
        fields = dict(zip(COLUMNS, row))
        stamp = fields["time"]
        if not TIME.fullmatch(stamp):
            yield bad("time not in whole seconds with its offset")
        else:
            try:
                moment = datetime.datetime.fromisoformat(stamp)
                if moment.utcoffset() is None:
                    yield bad("time without offset")
            except ValueError as error:
                yield bad(f"time: {error}")
        if fields["program"] not in PROGRAMS:
            yield bad("program")
        if not RUN.fullmatch(fields["run"]):
            yield bad("run is not 16 hex digits")
        for name in ("score", "errors"):
            if not WHOLE.fullmatch(fields[name]):
                yield bad(f"{name} is not a whole number")
        if not SECONDS.fullmatch(fields["seconds"]):
            yield bad("seconds")
        seen.append(fields["pupil"])
    if seen != pupils:
        yield f"pupils {ascii(seen)}, expected {ascii(pupils)}"


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as file:
        raw = file.read()
    pupils = sys.argv[2:] or SAMPLE_PUPILS
    found = list(problems(raw, pupils))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
