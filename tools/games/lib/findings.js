'use strict';
// Turns the cached engine results of a game into evaluations and turning points.
const { Chess } = require('chess.js');
const { selectedGame } = require('./games');
const { keyOf } = require('./cache');
const { SETTING } = require('./setting');

const PIECE_RU = { K: 'Кр', Q: 'Ф', R: 'Л', B: 'С', N: 'К' };
// A turning point is a move that costs its side at least this much (centipawns) ...
const SWING = 100;
// ... with both evaluations clipped here, since beyond it the game is decided anyway.
const CLIP = 400;
const LINE_PLIES = 6;

function ruSan(san) {
  if (san.startsWith('O-O')) return san.replace(/O/g, '0');
  let s = PIECE_RU[san[0]] ? PIECE_RU[san[0]] + san.slice(1) : san;
  return s.replace(/=([QRBN])/, (m, p) => '=' + PIECE_RU[p]);
}

// Move label as printed: "12." for White's 12th move, "12..." for Black's.
function label(ply) {
  const num = Math.floor(ply / 2) + 1;
  return ply % 2 === 0 ? `${num}.` : `${num}...`;
}

// Evaluation from White's side in centipawns; a mate counts as 10000 minus its length.
function whiteEval(rec, fen) {
  const c = new Chess(fen);
  if (c.isCheckmate()) return { v: c.turn() === 'w' ? -10000 : 10000, mate: 0 };
  if (c.isStalemate() || c.isInsufficientMaterial()) return { v: 0 };
  if (!rec) return null;
  const sign = fen.split(' ')[1] === 'w' ? 1 : -1;
  if (rec.mate !== undefined) {
    const v = rec.mate > 0 ? 10000 - rec.mate : -10000 - rec.mate;
    return { v: sign * v, mate: sign * rec.mate };
  }
  return { v: sign * rec.cp };
}

function evalText(e) {
  if (!e) return '?';
  if (e.mate !== undefined) {
    if (e.mate === 0) return 'мат';
    return e.mate > 0 ? `+M${e.mate}` : `−M${-e.mate}`;
  }
  const p = e.v / 100;
  const s = Math.abs(p).toFixed(1).replace('.', ',');
  return p > 0.04 ? `+${s}` : p < -0.04 ? `−${s}` : '0,0';
}

// Russian SAN of an engine line from a position, numbered from that ply.
function lineFrom(fen, uciMoves, startPly, plies) {
  const c = new Chess(fen);
  const out = [];
  for (let i = 0; i < uciMoves.length && i < plies; i++) {
    const u = uciMoves[i];
    let m;
    try { m = c.move({ from: u.slice(0, 2), to: u.slice(2, 4), promotion: u[4] }); } catch (e) { break; }
    const ply = startPly + i;
    const num = Math.floor(ply / 2) + 1;
    const pre = ply % 2 === 0 ? `${num}.` : (i === 0 ? `${num}...` : '');
    out.push(pre + ruSan(m.san));
  }
  return out.join(' ');
}

function clip(v) { return Math.max(-CLIP, Math.min(CLIP, v)); }

function analyseGame(n, cache) {
  const g = selectedGame(n);
  const evals = g.fens.map((fen) => whiteEval(cache.get(keyOf(fen, SETTING)), fen));
  const missing = evals.filter((e) => !e).length;
  const turning = [];
  if (!missing) {
    for (let ply = 0; ply < g.moves.length; ply++) {
      const sign = ply % 2 === 0 ? 1 : -1;
      const loss = sign * (clip(evals[ply].v) - clip(evals[ply + 1].v));
      if (loss < SWING) continue;
      const rec = cache.get(keyOf(g.fens[ply], SETTING));
      const pv = rec.pv ? rec.pv.split(' ') : [];
      const played = g.moves[ply];
      if (pv[0] === played.from + played.to + (played.promotion || '')) continue;
      turning.push({
        ply,
        label: label(ply),
        played: ruSan(played.san),
        before: evals[ply],
        after: evals[ply + 1],
        loss,
        best: lineFrom(g.fens[ply], pv, ply, 1),
        line: lineFrom(g.fens[ply], pv, ply, LINE_PLIES),
      });
    }
  }
  return { game: g, evals, missing, turning };
}

module.exports = { analyseGame, ruSan, label, evalText, lineFrom };
