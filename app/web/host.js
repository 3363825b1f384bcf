// The page's side of the game (prepended to earclinic.js): Web Audio, links and messages.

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
