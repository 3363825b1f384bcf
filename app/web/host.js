// The page's side of the game (prepended to earclinic.js): Web Audio, touches, the history's
// back button.

// The speaker: one music voice and any number of effect voices over two gains.
var EarAudio = (function () {
  var ctx = null, gains = null, buffers = {}, music = null, effects = {};
  var volumes = { music: 1, effects: 1 };

  function context() {
    if (!ctx) {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      ctx = new Ctx();
      gains = { music: ctx.createGain(), effects: ctx.createGain() };
      gains.music.gain.value = volumes.music;
      gains.effects.gain.value = volumes.effects;
      gains.music.connect(ctx.destination);
      gains.effects.connect(ctx.destination);
    }
    return ctx;
  }

  // The decoded sound of a pack file, decoded once.
  function buffer(path) {
    if (!buffers[path]) {
      var c = context();
      if (!c) return Promise.reject(new Error('no Web Audio'));
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return Promise.reject(new Error('no file ' + path));
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      buffers[path] = new Promise(function (resolve, reject) {
        c.decodeAudioData(copy, resolve, reject);
      });
      buffers[path].catch(function () { console.log('sound: cannot decode ' + path); });
    }
    return buffers[path];
  }

  // A sound that plays from a place: pause keeps the place, resume goes on from it.
  function Voice(path, loop, gain, onEnd) {
    this.loop = loop; this.gain = gain; this.onEnd = onEnd;
    this.offset = 0; this.startedAt = 0; this.source = null;
    this.paused = false; this.stopped = false; this.ended = false; this.buf = null;
    var self = this;
    buffer(path).then(function (b) {
      self.buf = b;
      if (!self.paused && !self.stopped) self.start();
    }, function () { self.stopped = true; });
  }
  Voice.prototype.start = function () {
    var s = ctx.createBufferSource(), self = this;
    s.buffer = this.buf;
    s.loop = this.loop;
    s.connect(this.gain);
    var at = this.offset % this.buf.duration;
    s.start(0, at);
    this.startedAt = ctx.currentTime - at;
    this.source = s;
    s.onended = function () {
      if (self.source === s && !self.loop && !self.paused) {
        self.ended = true;
        self.source = null;
        if (self.onEnd) self.onEnd();
      }
    };
  };
  Voice.prototype.halt = function () {
    if (this.source) {
      this.source.onended = null;
      try { this.source.stop(); } catch (e) { /* never started */ }
      this.source = null;
    }
  };
  Voice.prototype.pause = function () {
    if (this.paused || this.stopped || this.ended) return;
    this.paused = true;
    if (this.source) this.offset = ctx.currentTime - this.startedAt;
    this.halt();
  };
  Voice.prototype.resume = function () {
    if (!this.paused || this.stopped || this.ended) return;
    this.paused = false;
    if (this.buf) this.start();
  };
  Voice.prototype.rewind = function () {
    if (this.stopped) return;
    this.halt();
    this.offset = 0; this.ended = false; this.paused = false;
    if (this.buf) this.start();
  };
  Voice.prototype.stop = function () { this.stopped = true; this.halt(); };

  function op(voice, code) {
    if (!voice) return;
    if (code === 0) voice.stop();
    else if (code === 1) voice.pause();
    else if (code === 2) voice.resume();
    else if (code === 3) voice.rewind();
  }

  return {
    playMusic: function (path, loop) {
      if (!context()) return;
      if (music) music.stop();
      music = new Voice(path, loop, gains.music, null);
    },
    musicOp: function (code) { op(music, code); if (code === 0) music = null; },
    playEffect: function (id, path, loop) {
      if (!context()) return;
      effects[id] = new Voice(path, loop, gains.effects, function () { delete effects[id]; });
    },
    effectOp: function (id, code) { op(effects[id], code); if (code === 0) delete effects[id]; },
    stopAllEffects: function () {
      for (var id in effects) effects[id].stop();
      effects = {};
    },
    // The game ended: nothing may play on under the goodbye.
    stopAll: function () {
      if (music) music.stop();
      music = null;
      for (var id in effects) effects[id].stop();
      effects = {};
      if (ctx) ctx.suspend();
    },
    volume: function (isMusic, v) {
      volumes[isMusic ? 'music' : 'effects'] = v;
      if (gains) gains[isMusic ? 'music' : 'effects'].gain.value = v;
    },
    preload: function (path) { if (context()) buffer(path).catch(function () {}); },
    unload: function (path) { delete buffers[path]; },
    // Browsers let audio start only from a gesture; the page calls this on the first one.
    unlock: function () { var c = context(); if (c && c.state !== 'running') c.resume(); },
    suspend: function () { if (ctx) ctx.suspend(); },
    resume: function () { if (ctx) ctx.resume(); },
    state: function () { return ctx ? ctx.state : 'none'; },
    gains: function () {
      return gains ? { music: gains.music.gain.value, effects: gains.effects.gain.value } : null;
    },
    playing: function () {
      var n = 0;
      for (var id in effects) if (effects[id].source) ++n;
      return { music: !!(music && music.source), effects: n };
    },
  };
})();
Module['EarAudio'] = EarAudio;

