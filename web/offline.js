// The page kept for play without the network by its service worker (sw.js, built from
// web/service_worker.js). It is asked for once the first picture is up, so that it takes nothing
// from it: animation frame callbacks run in the order they were asked for, so this one follows the
// page's own, and the timeout leaves that frame. Only a page served over http or https may have
// one: opened from a file, the page plays without.
export function keepForOffline()
{
    requestAnimationFrame(() => setTimeout(register));
}

function register()
{
    if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http'))
        return;
    navigator.serviceWorker.register('sw.js').catch((failure) => console.warn('No offline copy:', failure));
}
