// The game's core: its WebAssembly (logic/ and web/, compiled by emscripten), which
// web/inline_page.py puts into the page as base64 in an element of its own (#core), started here
// with what it imports: the page's services, C++ exceptions (web/exceptions.js) and the box's wait
// (web/waiting.js). emscripten's own loader does the same in 12.6 kB of script (minified, against
// these three modules' 3.5 kB), which the browser compiles on every load before the first picture:
// it cost the first picture 1.5 ms. Handed over as bytes, the WebAssembly is not fetched (a page
// opened from a file may fetch nothing), and it is compiled and started at once: the module is
// small, and the first round is drawn in the page's own script, with no wait for the network or
// for another task.
import { exceptionImports } from './exceptions.js';
import { waitingCalls } from './waiting.js';

// The browser's own decoder where it has one: a loop in script, run once and cold, took longer.
const wasmBase64 = document.getElementById('core').textContent;
const wasmBinary = Uint8Array.fromBase64?.(wasmBase64) ?? Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0));

// The started core: its entry points (qfStart, qfTick, ...) as functions; a failure to compile or
// start throws. page is the page's side of the services (web/web_services.cpp): setBrush, fillRect,
// setStatusText, setMover, setMoveCursor, endCapture, messageBox (a promise settled once the box is
// gone), separators and showError.
export default function createQuaderflucht(page)
{
    // Filled once started. The memory keeps the size it was built with, so its views stay valid.
    const core = { exports: null, bytes: null, words: null, table: null };
    const decoder = new TextDecoder();
    const encoder = new TextEncoder();
    const textAt = (at) => decoder.decode(core.bytes.subarray(at, core.bytes.indexOf(0, at)));
    // At most size - 1 bytes and the closing 0; encodeInto never splits a character.
    const writeText = (value, at, size) => {
        core.bytes[at + encoder.encodeInto(value, core.bytes.subarray(at, at + size - 1)).written] = 0;
    };
    const calls = waitingCalls(core);
    let boxFailure = '';

    const imports = {
        env: {
            ...exceptionImports(core),
            abort: () => {
                throw new WebAssembly.RuntimeError('Aborted');
            },
            // A request for more memory fails, and new throws.
            emscripten_resize_heap: () => 0,
        },
        page: {
            setBrush: page.setBrush,
            fillRect: page.fillRect,
            setStatusText: (text) => page.setStatusText(textAt(text)),
            setMover: (enabled) => page.setMover(Boolean(enabled)),
            setMoveCursor: (move) => page.setMoveCursor(Boolean(move)),
            endCapture: () => page.endCapture(),
            // 1 once the box is gone, 0 when it could not be shown: a rejected promise would leave
            // the game waiting for good.
            messageBox: (text, caption) => calls.wait(() => page.messageBox(textAt(text), textAt(caption))
                .then(() => 1, (failure) => {
                    boxFailure = String(failure);
                    return 0;
                })),
            boxFailure: (text, size) => writeText(boxFailure, text, size),
            separator(decimal, text, size)
            {
                const separators = page.separators();
                writeText(decimal ? separators.decimal : separators.grouping, text, size);
            },
            showError: (text) => page.showError(textAt(text)),
            now: () => performance.now(),
            wallClock: () => Date.now(),
        },
    };
    const { exports } = new WebAssembly.Instance(new WebAssembly.Module(wasmBinary), imports);
    Object.assign(core, {
        exports,
        bytes: new Uint8Array(exports.memory.buffer),
        words: new Int32Array(exports.memory.buffer),
        table: exports.__indirect_function_table,
    });
    exports.__wasm_call_ctors();
    // The entry points of web/main.cpp, each named qf...
    return Object.fromEntries(Object.keys(exports).filter((name) => name.startsWith('qf'))
        .map((name) => [name, (...values) => calls.enter(() => exports[name](...values))]));
}