// Touches on the canvas, to the game in CSS pixels from the canvas's corner with their fractions
// (emscripten's touch events round them to whole pixels): the fingers going down, every finger
// down for a move (so a pinch arrives as one set), the fingers lifted. The browser gets none.
var EarInput = {
  install: function (canvas) {
    function send(phase, all) {
      return function (e) {
        e.preventDefault();
        var r = canvas.getBoundingClientRect();
        var list = all ? e.touches : e.changedTouches;
        for (var i = 0; i < list.length; ++i) {
          var t = list[i];
          Module._earclinic_touch(phase, t.identifier, t.clientX - r.left, t.clientY - r.top,
            i === list.length - 1 ? 1 : 0);
        }
      };
    }
    var options = { passive: false };
    canvas.addEventListener('touchstart', send(0, false), options);
    canvas.addEventListener('touchmove', send(1, true), options);
    canvas.addEventListener('touchend', send(2, false), options);
    canvas.addEventListener('touchcancel', send(2, false), options);
  },
};
Module['EarInput'] = EarInput;

// The phone's back button is the game's back key: the page keeps a history entry of its own on
// top of its first one, and a back to the first one puts it back and tells the game. When the
// game ends the entry goes, so the next back leaves the page. The entry is made at the first
// touch, click or key: Chromium skips on its back button the entries a page made before the
// player did anything there.
var EarHistory = (function () {
  var installed = false, marked = false, ended = false;
  function ours() { return !!(history.state && history.state.earclinic); }
  function mark() {
    if (!ours()) history.pushState({ earclinic: true }, '');
    marked = true;
  }
  return {
    install: function () {
      if (installed) return;
      installed = true;
      var first = function () {
        ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
          document.removeEventListener(type, first, { capture: true });
        });
        if (!ended) mark();
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
        document.addEventListener(type, first, { capture: true });
      });
      window.addEventListener('popstate', function () {
        if (ended || !marked) return;
        mark();
        Module._earclinic_history_back();
      });
    },
    end: function () {
      if (ended) return;
      ended = true;
      if (marked && ours()) history.back();
    },
    // Whether the page's own entry is on top (the tests look).
    marked: function () { return marked && ours(); },
  };
})();
Module['EarHistory'] = EarHistory;

// The parent's settings, as the game writes them (one short text), kept in the page's local
// storage under one key, so that they survive a reload. read() gives 'M' when nothing is kept,
// 'F' and the text (at most one byte past the game's limit, so a longer one is still told apart)
// when something is, 'E' and the reason when the storage cannot be reached (turned off, a
// private window); write() gives '' or the reason.
var EarSettings = {
  key: 'earclinic.settings',
  largest: 4096,
  read: function () {
    try {
      var text = window.localStorage.getItem(EarSettings.key);
      return text === null ? 'M' : 'F' + text.slice(0, EarSettings.largest + 1);
    } catch (e) {
      return 'E' + e;
    }
  },
  write: function (text) {
    try {
      window.localStorage.setItem(EarSettings.key, text);
      return '';
    } catch (e) {
      return String(e);
    }
  },
};
Module['EarSettings'] = EarSettings;
