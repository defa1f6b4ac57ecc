// Once the program's script is in: the page (main.js) starts it with the
// code compiled early.
window.startProzent(window.createProzent, window.prozentCode);
