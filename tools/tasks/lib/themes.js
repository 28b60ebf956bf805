'use strict';
// Theme classifiers. Each works on positions and lines only (chess.js boards),
// so a tag can be checked by anyone against the FEN.
const { Chess, playUci } = require('./common');

const FILES = 'abcdefgh';
const sq = (f, r) => FILES[f] + (r + 1);
const fileOf = (s) => FILES.indexOf(s[0]);
const rankOf = (s) => +s[1] - 1;
const VAL = { p: 1, n: 3, b: 3, r: 5, q: 9, k: 0 };

function pieceAt(c, s) { return c.get(s) || null; }
function kingSquare(c, color) {
  for (let f = 0; f < 8; f++) for (let r = 0; r < 8; r++) { const p = c.get(sq(f, r)); if (p && p.type === 'k' && p.color === color) return sq(f, r); }
  return null;
}
function neighbours(s) {
  const out = [];
  const f = fileOf(s); const r = rankOf(s);
  for (let df = -1; df <= 1; df++) for (let dr = -1; dr <= 1; dr++) {
    if (!df && !dr) continue;
    const nf = f + df; const nr = r + dr;
    if (nf >= 0 && nf < 8 && nr >= 0 && nr < 8) out.push(sq(nf, nr));
  }
  return out;
}
function pawns(c, color) {
  const out = [];
  for (let f = 0; f < 8; f++) for (let r = 0; r < 8; r++) { const p = c.get(sq(f, r)); if (p && p.type === 'p' && p.color === color) out.push(sq(f, r)); }
  return out;
}
const other = (color) => (color === 'w' ? 'b' : 'w');

// Mated (or checked) king's box: how many of its neighbour squares its own
// pieces occupy, and how many are free and not attacked.
function kingBox(c, color) {
  const k = kingSquare(c, color);
  const nb = neighbours(k);
  let own = 0; let free = 0;
  for (const s of nb) {
    const p = c.get(s);
    if (p && p.color === color) own++;
    else if (!c.isAttacked(s, other(color))) free++;
  }
  return { k, n: nb.length, own, free };
}

// Final position of a tactics line: the mated side's back rank and box.
function tacticsFinalTags(finalFen) {
  const c = new Chess(finalFen);
  const tags = [];
  if (c.isCheckmate()) tags.push('mate');
  if (c.isStalemate()) tags.push('stalemate');
  if (!c.isCheckmate()) return tags;
  const loser = c.turn();
  const k = kingSquare(c, loser);
  const box = kingBox(c, loser);
  const back = loser === 'w' ? 0 : 7;
  // Checking pieces.
  const checkers = c.attackers(k, other(loser)).map((s) => ({ s, p: c.get(s) }));
  // Back rank: the king mated on its own first rank by a rook or queen along
  // that rank, the squares in front of it held by its own pieces.
  if (rankOf(k) === back && checkers.some((x) => (x.p.type === 'r' || x.p.type === 'q') && rankOf(x.s) === back)) {
    const fwd = neighbours(k).filter((s) => rankOf(s) !== back);
    const blocked = fwd.filter((s) => { const p = c.get(s); return p && p.color === loser; }).length;
    if (blocked >= fwd.length - 1 && blocked >= 1) tags.push(loser === 'w' ? 'backrank1' : 'backrank8');
  }
  // Boxed-in king: at least half of its neighbour squares are taken by its own
  // pieces (at least two), so that a single check mates.
  if (box.own >= 2 && box.own * 2 >= box.n) tags.push('boxed-king');
  if (box.own === box.n) tags.push('smothered');
  if (checkers.length === 1 && checkers[0].p.type === 'n') tags.push('knight-mate');
  if (checkers.length >= 2) tags.push('double-check');
  return tags;
}

