// The page kept for play without the network by its service worker (sw.js, built from
// web/service_worker.js), asked for once the page has loaded so that it takes nothing from the first
// picture. Only a page served over http or https may have one: opened from a file, it plays without.
export function keepForOffline()
{
    if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http'))
        return;
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch((failure) => console.warn('No offline copy:', failure));
    }, { once: true });
}
