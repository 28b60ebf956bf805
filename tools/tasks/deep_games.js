'use strict';
// Stage 2c: deep verification of the scan's candidates. From the candidate
// position the line is built from the engine: a solver move is taken while it
// is the only good move (MultiPV 2 at depth 18 or 1.5 s: the only move that
// mates as fast, confirmed by `go mate N`, or a win-chance margin over the
// second-best move above 0.7), a reply is the engine's best defence. The line
// stops at mate, stalemate, a repeated position (perpetual check), a move the
// trainer cannot make (castling, en passant, promotion), a solver move that is
// not unique, or seven solver moves.
// Output: candidates/games_verified.jsonl.
const fs = require('fs');
const path = require('path');
const { Chess, winChance, forbidden, token, uciOf, playUci, scoreStr } = require('./lib/common');
const { Cache } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { runPool, argValue } = require('./lib/pool');
const { readJsonl } = require('./lib/cache');

const ENGINES = +argValue('engines', 1);
const DEEP = { multipv: 2, depth: 18, movetime: 1500 };
const REPLY = { multipv: 1, depth: 18, movetime: 1500 };
const MAX_SOLVER = 7;
const PER_GAME = +argValue('per-game', 3);
const SCAN = path.join(__dirname, 'candidates', 'scan.jsonl');
const SCAN_STUDIES = path.join(__dirname, 'candidates', 'scan_studies.jsonl');
const SCAN_MORE = path.join(__dirname, 'candidates', 'scan_30_60.jsonl');
const MORE = !!argValue('more', false);
const SCAN_DONE = path.join(__dirname, 'candidates', MORE ? 'scan_30_60.done' : 'scan.done');
const OUT = path.join(__dirname, 'candidates', MORE ? 'games_verified_30_60.jsonl' : 'games_verified.jsonl');
const cache = new Cache('deep', 'd' + process.pid);

const MARGIN = 0.7;

function fig(a) {
  const b = a.l[0];
  const s = a.l[1];
  return { depth: a.d, ms: a.t, best: b ? `${b.m} ${scoreStr(b.s)}` : '', second: s ? `${s.m} ${scoreStr(s.s)}` : '' };
}
const placeKey = (fen) => fen.split(' ').slice(0, 2).join(' ');

async function mateConfirm(engine, fen, u, rem) {
  const c = new Chess(fen);
  if (rem === 1) {
    const mates = c.moves({ verbose: true }).filter((mv) => { c.move(mv); const r = c.isCheckmate(); c.undo(); return r; });
    return { ok: mates.length === 1 && uciOf(mates[0]) === u, check: `legal moves enumerated: ${mates.length} mate(s) in 1` };
  }
  const conf = await analyse(engine, cache, fen, { multipv: 1, mate: rem, movetime: 3000, searchmoves: [u] });
  const cs = conf.l[0] && conf.l[0].s;
  if (!cs || cs.mate === undefined || cs.mate <= 0 || cs.mate > rem) return { ok: false, check: `go mate ${rem} does not confirm` };
  const others = c.moves({ verbose: true }).map(uciOf).filter((x) => x !== u);
  if (others.length) {
    const alt = await analyse(engine, cache, fen, { multipv: 1, mate: rem, movetime: 1500, searchmoves: others });
    const as = alt.l[0] && alt.l[0].s;
    if (as && as.mate !== undefined && as.mate > 0 && as.mate <= rem) return { ok: false, check: `go mate ${rem} finds ${alt.l[0].m}` };
  }
  return { ok: true, check: `only mate in ${rem} (go mate ${rem} confirms; others none within ${rem})` };
}

