#!/usr/bin/env python3
"""Makes the teachers' guide (README.md between <!-- guide --> and <!-- /guide -->)
into one HTML page. Knows only what the guide uses: headings, paragraphs, lists
(bulleted and numbered), tables, indented code blocks, `code` and **bold**.

Usage: scripts/guide_html.py README.md guide.html VERSION
"""
import html
import re
import sys


def plain(text):
    parts = re.split(r"\*\*(.+?)\*\*", text)
    return "".join(f"<strong>{html.escape(p)}</strong>" if i % 2 else html.escape(p) for i, p in enumerate(parts))


def inline(text):
    parts = re.split(r"`([^`]*)`", text)
    return "".join(f"<code>{html.escape(p)}</code>" if i % 2 else plain(p) for i, p in enumerate(parts))


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def table(rows):
    """A table: the header row, the |---| row, the body rows."""
    head, body = cells(rows[0]), [cells(r) for r in rows[2:]]
    for r in body:
        if len(r) != len(head):
            sys.exit("guide_html.py: a table row has %d cells, its header %d: %s" % (len(r), len(head), r))
    out = ["<table>", "<tr>" + "".join(f"<th>{inline(c)}</th>" for c in head) + "</tr>"]
    out += ["<tr>" + "".join(f"<td>{inline(c)}</td>" for c in r) + "</tr>" for r in body]
    out.append("</table>")
    return "\n".join(out)


def convert(lines):
    out, para, items, code, rows = [], [], [], [], []
    numbered = [False]

    def flush():
        if para:
            out.append(f"<p>{inline(' '.join(para))}</p>")
            para.clear()
        if items:
            tag = "ol" if numbered[0] else "ul"
            out.append(f"<{tag}>\n" + "\n".join(f"<li>{inline(' '.join(i))}</li>" for i in items) + f"\n</{tag}>")
            items.clear()
        if code:
            out.append("<pre>" + html.escape("\n".join(code)) + "</pre>")
            code.clear()
        if rows:
            out.append(table(rows))
            rows.clear()

    for line in lines:
        if line.startswith("    ") and not items and not para:
            code.append(line[4:])
            continue
        if code and line.strip() == "":
            code.append("")
            continue
        if code:
            while code and code[-1] == "":
                code.pop()
            flush()
        heading = re.match(r"(#{2,4}) (.*)", line)
        item = re.match(r"(- |\d+\. )(.*)", line)
        if line.startswith("|"):
            if not rows:
                flush()
            rows.append(line)
            continue
        if rows:
            flush()
        if heading:
            flush()
            level = len(heading.group(1))
            out.append(f"<h{level}>{inline(heading.group(2))}</h{level}>")
        elif item:
            kind = item.group(1) != "- "
            if para or (items and numbered[0] != kind):
                flush()
            numbered[0] = kind
            items.append([item.group(2).strip()])
        elif line.strip() == "":
            flush()
        elif items and line.startswith("  "):
            items[-1].append(line.strip())
        else:
            para.append(line.strip())
    while code and code[-1] == "":
        code.pop()
    flush()
    return "\n".join(out)


def main():
    readme, target, version = sys.argv[1], sys.argv[2], sys.argv[3]
    text = open(readme, encoding="utf-8").read()
    match = re.search(r"<!-- guide -->\n(.*?)<!-- /guide -->", text, re.S)
    if not match:
        sys.exit("guide_html.py: no guide section in " + readme)
    body = convert(match.group(1).splitlines())
    page = f"""<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Мышкины уроки {html.escape(version)}: для учителя / for teachers</title>
<style>
body {{ font-family: sans-serif; max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }}
pre {{ background: #f2f2f2; padding: 0.6em; overflow-x: auto; }}
code {{ background: #f2f2f2; }}
h2 {{ border-bottom: 1px solid #ccc; margin-top: 2em; }}
table {{ border-collapse: collapse; margin: 0.6em 0; }}
th, td {{ border: 1px solid #ccc; padding: 0.25em 0.5em; text-align: left; vertical-align: top; }}
th {{ background: #f2f2f2; }}
</style>
</head>
<body>
{body}
<p><small>{html.escape(version)}</small></p>
</body>
</html>
"""
    with open(target, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
