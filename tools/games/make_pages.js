'use strict';
// Builds res/chess/N.htm from the game, the cached engine findings and notes/NNN.json.
// Usage: node make_pages.js [N ...]   (no arguments: every game that has notes)
// A page is written only when its notes comment on every turning point; otherwise the
// game is reported and skipped, so no page goes out with a gap in its commentary.
const fs = require('fs');
const path = require('path');
const { loadCache } = require('./lib/cache');
const { analyseGame, ruSan, label, evalText } = require('./lib/findings');

const OUT = path.join(__dirname, '..', '..', 'res', 'chess');
const NOTES = path.join(__dirname, 'notes');

const RESULT_RU = { '1-0': 'выиграли белые', '0-1': 'выиграли черные', '1/2-1/2': 'ничья' };

function esc(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}
// Notes are plain text; a blank line starts a new paragraph.
function paras(text) {
  return text.split(/\n\s*\n/).map((p) => `<p>${esc(p.trim())}</p>`).join('\n');
}
function notesPath(n) { return path.join(NOTES, `${String(n).padStart(3, '0')}.json`); }

// Which plies a note key covers: "12." or "12..." or several joined by "/" ("21./21...").
function pliesOfKey(key) {
  return key.split('/').map((k) => {
    const m = k.trim().match(/^(\d+)\.(\.\.)?$/);
    if (!m) throw new Error(`bad note key "${key}"`);
    return (+m[1] - 1) * 2 + (m[2] ? 1 : 0);
  });
}

function buildPage(n, cache) {
  const notes = JSON.parse(fs.readFileSync(notesPath(n), 'utf8'));
  const { game, missing, turning } = analyseGame(n, cache);
  if (missing) return { error: `${missing} positions not analysed` };
  const s = game.sel;
  const nMoves = game.moves.length;
  const tpByPly = new Map(turning.map((t) => [t.ply, t]));
  // Each note sits after the last ply it covers.
  const noteAt = new Map();
  const covered = new Set();
  for (const [key, text] of Object.entries(notes.comments || {})) {
    const plies = pliesOfKey(key);
    for (const p of plies) {
      if (p >= nMoves) return { error: `note "${key}" is past the last move` };
      covered.add(p);
    }
    noteAt.set(Math.max(...plies), { plies, text });
  }
  const uncovered = turning.filter((t) => !covered.has(t.ply)).map((t) => t.label + t.played);
  if (uncovered.length) return { error: `no note at turning point(s) ${uncovered.join(', ')}` };

  const rows = [];
  rows.push(['', paras(notes.intro)]);
  let cur = [];
  const flushMoves = () => { const h = cur.join(' '); cur = []; return h; };
  for (let ply = 0; ply < nMoves; ply++) {
    const m = ruSan(game.moves[ply].san);
    const num = ply % 2 === 0 ? label(ply) : (cur.length === 0 ? label(ply) : '');
    const tp = tpByPly.get(ply);
    const text = esc(num + m) + (tp ? '?' : '');
    cur.push(tp || noteAt.has(ply) ? `<b>${text}</b>` : text);
    const note = noteAt.get(ply);
    if (note) {
      let html = paras(note.text);
      for (const p of note.plies) {
        const t = tpByPly.get(p);
        if (!t) continue;
        html += `\n<p class="eng">${esc(t.label + t.played)}: ${esc(evalText(t.before))} → ${esc(evalText(t.after))}. ` +
          `Сильнее: ${esc(t.line)}</p>`;
      }
      rows.push([flushMoves(), html]);
    }
  }
  const resultText = `${s.result.replace('1/2-1/2', '½-½')} (${RESULT_RU[s.result]})`;
  rows.push([flushMoves() + ` <b>${esc(s.result.replace('1/2-1/2', '½-½'))}</b>`, paras(notes.conclusion)]);

  const title = `${s.white} - ${s.black}`;
  const body = rows.map(([l, r]) =>
    `<tr>\n<td width="300" valign="top" class="mv">${l}</td>\n<td valign="top" class="cm">\n${r}\n</td>\n</tr>`).join('\n');
  const html = `<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>${esc(title)}</title>
<style type="text/css">
body { font-family: Arial, sans-serif; font-size: 10pt; color: #202020; background-color: #fffef6; }
h2 { font-size: 14pt; color: #503010; margin-bottom: 2px; }
p.head { margin-top: 0px; color: #404040; }
td.mv { font-size: 10pt; line-height: 150%; }
td.cm { font-size: 10pt; }
p.eng { font-size: 9pt; color: #606060; font-style: italic; }
</style>
</head>
<body>
<h2>${esc(title)}</h2>
<p class="head"><b>${esc(s.whiteRu)} – ${esc(s.blackRu)}</b><br>
${esc(s.event)}, ${s.year}<br>
Результат: ${esc(resultText)}</p>
<table width="720" border="0" cellspacing="0" cellpadding="6">
${body}
</table>
<p class="eng">Оценки даны в пешках со стороны белых, по анализу Stockfish (глубина 15); знак «?» отмечает ход, после которого оценка изменилась на пешку и больше.</p>
</body>
</html>
`;
  return { html };
}

function main() {
  const cache = loadCache();
  let list = process.argv.slice(2).map(Number);
  if (!list.length) {
    list = fs.readdirSync(NOTES).filter((f) => /^\d{3}\.json$/.test(f)).map((f) => +f.slice(0, 3)).sort((a, b) => a - b);
  }
  fs.mkdirSync(OUT, { recursive: true });
  let ok = 0;
  for (const n of list) {
    if (!fs.existsSync(notesPath(n))) { console.log(`${n}: no notes`); continue; }
    const r = buildPage(n, cache);
    if (r.error) { console.log(`${n}: skipped, ${r.error}`); continue; }
    fs.writeFileSync(path.join(OUT, `${n}.htm`), r.html);
    ok++;
  }
  console.log(`${ok} page(s) written`);
}

main();
