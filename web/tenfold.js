// The page around the game: one tab at a time on the save, the save folder on the browser's storage
// (IndexedDB), copied there after every save the game writes and when the page is hidden or closed;
// an exported save as a download, a save to import from the file picker. window.tenfold tells a test
// how far the page got.
(function () {
  'use strict';
  const SAVE_DIR = '/save';
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const page = (window.tenfold = { ready: false, refused: false, persisted: 0, failed: null, downloads: 0, ended: false });

  const lang = (navigator.language || 'en').toLowerCase();
  const texts = {
    en: {
      loading: 'Loading…',
      twoTabs: 'Tenfold is already open in another tab or window of this browser. Play there, or close it and reload this page.',
      storage: 'The browser refused to keep the save: progress made here may be lost.',
      closed: 'Tenfold is closed and your progress is saved. Reload the page to play again.',
    },
    hans: {
      loading: '加载中…',
      twoTabs: 'Tenfold 已在本浏览器的另一个标签页或窗口中打开。请在那里继续，或关闭它后刷新本页。',
      storage: '浏览器拒绝保存进度：在这里的进度可能会丢失。',
      closed: 'Tenfold 已关闭，进度已保存。刷新本页即可继续游戏。',
    },
    hant: {
      loading: '載入中…',
      twoTabs: 'Tenfold 已在本瀏覽器的另一個分頁或視窗中開啟。請在那裡繼續，或關閉它後重新整理本頁。',
      storage: '瀏覽器拒絕儲存進度：在這裡的進度可能會遺失。',
      closed: 'Tenfold 已關閉，進度已儲存。重新整理本頁即可繼續遊戲。',
    },
  };
  const text = lang.startsWith('zh')
    ? /-(tw|hk|mo|hant)/.test(lang) ? texts.hant : texts.hans
    : texts.en;

  function show(message) {
    status.textContent = message;
    status.hidden = !message;
  }

  // One copy to the storage at a time; a save that comes meanwhile is copied right after it.
  let syncing = false;
  let again = false;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        page.failed = String(err);
        console.error('tenfold: copying the save to the browser storage failed:', err);
        show(text.storage);
      } else {
        page.persisted++;
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }

  function hidden(isHidden) {
    if (!page.ready || page.ended) return;
    Module._tenfold_page_hidden(isHidden ? 1 : 0);
    if (isHidden) persist();
  }

  // The game's sound goes to this context (SDL takes one it finds): 'playback' lets the browser use
  // larger buffers, which costs a page that plays music all the time far less than the default does.
  // Browsers start it only after a touch or a key, as they would SDL's own.
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  const audio = AudioContextType ? new AudioContextType({ latencyHint: 'playback' }) : null;

  window.Module = {
    SDL2: audio ? { audioContext: audio } : undefined,
    canvas: canvas,
    arguments: ['--data-dir', SAVE_DIR],
    preRun: [
      function () {
        FS.mkdir(SAVE_DIR);
        FS.mount(IDBFS, {}, SAVE_DIR);
        addRunDependency('tenfold-save');
        FS.syncfs(true, (err) => {
          if (err) {
            page.failed = String(err);
            console.error('tenfold: reading the save from the browser storage failed:', err);
          }
          removeRunDependency('tenfold-save');
        });
      },
    ],
    tenfoldPersist: persist,
    // The game's mixer: something sounds (true), or nothing has for a while (false). A context can
    // only wake once the player has touched the page.
    tenfoldSound: function (sounding) {
      if (!audio) return;
      if (sounding && audio.state === 'suspended' && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
        audio.resume();
      else if (!sounding && audio.state === 'running') audio.suspend();
    },
    tenfoldOffer: offer,
    tenfoldPick: pick,
    tenfoldEnded: ended,
    tenfoldStarted: function () {
      page.ready = true;
      show('');
      canvas.focus();
    },
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    setStatus: (line) => {
      if (!page.ready && !page.refused) show(line || text.loading);
    },
  };

  // The object at a script path (null when there is none), with its label's text and the centre of
  // its rectangle in page pixels, through the letterbox the game draws the 720 x 1280 screen in.
  page.object = function (path) {
    const found = JSON.parse(Module.ccall('tenfold_object', 'string', ['string'], [path]));
    if (!found) return null;
    const rect = canvas.getBoundingClientRect();
    const scale = Math.min(rect.width / 720, rect.height / 1280);
    const left = rect.left + (rect.width - 720 * scale) / 2;
    const top = rect.top + (rect.height - 1280 * scale) / 2;
    found.centre = { x: left + (found.x + found.width / 2) * scale, y: top + (found.y + found.height / 2) * scale };
    return found;
  };

  // Frames run and pictures drawn so far, for the page's figures.
  page.frames = () => JSON.parse(Module.ccall('tenfold_frames', 'string', [], []));

  // Idle, the game runs a few frames a second; any touch brings the full rate back before the game
  // reads the event.
  for (const type of ['pointerdown', 'pointermove', 'keydown', 'wheel', 'touchstart']) {
    window.addEventListener(type, () => {
      if (page.ready) Module._tenfold_input();
      if (audio && audio.state === 'suspended' && type !== 'pointermove' && type !== 'wheel') audio.resume();
    }, { capture: true, passive: true });
  }

  // The game's run ended (a quit, or an import it took in): the save goes to the storage, then the page
  // loads again on it or says the game is closed.
  function ended(again) {
    page.ended = true;
    FS.syncfs(false, (err) => {
      if (err) {
        page.failed = String(err);
        console.error('tenfold: copying the save to the browser storage failed:', err);
        show(text.storage);
        return;
      }
      page.persisted++;
      if (!again) {
        show(text.closed);
        return;
      }
      sessionStorage.setItem(RESTART, '1');
      location.reload();
    });
  }

  // A copy the game wrote, handed to the player as a download; its bytes are read here, so the game may
  // remove the file once this returns.
  function offer(path, name) {
    const url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000); // the download reads the blob after the click
    page.downloads++;
    return true;
  }

  // The file picker the settings panel's import opens: the chosen file's bytes go where the game asked
  // (beside the save), and the game checks them as it checks any file to import.
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.hidden = true;
  document.body.appendChild(picker);
  // A save is a few hundred kilobytes: a file past this is not read into the tab's memory at all (the
  // game then finds nothing under its name and refuses it).
  const MAX_PICKED_BYTES = 64 * 1024 * 1024;
  function pick(path) {
    picker.onchange = async () => {
      const file = picker.files[0];
      picker.value = '';
      if (!file) return;
      try {
        const bytes = file.size <= MAX_PICKED_BYTES ? new Uint8Array(await file.arrayBuffer()) : null;
        if (page.ended) return; // the game's run is over: nothing may land beside its save now
        if (bytes) FS.writeFile(path, bytes);
        Module.ccall('tenfold_file_picked', null, ['string'], [file.name]);
      } catch (err) {
        console.error('tenfold: reading the chosen file failed:', err);
      }
    };
    picker.click();
  }

  document.addEventListener('visibilitychange', () => hidden(document.hidden));
  window.addEventListener('pagehide', () => hidden(true));

  function start() {
    show(text.loading);
    const script = document.createElement('script');
    script.src = 'app.js';
    document.body.appendChild(script);
  }

  // Two tabs on one save would overwrite each other's progress, as two copies of the desktop game
  // would: the second is refused for as long as the first is open. A page that loaded itself again
  // (after an import) waits a moment for the page it replaces to let go.
  const RESTART = 'tenfold-restart';
  const restarting = sessionStorage.getItem(RESTART) === '1';
  sessionStorage.removeItem(RESTART);
  function refuse() {
    page.refused = true;
    show(text.twoTabs);
  }
  if (navigator.locks) {
    const wait = restarting ? { signal: AbortSignal.timeout(5000) } : { ifAvailable: true };
    navigator.locks.request('tenfold-save', wait, (lock) => {
      if (!lock) {
        refuse();
        return undefined;
      }
      start();
      return new Promise(() => {}); // held while the page lives
    }).catch(refuse);
  } else {
    start();
  }
})();
