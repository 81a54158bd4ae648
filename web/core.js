// The game's core: emscripten's module (quaderflucht.mjs) with its WebAssembly, which the bundler
// puts into the page as bytes. Handed over as bytes, the WebAssembly is neither fetched (a page
// opened from a file may not fetch it) nor decoded from a data URL by a fetch, which cost the first
// picture more than the decoding does here.
import createModule from './quaderflucht.mjs';
import wasmBinary from './quaderflucht.wasm';

export default function createQuaderflucht()
{
    return createModule({ wasmBinary });
}
