// The worker that keeps the lesson for use offline is registered once the
// lesson has loaded, so it takes nothing from the first screen.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service_worker.js').catch(function () {});
  });
}
