// The page around the game: it gives the game its canvas and its arguments, keeps the canvas as
// large as the page allows at 4 : 3, shows the console lines under it, goes full screen, and
// carries replays between the game and the player's files. The game is glomba.js and .wasm.
'use strict';

const glombaPage = (() => {
  const game = document.getElementById('game');
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const consoleLines = document.getElementById('console');
  const newGame = document.getElementById('new-game');

  // The game records the series in the page's memory, and shows an opened replay from a folder
  // of its own there, under the name it had.
  const RecordingPath = '/series.rp';
  const OpenedFolder = '/opened';
  // An opened replay is carried over the reload that starts the game afresh to show it: its
  // name in the session's storage, the file itself in the page's database, which takes a
  // file of any size the page reads.
  const OpenedNameKey = 'glomba-opened-replay-name';
  const OpenedEntryKey = 'glomba-opened-replay-entry';  // the file's key there, the tab's own
  const OpenedDatabase = 'glomba';
  const OpenedStore = 'opened';
  // The longest replay there is, a day of play with a tap every other frame, takes about
  // 42 MB; a longer file is no replay, and the page refuses it before reading it.
  const MaxReplayBytes = 64 * 1024 * 1024;

  const query = new URLSearchParams(location.search);
  const replayUrl = query.get('replay') || null;  // ?replay=URL shows the replay found there
  const openedAs = sessionStorage.getItem(OpenedNameKey);
  const openedEntry = sessionStorage.getItem(OpenedEntryKey);
  const showsReplay = openedAs !== null || replayUrl !== null;
  const openedName = fileName(openedAs ?? replayUrl ?? '');
  sessionStorage.removeItem(OpenedNameKey);  // a reload after it starts a new game
  sessionStorage.removeItem(OpenedEntryKey);

  // The replay's own name in the game's files, so that the game's messages name it; never an
  // option, whatever it starts with.
  function fileName(name) {
    const base = name.split(/[/?#]/).filter((part) => part !== '').pop() || 'replay';
    return base.replace(/[^\w.\- ]/g, '_').replace(/^-/, '_');
  }

  // ?mute starts with the sound off, as --mute does.
  let muted = query.has('mute');

  function gameArguments() {
    const args = ['--record', RecordingPath];
    if (muted) {
      args.push('--mute');
    }
    if (showsReplay) {
      args.push('--replay', openedName);
    } else if (query.has('seed')) {
      args.push('--seed', query.get('seed'));  // ?seed=N, as --seed N; the game checks N
    } else if (query.has('daily')) {
      args.push('--daily');  // ?daily: today's seed, as --daily
    }
    return args;
  }

  // One line under the canvas; it can be taken away again.
  function show(line) {
    const shown = document.createTextNode(line + '\n');
    consoleLines.append(shown);
    consoleLines.scrollTop = consoleLines.scrollHeight;
    return shown;
  }

  // Whatever escapes the game (a fault inside a frame, a failed allocation) ends its loop
  // where it is: the page says so, on the page and in the console, and offers a new game.
  let stopped = false;
  function stopWithFault(fault) {
    // The game's own exit is told by onExit; a second fault after the first adds nothing.
    if (stopped || fault?.name === 'ExitStatus' || fault === 'unwind') {
      return;
    }
    stopped = true;
    const what = fault instanceof Error ? `${fault.name}: ${fault.message}` : String(fault);
    const line = `The game stopped: ${what}`;
    console.error(line);
    show(line);
    newGame.hidden = false;
  }
  window.addEventListener('error', (event) => stopWithFault(event.error ?? event.message));
  window.addEventListener('unhandledrejection', (event) => stopWithFault(event.reason));

  // The picture at 4 : 3 in the room the page leaves it, drawn at the display's own pixels.
  function fit() {
    const room = stage.getBoundingClientRect();
    const cssWidth = Math.max(4, Math.floor(Math.min(room.width, (room.height * 4) / 3)));
    const cssHeight = Math.floor((cssWidth * 3) / 4);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(cssWidth * ratio);
    const height = Math.round(cssHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (Module._pageCanvasResized) {
      Module._pageCanvasResized(width, height);
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      (game.requestFullscreen || game.webkitRequestFullscreen).call(game);
    }
  }

  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);

  // The sound button is the game's M key; the page follows both to name what the game does.
  const soundButton = document.getElementById('sound');
  function showSound() {
    soundButton.textContent = muted ? 'Sound: off' : 'Sound: on';
  }
  showSound();
  soundButton.addEventListener('click', () => {
    if (Module._pageMuteSwitch) {
      Module._pageMuteSwitch();
      muted = !muted;
      showSound();
    }
  });
  document.addEventListener('keydown', (event) => {
    if ((event.key === 'm' || event.key === 'M') && !event.repeat) {
      muted = !muted;
      showSound();
    }
  });

  // The help button is the game's F1: the help shows over the game, and any key or click on the
  // canvas closes it.
  document.getElementById('help').addEventListener('click', () => {
    if (Module._pageHelpButton) {
      Module._pageHelpButton();
    }
  });

  // The game hears every key wherever the page's focus is. The keys it plays with neither
  // scroll the page nor press the control last clicked, which gives its focus back at once.
  // F1 is the game's help, not the browser's.
  const GameKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'Enter', 'F1'];
  document.addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      toggleFullScreen();
    } else if (GameKeys.includes(event.key) && !event.target.closest('button, input, a')) {
      event.preventDefault();
    }
  });
  for (const control of document.querySelectorAll('#controls button')) {
    control.addEventListener('click', () => control.blur());
  }

  // A press on the canvas holds until it is let go, even outside the canvas, as the desktop
  // window captures the pointer: the game hears only the canvas, so a release elsewhere is
  // handed to it. Else the game would still think the button held, and miss the next click.
  let pressedOnCanvas = false;
  canvas.addEventListener('mousedown', () => {
    pressedOnCanvas = true;
  });
  window.addEventListener('mouseup', (event) => {
    if (pressedOnCanvas && event.target !== canvas) {
      canvas.dispatchEvent(new MouseEvent('mouseup', event));
    }
    pressedOnCanvas = false;
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // A finger on the canvas is the stylus, as the mouse is, so the game hears it as the mouse:
  // the first finger's touches become its presses, moves and releases, where the finger is.
  function asMouse(type, touch) {
    const buttons = type === 'mouseup' ? 0 : 1;
    const { clientX, clientY, screenX, screenY } = touch;
    const init = { clientX, clientY, screenX, screenY, button: 0, buttons, bubbles: true };
    canvas.dispatchEvent(new MouseEvent(type, init));
  }
  const touchAsMouse = {
    touchstart: ['mousemove', 'mousedown'],
    touchmove: ['mousemove'],
    touchend: ['mouseup'],
    touchcancel: ['mouseup'],
  };
  for (const [touchType, mouseTypes] of Object.entries(touchAsMouse)) {
    const options = { capture: true, passive: false };
    canvas.addEventListener(touchType, (event) => {
      event.preventDefault();  // no mouse events of the browser's own after it
      event.stopImmediatePropagation();
      const touch = event.changedTouches[0];
      if (touch) {
        mouseTypes.forEach((type) => asMouse(type, touch));
      }
    }, options);
  }

  // The replay of the series so far: the game answers in its next frame of play with
  // offerReplay, which a paused game reaches only once it goes on; the line that says so
  // goes when the replay comes.
  let replayWaits = null;
  document.getElementById('download').addEventListener('click', () => {
    if (Module._pageAskForReplay && !Module._pageAskForReplay() && !replayWaits) {
      replayWaits = show('The game is paused: its replay comes as soon as it goes on.');
    }
  });

  function offerReplay(replay) {
    replayWaits?.remove();
    replayWaits = null;
    const url = URL.createObjectURL(replay);
    const link = document.createElement('a');
    link.href = url;
    link.download = 'glomba.rp';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A replay the page will not read: one line, and no game started for it.
  function refuseReplay(name, why) {
    show(`glomba: ${name}: ${why}`);
    newGame.hidden = false;
  }

  // Why a file longer than any replay is not read: bytes is its size, or null when it is known
  // only to be longer.
  function tooLong(bytes) {
    const limit = MaxReplayBytes / (1024 * 1024);
    const size = bytes === null ? `more than ${limit}` : (bytes / (1024 * 1024)).toFixed(0);
    return `${size} MB, longer than any replay (a day of play takes less than ${limit} MB): ` +
           'not read';
  }

  // One step with the store of opened replays: use(store) makes the request whose result is
  // wanted once the step is done.
  function withOpenedStore(use) {
    return new Promise((resolve, reject) => {
      const opening = indexedDB.open(OpenedDatabase, 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore(OpenedStore);
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const database = opening.result;
        let step, request;
        try {
          step = database.transaction(OpenedStore, 'readwrite');
          request = use(step.objectStore(OpenedStore));
        } catch (error) {
          database.close();
          reject(error);
          return;
        }
        step.oncomplete = () => {
          database.close();
          resolve(request.result);
        };
        step.onabort = () => {
          database.close();
          reject(step.error);
        };
      };
    });
  }

  // An opened replay is shown from the start of a fresh game, as --replay shows it.
  const openFile = document.getElementById('open-file');
  document.getElementById('open').addEventListener('click', () => openFile.click());
  openFile.addEventListener('change', async () => {
    const file = openFile.files[0];
    if (!file) {
      return;
    }
    if (file.size > MaxReplayBytes) {
      refuseReplay(fileName(file.name), tooLong(file.size));
      return;
    }
    try {
      const entry = `${Date.now()}-${Math.random()}`;
      await withOpenedStore((store) => store.put(file, entry));
      sessionStorage.setItem(OpenedNameKey, file.name);
      sessionStorage.setItem(OpenedEntryKey, entry);
    } catch (error) {
      refuseReplay(fileName(file.name), `could not be opened (${error.message})`);
      return;
    }
    location.reload();
  });

  // The opened replay's bytes, taken out of the store, so that a reload starts a new game.
  async function takeOpened() {
    const file = openedEntry !== null && await withOpenedStore((store) => {
      const request = store.get(openedEntry);
      store.delete(openedEntry);
      return request;
    });
    if (!file) {
      throw new Error('could not be opened (it is no longer there)');
    }
    return new Uint8Array(await file.arrayBuffer());
  }

  // The replay at ?replay=URL, read no further than the longest replay there is.
  async function fetchReplay() {
    let response;
    try {
      response = await fetch(replayUrl);
    } catch (error) {
      throw new Error(`could not be fetched (${error.message})`);
    }
    if (!response.ok) {
      throw new Error(`could not be fetched (${response.status} ${response.statusText})`);
    }
    const parts = [];
    let bytes = 0;
    for (const reader = response.body.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      bytes += value.length;
      if (bytes > MaxReplayBytes) {
        reader.cancel();
        throw new Error(tooLong(null));
      }
      parts.push(value);
    }
    return new Uint8Array(await new Blob(parts).arrayBuffer());
  }

  window.Module = {
    canvas,
    arguments: gameArguments(),
    print(line) {
      console.log(line);
      show(line);
    },
    // The game's own complaints start with its name; the rest are the GL emulation's notices.
    printErr(line) {
      console.warn(line);
      if (line.startsWith('glomba:')) {
        show(line);
      }
    },
    // A replay to show is in the game's files before main, which then reads it as the desktop
    // reads a file; one that cannot be had is refused, and the game waits for it for good.
    preRun: [
      () => {
        glombaScores.load(Module.FS);  // the best scores kept in this browser
        if (!showsReplay) {
          return;
        }
        Module.FS.mkdir(OpenedFolder);
        Module.FS.chdir(OpenedFolder);
        Module.addRunDependency('replay');
        // The game starts inside removeRunDependency: what it throws is its own, not the
        // replay's, and is told as a fault of the game.
        (openedAs !== null ? takeOpened() : fetchReplay()).then(
          (bytes) => {
            Module.FS.writeFile(openedName, bytes, { canOwn: true });
            Module.removeRunDependency('replay');
          },
          (error) => refuseReplay(openedName, error.message));
      },
    ],
    // The first frame fits the canvas to the page; later, every change of the page's size.
    preMainLoop() {
      page.firstFrameAt = performance.now();
      fit();
      Module.preMainLoop = null;
      new ResizeObserver(fit).observe(stage);
    },
    onExit(status) {
      if (status !== 0) {
        show(`The game stopped (status ${status}).`);
        newGame.hidden = false;
      }
    },
  };

  const page = { offerReplay, firstFrameAt: null };
  return page;
})();

// Offline play: the service worker keeps the page's files (service-worker.js). Browsers allow one
// only over https or from localhost; elsewhere the page plays online as before.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js')
        .catch((error) => console.info(`glomba: no offline play: ${error.message}`));
  });
}
