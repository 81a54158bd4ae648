#!/usr/bin/env python3
"""Makes the page one file: the style sheet, the game's loader and the page's modules go into
index.html, so a browser asks for the page and the WebAssembly at once and for nothing else before
the first picture.

    inline_page.py WEB_FOLDER LOADER_JS PAGE_MODULE_JS OUTPUT_HTML

PAGE_MODULE_JS is web/page.js with its imports (web/delivery.js, web/separators.js) joined in front,
already shortened by terser.
"""
import sys

web, loader, page_module, output = sys.argv[1:]


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


html = read(f"{web}/index.html")
replacements = {
    '<link rel="stylesheet" href="page.css">': f"<style>{read(f'{web}/page.css')}</style>",
    '<script src="quaderflucht.js" defer></script>': f"<script>{read(loader)}</script>",
    '<script type="module" src="page.js"></script>': f'<script type="module">{read(page_module)}</script>',
    '<link rel="modulepreload" href="delivery.js">\n': "",
    '<link rel="modulepreload" href="separators.js">\n': "",
}
for tag, inline in replacements.items():
    if tag not in html:
        sys.exit(f"inline_page.py: {tag} is not in index.html")
    html = html.replace(tag, inline)
with open(output, "w", encoding="utf-8") as file:
    file.write(html)
