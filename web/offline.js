// The page kept for play without the network by its service worker (sw.js, built from
// web/service_worker.js). It is asked for once the first picture is up (the page's mark
// "first-picture"), so that it takes nothing from it. Only a page served over http or https may have
// one: opened from a file, the page plays without.
export function keepForOffline()
{
    if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http'))
        return;
    const observer = new PerformanceObserver((marks) => {
        if (marks.getEntriesByName('first-picture').length === 0)
            return;
        observer.disconnect();
        navigator.serviceWorker.register('sw.js').catch((failure) => console.warn('No offline copy:', failure));
    });
    observer.observe({ type: 'mark', buffered: true });
}
