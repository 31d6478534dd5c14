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
  // An opened replay and its name are carried over the reload that starts the game afresh to
  // show it.
  const OpenedKey = 'glomba-opened-replay';
  const OpenedNameKey = 'glomba-opened-replay-name';

  const query = new URLSearchParams(location.search);
  const replayUrl = query.get('replay');  // ?replay=URL shows the replay found there
  const opened = sessionStorage.getItem(OpenedKey);
  const openedName = fileName(sessionStorage.getItem(OpenedNameKey) || replayUrl || '');
  sessionStorage.removeItem(OpenedKey);  // a reload after it starts a new game
  sessionStorage.removeItem(OpenedNameKey);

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
    if (opened !== null || replayUrl) {
      args.push('--replay', openedName);
    } else if (query.has('seed')) {
      args.push('--seed', query.get('seed'));  // ?seed=N, as --seed N; the game checks N
    } else if (query.has('daily')) {
      args.push('--daily');  // ?daily: today's seed, as --daily
    }
    return args;
  }

  function show(line) {
    consoleLines.textContent += line + '\n';
    consoleLines.scrollTop = consoleLines.scrollHeight;
  }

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
  // offerReplay, which a paused game reaches only once it goes on.
  document.getElementById('download').addEventListener('click', () => {
    if (Module._pageAskForReplay && !Module._pageAskForReplay()) {
      show('The game is paused: its replay comes as soon as it goes on.');
    }
  });

  function offerReplay(text) {
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = 'glomba.rp';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // An opened replay is shown from the start of a fresh game, as --replay shows it.
  const openFile = document.getElementById('open-file');
  document.getElementById('open').addEventListener('click', () => openFile.click());
  openFile.addEventListener('change', async () => {
    const file = openFile.files[0];
    if (!file) {
      return;
    }
    try {
      sessionStorage.setItem(OpenedKey, await file.text());
      sessionStorage.setItem(OpenedNameKey, file.name);
    } catch (error) {
      show(`glomba: ${file.name}: could not be opened (${error.message})`);
      return;
    }
    location.reload();
  });

  async function fetchReplay() {
    const response = await fetch(replayUrl);
    if (!response.ok) {
      throw new Error(`${response.status} ${response.statusText}`);
    }
    return response.text();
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
    preRun: [
      () => {
        glombaScores.load(Module.FS);
        if (opened !== null || replayUrl) {
          Module.FS.mkdir(OpenedFolder);
          Module.FS.chdir(OpenedFolder);
        }
        if (opened !== null) {
          Module.FS.writeFile(openedName, opened);
        } else if (replayUrl) {
          Module.addRunDependency('replay');
          fetchReplay()
            .then((text) => Module.FS.writeFile(openedName, text))
            .catch((error) => show(`glomba: ${replayUrl}: ${error.message}`))
            .finally(() => Module.removeRunDependency('replay'));
        }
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
