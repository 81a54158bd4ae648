// The game's core: emscripten's module (quaderflucht.js) with its WebAssembly, which
// web/inline_page.py puts into the page as base64 in an element of its own (#core): kept out of the
// script, the browser's script compiler never reads it. Handed over as bytes, the WebAssembly is not
// fetched (a page opened from a file may fetch nothing), and compiled and started at once
// (WASM_ASYNC_COMPILATION=0): the module is small, and the game's first round is drawn in the page's
// own script, with no wait for the network or for another task.
import createModule from './quaderflucht.js';

// The browser's own decoder where it has one: a loop in script, run once and cold, took longer.
const wasmBase64 = document.getElementById('core').textContent;
const wasmBinary = Uint8Array.fromBase64?.(wasmBase64) ?? Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0));

// The started module with its exports, at once; a failure to compile or start throws.
export default function createQuaderflucht()
{
    return createModule({ wasmBinary });
}
