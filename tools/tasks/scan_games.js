'use strict';
// Stage 2b: fast pass over the last 30 plies of every game (MultiPV 2, depth 10)
// to find positions where one move is much better than all others.
// Output: candidates/scan.jsonl (one row per candidate position).
const fs = require('fs');
const path = require('path');
const { Chess, winChance, forbidden, uciOf, playUci, scoreStr } = require('./lib/common');
const { Cache } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { runPool, argValue } = require('./lib/pool');
const { loadGames, playGame, sourceOf } = require('./lib/games');

const ENGINES = +argValue('engines', 2);
const FAST = { multipv: 2, depth: 10 };
// Plies counted back from the end of the game: the last 30 by default;
// `--from 30 --to 60` scans the 30 before those (written to scan_30_60.jsonl).
const FROM = +argValue('from', 0);
const PLIES = +argValue('to', 30);
const SUFFIX = FROM ? `_${FROM}_${PLIES}` : '';
const OUT = path.join(__dirname, 'candidates', `scan${SUFFIX}.jsonl`);
const DONE = path.join(__dirname, 'candidates', `scan${SUFFIX}.done`);
const cache = new Cache('scan', 's' + process.pid);

async function scanGame(engine, job) {
  const played = playGame(job.game);
  const n = played.moves.length;
  const found = [];
  for (let i = Math.max(0, n - PLIES); i < n - FROM; i++) {
    const fen = played.fens[i];
    const c = new Chess(fen);
    const legal = c.moves({ verbose: true });
    if (legal.length < 2) continue;
    const a = await analyse(engine, cache, fen, FAST);
    const best = a.l[0];
    const second = a.l[1];
    if (!best || !second || !best.s || !second.s) continue;
    const bm = playUci(new Chess(fen), best.m);
    if (!bm || forbidden(bm)) continue;
    const isMate = best.s.mate !== undefined && best.s.mate > 0;
    const prev = i > 0 ? played.moves[i - 1] : null;
    if (c.inCheck() && !isMate) continue;
    if (prev && prev.captured && bm.to === prev.to && !isMate) continue; // plain recapture
    const margin = winChance(best.s) - winChance(second.s);
    const mateUnique = isMate && best.s.mate <= 8 && !(second.s.mate !== undefined && second.s.mate > 0 && second.s.mate <= best.s.mate);
    if (!(mateUnique || margin > 0.6)) continue;
    let kind = 'hold';
    if (isMate) kind = 'mate';
    else if (Math.abs(best.s.cp) <= 60 && second.s.cp !== undefined && second.s.cp <= -300 || (second.s.mate !== undefined && second.s.mate < 0 && Math.abs(best.s.cp || 0) <= 60)) kind = 'draw';
    else if ((best.s.cp || 0) >= 150) kind = 'win';
    found.push({ id: `${job.id}@${i + 1}`, src: sourceOf(job), ply: i + 1, plies: n, fen, side: fen.split(' ')[1], kind,
      best: `${best.m} ${scoreStr(best.s)}`, second: `${second.m} ${scoreStr(second.s)}`, margin: +margin.toFixed(3),
      gameMove: uciOf(played.moves[i]) });
  }
  return found;
}

async function main() {
  const jobs = loadGames();
  if (argValue('limit')) jobs.splice(+argValue('limit'));
  if (fs.existsSync(DONE)) fs.unlinkSync(DONE);
  const results = new Map();
  const write = () => {
    const rows = [];
    for (const j of jobs) if (results.has(j.id)) for (const r of results.get(j.id)) rows.push(JSON.stringify(r));
    fs.writeFileSync(OUT + '.tmp', rows.join('\n') + '\n');
    fs.renameSync(OUT + '.tmp', OUT);
  };
  await runPool(jobs, ENGINES, async (e, job) => { results.set(job.id, await scanGame(e, job)); }, {
    progressEvery: 50,
    onProgress: (n, s) => { write(); let c = 0; for (const v of results.values()) c += v.length; console.log(`${new Date().toISOString()} scan ${n}/${jobs.length} games, ${c} candidates, ${s.toFixed(0)}s`); },
  });
  write();
  cache.seal();
  fs.writeFileSync(DONE, new Date().toISOString() + '\n');
  console.log('scan done');
}
main().catch((e) => { console.error(e); process.exit(1); });
