// Where the screen goes in the window: the visual viewport (what an
// on-screen keyboard leaves of the window), sized as the page is at 100 %
// zoom so that browser zoom enlarges the text.

// The area to fit: { width, height } at 100 % zoom, and the visible area's
// place and size in CSS px: { left, top, visibleWidth, visibleHeight }.
export function visibleArea(window, baseRatio) {
  const view = window.visualViewport;
  const pinched = view && Math.abs(view.scale - 1) > 0.01;
  const visibleWidth = view ? view.width * view.scale : window.innerWidth;
  const visibleHeight = view ? view.height * view.scale : window.innerHeight;
  const zoom = (window.devicePixelRatio || 1) / baseRatio;
  return {
    width: visibleWidth * zoom,
    height: visibleHeight * zoom,
    left: view && !pinched ? view.offsetLeft : 0,
    top: view && !pinched ? view.offsetTop : 0,
    visibleWidth,
    visibleHeight,
  };
}

// The screen's top-left corner: centred where it fits, else moved so that
// the cursor's cell shows (`shift`: how far the cursor needs it moved).
export function placeScreen(area, screenWidth, screenHeight, shift) {
  const along = (visible, size, move, origin) =>
    Math.floor(origin + (size <= visible ? (visible - size) / 2 : -move));
  return {
    left: along(area.visibleWidth, screenWidth, shift.x, area.left),
    top: along(area.visibleHeight, screenHeight, shift.y, area.top),
  };
}
