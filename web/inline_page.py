#!/usr/bin/env python3
"""Makes the page one file: the style sheet, the game's WebAssembly (as base64, in the element #core
that web/page.js reads) and the page's script (its modules, bundled by esbuild into one classic
script) go into index.html. A browser then asks for one file before the first picture, and the page
plays when opened straight from the disk, where it may fetch nothing.

The game's sizes (RULES_JSON, web/page_rules.cpp) give the field's canvas its width and height and
the style its custom properties --field-size and --status-bar-height, so that the browser lays the
page out at its final size from the first byte.

The page's Content-Security-Policy then lets run exactly the inline scripts and styles the page
holds: the hash of each takes the place of 'none' in script-src and style-src.

    inline_page.py INDEX_HTML STYLE_CSS WASM SCRIPT_JS RULES_JSON OUTPUT_HTML
"""
import base64
import hashlib
import html.parser
import json
import os
import re
import sys

index, style, wasm, script, rules_json, output = sys.argv[1:]


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


class InlineCode(html.parser.HTMLParser):
    """The text of each inline script that a browser runs, and of each style element."""

    runs = ("", "text/javascript", "module")

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles, self.open = [], [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "style" or (tag == "script" and "src" not in attrs
                              and (attrs.get("type") or "").lower() in self.runs):
            self.open = self.styles if tag == "style" else self.scripts
            self.open.append("")

    def handle_data(self, data):
        if self.open is not None:
            self.open[-1] += data

    def handle_endtag(self, tag):
        self.open = None


def hashes(texts):
    return [f"'sha256-{base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()}'" for text in texts]


def with_hashes(policy, code):
    """The policy with each directive's 'none' replaced by the hashes of the code it allows."""
    directives = []
    for directive in policy.split(";"):
        name, *sources = directive.split()
        allowed = {"script-src": code.scripts, "style-src": code.styles}.get(name)
        if allowed:
            sources = [source for source in sources if source != "'none'"] + hashes(allowed)
        directives.append(" ".join([name, *sources]))
    return "; ".join(directives)


html = read(index)
code = read(script)
# Inside a <script> element the first "</script" ends it, wherever it stands.
if "</script" in code.lower():
    sys.exit(f"inline_page.py: {script} holds </script and cannot be put inside the page")
with open(wasm, "rb") as file:
    wasm_base64 = base64.b64encode(file.read()).decode("ascii")
rules = json.loads(read(rules_json))
sizes = f":root{{--field-size:{rules['FieldSize']}px;--status-bar-height:{rules['StatusBarHeight']}px}}"
replacements = {
    '<link rel="stylesheet" href="page.css">': f"<style>{sizes}{read(style).strip()}</style>",
    '<canvas id="img"': f'<canvas id="img" width="{rules["FieldSize"]}" height="{rules["FieldSize"]}"',
    '<script type="application/octet-stream" id="core"></script>':
        f'<script type="application/octet-stream" id="core">{wasm_base64}</script>',
    '<script src="start.js"></script>': f"<script>{code.strip()}</script>",
}
for tag, inline in replacements.items():
    if tag not in html:
        sys.exit(f"inline_page.py: {tag} is not in {index}")
    html = html.replace(tag, inline)
code = InlineCode()
code.feed(html)
policy_tag = re.compile(r'(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)')
if not policy_tag.search(html):
    sys.exit(f"inline_page.py: {index} has no Content-Security-Policy")
html = policy_tag.sub(lambda match: match[1] + with_hashes(match[2], code) + match[3], html, count=1)
os.makedirs(os.path.dirname(output), exist_ok=True)
with open(output, "w", encoding="utf-8") as file:
    file.write(html)
