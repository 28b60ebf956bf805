'use strict';
// Header values from the sources: player surnames in Latin letters, the year.
//
// The sources write a player in three ways: the puzzle files "Given Surname",
// the Tal file "Surname Given" (often "Surname G" or "Surname Given P"), the
// other game files "Surname, Given". A surname may have several words (Van der
// Wiel, de la Villa, Corzo y Prinzipe); a program ("Socrates Expert") or a
// team ("Marco & Schlechter") keeps its whole name; an unknown player is "NN".

function latin(s) {
  // Double quotes (program names in some puzzle records) would break the tag line.
  return (s || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^\x20-\x7e]/g, '').replace(/"/g, '').trim();
}

// Words that open a surname of several words.
const PARTICLES = new Set(['de', 'van', 'von', 'der', 'den', 'da', 'di', 'du', 'le', 'la', 'del', 'dos', 'los', 'ter', 'y']);
// Leading particles that chess literature writes in lower case (de la Villa,
// von Hennig); a Dutch "Van" or "De" stays capital when the surname stands alone.
const LOWER_LEAD = new Set(['von', 'da', 'del', 'dos', 'du', 'la', 'los', 'y']);
const DUTCH_DE = new Set(['De Boer', 'De Vreugt', 'De Firmian']);
// Generational suffixes: part of the name, never the surname.
const SUFFIXES = new Set(['sr', 'jr', 'ii', 'iii', 'iv']);
const ANON = new Set(['', '?', 'NN', 'N N', 'N.N.', 'N.N', 'NN.', 'N. N.', 'Unknown']);
// Given names that the Tal file sometimes puts first ("Bobby Fischer").
const GIVEN_FIRST = new Set(['Bobby', 'Boris', 'David', 'Efim', 'Garry', 'Oscar', 'Tigran', 'Ulf', 'Yasser']);

// Players whose name the rules above cannot split: family name first (Vietnamese,
// Chinese), two surnames given first, or a garbled source field. Keyed by the
// source field after latin(); value [surname, initial].
const NAMES = {
  'Le Thanh Tu': ['Le', 'T'],
  'Nguyen Thi Thanh An': ['Nguyen', 'T'],
  'Hoang Thanh Tran': ['Hoang', 'T'],
  'Liem Le Quang': ['Le', 'Q'],
  'Phuc Tuong Nguyen': ['Nguyen', 'P'],
  'Zhu Chen': ['Zhu', 'C'],
  'Chen Zhu': ['Zhu', 'C'],
  'Wang Yaoyao': ['Wang', 'Y'],
  'Zhang Zhong': ['Zhang', 'Z'],
  'Ye Jiangchuan': ['Ye', 'J'],
  'Wen Yen Lin': ['Lin', 'W'],
  'Austin Yang Ching Wei': ['Yang', 'A'],
  'Ong Jok Hva': ['Ong', 'J'],
  'M Ssegirinya Joseph-Mary': ['Ssegirinya', 'J'],
  'Gallego Sergio Castillo': ['Castillo Gallego', 'S'],
  'Euler da Costa Moreira': ['da Costa Moreira', 'E'],
  'Ivan Boere de Souza': ['de Souza', 'I'],
  'Ochoa De Echaguen': ['Ochoa de Echaguen', ''],
  'Garcia Antonio-Tal Mikhail': ['Garcia', 'A'],
  'Black : Gary Kasparo': ['Kasparov', 'G'],
  'Tal Mihail LET': ['Tal', 'M'],
  'Granda Zuniga Julio E PER': ['Granda Zuniga', 'J'],
  'Diez del Corral J': ['Diez del Corral', 'J'],
  'De La Villa Garcia Jesus': ['de la Villa', 'J'],
  'O\'Kelly De Galway Alberic': ['O\'Kelly de Galway', 'A'],
  'Ochoa de Echaguen FJ': ['Ochoa de Echaguen', 'F'],
  'Badea Takacs Bela': ['Badea', 'B'],
  'Klovan Yannis': ['Klovans', 'J'],
  'Gil Gonzales J Manuel': ['Gil Gonzales', 'J'],
  'White Rook Youth Clu': ['White Rook Youth Club', ''],
  'Nr.14: Timman J': ['Timman', 'J'],
};

// Two-word surnames (Spanish and Portuguese double names and a few others)
// that the sources write without a hyphen; the rules take them whole.
const DOUBLE_SURNAMES = new Set([
  'Abu Sufian', 'Acebal Muniz', 'Amorim Barbosa', 'Bellon Lopez', 'Calvo Minguez', 'Cifuentes Parada', 'Cobo Arteaga',
  'Collado Barbas', 'Comas Fabrego', 'Cuellar Gacharna', 'Dominguez Sanz', 'El Mikati', 'Estevez Morales', 'Estrada Nieto',
  'Estremera Panos', 'Fernandez Garcia', 'Fernandez Romero', 'Franco Ocampos', 'Franco Raymundo', 'Garcia Gonzales',
  'Garcia Martinez', 'Garcia Palermo', 'Ghaem Maghami', 'Gomez Baillo', 'Gonzalez Zamora', 'Granda Zuniga',
  'Heine Nielsen', 'Jimenez Morales', 'Jimenez Villena', 'Jimenez Zerguera', 'Leon Hoyos',
  'Llaneza Vega', 'Magem Badals', 'Martin Gonzalez', 'Menvielle Lacourrelle', 'Nogues Acuna', 'Ost Hansen', 'Perez Perez',
  'Pomar Salamanca', 'Rivas Pastor', 'Romero Holmes', 'Sanchez Alvarez', 'Sion Castro', 'Sunye Neto', 'Toran Albero',
  'Vallejo Pons', 'Varron Abelgas', 'Vilar Lopez', 'Visier Segovia',
]);

