// Where the screen goes in the window: the visual viewport (what an
// on-screen keyboard leaves of the window), below a hint that shows.

// The area to fit and its place, in CSS px: { width, height, left, top,
// visibleWidth, visibleHeight, ratio } (`ratio`: device pixels per CSS px,
// which browser zoom changes along with the CSS size).
export function visibleArea(window) {
  const view = window.visualViewport;
  const pinched = view && Math.abs(view.scale - 1) > 0.01;
  const visibleWidth = view ? view.width * view.scale : window.innerWidth;
  const visibleHeight = view ? view.height * view.scale : window.innerHeight;
  return {
    width: visibleWidth,
    height: visibleHeight,
    left: view && !pinched ? view.offsetLeft : 0,
    top: view && !pinched ? view.offsetTop : 0,
    visibleWidth,
    visibleHeight,
    ratio: window.devicePixelRatio || 1,
  };
}

// The area below a hint across its top whose lower edge is `hintBottom`
// (CSS px from the window's top), with a gap as wide as the hint's margin:
// the hint covers no row of the lesson.
export function belowHint(area, hintBottom, gap) {
  const taken = Math.max(0, Math.min(area.height, hintBottom + gap - area.top));
  return {
    ...area,
    top: area.top + taken,
    height: area.height - taken,
    visibleHeight: area.visibleHeight - taken,
  };
}

// The screen's top-left corner: centred where it fits, else moved so that
// the cursor's cell shows (`shift`: how far the cursor needs it moved); on
// a whole device pixel, as the cells are.
export function placeScreen(area, screenWidth, screenHeight, shift) {
  const ratio = area.ratio ?? 1;
  const along = (visible, size, move, origin) =>
    Math.floor((origin + (size <= visible ? (visible - size) / 2 : -move)) * ratio + 1e-6) / ratio;
  return {
    left: along(area.visibleWidth, screenWidth, shift.x, area.left),
    top: along(area.visibleHeight, screenHeight, shift.y, area.top),
  };
}
