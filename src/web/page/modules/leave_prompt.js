// Leaving or reloading asks first while a lesson runs (`running()`).
export function attachLeavePrompt(window, running) {
  window.addEventListener('beforeunload', (event) => {
    if (!running()) return;
    event.preventDefault();
    event.returnValue = '';
  });
}
