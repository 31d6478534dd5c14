// The best scores in the page: the table and each entry's replay kept in the browser's storage,
// copied into the game's files before it starts and back after each series enters, and the
// table as the game checked it when the page opened, each replay downloadable.
'use strict';

const glombaScores = (() => {
  // Where the game keeps its scores in its own files: its home's data folder, as on the desktop.
  const Folder = '/home/web_user/.local/share/glomba';
  const StoragePrefix = 'glomba-scores/';
  // Only the game's own names go between the storage and the game's files.
  const isGameName = (name) => name === 'scores' || /^series-[A-Za-z0-9-]+\.rp$/.test(name);

  function storedNames() {
    const names = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(StoragePrefix) && isGameName(key.slice(StoragePrefix.length))) {
        names.push(key.slice(StoragePrefix.length));
      }
    }
    return names;
  }

  // Before the game starts: the stored files into the game's folder.
  function load(FS) {
    FS.mkdirTree(Folder);
    for (const name of storedNames()) {
      FS.writeFile(`${Folder}/${name}`, localStorage.getItem(StoragePrefix + name));
    }
  }

  // After a series entered: the folder into the storage, and a replay whose entry left the
  // table (its file gone) out of it.
  function save() {
    const FS = Module.FS;
    const present = FS.readdir(Folder).filter(isGameName);
    try {
      for (const name of present) {
        localStorage.setItem(StoragePrefix + name, FS.readFile(`${Folder}/${name}`, { encoding: 'utf8' }));
      }
    } catch (error) {
      console.warn(`glomba: the best scores could not be kept in this browser: ${error.message}`);
      return;
    }
    for (const name of storedNames()) {
      if (!present.includes(name)) {
        localStorage.removeItem(StoragePrefix + name);
      }
    }
  }

  function download(name) {
    const text = localStorage.getItem(StoragePrefix + name);
    if (text === null) {
      return;
    }
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The table as the game checked it: proven entries ranked, the others apart below them.
  function show(json) {
    const entries = JSON.parse(json);
    const section = document.getElementById('scores');
    const body = section.querySelector('tbody');
    body.replaceChildren();
    const proven = entries.filter((e) => e.proven);
    const unproven = entries.filter((e) => !e.proven);
    const row = (entry, rank) => {
      const tr = document.createElement('tr');
      tr.className = entry.proven ? 'proven' : 'unproven';
      const cells = [rank, entry.total, entry.level, entry.date, entry.seed, entry.end,
        entry.proven ? 'proven' : `unproven: ${entry.why}`];
      for (const text of cells) {
        const td = document.createElement('td');
        td.textContent = String(text);
        tr.append(td);
      }
      const td = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Download replay';
      button.dataset.replay = entry.replay;
      button.addEventListener('click', () => download(entry.replay));
      td.append(button);
      tr.append(td);
      body.append(tr);
    };
    proven.forEach((entry, i) => row(entry, i + 1));
    unproven.forEach((entry) => row(entry, '-'));
    section.hidden = entries.length === 0;
  }

  return { load, save, show, download };
})();