// Motifs along a tactics line (uci moves from fen).
function tacticsLineTags(fen, uci) {
  const c = new Chess(fen);
  const solver = c.turn();
  const tags = new Set();
  let material0 = materialBalance(c, solver);
  uci.forEach((u, i) => {
    const m = playUci(c, u);
    if (!m) return;
    if (i % 2 === 0) {
      if (c.inCheck()) tags.add('check');
      // Sacrifice: the moved piece can be taken by a cheaper piece or is left en prise.
      const attackers = c.attackers(m.to, other(solver));
      if (attackers.length && (VAL[m.piece] > (m.captured ? VAL[m.captured] : 0) + 1)) tags.add('sacrifice');
      // Fork: after the move the piece attacks two or more valuable enemy pieces.
      const targets = attackedBy(c, m.to).filter((s) => { const p = c.get(s); return p && p.color !== solver && (p.type === 'k' || VAL[p.type] > VAL[m.piece] || (VAL[p.type] >= 3 && !c.attackers(s, other(solver)).length)); });
      if (targets.length >= 2) tags.add('fork');
      // Back-rank motif: a rook or queen lands on the rank of the enemy king,
      // which stands on its own first rank without a free square in front.
      const ek = kingSquare(c, other(solver));
      const eBack = solver === 'w' ? 7 : 0;
      if ((m.piece === 'r' || m.piece === 'q') && ek && rankOf(ek) === eBack && rankOf(m.to) === eBack) {
        const fwd = neighbours(ek).filter((q) => rankOf(q) !== eBack);
        const noLuft = fwd.every((q) => { const x = c.get(q); return (x && x.color !== solver) || c.isAttacked(q, solver); });
        if (noLuft) tags.add(solver === 'w' ? 'backrank-line8' : 'backrank-line1');
      }
      // Boxed-in king without a mate: a check to a king whose own pieces take
      // at least two and at least half of its neighbour squares, the others
      // being attacked.
      if (c.inCheck()) {
        const box = kingBox(c, other(solver));
        if (box.own >= 2 && box.own * 2 >= box.n && box.free === 0) tags.add('boxed-line');
      }
      if (m.piece === 'p' && ((solver === 'w' && rankOf(m.to) >= 5) || (solver === 'b' && rankOf(m.to) <= 2))) tags.add('pawn-advance');
    }
  });
  const material1 = materialBalance(c, solver);
  if (material1 - material0 >= 3) tags.add('wins-material');
  return [...tags];
}

function materialBalance(c, color) {
  let s = 0;
  for (const row of c.board()) for (const p of row) if (p) s += (p.color === color ? 1 : -1) * VAL[p.type];
  return s;
}
// Squares a piece on `from` attacks (pseudo-legal, ignoring pins).
function attackedBy(c, from) {
  const p = c.get(from);
  if (!p) return [];
  const out = [];
  for (let f = 0; f < 8; f++) for (let r = 0; r < 8; r++) {
    const s = sq(f, r);
    if (s === from) continue;
    if (c.attackers(s, p.color).includes(from)) out.push(s);
  }
  return out;
}

// ---- Strategy classifiers ----
function pawnFiles(c, color) {
  const files = new Set();
  for (const s of pawns(c, color)) files.add(fileOf(s));
  return files;
}
// Isolated pawn of `color` on d4 (white) / d5 (black).
function isolatedD(c, color) {
  const s = color === 'w' ? 'd4' : 'd5';
  const p = c.get(s);
  if (!p || p.type !== 'p' || p.color !== color) return false;
  const fs = pawnFiles(c, color);
  return !fs.has(2) && !fs.has(4);
}
// Hanging pawns c/d of `color`: pawns on the c- and d-files side by side, no
// own pawns on the b- and e-files.
function hangingCD(c, color) {
  const fs = pawnFiles(c, color);
  if (fs.has(1) || fs.has(4)) return false;
  for (let r = 2; r <= 5; r++) {
    const a = c.get(sq(2, r)); const b = c.get(sq(3, r));
    if (a && b && a.type === 'p' && b.type === 'p' && a.color === color && b.color === color) return sq(2, r) + '/' + sq(3, r);
  }
  return false;
}
function isOpenFile(c, f) {
  for (let r = 0; r < 8; r++) { const p = c.get(sq(f, r)); if (p && p.type === 'p') return false; }
  return true;
}
// Legal-move mobility of the pieces of `color` of one type, counted on a copy
// with that side to move.
function mobility(fen, color, type) {
  const parts = fen.split(' ');
  parts[1] = color; parts[3] = '-';
  let c;
  try { c = new Chess(parts.join(' ')); } catch (e) { return null; }
  const by = {};
  for (const m of c.moves({ verbose: true })) if (!type || m.piece === type) by[m.from] = (by[m.from] || 0) + 1;
  const res = {};
  for (let f = 0; f < 8; f++) for (let r = 0; r < 8; r++) {
    const s = sq(f, r); const p = c.get(s);
    if (p && p.color === color && (!type || p.type === type)) res[s] = by[s] || 0;
  }
  return res;
}

