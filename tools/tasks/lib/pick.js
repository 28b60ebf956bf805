'use strict';
// Helpers shared by the two assembly scripts.
const fs = require('fs');
const path = require('path');

const REPO = path.join(__dirname, '..', '..', '..');
const DATA_DIR = path.join(REPO, 'collections', 'data');

function readCollection(name) {
  const p = path.join(DATA_DIR, name);
  if (!fs.existsSync(p)) return [];
  return fs.readFileSync(p, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

// JSON line with the keys in the collection's order, written like
// json.dumps(..., ensure_ascii=False): ", " and ": " separators.
function jsonLine(rec, keys) {
  const parts = [];
  for (const k of keys) if (rec[k] !== undefined && rec[k] !== null) parts.push(`${JSON.stringify(k)}: ${JSON.stringify(rec[k])}`);
  return `{${parts.join(', ')}}`;
}

// Texts keyed by slot key: "key<TAB>text" lines; '#' starts a comment line.
// A text may hold the two-character escape \t or \n; none should.
// Texts of "name.tsv" and of its parts "name.<part>.tsv" (several writers work at once).
function readTexts(file, columns) {
  const out = new Map();
  const dir = path.dirname(file);
  const base = path.basename(file, '.tsv');
  const files = fs.existsSync(dir)
    ? fs.readdirSync(dir).filter((f) => f === base + '.tsv' || (f.startsWith(base + '.') && f.endsWith('.tsv'))).sort()
    : [];
  for (const name of files) {
    for (const line of fs.readFileSync(path.join(dir, name), 'utf8').split('\n')) {
      if (!line.trim() || line.startsWith('#')) continue;
      const f = line.replace(/\r$/, '').split('\t');
      if (f[0] === 'key') continue;
      const rec = {};
      columns.forEach((c, i) => { if (f[i + 1] !== undefined && f[i + 1] !== '') rec[c] = f[i + 1]; });
      out.set(f[0], rec);
    }
  }
  return out;
}

// Deterministic hash for stable shuffles.
function hash(s) {
  let h = 2166136261;
  for (let i = 0; i < s.length; i++) { h ^= s.charCodeAt(i); h = Math.imul(h, 16777619); }
  return h >>> 0;
}

function tsvCell(v) {
  if (v === undefined || v === null) return '';
  return String(v).replace(/[\t\r\n]+/g, ' ');
}
function writeTsv(file, header, rows) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const text = [header.join('\t')].concat(rows.map((r) => header.map((h) => tsvCell(r[h])).join('\t'))).join('\n') + '\n';
  fs.writeFileSync(file, text);
}

// Numbered SAN line: "1. Nf6+ gxf6 2. Bxf7#" (or "1... Qh1+ 2. Bg1 ...").
function sanLine(fen, san) {
  const f = fen.split(' ');
  let no = +f[5] || 1;
  let white = f[1] === 'w';
  const out = [];
  san.forEach((s, i) => {
    if (white) out.push(`${no}. ${s}`);
    else out.push(i === 0 ? `${no}... ${s}` : s);
    if (!white) no++;
    white = !white;
  });
  return out.join(' ');
}

module.exports = { REPO, DATA_DIR, readCollection, jsonLine, readTexts, hash, writeTsv, sanLine };
