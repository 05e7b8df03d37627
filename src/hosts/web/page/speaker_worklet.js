// The PC speaker in the browser's audio thread: the page posts each change
// of the speaker ({divisor, atMs} on the page's clock) and this processor
// renders the band-limited square the desktop plays (see
// src/hosts/common/speaker_synth.cpp, of which this is a copy in
// JavaScript), 128 samples at a time, so that a tone is heard within one
// quantum and the output's own latency of its change reaching the page.
'use strict';

const kPi = Math.PI;
const kCutoff = 0.43;
const kKaiserBeta = 9.0;
const kOversample = 256;
const kHighestTone = 0.45;
const kStepHalfWidth = 32;
const kLookahead = kStepHalfWidth + 1;
const kRing = 128;
const kRampSeconds = 0.002;
const kPitClock = 1193180;
// Changes are kept in their own spacing after the first; one that comes
// later than its place (the page was busy) starts at once and the spacing
// is taken up again from it.
const kLeadSamples = 128;
// Quiet this long, the page is told, so that it may suspend the output.
const kQuietSeconds = 2;

function besselI0(x) {
  let sum = 1, term = 1;
  for (let k = 1; k < 60; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

function stepTable() {
  const half = kStepHalfWidth;
  const points = 2 * half * kOversample + 1;
  const impulse = new Float64Array(points);
  const i0Beta = besselI0(kKaiserBeta);
  for (let j = 0; j < points; ++j) {
    const x = -half + j / kOversample;
    const u = 2 * kCutoff * x;
    const sinc = u === 0 ? 1 : Math.sin(kPi * u) / (kPi * u);
    const r = x / half;
    const window = besselI0(kKaiserBeta * Math.sqrt(Math.max(0, 1 - r * r))) / i0Beta;
    impulse[j] = 2 * kCutoff * sinc * window;
  }
  const step = new Float64Array(points);
  for (let j = 1; j < points; ++j) step[j] = step[j - 1] + 0.5 * (impulse[j - 1] + impulse[j]) / kOversample;
  const total = step[points - 1];
  for (let j = 0; j < points; ++j) step[j] /= total;
  return step;
}

class SpeakerProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.table = stepTable();
    this.gain = 0;
    this.setVolume(100);  // the page sets the loudness after it
    this.rampStep = 1 / Math.max(1, kRampSeconds * sampleRate);
    this.pending = [];  // {divisor, at (sample)} in time order
    this.anchor = null;  // {ms, sample}: where the page's clock meets ours
    this.lastAt = 0;
    this.phase = 0;
    this.increment = 0;
    this.level = 1;
    this.ramp = 0;
    this.on = false;
    this.square = new Float64Array(kRing);
    this.fade = new Float64Array(kRing);
    this.gen = 0;
    this.out = 0;
    this.lastAudible = 0;
    this.quietSince = -1;
    this.toldQuiet = false;
    this.peak = 0;
    this.onset = null;
    this.port.onmessage = (e) => this.message(e.data);
  }

  setVolume(volume) {
    const v = Math.min(100, Math.max(0, volume)) / 100;
    this.gain = 0.5 * v * v;
  }

  message(m) {
    if (m.volume !== undefined) this.setVolume(m.volume);
    if (m.divisor === undefined) return;
    // The output's next sample, where a change may still be placed.
    const soonest = this.out + kLeadSamples;
    let at;
    if (!this.anchor || this.silent()) {
      this.anchor = { ms: m.atMs, sample: soonest };
      at = soonest;
    } else {
      at = this.anchor.sample + (m.atMs - this.anchor.ms) * sampleRate / 1000;
      if (at < this.out) {
        this.anchor = { ms: m.atMs, sample: soonest };
        at = soonest;
      }
    }
    if (at < this.lastAt) at = this.lastAt;
    this.lastAt = at;
    if (this.pending.length >= 1024) this.pending.shift();
    this.pending.push({ divisor: m.divisor, at, atMs: m.atMs });
    this.toldQuiet = false;
  }

  silent() {
    return this.pending.length === 0 && !this.on && this.ramp <= 0 && this.out >= this.lastAudible;
  }

  bandLimitedStep(x) {
    if (x <= -kStepHalfWidth) return 0;
    if (x >= kStepHalfWidth) return 1;
    const f = (x + kStepHalfWidth) * kOversample;
    const j = Math.floor(f);
    const t = this.table;
    if (j >= t.length - 1) return 1;
    return t[j] + (f - j) * (t[j + 1] - t[j]);
  }

  addStep(at, size) {
    const first = Math.ceil(at - kStepHalfWidth);
    const last = Math.floor(at + kStepHalfWidth);
    for (let m = first; m <= last; ++m) {
      const x = m - at;
      this.square[m % kRing] += size * (this.bandLimitedStep(x) - (x >= 0 ? 1 : 0));
    }
  }

  applyChange(divisor) {
    const f = divisor ? kPitClock / divisor : 0;
    if (divisor === 0 || f >= kHighestTone * sampleRate) {
      this.on = false;
      return;
    }
    this.on = true;
    this.increment = f / sampleRate;
  }

  generateOne() {
    const n = this.gen;
    while (this.pending.length > 0 && this.pending[0].at < n + 1) {
      const change = this.pending.shift();
      const wasQuiet = !this.on && this.ramp <= 0;
      this.applyChange(change.divisor);
      // A tone out of silence: when it is heard is told the page.
      if (wasQuiet && this.on) this.onset = { sample: n, askedMs: change.atMs };
    }
    this.ramp = this.on ? Math.min(1, this.ramp + this.rampStep) : Math.max(0, this.ramp - this.rampStep);
    const fade = this.ramp >= 1 ? 1 : (this.ramp <= 0 ? 0 : 0.5 - 0.5 * Math.cos(kPi * this.ramp));
    if (this.increment > 0 && (this.on || this.ramp > 0)) {
      let next = this.phase + this.increment;
      const start = n - 1;
      if (this.phase < 0.5 && next >= 0.5) {
        this.addStep(start + (0.5 - this.phase) / this.increment, -2);
        this.level = -1;
      }
      if (next >= 1) {
        this.addStep(start + (1 - this.phase) / this.increment, 2);
        this.level = 1;
        next -= 1;
      }
      this.phase = next;
    }
    this.square[n % kRing] += this.level;
    this.fade[n % kRing] = fade;
    if (fade > 0) this.lastAudible = n + 1;
    ++this.gen;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    // The changes are placed kLookahead samples behind the square they
    // follow: the output runs that far behind the generator.
    for (let i = 0; i < out.length; ++i) {
      while (this.gen <= this.out + kLookahead) this.generateOne();
      const slot = this.out % kRing;
      out[i] = this.square[slot] * this.fade[slot] * this.gain;
      this.square[slot] = 0;
      this.fade[slot] = 0;
      ++this.out;
    }
    for (let c = 1; c < outputs[0].length; ++c) outputs[0][c].set(out);
    if (this.onset && this.onset.sample < this.out) {
      const first = this.out - out.length;
      this.port.postMessage({ onsetTime: currentTime + (this.onset.sample - first) / sampleRate,
                              askedMs: this.onset.askedMs });
      this.onset = null;
    }
    if (this.silent()) {
      if (this.quietSince < 0) this.quietSince = currentTime;
      if (!this.toldQuiet && currentTime - this.quietSince >= kQuietSeconds) {
        this.toldQuiet = true;
        this.port.postMessage({ quiet: true });
      }
    } else {
      this.quietSince = -1;
      // The loudest sample yet, told the page when it grows (its tests
      // listen for the sound that way).
      let peak = 0;
      for (let i = 0; i < out.length; ++i) peak = Math.max(peak, Math.abs(out[i]));
      if (peak > this.peak * 1.25) {
        this.peak = peak;
        this.port.postMessage({ peak, atTime: currentTime });
      }
    }
    return true;
  }
}

registerProcessor('jex-speaker', SpeakerProcessor);