async function verify(engine, cand) {
  const rec = { id: cand.id, src: cand.src, ply: cand.ply, fen: cand.fen, side: cand.side, scanKind: cand.kind, gameMove: cand.gameMove };
  const c = new Chess(cand.fen);
  const seen = new Map([[placeKey(cand.fen), 0]]);
  const steps = []; // {move, role, fig, unique, mateUnique, margin, check}
  let end = 'limit';
  for (let s = 0; s < MAX_SOLVER; s++) {
    const fen = c.fen();
    const a = await analyse(engine, cache, fen, DEEP);
    const best = a.l[0];
    const second = a.l[1];
    if (!best || !best.s) { end = 'no engine line'; break; }
    const margin = second && second.s ? winChance(best.s) - winChance(second.s) : 2;
    const isMate = best.s.mate !== undefined && best.s.mate > 0;
    let mateOk = false;
    let check = '';
    if (isMate && !(second && second.s && second.s.mate !== undefined && second.s.mate > 0 && second.s.mate <= best.s.mate)) {
      const mc = await mateConfirm(engine, fen, best.m, best.s.mate);
      mateOk = mc.ok; check = mc.check;
    }
    const marginOk = margin > MARGIN;
    if (!mateOk && !marginOk) { end = s === 0 ? 'first move not unique' : 'solver move not unique'; break; }
    const m = playUci(c, best.m);
    if (!m) { end = 'illegal engine move'; break; }
    if (forbidden(m)) { c.undo(); end = 'castling/en passant/promotion'; break; }
    if (!check) check = `win-chance margin ${margin.toFixed(3)} > ${MARGIN}`;
    steps.push({ role: 'solver', m, fig: fig(a), mate: isMate ? best.s.mate : null, mateOk, marginOk, margin: +margin.toFixed(3), check, score: best.s });
    if (c.isCheckmate()) { end = 'mate'; break; }
    if (c.isStalemate()) { end = 'stalemate'; break; }
    const pk = placeKey(c.fen());
    if (seen.has(pk)) { end = 'repetition'; break; }
    seen.set(pk, steps.length);
    if (c.isDraw()) { end = 'drawn position'; break; }
    if (s === MAX_SOLVER - 1) { end = 'limit'; break; }
    const rfen = c.fen();
    const r = await analyse(engine, cache, rfen, REPLY);
    const rb = r.l[0];
    if (!rb) { end = 'no reply'; break; }
    const rm = playUci(c, rb.m);
    if (!rm) { end = 'illegal engine reply'; break; }
    if (forbidden(rm)) { c.undo(); end = 'reply castles/en passant/promotes'; break; }
    if (c.isStalemate()) { c.undo(); end = 'stalemate after forced reply'; break; }
    // A reply that repeats a position does not end the line: the solver's next
    // check then shows the repetition inside the line.
    const rk = placeKey(c.fen());
    if (!seen.has(rk)) seen.set(rk, steps.length);
    steps.push({ role: 'reply', m: rm, fig: fig(r), score: rb.s, check: 'engine best defence' });
  }
  // The line ends with a solver move.
  while (steps.length && steps[steps.length - 1].role !== 'solver') steps.pop();
  // A mate line counts as a mate only when it reaches mate with every solver
  // move the unique fastest mate; otherwise every solver move needs the margin.
  const solver = steps.filter((x) => x.role === 'solver');
  let valid = false;
  let kind;
  if (end === 'mate' && solver.every((x) => x.mateOk)) { valid = true; kind = 'mate'; }
  else {
    let cut = steps.length;
    for (let i = 0; i < steps.length; i++) if (steps[i].role === 'solver' && !steps[i].marginOk) { cut = i; break; }
    if (cut < steps.length) { steps.splice(cut); while (steps.length && steps[steps.length - 1].role !== 'solver') steps.pop(); if (end === 'mate') end = 'mate not unique: cut'; }
    valid = steps.length > 0;
    const s0 = solver[0] && solver[0].score;
    const v0 = s0 ? (s0.mate !== undefined ? (s0.mate > 0 ? 10000 : -10000) : s0.cp) : 0;
    if (end === 'stalemate' || end === 'stalemate after forced reply' || end === 'repetition' || end === 'repetition after reply' || end === 'drawn position') kind = Math.abs(v0) <= 60 ? 'draw' : 'draw?';
    else if (v0 >= 150) kind = 'win';
    else if (Math.abs(v0) <= 60) kind = 'hold';
    else kind = 'other';
  }
  rec.ok = valid;
  rec.kind = kind;
  rec.end = end;
  rec.tokens = steps.map((x) => token(x.m));
  rec.san = steps.map((x) => x.m.san);
  rec.uci = steps.map((x) => uciOf(x.m));
  rec.plies = steps.map((x, i) => Object.assign({ ply: i + 1, role: x.role, token: token(x.m), san: x.m.san, check: x.check }, x.fig, x.margin !== undefined ? { margin: x.margin } : {}));
  const fin = new Chess(cand.fen);
  for (const u of rec.uci) playUci(fin, u);
  rec.finalFen = fin.fen();
  rec.finalMate = fin.isCheckmate();
  rec.finalStalemate = fin.isStalemate();
  return rec;
}

function priority(c) {
  // Scarce kinds first: draws, black to move, mates, then the rest.
  let p = 0;
  if (c.kind === 'draw') p -= 100;
  if (c.side === 'b') p -= 10;
  if (c.kind === 'mate') p -= 5;
  if (c.kind === 'win') p -= 3;
  if (c.kind === 'hold') p += 20;
  return p;
}

async function main() {
  const results = new Map();
  const queued = new Set();
  const perGame = new Map();
  let queue = [];
  const refill = () => {
    const rows = [];
    // `--more` checks the earlier plies' candidates on their own, into a file of
    // their own, so that the first run's output stays as it was.
    for (const f of MORE ? [SCAN_MORE] : [SCAN_STUDIES, SCAN]) if (fs.existsSync(f)) rows.push(...readJsonl(f));
    const fresh = rows.filter((c) => !queued.has(c.id));
    for (const c of fresh) queued.add(c.id);
    queue = queue.concat(fresh);
    queue.sort((a, b) => priority(a) - priority(b));
  };
  const write = () => {
    const rows = [...results.values()].sort((a, b) => (a.id < b.id ? -1 : 1)).map((r) => JSON.stringify(r));
    fs.writeFileSync(OUT + '.tmp', rows.join('\n') + '\n');
    fs.renameSync(OUT + '.tmp', OUT);
  };
  let lastRefill = 0;
  const nextJob = async () => {
    for (;;) {
      if (Date.now() - lastRefill > 120000 || queue.length === 0) { refill(); lastRefill = Date.now(); }
      while (queue.length) {
        const c = queue.shift();
        const g = `${c.src.file}#${c.src.game}`;
        const n = perGame.get(g) || 0;
        if (n >= PER_GAME && c.kind !== 'draw') continue;
        perGame.set(g, n + 1);
        return c;
      }
      if (fs.existsSync(SCAN_DONE)) { refill(); if (queue.length === 0) return null; continue; }
      await new Promise((r) => setTimeout(r, 30000));
    }
  };
  await runPool(null, ENGINES, async (e, cand) => { results.set(cand.id, await verify(e, cand)); }, {
    nextJob, progressEvery: 20,
    onProgress: (n, s) => { write(); const ok = [...results.values()].filter((r) => r.ok).length; console.log(`${new Date().toISOString()} deep ${n} done, ${ok} ok, queue ${queue.length}, ${s.toFixed(0)}s`); },
  });
  write();
  cache.seal();
  console.log('deep done');
}
main().catch((e) => { console.error(e); process.exit(1); });
