'use strict';
// What the two strategy scans share: the deep check of one game move, the
// test of a quiet start and the candidate row of a line of the game.
const { Chess, winChance, token, uciOf, scoreStr } = require('./common');
const { analyse } = require('./analyse');

const DEEP = { multipv: 3, depth: 18, movetime: 1000 };
const SOLVER_CP = 30;
const REPLY_CP = 60;
const MAX_PLIES = 25;

// Centipawn value of a score for comparisons (mates clamp far away).
function cpOf(s) {
  if (!s) return null;
  if (s.mate !== undefined) return s.mate > 0 ? 10000 - s.mate : -10000 - s.mate;
  return s.cp;
}

// Loss of the game move against the best line of an analysis; null if unknown.
function lossFrom(a, u) {
  if (!a.l.length) return null;
  const best = cpOf(a.l[0].s);
  const hit = a.l.find((x) => x.m === u);
  if (hit) return { loss: best - cpOf(hit.s), score: hit.s };
  return null;
}

// Deep check of the game move at ply i; a move outside the three best lines is
// searched on its own.
async function deepAt(engine, cache, played, i) {
  const fen = played.fens[i];
  const u = uciOf(played.moves[i]);
  const a = await analyse(engine, cache, fen, DEEP);
  let lf = lossFrom(a, u);
  if (!lf && a.l.length) {
    const b = await analyse(engine, cache, fen, { multipv: 1, depth: 18, movetime: 1000, searchmoves: [u] });
    if (b.l[0] && b.l[0].s) lf = { loss: cpOf(a.l[0].s) - cpOf(b.l[0].s), score: b.l[0].s };
  }
  return { a, loss: lf ? Math.max(0, lf.loss) : 99999, gameScore: lf ? lf.score : null };
}

// A quiet start: not in check, no move with a win-chance margin over 0.5,
// evaluation within 200 cp.
function startOk(c, a) {
  if (c.inCheck()) return false;
  const b = a.l[0];
  if (!b || !b.s || b.s.mate !== undefined || Math.abs(b.s.cp) > 200) return false;
  const s = a.l[1];
  if (s && s.s && winChance(b.s) - winChance(s.s) > 0.5) return false;
  return true;
}

// The candidate row of the game's line of L plies from ply p; deep maps a ply
// to its deep check. extra fields follow the id.
function lineRow(job, src, played, p, L, deep, extra = {}) {
  const moves = played.moves.slice(p, p + L);
  const a0 = deep.get(p).a;
  return Object.assign({ id: `${job.id}@${p + 1}` }, extra, {
    src, ply: p + 1, fen: played.fens[p], side: played.fens[p].split(' ')[1],
    eval: scoreStr(a0.l[0].s), tokens: moves.map(token), san: moves.map((m) => m.san), length: L,
    plies: moves.map((m, k) => {
      const d = deep.get(p + k);
      const l = d.a.l;
      return { ply: k + 1, role: k % 2 === 0 ? 'solver' : 'reply', token: token(m), san: m.san, depth: d.a.d, ms: d.a.t,
        best: l[0] ? `${l[0].m} ${scoreStr(l[0].s)}` : '', second: l[1] ? `${l[1].m} ${scoreStr(l[1].s)}` : '', third: l[2] ? `${l[2].m} ${scoreStr(l[2].s)}` : '',
        game: scoreStr(d.gameScore), loss: d.loss, limit: k % 2 === 0 ? SOLVER_CP : REPLY_CP };
    }),
  });
}

module.exports = { DEEP, SOLVER_CP, REPLY_CP, MAX_PLIES, cpOf, lossFrom, deepAt, startOk, lineRow, Chess };
