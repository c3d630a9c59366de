#!/usr/bin/env python3
"""Makes the teachers' guide (README.md between <!-- guide --> and <!-- /guide -->)
into one HTML page. Knows only what the guide uses: headings, paragraphs, lists,
indented code blocks and `code`.

Usage: scripts/guide_html.py README.md guide.html VERSION
"""
import html
import re
import sys


def inline(text):
    parts = re.split(r"`([^`]*)`", text)
    return "".join(f"<code>{html.escape(p)}</code>" if i % 2 else html.escape(p) for i, p in enumerate(parts))


def convert(lines):
    out, para, items, code = [], [], [], []

    def flush():
        if para:
            out.append(f"<p>{inline(' '.join(para))}</p>")
            para.clear()
        if items:
            out.append("<ul>\n" + "\n".join(f"<li>{inline(' '.join(i))}</li>" for i in items) + "\n</ul>")
            items.clear()
        if code:
            out.append("<pre>" + html.escape("\n".join(code)) + "</pre>")
            code.clear()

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
        if heading:
            flush()
            level = len(heading.group(1))
            out.append(f"<h{level}>{inline(heading.group(2))}</h{level}>")
        elif line.startswith("- "):
            if para:
                flush()
            items.append([line[2:].strip()])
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
