// Functions of the browser build's runtime that the page decides, linked into veldrano.js
// (--js-library): they ask the page's hooks on Module, set in page.js.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's drawing buffer with this ratio: the page caps it (page.js).
  emscripten_get_device_pixel_ratio: function() {
    if (Module['veldranoPixelRatio']) return Module['veldranoPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
