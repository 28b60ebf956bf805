'use strict';
// Checks every piece-on-square claim of the task texts and the game-page notes against the
// board: a mention ("слон d5", "коня на g6", "Лd4") holds when such a piece (of the colour the
// text names, else of either) stands on that square in some position the text talks about.
//   task text: the start position or any position after a move of the solution line;
//   page note: the game a few plies around its move (the whole game for the intro and the
//              conclusion), the lines the note quotes in notation, and the engine line shown
//              under it.
// Writes claims_report.tsv (text id, mention, verdict) and skips the mentions listed in
// claims_reviewed.tsv (text id, mention, reason) after a reader found them right.
// Usage: node tools/check_claims.js        (exit status 1 while anything is flagged)
const fs = require('fs');
const path = require('path');
const { findMentions } = require('./lib/mentions');
const { selectedGame } = require('./games/lib/games');
const { replayQuoted } = require('./games/lib/quoted');
const { loadCache } = require('./games/lib/cache');
const { analyseGame } = require('./games/lib/findings');

const ROOT = path.join(__dirname, '..');
const DATA = path.join(ROOT, 'collections', 'data');
const NOTES = path.join(__dirname, 'games', 'notes');
const REPORT = path.join(__dirname, 'claims_report.tsv');
const REVIEWED = path.join(__dirname, 'claims_reviewed.tsv');
// Plies either side of a note's move whose positions the note may describe.
const AROUND = 4;

const NAME = { k: 'король', q: 'ферзь', r: 'ладья', b: 'слон', n: 'конь', p: 'пешка' };

// Piece placement of a FEN as { square: 'wp' | 'bk' | ... }.
function placement(fen) {
  const board = {};
  let sq = 0;
  for (const ch of fen.split(' ')[0]) {
    if (/[1-8]/.test(ch)) sq += +ch;
    else if (/[prnbqk]/i.test(ch)) {
      board['abcdefgh'[sq % 8] + (8 - Math.floor(sq / 8))] = (ch === ch.toUpperCase() ? 'w' : 'b') + ch.toLowerCase();
      sq++;
    }
  }
  return board;
}

// The start position and the position after every token of a task's line ("e2-e4 f5:g6").
function taskBoards(task) {
  let board = placement(task.Position);
  const boards = [board];
  for (const tok of task.Solution.trim().split(' ')) {
    board = { ...board };
    const from = tok.slice(0, 2);
    const to = tok.slice(3, 5);
    if (board[from]) { board[to] = board[from]; delete board[from]; }
    boards.push(board);
  }
  return boards;
}

function tasksTexts() {
  const texts = [];
  for (const [name, fields] of [['tactics', ['Hint']], ['strategy', ['Hint', 'Explanation', 'ExplanationTail']]]) {
    for (const line of fs.readFileSync(path.join(DATA, `${name}.jsonl`), 'utf8').split('\n')) {
      if (!line) continue;
      const t = JSON.parse(line);
      const boards = taskBoards(t);
      for (const f of fields) if (t[f]) texts.push({ id: `${name}/${t.n}/${f}`, text: t[f], boards });
    }
  }
  return texts;
}

function pliesOfKey(key) {
  return key.split('/').map((k) => {
    const m = k.trim().match(/^(\d+)\.(\.\.)?$/);
    return (+m[1] - 1) * 2 + (m[2] ? 1 : 0);
  });
}

function pageTexts() {
  const cache = loadCache();
  const texts = [];
  for (const f of fs.readdirSync(NOTES).filter((x) => /^\d{3}\.json$/.test(x)).sort()) {
    const n = +f.slice(0, 3);
    const notes = JSON.parse(fs.readFileSync(path.join(NOTES, f), 'utf8'));
    const g = selectedGame(n);
    const { turning } = analyseGame(n, cache);
    const entries = [['intro', notes.intro, null], ...Object.entries(notes.comments || {}).map(([k, v]) => [k, v, pliesOfKey(k)]),
      ['conclusion', notes.conclusion, null]];
    for (const [key, text, plies] of entries) {
      if (!text) continue;
      let fens = g.fens;
      let engine = '';
      if (plies) {
        fens = g.fens.slice(Math.max(0, Math.min(...plies) - AROUND), Math.max(...plies) + AROUND + 2);
        engine = turning.filter((t) => plies.includes(t.ply)).map((t) => t.line).join(' ; ');
      }
      const quoted = [...replayQuoted(g, text, '').fens, ...replayQuoted(g, engine, '').fens];
      texts.push({ id: `page/${n}/${key}`, text, boards: [...fens, ...quoted].map(placement) });
    }
  }
  return texts;
}

// 'ok', or what is wrong with the mention on these boards.
function verdict(mention, boards) {
  const wrong = [];
  for (const alts of mention.claims) {
    const stands = (colors) => boards.some((b) => alts.some((sq) => colors.some((c) => b[sq] === c + mention.piece)));
    const want = mention.color ? [mention.color] : ['w', 'b'];
    if (stands(want)) continue;
    const other = mention.color && stands([mention.color === 'w' ? 'b' : 'w']);
    wrong.push(`${other ? 'only the other colour\'s' : 'no'} ${NAME[mention.piece]} on ${alts.join('/')}`);
  }
  return wrong.length ? `flag: ${wrong.join(', ')}` : 'ok';
}

function readReviewed() {
  const map = new Map();
  if (!fs.existsSync(REVIEWED)) return map;
  for (const line of fs.readFileSync(REVIEWED, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [id, mention, reason] = line.split('\t');
    map.set(`${id}\t${mention}`, reason || 'reviewed');
  }
  return map;
}

function main() {
  const reviewed = readReviewed();
  const used = new Set();
  const rows = [];
  const counts = {};
  for (const t of [...tasksTexts(), ...pageTexts()]) {
    const kind = t.id.split('/')[0];
    counts[kind] = counts[kind] || { mentions: 0, flagged: 0, reviewed: 0 };
    for (const m of findMentions(t.text)) {
      let v = verdict(m, t.boards);
      const key = `${t.id}\t${m.phrase}`;
      counts[kind].mentions++;
      if (v !== 'ok' && reviewed.has(key)) { v = `reviewed: ${reviewed.get(key)}`; used.add(key); counts[kind].reviewed++; }
      if (v.startsWith('flag')) {
        counts[kind].flagged++;
        const s = Math.max(0, m.index - 60);
        console.log(`${t.id}\t${m.phrase}\t${v}\n    …${t.text.slice(s, m.index + m.phrase.length + 60)}…`);
      }
      rows.push(`${t.id}\t${m.phrase}\t${v}`);
    }
  }
  fs.writeFileSync(REPORT, `# text id\tmention\tverdict (written by check_claims.js)\n${rows.join('\n')}\n`);
  for (const key of reviewed.keys()) if (!used.has(key)) console.log(`reviewed but no longer flagged: ${key.replace('\t', ' ')}`);
  for (const [kind, c] of Object.entries(counts)) {
    console.log(`${kind}: ${c.mentions} mentions, ${c.flagged} flagged, ${c.reviewed} reviewed`);
  }
  process.exitCode = Object.values(counts).some((c) => c.flagged) ? 1 : 0;
}

if (require.main === module) main();

module.exports = { placement, taskBoards, verdict };
