'use strict';
// Stage 3b (strategy): lines for the rarest series, found from the theme
// outwards instead of from the engine's windows. A game move is thematic when
//   hang  the side to move has hanging c/d pawns and advances one of them
//         (c5-c4, d5-d4, d4-d5, c4-c5);
//   qa5   the queen and a knight of one side come to stand on a5 and b6
//         (Black) or a4 and b3 (White), the move bringing the second of them;
//   iqp   the side with an isolated d-pawn advances it;
//   hxg6  a piece taken on g6 (g3) is taken back with the h-pawn.
// Each thematic ply t is tried as the start of a line and from up to three
// moves earlier (t-2, t-4, t-6); the line runs on past t while each solver
// move stays within 30 cp and each reply within 60 cp of the engine's best
// (MultiPV 3, depth 18 or 1 s), as in scan_strategy.js, and must reach t.
// Output: candidates/strategy_themes_<themes>.jsonl in the candidates' row format.
const fs = require('fs');
const path = require('path');
const { Chess, forbidden } = require('./lib/common');
const { SOLVER_CP, REPLY_CP, MAX_PLIES, deepAt, startOk, lineRow } = require('./lib/gamelines');
const { Cache } = require('./lib/cache');
const { runPool, argValue } = require('./lib/pool');
const { loadGames, playGame, sourceOf } = require('./lib/games');
const { isolatedD, hangingCD } = require('./lib/themes');

const ENGINES = +argValue('engines', 4);
const AFTER = 10; // plies looked at past the thematic move
const THEMES = argValue('themes', 'hang,qa5,iqp,hxg6');
// One output file per theme set, so that runs for different themes can go side by side.
const OUT = path.join(__dirname, 'candidates', `strategy_themes_${THEMES.replace(/,/g, '_')}.jsonl`);
const cache = new Cache('strategy', 't' + process.pid);

function themeOf(played, i) {
  const m = played.moves[i];
  const c = new Chess(played.fens[i]);
  const me = c.turn();
  if (m.piece === 'p' && ['c5c4', 'd5d4', 'd4d5', 'c4c5'].includes(m.from + m.to) && hangingCD(c, me)) return 'hang';
  if (m.piece === 'p' && m.from[0] === 'd' && m.to[0] === 'd' && isolatedD(c, me)) return 'iqp';
  // Taking back on g6 (g3) with the h-pawn, which keeps the pawns together.
  if (m.piece === 'p' && m.captured && m.from === (me === 'b' ? 'h7' : 'h2') && m.to === (me === 'b' ? 'g6' : 'g3')
    && i > 0 && played.moves[i - 1].captured && played.moves[i - 1].to === m.to) return 'hxg6';
  // The queen on a5 (a4) beside its knight on b6 (b3): either piece arriving.
  if (m.piece === 'q' || m.piece === 'n') {
    const [qs, ns] = me === 'b' ? ['a5', 'b6'] : ['a4', 'b3'];
    if (m.to === qs || m.to === ns) {
      const after = new Chess(played.fens[i + 1]);
      const q = after.get(qs); const k = after.get(ns);
      if (q && q.type === 'q' && q.color === me && k && k.type === 'n' && k.color === me) return 'qa5';
    }
  }
  return null;
}

async function scanGame(engine, job) {
  const played = playGame(job.game);
  if (played.error) return [];
  const n = played.moves.length;
  const events = [];
  for (let i = 12; i < n; i++) { const th = themeOf(played, i); if (th) events.push({ t: i, th }); }
  const deep = new Map();
  const at = async (j) => {
    if (!deep.has(j)) {
      if (j >= n || forbidden(played.moves[j])) deep.set(j, { ok: false });
      else deep.set(j, Object.assign({ ok: true }, await deepAt(engine, cache, played, j)));
    }
    return deep.get(j);
  };
  const rows = [];
  const seen = new Set();
  for (const { t, th } of events) {
    // The thematic move itself must be good enough for a solver move.
    const ft = await at(t);
    if (!ft.ok || ft.loss > SOLVER_CP) continue;
    for (const p of [t, t - 2, t - 4, t - 6]) {
      if (p < 10 || seen.has(p)) continue;
      let okBefore = true;
      for (let j = p; j < t; j++) {
        const f = await at(j);
        if (!f.ok || f.loss > ((j - p) % 2 === 0 ? SOLVER_CP : REPLY_CP)) { okBefore = false; break; }
      }
      if (!okBefore) break; // an earlier start cannot pass this ply either
      const f0 = await at(p);
      if (!startOk(new Chess(played.fens[p]), f0.a)) continue;
      let L = t - p + 1;
      for (let j = t + 1; j < Math.min(n, t + 1 + AFTER) && L < MAX_PLIES; j++) {
        const f = await at(j);
        if (!f.ok || f.loss > ((j - p) % 2 === 0 ? SOLVER_CP : REPLY_CP)) break;
        L++;
      }
      if (L % 2 === 0) L--;
      seen.add(p);
      rows.push(lineRow(job, sourceOf(job), played, p, L, deep, { theme: th, themePly: t - p + 1 }));
    }
  }
  return rows;
}

async function main() {
  let jobs = loadGames(['games/chess_masters_WCC.pgn', 'games/Capablanca.pgn', 'games/Tal.pgn']);
  jobs = jobs.filter((j) => j.year !== null && j.year >= 1857 && j.year <= 2009);
  const only = THEMES.split(',');
  // Games without a thematic move need no engine at all.
  jobs = jobs.filter((j) => {
    const played = playGame(j.game);
    if (played.error) return false;
    for (let i = 12; i < played.moves.length; i++) if (only.includes(themeOf(played, i))) return true;
    return false;
  });
  console.log(`${jobs.length} games with a thematic move`);
  if (argValue('count')) return;
  const results = new Map();
  const write = () => {
    const rows = [];
    for (const j of jobs) if (results.has(j.id)) for (const r of results.get(j.id)) if (only.includes(r.theme)) rows.push(JSON.stringify(r));
    fs.writeFileSync(OUT + '.tmp', rows.join('\n') + '\n');
    fs.renameSync(OUT + '.tmp', OUT);
  };
  await runPool(jobs, ENGINES, async (e, job) => { results.set(job.id, await scanGame(e, job)); }, {
    progressEvery: 10,
    onProgress: (k, s) => { write(); let c = 0; for (const v of results.values()) c += v.length; console.log(`${new Date().toISOString()} themes ${k}/${jobs.length} games, ${c} rows, ${s.toFixed(0)}s`); },
  });
  write();
  cache.seal();
  console.log('themes done');
}
main().catch((e) => { console.error(e); process.exit(1); });
