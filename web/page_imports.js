// The page's side of the game's services (web/web_services.cpp) as the core imports them, for
// emscripten's loader: each hands its call to the page's own (Module.page, from web/page.js), with
// texts read from and written to the core's memory as UTF-8 ending in 0. emscripten's link fails on
// an import of the core that is not here.
mergeInto(LibraryManager.library, {
    setBrush: function (red, green, blue) {
        Module.page.setBrush(red, green, blue);
    },
    fillRect: function (left, top, width, height) {
        Module.page.fillRect(left, top, width, height);
    },
    setStatusText: function (text) {
        Module.page.setStatusText(UTF8ToString(text));
    },
    setMover: function (enabled, interval) {
        Module.page.setMover(Boolean(enabled), interval);
    },
    setMoveCursor: function (move) {
        Module.page.setMoveCursor(Boolean(move));
    },
    endCapture: function () {
        return Module.page.endCapture();
    },
    // The call waits (emscripten's ASYNCIFY) until the page's promise has settled.
    messageBox__deps: ['$Asyncify'],
    messageBox: function (text, caption) {
        return Asyncify.handleAsync(() => Module.page.messageBox(UTF8ToString(text), UTF8ToString(caption)));
    },
    separator: function (decimal, text, size) {
        const separators = Module.page.separators();
        stringToUTF8(decimal ? separators.decimal : separators.grouping, text, size);
    },
    now: function () {
        return performance.now();
    },
    wallClock: function () {
        return Date.now();
    },
});
