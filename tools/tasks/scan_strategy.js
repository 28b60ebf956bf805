'use strict';
// Stage 3: strategy candidates from master games (world-championship matches,
// Capablanca, Tal; not London 1851). Per game: a fast pass (MultiPV 3, depth 9)
// over plies 16-110 measures how far each game move is from the engine's best;
// windows where the game stays close to the engine are then checked deeply
// (MultiPV 3, depth 18 or 1 s per position; a game move outside the three best
// lines is searched on its own). A start position qualifies when it is quiet
// (not in check, no move with a win-chance margin over 0.5, evaluation within
// 200 cp); its line is the game's continuation while each solver move is within
// 30 cp of the best and each reply within 60 cp, cut to an odd number of plies
// (at most 25), without castling, en passant or promotion.
// Output: candidates/strategy.jsonl, one row per qualifying start position.
const fs = require('fs');
const path = require('path');
const { Chess, forbidden, uciOf } = require('./lib/common');
const { SOLVER_CP, REPLY_CP, MAX_PLIES, lossFrom, deepAt, startOk, lineRow } = require('./lib/gamelines');
const { Cache } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { runPool, argValue } = require('./lib/pool');
const { loadGames, playGame, sourceOf } = require('./lib/games');
const { isolatedD, hangingCD } = require('./lib/themes');

const ENGINES = +argValue('engines', 2);
const FAST = { multipv: 3, depth: 9 };
const FIRST = 16;
const LAST = 110;
const STARTS_PER_GAME = +argValue('starts', 3);
const TARGETED = !!argValue('targeted', false);
const OUT = path.join(__dirname, 'candidates', argValue('targeted', false) ? 'strategy_targeted.jsonl' : 'strategy.jsonl');
const cache = new Cache(argValue('limit') ? 'test' : 'strategy', 'g' + process.pid);

