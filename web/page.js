// The page around the game: the field's canvas, the status line, the timer, the boxes and the
// pointer. The game itself is the same core as on the desktop, as WebAssembly with emscripten's
// loader (web/CMakeLists.txt).
import createQuaderflucht from 'quaderflucht-core';
import { Delivery, fieldPixel, isOverField, leftButton } from './delivery.js';
import { separatorsFor } from './separators.js';

const FieldSize = 300;

const canvas = document.getElementById('img');
const panel = document.getElementById('panel');
const box = document.getElementById('box');
const errorBox = document.getElementById('error');
const context = canvas.getContext('2d', { alpha: false });

let core = null;
let timer = 0;
// Set from the moment the game asks for its box until the call that asked has finished.
let waitingForBox = false;

// The error box "Quaderflucht": play goes on behind it, but the field takes nothing while it is up.
function showError(text)
{
    document.getElementById('error-text').textContent = text;
    // An alert that throws has nowhere left to tell of it: reported again, it would throw again.
    if (!errorBox.open)
        showBox(errorBox, 'Quaderflucht', text).catch(() => {});
}

// Calls an entry point of the game (web/main.cpp); whatever fails in it or in the page ends in the
// error box. A call that waits for the box returns at once and goes on once the box is gone.
function callGame(name, ...values)
{
    if (!core || waitingForBox)
        return;
    try {
        core[`_${name}`](...values);
    } catch (failure) {
        showError(String(failure));
    }
}

// The game's call that waited for the box goes on as the box's promise settles, and has finished
// before the next task: only then may the page call into the game again.
function boxGone()
{
    setTimeout(() => {
        waitingForBox = false;
        delivery.waiting = false;
    });
}

const delivery = new Delivery({
    down: (x, y) => callGame('qfMouseDown', x, y),
    move: (x, y) => callGame('qfMouseMove', x, y),
    up: () => callGame('qfMouseUp'),
});

// The field's size in CSS pixels as shown, first that of web/page.css.
let shownSize = `${FieldSize}px`;

// Every field pixel is a whole block of device pixels: the backing store holds the field at a
// whole-number scale, and the canvas is shown at that scale's size in CSS pixels.
function fitToDevicePixels()
{
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.round(ratio));
    if (canvas.width !== FieldSize * scale) {
        const before = document.createElement('canvas');
        before.width = canvas.width;
        before.height = canvas.height;
        before.getContext('2d').drawImage(canvas, 0, 0);
        canvas.width = canvas.height = FieldSize * scale; // resets the canvas's brush too
        brush = -1;
        context.imageSmoothingEnabled = false;
        context.drawImage(before, 0, 0, canvas.width, canvas.height);
    }
    // At a ratio between whole numbers (1.5) the field shows a little larger; the status line follows.
    // The style is touched only when the size changes: the first touch of it costs the first picture
    // half a millisecond.
    const cssSize = `${(FieldSize * scale) / ratio}px`;
    if (cssSize !== shownSize)
        canvas.style.width = canvas.style.height = canvas.parentElement.style.width = shownSize = cssSize;
    context.setTransform(scale, 0, 0, scale, 0, 0);
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', fitToDevicePixels, { once: true });
}

function pointerAt(event)
{
    const area = canvas.getBoundingClientRect();
    const x = fieldPixel(event.clientX - area.left, area.width, FieldSize);
    const y = fieldPixel(event.clientY - area.top, area.height, FieldSize);
    return { x, y, over: isOverField(x, y, FieldSize) && !boxShown() };
}

// The last pointer of the mouse, whose id a left press captures, and the pointer captured now.
let mousePointer = 1;
let capturedPointer = null;

function capture(pointerId)
{
    canvas.setPointerCapture(pointerId);
    capturedPointer = pointerId;
}

function endPointerCapture()
{
    if (capturedPointer !== null && canvas.hasPointerCapture(capturedPointer))
        canvas.releasePointerCapture(capturedPointer);
    capturedPointer = null;
}

function guardedListener(handler)
{
    return (event) => {
        try {
            handler(event);
        } catch (failure) {
            showError(String(failure));
        }
    };
}

