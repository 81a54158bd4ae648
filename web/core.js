// The game's core: emscripten's module (quaderflucht.js) with its WebAssembly, which the bundler
// puts into the page as bytes. Handed over as bytes, the WebAssembly is not fetched (a page opened
// from a file may fetch nothing), and compiled at once (WASM_ASYNC_COMPILATION=0): the module is
// small, and the game's first round is drawn in the page's own script, with no wait for the
// network or for another task.
import createModule from './quaderflucht.js';
import wasmBinary from './quaderflucht.wasm';

// A promise of the started module, as an asynchronously compiled one gives; a failure to compile
// or start rejects it.
export default function createQuaderflucht()
{
    return new Promise((resolve) => resolve(createModule({ wasmBinary })));
}