// Source spellings -> the Latin spelling chess literature uses.
const SPELLING = {
  Cseshkovsky: 'Tseshkovsky',
  Kortchnoi: 'Korchnoi',
  Belyavsky: 'Beliavsky',
  Chukayev: 'Chukaev',
  Kliavin: 'Klavins',
  Kliavinsh: 'Klavins',
  Klovan: 'Klovans',
  Koblencs: 'Koblents',
  Holzl: 'Hoelzl',
  Janowsky: 'Janowski',
  'Dus Chotimirsky': 'Duz-Khotimirsky',
  'Znosko Borovsky': 'Znosko-Borovsky',
  Chistiansen: 'Christiansen',
  Darsniek: 'Darznieks',
  Darzniek: 'Darznieks',
  Kreymbourg: 'Kreymborg',
  Miagmasuren: 'Myagmarsuren',
  Zwaigzne: 'Zvaigzne',
  Zwirbulis: 'Zvirbulis',
  Dgumaev: 'Djumaev',
};

function cap(w) { return w ? w[0].toUpperCase() + w.slice(1) : w; }

// "De La Villa" -> "de la Villa", "Van Der Wiel" -> "Van der Wiel".
function particleCase(words) {
  const out = words.map((w, i) => (i > 0 && i < words.length - 1 && PARTICLES.has(w.toLowerCase()) ? w.toLowerCase() : w));
  if (out.length > 1 && LOWER_LEAD.has(out[0].toLowerCase())) out[0] = out[0].toLowerCase();
  if (out.length > 1 && out[0].toLowerCase() === 'de' && !DUTCH_DE.has(out.join(' '))) out[0] = 'de';
  return out.join(' ');
}

// The surname with its leading particles, from word i backwards.
// The first word is the given name (or its initial) and never a particle.
function surnameFrom(w, i) {
  while (i > 1 && PARTICLES.has(w[i - 1].toLowerCase())) i--;
  return i;
}

// Splits a player field into {surname, initial}, {anon} or {whole} (a program
// or a team, shown as it stands).
function parseName(raw, style) {
  const quoted = /^\s*".*"\s*$/.test(raw || '');
  let s = latin(raw).replace(/\s+/g, ' ');
  if (ANON.has(s)) return { anon: true };
  if (NAMES[s]) return { surname: NAMES[s][0], initial: NAMES[s][1] };
  if (quoted || /[&/]/.test(s)) return { whole: true, surname: s };
  s = s.split(' ').filter((x) => !SUFFIXES.has(x.replace(/\.$/, '').toLowerCase())).join(' ');
  if (s.includes(',')) {
    const [sur, given] = s.split(',').map((x) => x.trim());
    return { surname: particleCase(sur.split(' ')), initial: given ? given[0].toUpperCase() : '' };
  }
  let w = s.split(' ');
  if (w.length === 1) return { surname: w[0], initial: '' };
  if (style === 'surname-first' && !(w.length === 2 && GIVEN_FIRST.has(w[0]))) {
    // "Tal M", "Spassky B V", "Tal Mikhail N", "Van der Wiel John", "Pomar Salamanca A".
    let end = 1;
    while (end < w.length && PARTICLES.has(w[end - 1].toLowerCase())) end++;
    if (end < w.length && DOUBLE_SURNAMES.has(`${w[end - 1]} ${w[end]}`)) end++;
    const given = w[end] || '';
    return { surname: particleCase(w.slice(0, end)), initial: given ? given[0].toUpperCase() : '' };
  }
  let i = surnameFrom(w, w.length - 1);
  if (i === w.length - 1 && i > 1 && DOUBLE_SURNAMES.has(`${w[i - 1]} ${w[i]}`)) i--;
  return { surname: particleCase(w.slice(i)), initial: cap(w[0])[0] };
}

// The spelling fix of a parsed name.
function spelled(p) {
  if (p.anon || p.whole) return p;
  return Object.assign({}, p, { surname: SPELLING[p.surname] || p.surname });
}

function formatName(p, form) {
  if (p.anon) return 'NN';
  if (form === 'initial' && p.initial && !p.whole) return `${p.surname}, ${p.initial}.`;
  return p.surname;
}

function header(white, black, year) {
  return `[White "${white}"]\r\n[Black "${black}"]\r\n[EventDate "${year}"]`;
}

function styleOf(src) {
  if (src.file && src.file.includes('Tal.pgn')) return 'surname-first';
  return src.file && src.file.startsWith('puzzles/') ? 'given-first' : 'comma';
}

// Both players of a source record, parsed and spelled.
function playersOf(src) {
  const style = styleOf(src);
  return [spelled(parseName(src.White, style)), spelled(parseName(src.Black, style))];
}

// Header of a source record; form 'surname' or 'initial'.
function headerFor(src, form) {
  const [w, b] = playersOf(src);
  const y = src.year ? String(src.year) : '?';
  return header(formatName(w, form), formatName(b, form), y);
}

module.exports = { latin, parseName, playersOf, formatName, header, headerFor };
