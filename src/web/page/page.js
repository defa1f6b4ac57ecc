'use strict';
// The page around the program: draws its 80 x 25 cells as a grid of text,
// turns the browser's keys into PC key events, and offers a small interface
// (window.prozent) for tests and pages that embed the lesson.
(function () {
  var COLUMNS = 80;
  var ROWS = 25;

  // Set-1 scan codes by physical key; the second entry marks the keys of the
  // separate block, keypad Enter and keypad / (enhanced keys).
  var SCAN_CODES = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8,
    Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15,
    KeyQ: 16, KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24,
    KeyP: 25, BracketLeft: 26, BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30,
    KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38,
    Semicolon: 39, Quote: 40, Backquote: 41, ShiftLeft: 42, Backslash: 43, KeyZ: 44, KeyX: 45,
    KeyC: 46, KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51, Period: 52, Slash: 53,
    ShiftRight: 54, NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58, F1: 59, F2: 60,
    F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, NumLock: 69,
    ScrollLock: 70, Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75,
    Numpad5: 76, Numpad6: 77, NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81,
    Numpad0: 82, NumpadDecimal: 83, IntlBackslash: 86, F11: 87, F12: 88,
    NumpadEnter: [28, true], ControlRight: [29, true], NumpadDivide: [53, true],
    AltRight: [56, true], Home: [71, true], ArrowUp: [72, true], PageUp: [73, true],
    ArrowLeft: [75, true], ArrowRight: [77, true], End: [79, true], ArrowDown: [80, true],
    PageDown: [81, true], Insert: [82, true], Delete: [83, true]
  };
  // Characters of the keys that have one without printing it.
  var CONTROL_CHARACTERS = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
  var MODIFIER_KEYS = {
    Shift: true, Control: true, Alt: true, AltGraph: true, Meta: true, CapsLock: true,
    NumLock: true, ScrollLock: true, OS: true
  };
  // The keys of a US keyboard that type each ASCII character, for text that
  // comes without keys (on-screen keyboards, input methods).
  var US_LAYOUT = (function () {
    var table = {};
    var rows = [
      ['1234567890-=', 2, '!@#$%^&*()_+'], ['qwertyuiop[]', 16, 'QWERTYUIOP{}'],
      ["asdfghjkl;'`", 30, 'ASDFGHJKL:"~'], ['\\zxcvbnm,./', 43, '|ZXCVBNM<>?']
    ];
    rows.forEach(function (row) {
      for (var i = 0; i < row[0].length; ++i) {
        table[row[0][i]] = [row[1] + i, false];
        table[row[2][i]] = [row[1] + i, true];
      }
    });
    table[' '] = [57, false];
    return table;
  })();
  var FLAG = { shift: 1, ctrl: 2, leftAlt: 4, rightAlt: 8, enhanced: 16, released: 32 };
  // What an on-screen keyboard's field keeps, so that its Backspace has
  // something to delete.
  var SENTINEL = ' ';
  // The cursor blinks, 530 ms shown and 530 ms hidden, for about ten seconds
  // after each change of the screen, then stays shown.
  var BLINK_HALF_MS = 530;
  var BLINK_HALVES = 18;

  function Page() {
    var target = new EventTarget();
    this.addEventListener = target.addEventListener.bind(target);
    this.removeEventListener = target.removeEventListener.bind(target);
    this.dispatchEvent = target.dispatchEvent.bind(target);

    this.exitStatus = null;
    this.waitingForKey = false;
    this.frames = 0;
    this.firstFrameAt = null;
    this.endedAt = null;

    this.glyphs_ = null;
    this.cells_ = new Uint8Array(COLUMNS * ROWS * 2);
    this.cursor_ = { x: 1, y: 1 };
    this.keys_ = [];
    this.keyWaiter_ = null;
    this.restart_ = null;
    this.audio_ = null;
    this.cellWidth_ = 8;
    this.cellHeight_ = 16;
    this.leftAlt_ = false;
    this.blinkTimer_ = null;
  }

  // --- the interface for tests and embedding ---

  // The screen's 25 rows as text.
  Page.prototype.text = function () {
    var rows = [];
    for (var y = 1; y <= ROWS; ++y) rows.push(this.row(y));
    return rows;
  };
  Page.prototype.row = function (y) {
    var text = '';
    for (var x = 1; x <= COLUMNS; ++x) text += this.glyph_(this.cells_[this.index_(x, y)]);
    return text;
  };
  // One cell: its character, code page byte, attribute and the colours shown.
  Page.prototype.cell = function (x, y) {
    var i = this.index_(x, y);
    var attribute = this.cells_[i + 1];
    return {
      character: this.glyph_(this.cells_[i]),
      code: this.cells_[i],
      attribute: attribute,
      foreground: attribute & 15,
      background: ((attribute >> 4) & 7) | (attribute & 128 ? 8 : 0)
    };
  };
  Page.prototype.cursor = function () {
    return { x: this.cursor_.x, y: this.cursor_.y };
  };
  // Starts a new lesson after the end of the last one.
  Page.prototype.restart = function () {
    if (!this.restart_) return false;
    var resume = this.restart_;
    this.restart_ = null;
    this.exitStatus = null;
    this.endedAt = null;
    this.keys_ = [];
    document.getElementById('ended').hidden = true;
    resume();
    return true;
  };

  // --- the program's side (bridge.js) ---

  Page.prototype.setGlyphs = function (codePoints) {
    this.glyphs_ = Array.prototype.map.call(codePoints, function (c) {
      return String.fromCharCode(c);
    });
  };

  Page.prototype.paint = function (cells, cursorX, cursorY) {
    var rows = this.rowElements_;
    for (var y = 0; y < ROWS; ++y) {
      var start = y * COLUMNS * 2;
      var end = start + COLUMNS * 2;
      var same = this.frames > 0;
      for (var i = start; same && i < end; ++i) same = cells[i] === this.cells_[i];
      if (same) continue;
      this.cells_.set(cells.subarray(start, end), start);
      this.drawRow_(rows[y], start);
    }
    this.cursor_ = { x: cursorX, y: cursorY };
    this.placeCursor_();
    if (this.frames++ === 0) {
      var page = this;
      requestAnimationFrame(function () {
        page.firstFrameAt = performance.now();
        // Making the sound takes a browser up to a few hundred milliseconds:
        // done once the screen is up, no key waits for it.
        var whenIdle = window.requestIdleCallback || function (task) { setTimeout(task, 0); };
        whenIdle(function () { page.prepareAudio_(); });
      });
    }
  };

  Page.prototype.takeKey = function () {
    return this.keys_.shift() || null;
  };

  Page.prototype.whenKey = function (wakeUp) {
    this.waitingForKey = true;
    if (this.keys_.length > 0) {
      this.waitingForKey = false;
      Promise.resolve().then(wakeUp);
    } else {
      this.keyWaiter_ = wakeUp;
    }
  };

  // Timers take whole milliseconds and cut the rest: rounded up, a pause
  // never ends before its deadline.
  Page.prototype.whenTime = function (deadline, wakeUp) {
    setTimeout(wakeUp, Math.max(0, Math.ceil(deadline - performance.now())));
  };

  Page.prototype.beep = function () {
    var audio = this.audio_;
    // Before a key the sound is suspended: its clock stands, and tones
    // queued now would all sound at once on the first key.
    if (!audio || audio.state !== 'running') return;
    var now = audio.currentTime;
    var tone = audio.createOscillator();
    var volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.setValueAtTime(0.08, now);
    volume.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
    tone.connect(volume).connect(audio.destination);
    tone.start(now);
    tone.stop(now + 0.15);
  };

  Page.prototype.ended = function (status, restart) {
    this.exitStatus = status;
    this.endedAt = performance.now();
    this.restart_ = restart;
    var offer = document.getElementById('ended');
    offer.hidden = false;
    this.dispatchEvent(new CustomEvent('end', { detail: { status: status } }));
  };

  // --- drawing ---

  Page.prototype.index_ = function (x, y) {
    return ((y - 1) * COLUMNS + (x - 1)) * 2;
  };

  Page.prototype.glyph_ = function (code) {
    return this.glyphs_ ? this.glyphs_[code] : String.fromCharCode(code);
  };

  Page.prototype.drawRow_ = function (element, start) {
    var runs = document.createDocumentFragment();
    var end = start + COLUMNS * 2;
    for (var i = start; i < end;) {
      var attribute = this.cells_[i + 1];
      var text = '';
      for (; i < end && this.cells_[i + 1] === attribute; i += 2) text += this.glyph_(this.cells_[i]);
      var run = document.createElement('span');
      run.className = 'f' + (attribute & 15) + ' b' + (((attribute >> 4) & 7) | (attribute & 128 ? 8 : 0));
      run.textContent = text;
      runs.appendChild(run);
    }
    element.replaceChildren(runs);
  };

  Page.prototype.placeCursor_ = function () {
    var cursor = document.getElementById('cursor');
    var x = this.cursor_.x;
    var y = this.cursor_.y;
    var visible = x >= 1 && x <= COLUMNS && y >= 1 && y <= ROWS;
    cursor.hidden = !visible;
    clearTimeout(this.blinkTimer_);
    this.blinkTimer_ = null;
    if (!visible) return;
    // The cursor takes the colour of the text in its cell, as on the PC.
    cursor.className = 'f' + (this.cells_[this.index_(x, y) + 1] & 15);
    this.blink_(cursor, BLINK_HALVES);
    cursor.style.transform =
        'translate(' + (x - 1) * this.cellWidth_ + 'px,' + (y - 1) * this.cellHeight_ + 'px)';
    var field = document.getElementById('keys');
    field.style.left = (x - 1) * this.cellWidth_ + 'px';
    field.style.top = (y - 1) * this.cellHeight_ + 'px';
  };

  // A timer for each half of a blink: a CSS animation would have the
  // browser draw every frame of the display while it runs.
  Page.prototype.blink_ = function (cursor, halves) {
    if (halves === 0) {
      cursor.classList.remove('off');
      this.blinkTimer_ = null;
      return;
    }
    var page = this;
    this.blinkTimer_ = setTimeout(function () {
      cursor.classList.toggle('off');
      page.blink_(cursor, halves - 1);
    }, BLINK_HALF_MS);
  };

  // Whole pixels per cell, as large as the window allows.
  Page.prototype.layout = function () {
    var screen = document.getElementById('screen');
    var probe = document.createElement('span');
    probe.textContent = 'M'.repeat(COLUMNS);
    probe.style.fontSize = '100px';
    probe.style.letterSpacing = '0';
    screen.appendChild(probe);
    var advance = probe.getBoundingClientRect().width / COLUMNS / 100;
    screen.removeChild(probe);
    if (!(advance > 0)) advance = 0.6;

    var width = window.innerWidth;
    var height = window.innerHeight;
    var cellHeight = Math.max(8, Math.floor(height / ROWS));
    var fontSize;
    var cellWidth;
    for (;; --cellHeight) {
      fontSize = Math.round(cellHeight * 0.8);
      cellWidth = Math.ceil(advance * fontSize);
      if (cellWidth * COLUMNS <= width || cellHeight <= 8) break;
    }
    this.cellWidth_ = cellWidth;
    this.cellHeight_ = cellHeight;
    var style = document.documentElement.style;
    style.setProperty('--cell-width', cellWidth + 'px');
    style.setProperty('--cell-height', cellHeight + 'px');
    style.setProperty('--font-size', fontSize + 'px');
    style.setProperty('--letter-spacing', (cellWidth - advance * fontSize) + 'px');
    this.placeCursor_();
  };

  // --- keys ---

  Page.prototype.queue_ = function (codePoint, scanCode, flags) {
    this.keys_.push({ codePoint: codePoint, scanCode: scanCode, flags: flags });
    var wakeUp = this.keyWaiter_;
    if (wakeUp) {
      this.keyWaiter_ = null;
      this.waitingForKey = false;
      wakeUp();
    }
  };

  // Keys the browser keeps: reloading, closing, zooming, its tools.
  function belongsToBrowser(event) {
    if (event.metaKey) return true;
    if (event.key === 'F5' || event.key === 'F11' || event.key === 'F12') return true;
    if (event.ctrlKey && !event.altKey) {
      if (event.shiftKey) return true;
      return /^(KeyR|KeyW|KeyT|KeyN|KeyL|KeyP|Equal|Minus|Digit0|NumpadAdd|NumpadSubtract|Tab|PageUp|PageDown)$/
          .test(event.code);
    }
    return false;
  }

  Page.prototype.onKeyDown_ = function (event) {
    this.unlockAudio_();
    if (this.restart_) {
      if (event.key === 'Enter') {
        event.preventDefault();
        this.restart();
      }
      return;
    }
    if (event.isComposing || event.keyCode === 229 || event.key === 'Process' ||
        event.key === 'Unidentified' || event.key === 'Dead') {
      return;  // the text follows: as input to the field, or as the next key's character
    }
    if (event.code === 'AltLeft') this.leftAlt_ = true;
    if (MODIFIER_KEYS[event.key] || belongsToBrowser(event)) return;

    var entry = SCAN_CODES[event.code];
    var scanCode = Array.isArray(entry) ? entry[0] : entry || 0;
    var enhanced = Array.isArray(entry);
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    var ctrl = event.ctrlKey && !altGraph;
    var codePoint = 0;
    var characters = Array.from(event.key);
    if (characters.length === 1) {
      codePoint = characters[0].codePointAt(0);
      if (ctrl) codePoint = /[a-z]/i.test(event.key) ? codePoint & 31 : 0;
    } else if (event.key in CONTROL_CHARACTERS) {
      codePoint = CONTROL_CHARACTERS[event.key];
    }
    if (scanCode === 0 && codePoint === 0) return;
    var flags = (event.shiftKey ? FLAG.shift : 0) | (ctrl ? FLAG.ctrl : 0) |
        (event.altKey && !altGraph ? FLAG.leftAlt : 0) | (altGraph ? FLAG.rightAlt : 0) |
        (enhanced ? FLAG.enhanced : 0);
    event.preventDefault();
    this.queue_(codePoint, scanCode, flags);
  };

  // Alt codes end when Alt comes up.
  Page.prototype.onKeyUp_ = function (event) {
    if (event.code !== 'AltLeft' && event.code !== 'AltRight') return;
    event.preventDefault();  // keeps the browser's menu bar away
    if (this.restart_) return;
    var left = event.code === 'AltLeft';
    if (left) this.leftAlt_ = false;
    this.queue_(0, 56, FLAG.released | (left ? FLAG.leftAlt : FLAG.rightAlt | FLAG.enhanced));
  };

  // Text typed without keys: on-screen keyboards and input methods.
  Page.prototype.onInput_ = function (event) {
    var field = event.target;
    if (event.isComposing) return;
    var value = field.value;
    field.value = SENTINEL;
    if (this.restart_) return;
    if (value.length < SENTINEL.length) {
      this.queue_(8, 14, 0);
      return;
    }
    var text = value.indexOf(SENTINEL) === 0 ? value.slice(SENTINEL.length) : value;
    var page = this;
    Array.from(text).forEach(function (character) {
      if (character === '\n' || character === '\r') {
        page.queue_(13, 28, 0);
        return;
      }
      var key = US_LAYOUT[character] || [0, false];
      page.queue_(character.codePointAt(0), key[0], key[1] ? FLAG.shift : 0);
    });
  };

  // Browsers start a sound made before the user acted suspended; a key or a
  // tap lets it sound.
  Page.prototype.prepareAudio_ = function () {
    if (this.audio_ || !window.AudioContext) return;
    try {
      this.audio_ = new AudioContext();
    } catch (error) {
      this.audio_ = null;
    }
  };

  Page.prototype.unlockAudio_ = function () {
    this.prepareAudio_();
    var audio = this.audio_;
    if (audio && audio.state === 'suspended') audio.resume().catch(function () {});
  };

  Page.prototype.attach = function () {
    var screen = document.getElementById('screen');
    this.rowElements_ = [];
    for (var y = 0; y < ROWS; ++y) {
      var row = document.createElement('div');
      row.className = 'row';
      screen.appendChild(row);
      this.rowElements_.push(row);
    }
    var field = document.getElementById('keys');
    field.value = SENTINEL;
    var page = this;
    window.addEventListener('keydown', function (event) { page.onKeyDown_(event); });
    window.addEventListener('keyup', function (event) { page.onKeyUp_(event); });
    field.addEventListener('input', function (event) { page.onInput_(event); });
    field.addEventListener('compositionend', function (event) { page.onInput_(event); });
    // A tap brings up the on-screen keyboard. A physical keyboard needs no
    // focused field (keydown reaches the window), and a focused field's
    // caret blinks for ever, even unseen, so a mouse leaves it alone.
    document.addEventListener('pointerdown', function (event) {
      page.unlockAudio_();
      if (event.pointerType !== 'mouse') field.focus({ preventScroll: true });
    });
    document.getElementById('again').addEventListener('click', function () { page.restart(); });
    window.addEventListener('resize', function () { page.layout(); });
    this.layout();
  };

  var page = new Page();
  window.prozent = page;
  // Called with the program's factory once the page is in place, and the
  // promise of its compiled code, which the page began while it loaded.
  window.startProzent = function (createProzent, code) {
    page.attach();
    return createProzent({
      page: page,
      instantiateWasm: function (imports, receive) {
        code.then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        }).catch(function (error) {
          console.error('prozent: ' + error);
        });
        return {};
      }
    });
  };
})();
