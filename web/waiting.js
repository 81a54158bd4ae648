// A call into the game that waits for a promise, as the box "Ende" waits inside the tick (emscripten's
// ASYNCIFY): the call's frames are put aside in memory while the promise is pending, the call returns
// to the page, and once the promise has settled the same entry point is called again and takes its
// frames up where they stopped. core holds the started core's exports and its memory as words.
//
// Room for the frames of the waiting call; the game's deepest such call needs far less.
const FrameRoom = 4096;

export function waitingCalls(core)
{
    let frames = 0;
    let unwinding = false;
    let rewinding = false;
    let result = 0;
    let waitingCall = null;

    // Calls an entry point of the core; one that waits returns at once and goes on later.
    function enter(call)
    {
        call();
        if (!unwinding)
            return;
        unwinding = false;
        core.exports.asyncify_stop_unwind();
        waitingCall = call;
    }

    // An import that waits: start() returns a promise for its result. Called again as the call
    // resumes, it gives that result.
    function wait(start)
    {
        if (rewinding) {
            rewinding = false;
            core.exports.asyncify_stop_rewind();
            core.exports.free(frames);
            return result;
        }
        // Started first: should it throw, the call goes on as from any import, with nothing set aside.
        const pending = start();
        // The room's first two words: where the next frame goes, and where the room ends.
        frames = core.exports.malloc(8 + FrameRoom);
        core.words[frames >> 2] = frames + 8;
        core.words[(frames >> 2) + 1] = frames + 8 + FrameRoom;
        unwinding = true;
        core.exports.asyncify_start_unwind(frames);
        pending.then((value) => {
            result = value;
            rewinding = true;
            core.exports.asyncify_start_rewind(frames);
            enter(waitingCall);
        });
        return 0;
    }

    return { enter, wait };
}
