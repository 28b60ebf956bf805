'use strict';
// Minimal UCI client for Stockfish: one process, one search at a time.
const { spawn } = require('child_process');

const ENGINE_PATH = process.env.STOCKFISH || '/usr/games/stockfish';

function parseInfo(line) {
  const t = line.split(' ');
  const info = {};
  for (let i = 1; i < t.length; i++) {
    const k = t[i];
    if (k === 'depth') info.depth = +t[++i];
    else if (k === 'seldepth') info.seldepth = +t[++i];
    else if (k === 'multipv') info.multipv = +t[++i];
    else if (k === 'nodes') info.nodes = +t[++i];
    else if (k === 'time') info.time = +t[++i];
    else if (k === 'score') {
      const kind = t[++i];
      const v = +t[++i];
      info.score = kind === 'mate' ? { mate: v } : { cp: v };
      if (t[i + 1] === 'lowerbound' || t[i + 1] === 'upperbound') { info.bound = t[++i]; }
    } else if (k === 'pv') { info.pv = t.slice(i + 1); break; }
  }
  return info;
}

class Engine {
  constructor(opts = {}) {
    this.hash = opts.hash || 64;
    this.proc = spawn(ENGINE_PATH, [], { stdio: ['pipe', 'pipe', 'ignore'] });
    this.buf = '';
    this.waiters = [];
    this.lineHandler = null;
    this.proc.stdout.on('data', (d) => {
      this.buf += d.toString();
      let idx;
      while ((idx = this.buf.indexOf('\n')) >= 0) {
        const line = this.buf.slice(0, idx).trim();
        this.buf = this.buf.slice(idx + 1);
        if (this.lineHandler) this.lineHandler(line);
      }
    });
    this.multipv = 0;
  }
  send(cmd) { this.proc.stdin.write(cmd + '\n'); }
  waitFor(pred) {
    return new Promise((resolve) => {
      const lines = [];
      this.lineHandler = (line) => {
        lines.push(line);
        if (pred(line)) { this.lineHandler = null; resolve(lines); }
      };
    });
  }
  async init() {
    this.send('uci');
    await this.waitFor((l) => l === 'uciok');
    this.send('setoption name Threads value 1');
    this.send(`setoption name Hash value ${this.hash}`);
    this.send('isready');
    await this.waitFor((l) => l === 'readyok');
  }
  async setMultiPV(n) {
    if (this.multipv === n) return;
    this.send(`setoption name MultiPV value ${n}`);
    this.multipv = n;
  }
  async newGame() {
    this.send('ucinewgame');
    this.send('isready');
    await this.waitFor((l) => l === 'readyok');
  }
  // go: {depth, movetime, mate, multipv, searchmoves:[uci]}
  // Result: {depth, time, lines:[{move, score:{cp}|{mate}, pv:[uci], depth}]}
  async go(fen, o) {
    await this.setMultiPV(o.multipv || 1);
    this.send(`position fen ${fen}`);
    let cmd = 'go';
    if (o.depth) cmd += ` depth ${o.depth}`;
    if (o.mate) cmd += ` mate ${o.mate}`;
    if (o.movetime) cmd += ` movetime ${o.movetime}`;
    if (o.nodes) cmd += ` nodes ${o.nodes}`;
    if (o.searchmoves && o.searchmoves.length) cmd += ` searchmoves ${o.searchmoves.join(' ')}`;
    const t0 = Date.now();
    const pending = this.waitFor((l) => l.startsWith('bestmove'));
    this.send(cmd);
    const lines = await pending;
    const elapsed = Date.now() - t0;
    const byPv = new Map();
    let lastDepth = 0;
    for (const l of lines) {
      if (!l.startsWith('info ') || l.indexOf(' pv ') < 0) continue;
      const inf = parseInfo(l);
      if (!inf.score || inf.bound) continue;
      const k = inf.multipv || 1;
      byPv.set(k, inf);
      if (k === 1) lastDepth = inf.depth;
    }
    const res = [];
    for (const k of [...byPv.keys()].sort((a, b) => a - b)) {
      const inf = byPv.get(k);
      res.push({ move: inf.pv[0], score: inf.score, pv: inf.pv.slice(0, 12), depth: inf.depth });
    }
    const best = lines[lines.length - 1].split(' ')[1];
    if (res.length === 0 && best && best !== '(none)') res.push({ move: best, score: null, pv: [best], depth: 0 });
    return { depth: lastDepth, time: elapsed, lines: res };
  }
  quit() { try { this.send('quit'); } catch (e) { /* already gone */ } }
}

module.exports = { Engine };
