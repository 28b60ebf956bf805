'use strict';
// Stage 2a: verify the mate puzzles. Every solver move must be the only move
// that mates as fast (MultiPV 2 at depth 18 or 2 s, confirmed by `go mate N`
// restricted to the solution move and to all other moves; the last mating move
// by enumerating every legal move), every reply the longest resistance.
// Output: candidates/puzzles.jsonl, one record per puzzle (ok or the reason).
const fs = require('fs');
const path = require('path');
const { Chess, loadPgnFile, playGame, forbidden, token, uciOf, fixFen, scoreStr, yearOf } = require('./lib/common');
const { Cache } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { runPool, argValue } = require('./lib/pool');

const ENGINES = +argValue('engines', 2);
const DEEP = { multipv: 2, depth: 18, movetime: 2000 };
const REPLY = { multipv: 1, depth: 18, movetime: 2000 };
const OUT = path.join(__dirname, 'candidates', 'puzzles.jsonl');

const cache = new Cache(argValue('limit') ? 'test' : 'puzzles', 'p' + process.pid);

function figures(a) {
  const b = a.l[0];
  const s = a.l[1];
  return { depth: a.d, ms: a.t, best: b ? `${b.m} ${scoreStr(b.s)}` : '', second: s ? `${s.m} ${scoreStr(s.s)}` : '' };
}

async function verify(engine, job) {
  const { game } = job;
  const rec = { id: job.id, file: job.file, index: job.index, White: game.headers.White, Black: game.headers.Black,
    Date: game.headers.Date, Site: game.headers.Site, year: yearOf(game.headers), fen: fixFen(game.headers.FEN) };
  const played = playGame(game);
  if (played.error) return Object.assign(rec, { ok: false, reason: played.error });
  const moves = played.moves;
  rec.san = moves.map((m) => m.san);
  rec.tokens = moves.map(token);
  rec.side = rec.fen.split(' ')[1];
  const k = (moves.length + 1) / 2;
  rec.mateIn = k;
  if (moves.some(forbidden)) return Object.assign(rec, { ok: false, reason: 'castling/en passant/promotion in line' });
  if (moves.length % 2 === 0) return Object.assign(rec, { ok: false, reason: 'even line' });
  const endPos = new Chess(played.finalFen);
  if (!endPos.isCheckmate()) return Object.assign(rec, { ok: false, reason: 'line does not end in mate' });
  rec.plies = [];
  for (let i = 0; i < moves.length; i++) {
    const fen = played.fens[i];
    const m = moves[i];
    const u = uciOf(m);
    if (i % 2 === 0) {
      const rem = k - i / 2;
      const a = await analyse(engine, cache, fen, DEEP);
      const p = Object.assign({ ply: i + 1, role: 'solver', token: token(m), san: m.san, mate: rem }, figures(a));
      rec.plies.push(p);
      const best = a.l[0];
      const second = a.l[1];
      if (rem === 1) {
        const c = new Chess(fen);
        const mates = c.moves({ verbose: true }).filter((mv) => { c.move(mv); const r = c.isCheckmate(); c.undo(); return r; });
        p.check = `legal moves enumerated: ${mates.length} mate(s) in 1`;
        if (mates.length !== 1 || uciOf(mates[0]) !== u) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: ${mates.length} mating moves` });
        continue;
      }
      if (!best || !best.s || best.s.mate === undefined || best.s.mate <= 0) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: engine finds no mate` });
      if (best.s.mate < rem) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: faster mate ${best.m} #${best.s.mate}` });
      if (second && second.s && second.s.mate !== undefined && second.s.mate > 0 && second.s.mate <= rem) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: second mate ${second.m} #${second.s.mate}` });
      // Confirm the solution move mates in the remaining number of moves ...
      const conf = await analyse(engine, cache, fen, { multipv: 1, mate: rem, movetime: 4000, searchmoves: [u] });
      const cs = conf.l[0] && conf.l[0].s;
      if (!cs || cs.mate === undefined || cs.mate <= 0 || cs.mate > rem) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: go mate ${rem} does not confirm ${u}` });
      // ... and that no other move does.
      const c = new Chess(fen);
      const others = c.moves({ verbose: true }).map(uciOf).filter((x) => x !== u);
      if (others.length) {
        const alt = await analyse(engine, cache, fen, { multipv: 1, mate: rem, movetime: 2000, searchmoves: others });
        const as = alt.l[0] && alt.l[0].s;
        if (as && as.mate !== undefined && as.mate > 0 && as.mate <= rem) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: go mate ${rem} finds ${alt.l[0].m}` });
      }
      if (best.m !== u) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: engine prefers ${best.m}` });
      p.check = `only mate in ${rem} (go mate ${rem} confirms; others none within ${rem})`;
    } else {
      const rem = k - (i + 1) / 2; // moves left for the solver after this reply
      const a = await analyse(engine, cache, fen, REPLY);
      const best = a.l[0];
      const p = Object.assign({ ply: i + 1, role: 'reply', token: token(m), san: m.san }, figures(a));
      rec.plies.push(p);
      if (!best || !best.s || best.s.mate === undefined) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: defender not mated by engine` });
      let rs = best.s;
      if (best.m !== u) {
        const b = await analyse(engine, cache, fen, Object.assign({}, REPLY, { searchmoves: [u] }));
        rs = b.l[0] && b.l[0].s;
        p.reply = scoreStr(rs);
      }
      if (!rs || rs.mate === undefined || -rs.mate < -best.s.mate || -rs.mate !== rem) return Object.assign(rec, { ok: false, reason: `ply ${i + 1}: reply ${u} not the longest resistance (${scoreStr(rs)} vs ${scoreStr(best.s)})` });
      p.check = `longest resistance: mated in ${rem}`;
    }
  }
  rec.ok = true;
  return rec;
}

async function main() {
  const jobs = [];
  for (const f of ['mate_in_2.pgn', 'mate_in_3.pgn', 'mate_in_4.pgn']) {
    const games = loadPgnFile('puzzles/' + f);
    games.forEach((g, i) => jobs.push({ id: `${f.replace('.pgn', '')}#${i + 1}`, file: 'puzzles/' + f, index: i + 1, game: g }));
  }
  if (argValue('limit')) jobs.splice(+argValue('limit'));
  const results = new Map();
  const write = () => {
    const rows = jobs.filter((j) => results.has(j.id)).map((j) => JSON.stringify(results.get(j.id)));
    fs.writeFileSync(OUT + '.tmp', rows.join('\n') + '\n');
    fs.renameSync(OUT + '.tmp', OUT);
  };
  await runPool(jobs, ENGINES, async (e, job) => { results.set(job.id, await verify(e, job)); }, {
    progressEvery: 25,
    onProgress: (n, s) => { write(); const ok = [...results.values()].filter((r) => r.ok).length; console.log(`${new Date().toISOString()} puzzles ${n}/${jobs.length} ok ${ok} ${s.toFixed(0)}s`); },
  });
  write();
  cache.seal();
  const ok = [...results.values()].filter((r) => r.ok).length;
  console.log(`done: ${results.size} puzzles, ${ok} verified`);
}

main().catch((e) => { console.error(e); process.exit(1); });