async function scanGame(engine, job) {
  const played = playGame(job.game);
  const n = played.moves.length;
  const hi = Math.min(n - 1, LAST);
  if (hi < FIRST) return [];
  // With --targeted only the positions that the rarest series need are looked
  // at (hanging c/d pawns, an isolated d5 pawn, a knight on b6/b3 beside its
  // queen), with the plies that a line from them can reach.
  let want = null;
  if (TARGETED) {
    const starts = [];
    for (let i = FIRST; i <= hi; i++) {
      const c = new Chess(played.fens[i]);
      const q = c.turn();
      const kb = q === 'b' ? c.get('b6') : c.get('b3');
      const knightB = kb && kb.type === 'n' && kb.color === q && c.findPiece({ type: 'q', color: q }).length > 0;
      if (hangingCD(c, q) || isolatedD(c, 'b') || knightB) starts.push(i);
    }
    if (!starts.length) return [];
    want = new Set();
    for (const i of starts) for (let j = i; j <= Math.min(hi, i + MAX_PLIES); j++) want.add(j);
    want.starts = new Set(starts);
  }
  // Fast pass.
  const fast = [];
  for (let i = FIRST; i <= hi; i++) {
    if (want && !want.has(i)) { fast[i] = { ok: false }; continue; }
    const m = played.moves[i];
    if (forbidden(m)) { fast[i] = { ok: false }; continue; }
    const c = new Chess(played.fens[i]);
    const legal = c.moves().length;
    if (legal < 2) { fast[i] = { ok: true, forced: true, loss: 0, start: false }; continue; }
    const a = await analyse(engine, cache, played.fens[i], FAST);
    const lf = lossFrom(a, uciOf(m));
    fast[i] = { ok: true, loss: lf ? Math.max(0, lf.loss) : 99999, start: startOk(c, a) && (!want || want.starts.has(i)) };
  }
  const prevRecapture = (i) => i > 0 && played.moves[i - 1].captured && played.moves[i].to === played.moves[i - 1].to;
  const lineLen = (lossAt, p) => {
    let L = 0;
    for (let j = p; j <= hi && L < MAX_PLIES; j++) {
      const f = lossAt(j);
      if (!f || !f.ok) break;
      if (f.loss > (L % 2 === 0 ? SOLVER_CP : REPLY_CP)) break;
      L++;
    }
    return L % 2 === 0 ? L - 1 : L;
  };
  // Fast thresholds are a little wider than the deep ones.
  const fastLen = (p) => lineLen((j) => (fast[j] ? { ok: fast[j].ok, loss: Math.max(0, fast[j].loss - 10) } : null), p);
  const starts = [];
  for (let p = FIRST; p <= hi; p++) {
    if (!fast[p] || !fast[p].start || prevRecapture(p)) continue;
    const L = fastLen(p);
    if (L >= 1) starts.push({ p, L });
  }
  // Structures that the themed series need come first (isolated d-pawn,
  // hanging c/d pawns, a knight on g6/g3), then the longest windows; the
  // others must not overlap the ones chosen.
  const themed = (p) => {
    const c = new Chess(played.fens[p]);
    const k = ['g6', 'g3'].some((q) => { const x = c.get(q); return x && x.type === 'n'; });
    return isolatedD(c, 'w') || isolatedD(c, 'b') || hangingCD(c, 'w') || hangingCD(c, 'b') || k ? 1 : 0;
  };
  for (const s of starts) s.t = themed(s.p);
  starts.sort((x, y) => y.t - x.t || y.L - x.L || x.p - y.p);
  const chosen = [];
  for (const s of starts) {
    if (chosen.length >= STARTS_PER_GAME) break;
    if (chosen.some((c) => s.p < c.p + c.L + 1 && c.p < s.p + s.L + 1)) continue;
    chosen.push(s);
  }
  // Deep pass over the chosen windows.
  const deep = new Map();
  const rows = [];
  for (const s of chosen) {
    const lossAt = (j) => deep.get(j);
    for (let j = s.p; j <= Math.min(hi, s.p + MAX_PLIES - 1); j++) {
      if (!deep.has(j)) {
        const m = played.moves[j];
        if (forbidden(m)) { deep.set(j, { ok: false }); break; }
        const d = await deepAt(engine, cache, played, j);
        deep.set(j, { ok: true, loss: d.loss, a: d.a, gameScore: d.gameScore });
      }
      const k = j - s.p;
      const f = deep.get(j);
      if (!f.ok || f.loss > (k % 2 === 0 ? SOLVER_CP : REPLY_CP)) break;
    }
    // Every analysed start inside the window that qualifies gives a row.
    for (let p = s.p; p < s.p + s.L + 2 && deep.has(p); p++) {
      if (prevRecapture(p)) continue;
      const f = deep.get(p);
      if (!f.ok) continue;
      const c = new Chess(played.fens[p]);
      if (!startOk(c, f.a)) continue;
      const L = lineLen(lossAt, p);
      if (L < 1) continue;
      rows.push(lineRow(job, sourceOf(job), played, p, L, deep));
    }
  }
  return rows;
}

async function main() {
  let jobs = loadGames(['games/chess_masters_WCC.pgn', 'games/Capablanca.pgn', 'games/Tal.pgn']);
  jobs = jobs.filter((j) => j.year === null || j.year >= 1857);
  // Interleave the three sources so that a partial run covers all of them.
  const bySrc = new Map();
  for (const j of jobs) { if (!bySrc.has(j.file)) bySrc.set(j.file, []); bySrc.get(j.file).push(j); }
  const lists = [...bySrc.values()];
  jobs = [];
  for (let i = 0; lists.some((l) => i < l.length); i++) for (const l of lists) if (i < l.length) jobs.push(l[i]);
  if (argValue('limit')) jobs.splice(+argValue('limit'));
  const results = new Map();
  const write = () => {
    const rows = [];
    for (const j of jobs) if (results.has(j.id)) for (const r of results.get(j.id)) rows.push(JSON.stringify(r));
    fs.writeFileSync(OUT + '.tmp', rows.join('\n') + '\n');
    fs.renameSync(OUT + '.tmp', OUT);
  };
  await runPool(jobs, ENGINES, async (e, job) => {
    const played = playGame(job.game);
    if (played.error) { results.set(job.id, []); return; }
    results.set(job.id, await scanGame(e, job));
  }, {
    progressEvery: 10,
    onProgress: (n, s) => { write(); let c = 0; for (const v of results.values()) c += v.length; console.log(`${new Date().toISOString()} strategy ${n}/${jobs.length} games, ${c} rows, ${s.toFixed(0)}s`); },
  });
  write();
  cache.seal();
  console.log('strategy done');
}
main().catch((e) => { console.error(e); process.exit(1); });