function strategyTags(fen, uci) {
  const c0 = new Chess(fen);
  const me = c0.turn();
  const op = other(me);
  const tags = new Set();
  const c = new Chess(fen);
  const moves = [];
  for (const u of uci) { const m = playUci(c, u); if (!m) break; moves.push(m); }
  const mine = moves.filter((_, i) => i % 2 === 0);
  const fin = c;
  // Pawn structures at the start and at the end.
  for (const [pos, when] of [[c0, 'start'], [fin, 'end']]) {
    for (const col of ['w', 'b']) {
      if (isolatedD(pos, col)) tags.add(`iqp-${col === 'w' ? 'd4' : 'd5'}-${when}`);
      const h = hangingCD(pos, col);
      if (h) tags.add(`hanging-${h}-${when}`);
    }
  }
  // Knight on g6/g3 chased by the h-pawn (or retreating from it) in the line.
  for (const [s, col] of [['g6', 'b'], ['g3', 'w']]) {
    const p = c0.get(s);
    if (!p || p.type !== 'n' || p.color !== col) continue;
    if (moves.some((m) => (m.color !== col && m.piece === 'p' && m.from[0] === 'h') || (m.color === col && m.from === s))) tags.add(`knight-${s}`);
  }
  // Open file taken or invaded by the solver's rook or queen.
  // A file counts as open when no pawn stands on it both when the move is made
  // and at the end of the line.
  const openAt = (m) => isOpenFile(new Chess(m.after), fileOf(m.to)) && isOpenFile(fin, fileOf(m.to));
  for (const m of mine) {
    if ((m.piece === 'r') && openAt(m)) tags.add('open-file');
    const seventh = me === 'w' ? 6 : 1;
    if ((m.piece === 'r' || m.piece === 'q') && rankOf(m.to) >= (me === 'w' ? 5 : 0) && rankOf(m.to) <= (me === 'w' ? 7 : 2) && openAt(m)) tags.add('open-file-invasion');
    if (m.piece === 'r' && rankOf(m.to) === seventh) tags.add('rook-7th');
  }
  // Artificial castling: the solver's king walks from the e-file towards a
  // corner without castling.
  const kmoves = mine.filter((m) => m.piece === 'k');
  if (kmoves.length && kmoves[0].from[0] === 'e' && rankOf(kmoves[0].from) === (me === 'w' ? 0 : 7)) {
    const kEnd = kmoves[kmoves.length - 1].to[0];
    const rookFollows = mine.some((m) => m.piece === 'r' && (m.from[0] === 'h' || m.from[0] === 'a'));
    if (['g', 'h', 'b'].includes(kEnd) || rookFollows) tags.add('artificial-castling');
  }
  // Piece kinds the solver moves.
  const kinds = new Set(mine.map((m) => m.piece));
  if (mine.length && mine.every((m) => m.piece === 'b')) tags.add('bishop-manoeuvre');
  if (mine.length && mine.every((m) => m.piece === 'n')) tags.add('knight-manoeuvre');
  if (mine.length && mine.every((m) => m.piece === 'r')) tags.add('rook-manoeuvre');
  if (mine.some((m) => m.piece === 'n' && ['d4', 'e4', 'd5', 'e5'].includes(m.to))) tags.add('knight-to-centre');
  // The queen on a5 (a4) sheltered by its knight on b6 (b3) at the end of the
  // line, one of the two having come there with a solver move.
  {
    const [qs, ns] = me === 'b' ? ['a5', 'b6'] : ['a4', 'b3'];
    const q = fin.get(qs); const k = fin.get(ns);
    if (q && q.type === 'q' && q.color === me && k && k.type === 'n' && k.color === me && mine.some((m) => m.to === qs || m.to === ns)) tags.add('queen-a5-knight-b6');
  }
  // Improving the pieces: the solver moves a piece (not a pawn) to a new
  // square without a capture at least once.
  if (mine.some((m) => m.piece !== 'p' && !m.captured)) tags.add('piece-placement');
  if (kinds.size >= 2) tags.add('several-pieces');
  // Exchanges: a capture answered by a recapture on the same square.
  for (let i = 0; i + 1 < moves.length; i++) if (moves[i].captured && moves[i + 1].captured && moves[i + 1].to === moves[i].to && moves[i].captured !== 'p') tags.add('exchange');
  if (moves.some((m, i) => m.captured && m.to === 'd5' && i % 2 === 0) && isolatedD(c0, 'w')) tags.add('exchange-d5-iqp');
  if (moves.some((m, i) => i % 2 === 0 && m.piece === 'p' && m.from[0] === 'f' && (me === 'w' ? rankOf(m.to) >= 3 : rankOf(m.to) <= 4)) && isolatedD(c0, 'w')) tags.add('f-pawn-attack-iqp');
  if (mine.some((m) => m.piece === 'p' && m.from[0] === 'd' && (isolatedD(c0, me)))) tags.add('iqp-advance');
  for (const [f, t] of [['c5', 'c4'], ['d5', 'd4'], ['d4', 'd5'], ['c4', 'c5']]) if (mine.some((m) => m.piece === 'p' && m.from === f && m.to === t) && hangingCD(c0, me)) tags.add(`hanging-advance-${f}-${t}`);
  // What a hanging d-pawn's advance aims at: an own bishop whose diagonal
  // runs through the square the pawn left, or an enemy king castled short.
  for (const m of mine) {
    if (m.piece !== 'p' || m.from[0] !== 'd' || m.to[0] !== 'd' || !hangingCD(c0, me)) continue;
    const after = new Chess(m.after);
    if (after.attackers(m.from, me).some((s) => after.get(s).type === 'b')) tags.add('advance-opens-bishop');
  }
  {
    const k = kingSquare(c0, op);
    if (k && fileOf(k) >= 5) tags.add('enemy-king-short');
    if (c0.findPiece({ type: 'q', color: 'w' }).length && c0.findPiece({ type: 'q', color: 'b' }).length) tags.add('queens-on');
  }
  // Blockade: a solver piece (not a pawn) ends on the square in front of an
  // enemy pawn that no enemy pawn on a neighbouring file can defend from behind.
  for (const s of pawns(fin, op)) {
    const front = sq(fileOf(s), rankOf(s) + (op === 'w' ? 1 : -1));
    const p = fin.get(front);
    if (p && p.color === me && p.type !== 'p' && p.type !== 'k') {
      // Isolated: no pawn of its own on a neighbouring file. Passed: no pawn of
      // ours in front of it on its own or a neighbouring file.
      const isolated = !pawns(fin, op).some((x) => Math.abs(fileOf(x) - fileOf(s)) === 1);
      const passed = !pawns(fin, me).some((x) => Math.abs(fileOf(x) - fileOf(s)) <= 1 && (op === 'w' ? rankOf(x) > rankOf(s) : rankOf(x) < rankOf(s)));
      const passedOrIsolated = isolated || passed;
      if (passedOrIsolated && mine.some((m) => m.to === front)) tags.add('blockade');
    }
  }
  // Shut-out pieces of the opponent: more of them are nearly immobile at the
  // end of the line than at its start.
  const mob = mobility(fin.fen(), op);
  const mob0 = mobility(fen, op);
  if (mob && mob0) {
    const low = (m, pos, type, lim) => Object.entries(m).filter(([s, n]) => n <= lim && pos.get(s).type === type).length;
    if (low(mob, fin, 'b', 1) > low(mob0, c0, 'b', 1)) tags.add('bishop-shut-out');
    if (low(mob, fin, 'n', 1) > low(mob0, c0, 'n', 1)) tags.add('knight-shut-out');
    if (low(mob, fin, 'n', 2) > low(mob0, c0, 'n', 2)) tags.add('knight-restricted');
    if (low(mob, fin, 'r', 1) > low(mob0, c0, 'r', 1)) tags.add('rook-shut-out');
    const tot = (m) => Object.values(m).reduce((a, b) => a + b, 0);
    if (tot(mob) <= tot(mob0) - 5) tags.add('restricts-opponent');
  }
  // Development: a minor piece leaves the solver's back rank.
  const back = me === 'w' ? 0 : 7;
  if (mine.some((m) => (m.piece === 'n' || m.piece === 'b') && rankOf(m.from) === back)) tags.add('development');
  // Kingside piece attack: solver pieces (not pawns) move towards the enemy king.
  const ek = kingSquare(fin, op);
  if (ek && fileOf(ek) >= 5 && mine.filter((m) => m.piece !== 'p' && m.piece !== 'k' && fileOf(m.to) >= 4 && Math.abs(rankOf(m.to) - rankOf(ek)) <= 3).length >= Math.max(1, Math.ceil(mine.length / 2))) tags.add('kingside-piece-attack');
  // Making way for a pawn: a solver piece leaves the square in front of its
  // own pawn, and that pawn advances later in the line.
  for (let i = 0; i < mine.length; i++) {
    const m = mine[i];
    if (m.piece === 'p') continue;
    const behind = sq(fileOf(m.from), rankOf(m.from) + (me === 'w' ? -1 : 1));
    if (mine.slice(i + 1).some((x) => x.piece === 'p' && x.from === behind)) tags.add('making-way-for-pawn');
  }
  // Exchange of the opponent's dark-squared bishop when there is an IQP on d5.
  if (isolatedD(c0, 'b') && moves.some((m) => m.captured === 'b' && ((fileOf(m.to) + rankOf(m.to)) % 2 === 0))) tags.add('exchange-dark-bishop-iqp-d5');
  // Pawn pairs formed along the line.
  const has = (pos, col, list) => list.every((q) => { const x = pos.get(q); return x && x.type === 'p' && x.color === col; });
  // A hanging pair (c3/d4, c6/d5, c4/d4, c5/d5) stands alone: no pawn of its
  // side on the b- or e-file.
  const alone = (pos, col) => { const fs = pawnFiles(pos, col); return !fs.has(1) && !fs.has(4); };
  for (const [col, list, tag, hanging] of [['w', ['c3', 'd4'], 'pair-c3-d4', true], ['b', ['c6', 'd5'], 'pair-c6-d5', true], ['w', ['c4', 'd4'], 'pair-c4-d4', true], ['b', ['c5', 'd5'], 'pair-c5-d5', true], ['b', ['e6', 'd5'], 'pair-e6-d5', false], ['w', ['e3', 'd4'], 'pair-e3-d4', false]]) {
    if (has(fin, col, list) && (!hanging || alone(fin, col)) && !(has(c0, col, list) && (!hanging || alone(c0, col)))) tags.add(tag);
  }
  // A manoeuvre: every solver move is a quiet piece move.
  if (mine.length >= 2 && mine.every((m) => !m.captured && m.piece !== 'p')) tags.add('quiet-manoeuvre');
  if ((isolatedD(c0, 'w') || isolatedD(c0, 'b')) && moves.some((m) => m.captured && m.captured !== 'p')) tags.add('iqp-exchanges');
  if (moves.some((m) => m.captured)) tags.add('has-capture');
  return [...tags];
}

module.exports = { tacticsFinalTags, tacticsLineTags, strategyTags, kingBox, isolatedD, hangingCD, mobility };
