'use strict';
// A small UCI client: one engine process, one search at a time.
const { spawn } = require('child_process');

const ENGINE_PATH = process.env.STOCKFISH || '/usr/games/stockfish';

class Engine {
  constructor() {
    this.proc = spawn(ENGINE_PATH, [], { stdio: ['pipe', 'pipe', 'ignore'] });
    this.buf = '';
    this.onLine = null;
    this.proc.stdout.on('data', (d) => {
      this.buf += d.toString();
      let i;
      while ((i = this.buf.indexOf('\n')) >= 0) {
        const line = this.buf.slice(0, i).trim();
        this.buf = this.buf.slice(i + 1);
        if (this.onLine) this.onLine(line);
      }
    });
  }
  send(cmd) { this.proc.stdin.write(cmd + '\n'); }
  until(pred) {
    return new Promise((resolve) => {
      const lines = [];
      this.onLine = (l) => { lines.push(l); if (pred(l)) { this.onLine = null; resolve(lines); } };
    });
  }
  async init(hashMb) {
    this.send('uci');
    await this.until((l) => l === 'uciok');
    this.send('setoption name Threads value 1');
    this.send(`setoption name Hash value ${hashMb || 32}`);
    this.send('isready');
    await this.until((l) => l === 'readyok');
  }
  // Score for the side to move ({cp} or {mate}) and the principal variation in UCI.
  async analyse(fen, depth, movetime) {
    this.send(`position fen ${fen}`);
    const done = this.until((l) => l.startsWith('bestmove'));
    this.send(`go depth ${depth} movetime ${movetime}`);
    const lines = await done;
    let best = null;
    for (const l of lines) {
      if (!l.startsWith('info ') || l.indexOf(' pv ') < 0 || / (lower|upper)bound/.test(l)) continue;
      const t = l.split(' ');
      const r = {};
      for (let i = 1; i < t.length; i++) {
        if (t[i] === 'depth') r.d = +t[++i];
        else if (t[i] === 'score') { const kind = t[++i]; const v = +t[++i]; if (kind === 'mate') r.mate = v; else r.cp = v; }
        else if (t[i] === 'pv') { r.pv = t.slice(i + 1, i + 11); break; }
      }
      if (r.pv && (r.cp !== undefined || r.mate !== undefined)) best = r;
    }
    if (!best) {
      const bm = lines[lines.length - 1].split(' ')[1];
      best = { d: 0, cp: 0, pv: bm && bm !== '(none)' ? [bm] : [] };
    }
    return best;
  }
  quit() { try { this.send('quit'); } catch (e) { /* gone already */ } }
}

module.exports = { Engine };
