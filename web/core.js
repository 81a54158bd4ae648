// The game's core: emscripten's module (quaderflucht.js) with its WebAssembly, which the bundler
// puts into the page as base64. Handed over as bytes, the WebAssembly is not fetched (a page opened
// from a file may fetch nothing), and compiled at once (WASM_ASYNC_COMPILATION=0): the module is
// small, and the game's first round is drawn in the page's own script, with no wait for the
// network or for another task.
import createModule from './quaderflucht.js';
import wasmBase64 from './quaderflucht.wasm';

// The browser's own decoder where it has one: a loop in script, run once and cold, took longer.
const wasmBinary = Uint8Array.fromBase64?.(wasmBase64) ?? Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0));

// A promise of the started module, as an asynchronously compiled one gives; a failure to compile
// or start rejects it.
export default function createQuaderflucht()
{
    return new Promise((resolve) => resolve(createModule({ wasmBinary })));
}