function listen()
{
    // Mouse buttons come as mouse events: a pointer event reports a second button held with the
    // first as a move, not as a press.
    window.addEventListener('mousedown', guardedListener((event) => {
        const at = pointerAt(event);
        if (at.over)
            event.preventDefault(); // no selection, no scrolling by the middle button
        if (delivery.press(event.button, at.x, at.y, at.over))
            capture(mousePointer);
    }));
    window.addEventListener('mouseup', guardedListener((event) => {
        const at = pointerAt(event);
        if (delivery.release(event.button, at.x, at.y, at.over))
            endPointerCapture();
    }));
    window.addEventListener('mousemove', guardedListener((event) => {
        const at = pointerAt(event);
        delivery.move(at.x, at.y, at.over);
    }));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    // A click on a box, or on the page behind it, leaves the keyboard with the box's button.
    window.addEventListener('mousedown', (event) => {
        if (boxShown() && !(event.target instanceof HTMLButtonElement))
            event.preventDefault();
    }, { capture: true });
    // Escape dismisses a box shown without being modal as it does a modal one.
    for (const dialog of [box, errorBox])
        dialog.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && dialog.classList.contains('nonmodal'))
                dialog.close();
        });
    // A finger: pointer events, the first finger as the left button; its later mouse events are
    // suppressed by cancelling its press.
    canvas.addEventListener('pointerdown', guardedListener((event) => {
        if (event.pointerType === 'mouse') {
            mousePointer = event.pointerId;
            return;
        }
        event.preventDefault();
        if (!event.isPrimary)
            return;
        const at = pointerAt(event);
        if (delivery.press(leftButton, at.x, at.y, at.over))
            capture(event.pointerId);
    }));
    const fingerMove = guardedListener((event) => {
        if (event.pointerType === 'mouse' || !event.isPrimary)
            return;
        const at = pointerAt(event);
        delivery.move(at.x, at.y, at.over);
    });
    const fingerUp = guardedListener((event) => {
        if (event.pointerType === 'mouse' || !event.isPrimary)
            return;
        const at = pointerAt(event);
        if (delivery.release(leftButton, at.x, at.y, at.over))
            endPointerCapture();
    });
    canvas.addEventListener('pointermove', fingerMove);
    canvas.addEventListener('pointerup', fingerUp);
    canvas.addEventListener('pointercancel', fingerUp);
    window.addEventListener('languagechange', () => callGame('qfLanguageChanged'));
    window.addEventListener('error', (event) => showError(String(event.message)));
    window.addEventListener('unhandledrejection', (event) => showError(String(event.reason)));
}

// Shows a box with one OK button, settled once the player has dismissed it by the button, Enter,
// Space or Escape. Modal where the browser can; where showModal is missing (Safari before 15.4) or
// refused, the box shows without being modal and the page keeps the pointer off the field itself
// (pointerAt); where no dialog shows at all, the browser's own alert carries the text.
function showBox(dialog, caption, text)
{
    return new Promise((resolve) => {
        const closed = () => {
            dialog.classList.remove('nonmodal');
            canvas.focus({ preventScroll: true }); // the keyboard back on the page, not lost with the box
            resolve();
        };
        for (const open of [() => dialog.showModal(), () => showNonModal(dialog)])
            try {
                open();
                dialog.addEventListener('close', closed, { once: true });
                return;
            } catch {
                // the next way
            }
        alert(`${caption}\n\n${text}`);
        closed();
    });
}

function showNonModal(dialog)
{
    dialog.show();
    dialog.classList.add('nonmodal');
    dialog.querySelector('button').focus();
}

const boxShown = () => box.open || errorBox.open;

// The box "Ende". Its call into the game goes on once the box is gone, or once the error box tells
// why it could not be shown: the game then lays out the next round as after a box.
function messageBox(text, caption)
{
    return new Promise((resolve) => {
        const lines = text.replaceAll('\r\n', '\n');
        document.getElementById('box-caption').textContent = caption;
        document.getElementById('box-text').textContent = lines;
        resolve(showBox(box, caption, lines));
    }).catch((failure) => showError(String(failure))).finally(boxGone);
}

// The canvas parses a colour each time it is set: the game sets the same few again and again.
let brush = -1;

// The page's side of the game's services (web/web_services.cpp), as web/page_imports.js calls them.
const services = {
    setBrush(red, green, blue)
    {
        const color = (red << 16) | (green << 8) | blue;
        if (color === brush)
            return;
        brush = color;
        context.fillStyle = `#${color.toString(16).padStart(6, '0')}`;
    },
    fillRect(left, top, width, height) { context.fillRect(left, top, width, height); },
    setStatusText(text)
    {
        if (panel.textContent !== text)
            panel.textContent = text;
    },
    setMover(enabled, interval)
    {
        clearInterval(timer);
        timer = enabled ? setInterval(() => callGame('qfTick'), interval) : 0;
    },
    separators: () => separatorsFor(navigator.language),
    setMoveCursor(move) { canvas.classList.toggle('grab', move); },
    endCapture()
    {
        waitingForBox = true;
        delivery.waiting = true;
        endPointerCapture();
        return delivery.endCapture();
    },
    messageBox,
};

// The WebAssembly, in the page as base64 (web/inline_page.py), decoded by the browser's own decoder
// where it has one: a loop in script, run once and cold, took longer.
function coreBytes()
{
    const base64 = document.getElementById('core').textContent;
    return Uint8Array.fromBase64?.(base64) ?? Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

fitToDevicePixels();
listen();
try {
    // Compiled and started at once: the loader fills in the entry points before it returns.
    const started = { page: services, wasmBinary: coreBytes() };
    createQuaderflucht(started);
    core = started;
    callGame('qfStart');
    // When the first whole picture goes to the screen, for anyone timing the page.
    requestAnimationFrame(() => performance.mark('first-picture'));
} catch (failure) {
    showError(String(failure));
}
