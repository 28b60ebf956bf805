'use strict';
// Header values from the sources: player surnames in Latin letters, the year.

function latin(s) {
  // Double quotes (program names in some puzzle records) would break the tag line.
  return (s || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^\x20-\x7e]/g, '').replace(/"/g, '').trim();
}
const PARTICLES = new Set(['de', 'van', 'von', 'der', 'den', 'da', 'di', 'du', 'le', 'la', 'del', 'dos', 'ter', 'mac']);
const ANON = new Set(['', '?', 'NN', 'N.N.', 'N.N', 'NN.', 'N. N.']);

// Splits a player field into {surname, initial}. Puzzle files write
// "Given Surname", game files "Surname, Given" or "Surname G".
function parseName(raw, style) {
  const s = latin(raw).replace(/\s+/g, ' ');
  if (ANON.has(s)) return { anon: true };
  if (s.includes(',')) {
    const [sur, given] = s.split(',').map((x) => x.trim());
    return { surname: sur, initial: given ? given[0].toUpperCase() : '' };
  }
  const w = s.split(' ');
  if (w.length === 1) return { surname: w[0], initial: '' };
  if (style === 'surname-first') {
    // "Tal M", "Kortchnoi V": the trailing one- or two-letter word is the initial.
    const last = w[w.length - 1];
    if (/^[A-Z][a-z]?\.?$/.test(last) || /^[A-Z]{1,2}$/.test(last)) return { surname: w.slice(0, -1).join(' '), initial: last[0] };
    return { surname: w[0], initial: w[1][0] };
  }
  let i = w.length - 1;
  while (i > 0 && PARTICLES.has(w[i - 1].toLowerCase())) i--;
  return { surname: w.slice(i).join(' '), initial: w[0][0].toUpperCase() };
}

function formatName(p, form) {
  if (p.anon) return 'NN';
  if (form === 'initial' && p.initial) return `${p.surname}, ${p.initial}.`;
  return p.surname;
}

function header(white, black, year) {
  return `[White "${white}"]\r\n[Black "${black}"]\r\n[EventDate "${year}"]`;
}

// Header of a source record; form 'surname' or 'initial'.
function headerFor(src, form) {
  const style = src.file && src.file.includes('Tal.pgn') ? 'surname-first' : (src.file && src.file.startsWith('puzzles/') ? 'given-first' : 'comma');
  const w = formatName(parseName(src.White, style), form);
  const b = formatName(parseName(src.Black, style), form);
  const y = src.year ? String(src.year) : '?';
  return header(w, b, y);
}

module.exports = { latin, parseName, formatName, header, headerFor };
