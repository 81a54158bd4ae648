#!/usr/bin/env python3
"""Makes the page one file: the style sheet, the game's WebAssembly (as base64, in the element #core
that web/page.js reads) and the page's script (its modules, bundled by esbuild into one classic
script) go into index.html. A browser then asks for one file before the first picture, and the page
plays when opened straight from the disk, where it may fetch nothing.

    inline_page.py INDEX_HTML STYLE_CSS WASM SCRIPT_JS OUTPUT_HTML
"""
import base64
import os
import sys

index, style, wasm, script, output = sys.argv[1:]


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


html = read(index)
code = read(script)
# Inside a <script> element the first "</script" ends it, wherever it stands.
if "</script" in code.lower():
    sys.exit(f"inline_page.py: {script} holds </script and cannot be put inside the page")
with open(wasm, "rb") as file:
    wasm_base64 = base64.b64encode(file.read()).decode("ascii")
replacements = {
    '<link rel="stylesheet" href="page.css">': f"<style>{read(style).strip()}</style>",
    '<script type="application/octet-stream" id="core"></script>':
        f'<script type="application/octet-stream" id="core">{wasm_base64}</script>',
    '<script src="start.js"></script>': f"<script>{code.strip()}</script>",
}
for tag, inline in replacements.items():
    if tag not in html:
        sys.exit(f"inline_page.py: {tag} is not in {index}")
    html = html.replace(tag, inline)
os.makedirs(os.path.dirname(output), exist_ok=True)
with open(output, "w", encoding="utf-8") as file:
    file.write(html)
