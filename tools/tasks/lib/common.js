'use strict';
const fs = require('fs');
const path = require('path');
const { Chess } = require('chess.js');
const { splitPgn, sanList } = require('../../lib/pgn');

const DATA = process.env.VELISTRA_DATA || path.join(__dirname, '..', '..', '..', '..', 'shared', 'data');

// Win chance in [-1, 1] of a score for the side to move (lichess puzzle constant).
function winChance(score) {
  if (!score) return 0;
  if (score.mate !== undefined) return score.mate > 0 ? 1 : -1;
  return 2 / (1 + Math.exp(-0.00368208 * score.cp)) - 1;
}
// Comparable number: mates far above any centipawn figure, shorter mates higher.
function scoreValue(score) {
  if (!score) return -1e9;
  if (score.mate !== undefined) return score.mate > 0 ? 100000 - score.mate : -100000 - score.mate;
  return score.cp;
}
function scoreStr(score) {
  if (!score) return '?';
  if (score.mate !== undefined) return `#${score.mate}`;
  return String(score.cp);
}

// Puzzle FENs carry move number 0, which the library refuses.
function fixFen(fen) {
  const f = fen.trim().split(/\s+/);
  while (f.length < 6) f.push(f.length === 4 ? '0' : '1');
  if (!(+f[5] > 0)) f[5] = '1';
  return f.join(' ');
}

// Play a game; returns {moves:[chess.js Move], fens:[fen before each move], error}
function playGame(game) {
  const fen0 = game.headers.FEN ? fixFen(game.headers.FEN) : null;
  const c = fen0 ? new Chess(fen0) : new Chess();
  const moves = [];
  const fens = [];
  let error = null;
  for (const san of sanList(game.movetext)) {
    const before = c.fen();
    let m;
    try { m = c.move(san); } catch (e) { m = null; }
    if (!m) { error = `illegal ${san} at ply ${moves.length + 1}`; break; }
    fens.push(before);
    moves.push(m);
  }
  return { moves, fens, finalFen: c.fen(), error };
}

function loadPgnFile(rel) {
  return splitPgn(fs.readFileSync(path.join(DATA, rel), 'latin1'));
}

// Trainer token "e2-e4" / "f5:g6"; null for a move the board cannot make.
function forbidden(m) {
  return m.flags.includes('k') || m.flags.includes('q') || m.flags.includes('e') || !!m.promotion;
}
function token(m) {
  return m.from + (m.captured ? ':' : '-') + m.to;
}
function uciOf(m) { return m.from + m.to + (m.promotion || ''); }

// Apply a UCI move on a Chess instance, returning the Move or null.
function playUci(c, uci) {
  try {
    return c.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] });
  } catch (e) { return null; }
}

// Key of a position in the cache: placement, side, castling, en passant.
function fenKey(fen) { return fen.split(' ').slice(0, 4).join(' '); }

// Year from a PGN date tag, or null.
function yearOf(h) {
  const d = h.Date || h.EventDate || '';
  const m = d.match(/^(\d{4})/);
  return m ? +m[1] : null;
}

module.exports = { fixFen, DATA, Chess, winChance, scoreValue, scoreStr, splitPgn, sanList, playGame, loadPgnFile, forbidden, token, uciOf, playUci, fenKey, yearOf };
