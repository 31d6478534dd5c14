// The page's side of the calls the game makes into its script, linked into glomba.js; each is
// declared, with what it is for, in src/platform/page_bridge.h.
mergeInto(LibraryManager.library, {
  pageOfferReplay__deps: ['$FS'],
  pageOfferReplay: function (recordingPath, closingLine) {
    const recording = FS.readFile(UTF8ToString(recordingPath));
    const closing = UTF8ToString(closingLine);
    glombaPage.offerReplay(new Blob([recording, closing], { type: 'text/plain' }));
  },

  pageSetIcon: function (size, rgba) {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    const pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + size * size * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, size, size), 0, 0);
    const link = document.querySelector('link[rel=icon]') || document.createElement('link');
    link.rel = 'icon';
    link.href = canvas.toDataURL();
    document.head.append(link);
  },

  pageShowScores: function (json) {
    glombaScores.show(UTF8ToString(json));
  },

  pageSaveScores: function () {
    glombaScores.save();
  },

  pageWakeOnPresses: function () {
    for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'touchstart', 'touchend']) {
      window.addEventListener(type, () => _pageWake(), true);
    }
  },

  pageHoldRuntime__deps: ['$runtimeKeepalivePush'],
  pageHoldRuntime: function () {
    runtimeKeepalivePush();
  },

  pageReleaseRuntime__deps: ['$runtimeKeepalivePop'],
  pageReleaseRuntime: function () {
    runtimeKeepalivePop();
  },
});
