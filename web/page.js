// The page around the game: the field's canvas, the status line, the timer, the boxes and the
// pointer. The game itself is the same core as on the desktop, as WebAssembly with emscripten's
// loader (web/CMakeLists.txt).
import createQuaderflucht from 'quaderflucht-core';
// The game's sizes, written by the build from logic/constants.h (web/page_rules.cpp); GameHeight is
// the field and the status line under it, in CSS pixels.
import { FieldSize, GameHeight } from 'quaderflucht-rules';
import { Delivery, isOverField, leftButton } from './delivery.js';
import { deviceEdge, fieldPixel } from './field_pixels.js';
import { separatorsFor } from './separators.js';

const game = document.getElementById('game');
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

// A phone or a tablet, where the whole game is shown as large as the screen lets it; elsewhere it
// keeps its own size.
const phone = matchMedia('(width < 480px), (height < 480px), (pointer: coarse)');

// The canvas's width and height in device pixels, and the field as the game has drawn it since it
// last cleared it all (colour, left, top, width, height, ...), to draw again when that size changes.
let devicePixels = FieldSize;
let picture = [];
// The game's layout as last set, at first the one the page's style gives it (web/page.css). The
// page's styles are set only when the layout differs from it.
let shownLayout = JSON.stringify({ size: FieldSize, ratio: 1 });
// The device pixel ratio whose change is listened for.
let watchedRatio = 0;

// The field's size in device pixels, and where the game's top-left corner lies in CSS pixels. On a
// phone, the largest field for which the whole game fits the screen, the game centred on it;
// elsewhere the field at a whole number of device pixels a field pixel (at a ratio between whole
// numbers, 1.5, it shows a little larger), where the page's style places it.
function layoutFor(ratio)
{
    if (!phone.matches)
        return { size: FieldSize * Math.max(1, Math.round(ratio)) };
    const across = wholePixels(Math.min(innerWidth, (innerHeight * FieldSize) / GameHeight), ratio);
    return {
        size: Math.round(across * ratio),
        left: wholePixels((innerWidth - across) / 2, ratio),
        top: wholePixels((innerHeight - (across * GameHeight) / FieldSize) / 2, ratio),
    };
}

// The longest length up to most CSS pixels that is whole both in CSS pixels and in device pixels,
// as some browsers place a box at whole CSS pixels, others at whole device pixels: a field shifted
// or stretched by a fraction of a pixel would be smoothed. At a ratio of 1.75, a multiple of 4; at
// a ratio that no short length meets, whole device pixels.
function wholePixels(most, ratio)
{
    for (let length = Math.floor(most); length > most - 16 && length >= 0; --length)
        if (Math.abs(length * ratio - Math.round(length * ratio)) < 1e-6)
            return length;
    return Math.floor(most * ratio) / ratio;
}

function fitToScreen()
{
    const ratio = window.devicePixelRatio || 1;
    const { size, left, top } = layoutFor(ratio);
    if (size !== devicePixels) {
        canvas.width = canvas.height = devicePixels = size; // resets the canvas's brush too
        brush = -1;
        const drawn = picture;
        picture = [];
        for (let at = 0; at < drawn.length; at += 5)
            draw(...drawn.slice(at, at + 5));
    }
    const layout = JSON.stringify({ size, ratio, left, top });
    if (layout !== shownLayout) {
        shownLayout = layout;
        const cssSize = `${size / ratio}px`;
        canvas.style.width = canvas.style.height = game.style.width = cssSize;
        document.documentElement.classList.toggle('phone', left !== undefined);
        // The status line and the boxes grow with the field (web/page.css).
        document.documentElement.style.setProperty('--scale', left === undefined ? 1 : size / ratio / FieldSize);
        game.style.left = left === undefined ? '' : `${left}px`;
        game.style.top = top === undefined ? '' : `${top}px`;
    }
    if (ratio !== watchedRatio) {
        watchedRatio = ratio;
        matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', fitToScreen, { once: true });
    }
}

// A rectangle of the field in the brush's colour, its edges on whole device pixels.
function draw(color, left, top, width, height)
{
    if (left <= 0 && top <= 0 && left + width >= FieldSize && top + height >= FieldSize)
        picture = [];
    picture.push(color, left, top, width, height);
    if (color !== brush) {
        brush = color;
        context.fillStyle = `#${color.toString(16).padStart(6, '0')}`;
    }
    const x = deviceEdge(left, devicePixels, FieldSize);
    const y = deviceEdge(top, devicePixels, FieldSize);
    context.fillRect(x, y, deviceEdge(left + width, devicePixels, FieldSize) - x,
        deviceEdge(top + height, devicePixels, FieldSize) - y);
}

function pointerAt(event)
{
    const area = canvas.getBoundingClientRect();
    const x = fieldPixel(((event.clientX - area.left) * devicePixels) / area.width, devicePixels, FieldSize);
    const y = fieldPixel(((event.clientY - area.top) * devicePixels) / area.height, devicePixels, FieldSize);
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
    // A phone turned, a window resized: the game fitted to the screen again.
    window.addEventListener('resize', guardedListener(fitToScreen));
    phone.addEventListener('change', guardedListener(fitToScreen));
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
// The colour the game has chosen for its next rectangles.
let color = 0;

// The page's side of the game's services (web/web_services.cpp), as web/page_imports.js calls them.
const services = {
    setBrush(red, green, blue)
    {
        color = (red << 16) | (green << 8) | blue;
    },
    fillRect(left, top, width, height) { draw(color, left, top, width, height); },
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

fitToScreen();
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
